/*
 * Supplies the system's printer as the default, typed as the interface so that an override can
 * replace it.
 */
#include "core/impression_pdf.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::PdfPrinter>> pdfPrinterProvider{
    [](State::Ref &) -> std::shared_ptr<Platform::PdfPrinter> { return std::make_shared<Platform::SystemPdfPrinter>(); },
    {.name = QStringLiteral("pdfPrinter")}};

} // namespace Kovalu::Core
