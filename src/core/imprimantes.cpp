/*
 * Supplies a default transport that lists no printer and fails each send, so real printing needs
 * an override.
 */
#include "core/imprimantes.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::PrinterTransport>> printerTransportProvider{
    [](State::Ref &) -> std::shared_ptr<Platform::PrinterTransport> { return std::make_shared<AucunTransportImprimante>(); },
    {.name = QStringLiteral("printerTransport")}};

} // namespace Kovalu::Core
