#pragma once

// The tiles of the home screens' "Applications" grid: which tools a shop sees, in which order and
// under which names, from its trade and features and whether the grid is on the owner's home.
//   const auto tuiles = applicationsPour(activite, proprietaire);
//   tuiles.at(0).ouvrir(this, navigation);
#include "data/models/activite/activite_boutique.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Kovalu::Shared::Applications {

// How a tile reaches its tool; the shell gives its own navigation.
struct NavigationApplications {
    std::function<void(const QString &)> allerA{};                          // replaces the location
    std::function<void(QWidget *, std::function<QWidget *()>)> ouvrirPage{}; // pushes a page
};

// Pages and actions that live in features built on top of the kit; each feature registers its
// own at start-up. A tile whose builder is not registered yet does nothing when opened.
struct FabriquesApplications {
    std::function<QWidget *()> equipe{};        // UsersScreen
    std::function<QWidget *()> boutiques{};     // BoutiquesScreen
    std::function<QWidget *()> monActivite{};   // MonActiviteScreen
    std::function<void(QWidget *)> scannerUnBon{};
};
FabriquesApplications &fabriquesApplications();

struct ApplicationKovi {
    QString libelle{};
    char16_t icone = 0;
    bool miroir = false; // flipped in right-to-left text
    std::optional<QString> route{};
    std::function<QWidget *()> page{};
    std::function<void(QWidget *)> action{};
    bool principale = false;

    // The action with the context, else the route (in place of the current location), else the page.
    void ouvrir(QWidget *contexte, const NavigationApplications &navigation) const;
};

QList<ApplicationKovi> applicationsPour(const Models::Activite::ActiviteBoutique &activite, bool proprietaire);

} // namespace Kovalu::Shared::Applications
