#pragma once

// What the server says of the current versions, compared with the running one.
//   auto info = InfoMiseAJour::depuisReponse(json, QStringLiteral("1.3.0"));   // nothing: unreadable
//   if (info && info->etat == EtatMiseAJour::obligatoire) … block the application …
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <optional>

namespace Kovalu::Updates {

enum class EtatMiseAJour { obligatoire, conseillee, aJour };
enum class SupportMiseAJour { windows };

// Negative when a < b, 0 when equal, positive when a > b. Compares the first three numbers of the
// part before "+"; a missing or non-numeric piece counts as 0.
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

} // namespace Kovalu::Updates
