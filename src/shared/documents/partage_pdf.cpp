#include "shared/documents/partage_pdf.h"

#include "core/errors/app_exception.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace Kovalu::Shared::Documents {

namespace {

// Only a plain name joins the documents folder: nothing may lead out of it.
bool nomSimple(const QString &nom)
{
    return !nom.isEmpty() && nom != u"." && nom != u".." && !nom.contains(u'/') && !nom.contains(u'\\')
           && !nom.contains(QChar(0));
}

Async::Task<void> partager(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString message,
                           QString nomFichier, QString sujet, QString type, QString genre)
{
    if (!partage)
        throw Core::UnknownException(QStringLiteral("Le partage n'est pas disponible sur cet ordinateur."));
    if (!nomSimple(nomFichier))
        throw Core::UnknownException(QStringLiteral("Nom de document invalide."));
    const QDir dossier(dossierDocuments());
    const QString chemin = dossier.filePath(nomFichier);
    QSaveFile fichier(chemin);
    if (!dossier.mkpath(QStringLiteral(".")) || !fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size()
        || !fichier.commit())
        throw Core::UnknownException(QStringLiteral("Le document n'a pas pu être enregistré pour le partage."));

    QList<Platform::SharedFile> fichiers;
    fichiers.append(Platform::SharedFile{.path = chemin, .mimeType = type});
    try {
        auto envoi = partage->shareFiles(std::move(fichiers), std::move(message), std::move(sujet));
        co_await std::move(envoi);
    } catch (const Platform::NoAppForFile &) {
        throw DocumentNonOuvertException(genre + QStringLiteral(" enregistré dans ") + QDir::toNativeSeparators(chemin)
                                             + u'.',
                                         chemin);
    } catch (const std::exception &) {
        throw Core::UnknownException(QStringLiteral("Le document n'a pas pu être partagé."));
    }
}

} // namespace

QString dossierDocuments()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Kovalu"));
}

DocumentNonOuvertException::DocumentNonOuvertException(QString message, QString chemin)
    : Core::UnknownException(std::move(message)), _chemin(std::move(chemin))
{
}

Async::Task<void> partagerPdf(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString message,
                              QString nomFichier, QString sujet)
{
    auto envoi = partager(std::move(partage), std::move(octets), std::move(message), std::move(nomFichier),
                          std::move(sujet), QStringLiteral("application/pdf"), QStringLiteral("PDF"));
    co_await std::move(envoi);
}

Async::Task<void> partagerFichier(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString nomFichier,
                                  QString sujet)
{
    auto envoi = partager(std::move(partage), std::move(octets), QString(), std::move(nomFichier), std::move(sujet),
                          QStringLiteral("text/csv"), QStringLiteral("Fichier"));
    co_await std::move(envoi);
}

} // namespace Kovalu::Shared::Documents
