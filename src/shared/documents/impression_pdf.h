#pragma once

// Prints a finished document through the system's print-or-save dialog, as a job named after the
// document's file; the bytes are handed over unchanged.
//   co_await imprimerPdf(container.read(Core::pdfPrinterProvider), this, pdf, donnees.nomFichier());
#include "framework/async/task.h"
#include "platform/pdf_printer.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QWidget;

namespace Kovalu::Shared::Documents {

// Throws Core::UnknownException with a French message when there is no dialog or the system
// cannot print; a cancelled dialog is no failure.
Async::Task<void> imprimerPdf(std::shared_ptr<Platform::PdfPrinter> imprimante, QWidget *parent, QByteArray octets,
                              QString nom);

} // namespace Kovalu::Shared::Documents
