#pragma once

// The system's print-or-save dialog for PDF documents in the provider container: the real one
// unless a test puts a fake in its place.
//   co_await container.read(pdfPrinterProvider)->printPdf(fenetre, pdf, nomFichier);
//   ProviderContainer container({pdfPrinterProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/pdf_printer.h"

#include <memory>

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Platform::PdfPrinter>> pdfPrinterProvider;

} // namespace Kovalu::Core
