#pragma once

// Application updates: the versions the server asks for (InfoMiseAJour, etatMiseAJour), the
// check through the application's server client, and this platform's installer. The gate that
// shows them around every page is the application's (app/mise_a_jour_gate.h).
//   auto verifier = container.read(verificationMiseAJourProvider);
//   if (auto info = co_await verifier()) …
#include "framework/state/state.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Kovalu::Http {
class HttpClient;
}

namespace Kovalu::Updates {

// What the server says of the current versions, compared with the running one.
//   auto info = InfoMiseAJour::depuisReponse(json, QStringLiteral("1.3.0"));   // nothing: unreadable
//   if (info && info->etat == EtatMiseAJour::obligatoire) … block the application …

enum class EtatMiseAJour { obligatoire, conseillee, aJour };
enum class SupportMiseAJour { windows };

// Negative when a < b, 0 when equal, positive when a > b. Compares the first three numbers of the
// part before "+", as numbers of any length; a missing or non-numeric piece counts as 0.
int comparerVersions(const QString &a, const QString &b);

EtatMiseAJour etatMiseAJour(const QString &actuelle, const QString &minimum, const QString &recente);

// Where the user's data stay, as the update texts say it.
QString emplacementDonnees(SupportMiseAJour support);

struct InfoMiseAJour {
    EtatMiseAJour etat;
    QString versionActuelle;
    QString derniereVersion;
    QString pageTelechargement; // "" when absent
    QString texteServeur;       // "" when absent
    QString installateurWindows; // "" when absent
    SupportMiseAJour support = SupportMiseAJour::windows;

    // Nothing when the answer is not an object or a required version is missing or not a text.
    static std::optional<InfoMiseAJour> depuisReponse(const QJsonValue &reponse, const QString &versionActuelle);
    bool operator==(const InfoMiseAJour &) const = default;
};

// A version text safe to put into a file name: [0-9A-Za-z.+-] only, and no "..".
bool versionSure(const QString &version);

// Brings the Windows installer of a new version and starts it silently. The download only goes
// over https, into the temporary folder under "mises_a_jour", under a name made from a version
// text that cannot leave that folder; a short or failed download is never started, and on
// Windows the installer must carry a valid Authenticode signature before it runs.
//   auto chemin = co_await installateur.telecharger(url, "1.4.0", [](std::optional<double> f) { … });
//   installateur.installer(chemin);   // quits the application 600 ms later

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

// GET "/app/version" through the server client; nothing on any failure.
QCoro::Task<std::optional<InfoMiseAJour>> verifierMiseAJour(Http::HttpClient &client, QString versionActuelle);

// The check through the application's server client, with the running version.
extern const State::Provider<std::function<QCoro::Task<std::optional<InfoMiseAJour>>()>> verificationMiseAJourProvider;

// The installer of this platform, or nothing where updates are taken from the download page.
extern const State::Provider<std::shared_ptr<InstallateurMiseAJour>> installateurMiseAJourProvider;

} // namespace Kovalu::Updates
