#include "shared/documents/partage_pdf.h"

#include "core/errors/app_exception.h"

#include <QDir>
#include <QSaveFile>

namespace Kovalu::Shared::Documents {

namespace {

// Only a plain name joins the temporary folder: nothing may lead out of it.
bool nomSimple(const QString &nom)
{
    return !nom.isEmpty() && nom != u"." && nom != u".." && !nom.contains(u'/') && !nom.contains(u'\\')
           && !nom.contains(QChar(0));
}

Async::Task<void> partager(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString message,
                           QString nomFichier, QString sujet, QString type)
{
    if (!partage)
        throw Core::UnknownException(QStringLiteral("Le partage n'est pas disponible sur cet ordinateur."));
    if (!nomSimple(nomFichier))
        throw Core::UnknownException(QStringLiteral("Nom de document invalide."));
    const QString chemin = QDir(QDir::tempPath()).filePath(nomFichier);
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() || !fichier.commit())
        throw Core::UnknownException(QStringLiteral("Le document n'a pas pu être enregistré pour le partage."));

    QList<Platform::SharedFile> fichiers;
    fichiers.append(Platform::SharedFile{.path = chemin, .mimeType = type});
    try {
        auto envoi = partage->shareFiles(std::move(fichiers), std::move(message), std::move(sujet));
        co_await std::move(envoi);
    } catch (const std::exception &) {
        throw Core::UnknownException(QStringLiteral("Le document n'a pas pu être partagé."));
    }
}

} // namespace

Async::Task<void> partagerPdf(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString message,
                              QString nomFichier, QString sujet)
{
    auto envoi = partager(std::move(partage), std::move(octets), std::move(message), std::move(nomFichier),
                          std::move(sujet), QStringLiteral("application/pdf"));
    co_await std::move(envoi);
}

Async::Task<void> partagerFichier(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString nomFichier,
                                  QString sujet)
{
    auto envoi = partager(std::move(partage), std::move(octets), QString(), std::move(nomFichier), std::move(sujet),
                          QStringLiteral("text/csv"));
    co_await std::move(envoi);
}

} // namespace Kovalu::Shared::Documents
