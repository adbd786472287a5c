/*
 * Saves a document in the user's documents folder and passes that file to the platform's share
 * service. `partagerPdf` and `partagerFichier` differ only in type, wording and message; both go
 * through `partager`, which checks, writes, then shares. When no program can open the file, the
 * saved copy becomes useful in itself: `DocumentNonOuvertException` carries its path, and
 * `signalerEnregistrement` turns that into a success toast.
 */
#include "shared/documents/partage_pdf.h"

#include "core/errors/app_exception.h"
#include "shared/app_snackbar.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

namespace Kovalu::Shared::Documents {

namespace {

// Only a plain name joins the documents folder: nothing may lead out of it.
bool nomSimple(const QString &nom)
{
    // Both kinds of slash are refused on every platform, and the empty name too, since it would
    // designate the folder itself.
    return !nom.isEmpty() && nom != u"." && nom != u".." && !nom.contains(u'/') && !nom.contains(u'\\')
           && !nom.contains(QChar(0));
}

Async::Task<void> partager(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString message,
                           QString nomFichier, QString sujet, QString type, QString genre)
{
    // Checked before anything is written, so a missing share service or a bad name leaves no file
    // behind.
    if (!partage)
        throw Core::UnknownException(QStringLiteral("Le partage n'est pas disponible sur cet ordinateur."));
    if (!nomSimple(nomFichier))
        throw Core::UnknownException(QStringLiteral("Nom de document invalide."));
    const QDir dossier(dossierDocuments());
    const QString chemin = dossier.filePath(nomFichier);
    // `QSaveFile` writes to a temporary file that replaces the target only at `commit`, so a
    // failed write leaves an earlier document of that name intact.
    QSaveFile fichier(chemin);
    // The order matters: the folder must exist before the file is opened in it. `mkpath` also
    // succeeds when the folder is already there. A short write counts as a failure.
    if (!dossier.mkpath(QStringLiteral(".")) || !fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size()
        || !fichier.commit())
        throw Core::UnknownException(QStringLiteral("Le document n'a pas pu être enregistré pour le partage."));

    QList<Platform::SharedFile> fichiers;
    // `chemin` is copied, not moved, because the exception below still needs it.
    fichiers.append(Platform::SharedFile{.path = chemin, .mimeType = type});
    try {
        auto envoi = partage->shareFiles(std::move(fichiers), std::move(message), std::move(sujet));
        co_await std::move(envoi);
    } catch (const Platform::NoAppForFile &) {
        // Handled apart from other failures so that the caller can tell "saved but not opened"
        // from "not shared". The file stays on disk in both cases, but only this exception gives
        // its path.
        throw DocumentNonOuvertException(genre + QStringLiteral(" « ") + nomFichier + QStringLiteral(" » enregistré dans ")
                                             + cheminCourt(dossier.path()) + u'.',
                                         chemin);
    } catch (const std::exception &) {
        throw Core::UnknownException(QStringLiteral("Le document n'a pas pu être partagé."));
    }
}

} // namespace

QString dossierDocuments()
{
    // Only builds the path; the folder is created by `partager` when a document is saved.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Kovalu"));
}

QString cheminCourt(const QString &chemin)
{
    const QString maison = QDir::homePath();
    const QString propre = QDir::cleanPath(chemin);
    // The added slash makes the match stop at a folder boundary: with home "/home/u",
    // "/home/u/Documents/Kovalu" is shortened but "/home/u2/x" is not. Home itself is returned
    // whole.
    if (propre.startsWith(maison + u'/'))
        return QDir::toNativeSeparators(propre.mid(maison.size() + 1));
    return QDir::toNativeSeparators(propre);
}

void signalerEnregistrement(QWidget *contexte, const DocumentNonOuvertException &enregistre,
                            std::shared_ptr<Platform::UrlLauncher> liens)
{
    // The success toast's colour, held longer: the user reads a folder's name and may want it.
    AppSnackbar::Options options{.backgroundColor = QColor::fromRgba(Theme::Couleurs::vert),
                                 .duration = std::chrono::seconds(8)};
    if (liens) {
        const QString dossier = QFileInfo(enregistre.chemin()).absolutePath();
        options.actionLabel = QStringLiteral("Ouvrir le dossier");
        // The button may be pressed after the widget is gone. The `QPointer` then reads as null
        // and only the error toast is skipped, while the captured `liens` keeps the launcher
        // alive.
        options.onAction = [contexte = QPointer<QWidget>(contexte), liens, dossier] {
            if (!liens->open(QUrl::fromLocalFile(dossier)) && contexte)
                AppSnackbar::error(contexte, QStringLiteral("Le dossier n'a pas pu être ouvert : ") + cheminCourt(dossier)
                                                 + u'.');
        };
    }
    AppSnackbar::show(contexte, enregistre.message(), Icones::succes, std::move(options));
}

DocumentNonOuvertException::DocumentNonOuvertException(QString message, QString chemin)
    : Core::UnknownException(std::move(message)), _chemin(std::move(chemin))
{
}

Async::Task<void> partagerPdf(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString message,
                              QString nomFichier, QString sujet)
{
    // The last argument opens the sentence shown when no program opens the file, as in "PDF «
    // x.pdf » enregistré dans ...".
    auto envoi = partager(std::move(partage), std::move(octets), std::move(message), std::move(nomFichier),
                          std::move(sujet), QStringLiteral("application/pdf"), QStringLiteral("PDF"));
    co_await std::move(envoi);
}

Async::Task<void> partagerFichier(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString nomFichier,
                                  QString sujet)
{
    // The empty string stands in for the message, which this variant does not offer.
    auto envoi = partager(std::move(partage), std::move(octets), QString(), std::move(nomFichier), std::move(sujet),
                          QStringLiteral("text/csv"), QStringLiteral("Fichier"));
    co_await std::move(envoi);
}

} // namespace Kovalu::Shared::Documents
