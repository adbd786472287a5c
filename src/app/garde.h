#pragma once

// The route guard as a plain decision: from who is signed in, how their session ended, their
// post and their shop's activity, where a navigation to `location` must go instead. The router
// runs it before every navigation and again whenever one of these changes.
//   EtatGarde etat{.utilisateur = user, .activite = activite};
//   if (auto ailleurs = redirectionGarde(etat, "/caisse", false)) …
#include "data/models/activite/activite_boutique.h"
#include "data/models/session_user.h"

#include <QString>

#include <optional>

namespace Kovalu::App {

namespace Chemins {
inline constexpr auto kAccueil = "/dashboard";
inline constexpr auto kBienvenue = "/bienvenue";
inline constexpr auto kConnexion = "/login";
inline constexpr auto kConnexionPin = "/login-pin";
} // namespace Chemins

struct EtatGarde {
    // Nobody counts as signed in while the stored session is still being read.
    std::optional<Models::SessionUser> utilisateur = std::nullopt;
    // The sign-in method to offer again after a session expired: "pin", "email", "google".
    std::optional<QString> sessionExpiree = std::nullopt;
    Models::Activite::ActiviteBoutique activite = Models::Activite::ActiviteBoutique::inconnue();
    bool operator==(const EtatGarde &) const = default;
};

// The pages a signed-out user may see (sign-in, registration, recovery).
bool estRoutePublique(const QString &location);

// `location` is the path without query; `tableau`: the address carries a "tableau" query parameter.
std::optional<QString> redirectionGarde(const EtatGarde &etat, const QString &location, bool tableau);

} // namespace Kovalu::App
