#pragma once

// Brings the Windows installer of a new version and starts it silently. The download only goes
// over https, into the temporary folder under "mises_a_jour", under a name made from a version
// text that cannot leave that folder; a short or failed download is never started, and on
// Windows the installer must carry a valid Authenticode signature before it runs.
//   auto chemin = co_await installateur.telecharger(url, "1.4.0", [](std::optional<double> f) { … });
//   installateur.installer(chemin);   // quits the application 600 ms later
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace Kovalu::Updates {

enum class ResultatInstallation { lancee };

class InstallateurMiseAJour {
public:
    static constexpr qint64 kTailleMinimale = 1'048'576;
    static constexpr std::chrono::milliseconds kConnexion{20'000};
    static constexpr std::chrono::milliseconds kReception{180'000};

    // `dossierTemporaire` defaults to the platform's temporary folder.
    explicit InstallateurMiseAJour(QString dossierTemporaire = {});
    virtual ~InstallateurMiseAJour() = default;

    // The installer's path; throws a French message on any failure (address, version, size).
    QCoro::Task<QString> telecharger(QUrl adresse, QString version, std::function<void(std::optional<double>)> progression);
    // Starts the installer detached with its silent switches, then ends the application.
    virtual ResultatInstallation installer(const QString &chemin);

    QString dossier() const;

private:
    QString _temporaire;
};

// The Windows installer on Windows; nothing elsewhere, where the download page is offered instead.
std::shared_ptr<InstallateurMiseAJour> installateurDeLaPlateforme();

// Windows only: whether the file carries a valid Authenticode signature.
bool signatureValide(const QString &chemin);

class ErreurMiseAJour : public std::runtime_error {
public:
    explicit ErreurMiseAJour(const QString &message) : std::runtime_error(message.toStdString()), _message(message) {}
    const QString &message() const { return _message; }

private:
    QString _message;
};

} // namespace Kovalu::Updates
