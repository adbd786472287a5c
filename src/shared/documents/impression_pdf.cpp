/*
 * Hands a finished PDF to the platform printer, waits for the job and rewords unexpected failures
 * in French.
 */
#include "shared/documents/impression_pdf.h"

#include "core/errors/app_exception.h"

#include <QDebug>

namespace Kovalu::Shared::Documents {

Async::Task<void> imprimerPdf(std::shared_ptr<Platform::PdfPrinter> imprimante, QWidget *parent, QByteArray octets,
                              QString nom)
{
    if (!imprimante)
        throw Core::UnknownException(QStringLiteral("L'impression n'est pas disponible sur cet ordinateur."));
    try {
        auto impression = imprimante->printPdf(parent, std::move(octets), std::move(nom));
        co_await std::move(impression);
    } catch (const Core::AppException &) {
        // An AppException keeps its own type and message; other standard exceptions are logged
        // with their technical text and replaced by one French sentence.
        throw;
    } catch (const std::exception &e) {
        qDebug() << "Impression du document impossible :" << e.what();
        throw Core::UnknownException(QStringLiteral("Le document n'a pas pu être imprimé."));
    }
}

} // namespace Kovalu::Shared::Documents
