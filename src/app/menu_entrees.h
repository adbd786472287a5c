#pragma once

// The sections of the side menu and of the desktop "Plus" panel, as data: which screens that
// are not tabs are offered to this user in this shop, and what each entry does.
//   for (const auto &section : sectionsMenu({.utilisateur = user, .activite = activite})) …
#include "app/onglets.h"
#include "data/models/session_user.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace Kovalu::App {

// Pages the menu opens over the shell rather than going to by address.
enum class PageMenu { planSalle, journal, optionsMenu, equipe, mesBoutiques, monActivite };

struct AllerVers {
    QString adresse; // may carry a query: "/dashboard?tableau=1"
    bool operator==(const AllerVers &) const = default;
};
struct OuvrirPage {
    PageMenu page;
    bool operator==(const OuvrirPage &) const = default;
};

struct EntreeMenu {
    QString libelle;
    char16_t icone;
    std::optional<QString> route; // only marks the entry of the current screen
    std::variant<AllerVers, OuvrirPage> action;
    bool operator==(const EntreeMenu &) const = default;
};

struct SectionMenu {
    QString titre;
    QList<EntreeMenu> entrees;
};

struct ContexteMenu {
    std::optional<Models::SessionUser> utilisateur = std::nullopt;
    Models::Activite::ActiviteBoutique activite = Models::Activite::ActiviteBoutique::inconnue();
    // How many shops the user belongs to, once known.
    std::optional<qsizetype> nombreBoutiques = std::nullopt;
};

// Non-empty sections only, in display order.
QList<SectionMenu> sectionsMenu(const ContexteMenu &contexte);

// Plain prefix test on the location; entries without a route are never active.
bool entreeActive(const EntreeMenu &entree, const QString &emplacement);

} // namespace Kovalu::App
