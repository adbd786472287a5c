/*
 * Shows the print dialog and follows the user's choice: nothing on cancel, a file written here, or
 * a hand-over to envoyerPdfAuSpouleur.
 */
#include "platform/pdf_printer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include <stdexcept>

namespace Kovalu::Platform {

QCoro::Task<void> SystemPdfPrinter::printPdf(QWidget *parent, QByteArray pdf, QString jobName)
{
    QPrinter printer;
    printer.setDocName(jobName);
    // An empty name means a real printer, so a name found after the dialog means that saving was
    // chosen.
    printer.setOutputFileName(QString());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimer ") + jobName);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        co_return;
    // Saving as PDF writes the document's own bytes, not a re-rendering of them.
    if (!printer.outputFileName().isEmpty()) {
        QSaveFile fichier(printer.outputFileName());
        // QSaveFile replaces the target only in commit, so a failed write leaves an existing file
        // as it was.
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(pdf) != pdf.size() || !fichier.commit())
            throw std::runtime_error("the PDF file could not be written");
        co_return;
    }
    envoyerPdfAuSpouleur(printer.printerName(), jobName, pdf, printer.copyCount());
}

} // namespace Kovalu::Platform
