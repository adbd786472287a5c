#include "shared/documents/partage_pdf.h"

#include "core/errors/app_exception.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace Kovalu::Shared::Documents {

Async::Task<void> partagerPdf(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString message,
                              QString nomFichier, QString sujet)
{
    if (!partage)
        throw Core::UnknownException(QStringLiteral("Le partage n'est pas disponible sur cet ordinateur."));
    const QString nom = QFileInfo(nomFichier).fileName();
    if (nom.isEmpty() || nom == u"." || nom == u"..")
        throw Core::UnknownException(QStringLiteral("Nom de document invalide."));
    const QString chemin = QDir(QDir::tempPath()).filePath(nom);
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() || !fichier.commit())
        throw Core::UnknownException(QStringLiteral("Le document n'a pas pu être enregistré pour le partage."));

    QList<Platform::SharedFile> fichiers;
    fichiers.append(Platform::SharedFile{.path = chemin, .mimeType = QStringLiteral("application/pdf")});
    try {
        auto envoi = partage->shareFiles(std::move(fichiers), std::move(message), std::move(sujet));
        co_await std::move(envoi);
    } catch (const std::exception &) {
        throw Core::UnknownException(QStringLiteral("Le document n'a pas pu être partagé."));
    }
}

} // namespace Kovalu::Shared::Documents
