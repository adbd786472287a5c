#include "core/horloge.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Async::Clock>> horlogeProvider{
    // The system clock lives as long as the process: the pointer does not own it.
    [](State::Ref &) { return std::shared_ptr<Async::Clock>(&Async::systemClock(), [](Async::Clock *) {}); },
    {.name = QStringLiteral("horloge")}};

} // namespace Kovalu::Core
