#pragma once

// The rules of the menu options editor, widget-free: the six ready-made groups a new group can
// start from, what one group's page starts with, the group its fields give, and moving a group
// in the list.
//   const auto offerts = modelesDisponibles(modelesOptions(*uuids), groupes);
//   const auto resultat = validerGroupe(saisie, [&] { return uuids->next(); });
#include "core/uuid.h"
#include "data/remote/groupe_options.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace Kovalu::Restaurant {

// The slider's bounds: together with the switch (off for a single choice) they cover every
// maximum the server accepts.
inline constexpr int kMaxChoixMin = 2;
inline constexpr int kMaxChoixMax = Remote::GroupeOptions::kChoixMaxPlafond;

// Six fresh groups ("Cuisson", "Accompagnement", "Sauce", "Suppléments" and two set-menu choices),
// each group and choice with a new identifier, none attached to a dish.
QList<Remote::GroupeOptions> modelesOptions(Core::UuidSource &uuids);
// The templates whose name no group of the list has yet (exact comparison).
QList<Remote::GroupeOptions> modelesDisponibles(const QList<Remote::GroupeOptions> &modeles,
                                                const QList<Remote::GroupeOptions> &groupes);

// One choice row of a group's page, as typed.
struct SaisieOption {
    QString id{};
    QString nom{};
    QString prix{};

    bool operator==(const SaisieOption &) const = default;
};

// A group's page, as typed.
struct SaisieGroupe {
    std::optional<QString> id{}; // none for a new group
    QString nom{};
    bool obligatoire = false;
    bool plusieurs = false;
    int max = kMaxChoixMin;
    QList<SaisieOption> options{};
    QStringList plats{};

    bool operator==(const SaisieGroupe &) const = default;
};

// What a group's page starts with; a group without choices (a new one) gets one empty row, with
// the identifier `nouvelId` gives.
SaisieGroupe saisieDe(const std::optional<Remote::GroupeOptions> &groupe, const std::function<QString()> &nouvelId);
// A price field holds a whole number of francs above 0, else nothing.
QString prixSaisi(double prix);

inline constexpr auto kNomEtChoixRequis = u"Donnez un nom et au moins un choix.";

// The group the page gives, or the message that keeps the page open. Rows without a name are
// left out; a price that does not read as a number is 0; with several choices allowed, the
// maximum is held between 2 and the number of choices kept (so a single choice gives 1).
std::variant<Remote::GroupeOptions, QString> validerGroupe(const SaisieGroupe &saisie,
                                                           const std::function<QString()> &nouvelId);

// Moves the group at `de` to the place `vers` names in the list before the move (the list's own
// drop position): after removal it goes to vers − 1 when it moved down.
void deplacerGroupe(QList<Remote::GroupeOptions> &groupes, int de, int vers);

} // namespace Kovalu::Restaurant
