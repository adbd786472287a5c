/*
 * Downloads an installer into a folder of its own, then checks it and launches it. telecharger
 * empties that folder, writes one file and returns its path; installer takes that path, repeats
 * the size check, adds the location and signature checks, starts the program and schedules the
 * application's exit. Failed checks are reported by throwing ErreurMiseAJour.
 */
#include "features/updates/updates.h"

#include "core/liens_externes.h"
#include "framework/http/http_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace Kovalu::Updates {

InstallateurMiseAJour::InstallateurMiseAJour(QString dossierTemporaire) : _temporaire(std::move(dossierTemporaire))
{
    if (_temporaire.isEmpty())
        _temporaire = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

QString InstallateurMiseAJour::dossier() const
{
    return _temporaire + QStringLiteral("/mises_a_jour");
}

QCoro::Task<QString> InstallateurMiseAJour::telecharger(QUrl adresse, QString version,
                                                        std::function<void(std::optional<double>)> progression)
{
    // Both arguments are checked before the disk is touched, so a refused call leaves an earlier
    // download in place.
    if (!Core::adresseHttps(adresse))
        throw ErreurMiseAJour(QStringLiteral("Adresse de téléchargement refusée"));
    if (!versionSure(version))
        throw ErreurMiseAJour(QStringLiteral("Numéro de version invalide"));
    QDir dossierMaj(dossier());
    // A path returned by an earlier call stops being valid here.
    if (dossierMaj.exists())
        dossierMaj.removeRecursively();
    if (!QDir().mkpath(dossier()))
        throw ErreurMiseAJour(QStringLiteral("Dossier de téléchargement impossible à créer"));
    const QString chemin = QDir(dossier()).filePath(QStringLiteral("Kovalu-Setup-") + version + QStringLiteral(".exe"));

    Http::HttpClient client({.baseUrl = {}, .headers = {}, .connectTimeout = kConnexion, .receiveTimeout = kReception});
    // The call is made before the co_await: g++ 12 destroys twice the temporaries of an await
    // expression, and the progress function holds the caller's own.
    Http::Progress avancement = [progression](qint64 recus, qint64 total) {
        // The progress function may be empty. A total below 1 means the size is unknown and is
        // passed on as nothing, which also avoids dividing by zero; 524288 of 1048576 gives 0.5.
        if (progression)
            progression(total < 1 ? std::nullopt : std::optional<double>(double(recus) / double(total)));
    };
    auto telechargement = client.download(adresse.toString(), chemin, std::move(avancement));
    try {
        co_await std::move(telechargement);
    } catch (...) {
        // Removes what was partly written, then passes on the original exception, cancellation
        // included.
        QFile::remove(chemin);
        throw;
    }
    // A file that does not exist has size 0 and is caught here too.
    if (QFileInfo(chemin).size() < kTailleMinimale) {
        QFile::remove(chemin);
        throw ErreurMiseAJour(QStringLiteral("Fichier incomplet"));
    }
    co_return chemin;
}

ResultatInstallation InstallateurMiseAJour::installer(const QString &chemin)
{
    const QFileInfo fichier(chemin);
    // The file must lie directly in dossier(); one in a subfolder is refused.
    if (!fichier.isFile() || fichier.size() < kTailleMinimale || QFileInfo(fichier.absolutePath()) != QFileInfo(dossier()))
        throw ErreurMiseAJour(QStringLiteral("Installateur introuvable"));
    // The Linux signatureValide returns false, so this method throws there before starting
    // anything.
    if (!signatureValide(chemin))
        throw ErreurMiseAJour(QStringLiteral("Installateur non signé : installation refusée"));
    const QStringList arguments{QStringLiteral("/SILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
                                QStringLiteral("/NORESTART"), QStringLiteral("/CLOSEAPPLICATIONS"), QStringLiteral("/LOG")};
    if (!QProcess::startDetached(chemin, arguments))
        throw ErreurMiseAJour(QStringLiteral("L'installateur n'a pas démarré"));
    // The delay lets this method return its result first; the exit then comes from the event loop,
    // which must be running.
    QTimer::singleShot(600, qApp, [] { QCoreApplication::exit(0); });
    return ResultatInstallation::lancee;
}

} // namespace Kovalu::Updates
