/*
 * Defaults to an empty pointer, so readers must test it before use.
 */
#include "core/calendrier.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::DatePicker>> datePickerProvider{
    [](State::Ref &) { return std::shared_ptr<Platform::DatePicker>(); }, {.name = QStringLiteral("datePicker")}};

} // namespace Kovalu::Core
