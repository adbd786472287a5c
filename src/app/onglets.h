#pragma once

// The tabs of the main shell for a shop's trade, the user's post and the enabled features, which
// one the current location selects, and what the back button does in the shell.
//   const auto onglets = ongletsPour(activite, user.poste);
//   const auto courant = ongletSelectionne(onglets, router.current().location);   // nothing: "Plus"
#include "data/models/activite/activite_boutique.h"

#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::App {

struct OngletNav {
    QString libelle;
    char16_t icone; // Material Symbols Outlined code point
    QString route;
    bool operator==(const OngletNav &) const = default;
};

// The entry after the tabs that opens the side menu.
inline constexpr auto kLibellePlus = "Plus";

// Never empty; the first tab is this user's home.
QList<OngletNav> ongletsPour(const Models::Activite::ActiviteBoutique &activite, const std::optional<QString> &poste);

// The first tab whose route is a prefix of `location`, or nothing (pages reached from the menu).
std::optional<qsizetype> ongletSelectionne(const QList<OngletNav> &onglets, const QString &location);

// Icons whose glyph follows the reading direction.
bool iconeDirectionnelle(char16_t icone);

enum class ActionRetour { fermerMenu, demanderQuitter, allerAccueil };

// A back press that no inner page took.
ActionRetour actionRetour(bool menuOuvert, const QString &location, const QList<OngletNav> &onglets);

} // namespace Kovalu::App
