#pragma once

// The system's print-or-save dialog for a finished PDF: the user picks a printer (or saving as a
// PDF file) and the document's bytes go there unchanged, whatever paper the dialog shows. Behind
// an interface so that tests can record what would have been printed.
//   co_await printer->printPdf(fenetre, pdf, u"Facture-000042.pdf"_s);
#include <QByteArray>
#include <QCoroTask>
#include <QString>

class QWidget;

namespace Kovalu::Platform {

class PdfPrinter {
public:
    virtual ~PdfPrinter() = default;
    // Completes when the dialog has been dealt with; a cancelled dialog is no failure. A failure
    // of the system is thrown as it comes (callers word it).
    virtual QCoro::Task<void> printPdf(QWidget *parent, QByteArray pdf, QString jobName) = 0;
};

// Qt's print dialog; the bytes then go to the chosen printer by the system's own spooler (CUPS'
// lp on Linux, the PDF viewer's "printto" on Windows), or to the file chosen to save them.
class SystemPdfPrinter final : public PdfPrinter {
public:
    QCoro::Task<void> printPdf(QWidget *parent, QByteArray pdf, QString jobName) override;
};

// Sends `pdf` to the named printer, `copies` times. Throws std::runtime_error when it cannot.
void envoyerPdfAuSpouleur(const QString &printerName, const QString &jobName, const QByteArray &pdf, int copies);

} // namespace Kovalu::Platform
