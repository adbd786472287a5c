#pragma once

// The floor plan as the editor changes it before it is saved: a copy of the shop's tables in plan
// order and the rooms created during this edit that hold no table yet. A room has no identity but
// its name: it exists while a table carries it or while it stands among the new rooms. Widget-free.
//   PlanSalleEdition plan(tables);
//   plan.ajouter(3, u"Terrasse"_s);              // tables numbered after the greatest number
//   co_await actions->enregistrerTables(plan.saisies());
#include "data/local/local_table_resto.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/restaurant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Kovalu::Restaurant {

class PlanSalleEdition {
public:
    static constexpr int kAjoutMax = 100;

    struct Table {
        std::optional<QString> id{}; // none for a table created here
        QString nom{};
        QString salle{};             // empty: no room

        bool operator==(const Table &) const = default;
    };

    PlanSalleEdition() = default;
    explicit PlanSalleEdition(const std::vector<Local::LocalTableResto> &tables);

    const QList<Table> &tables() const { return _tables; }
    const QStringList &sallesNouvelles() const { return _sallesNouvelles; }
    // The rooms of the tables in plan order, then the new rooms; blanks and repeats left out.
    QStringList salles() const;
    int nbTables(const QString &salle) const;
    bool aTableSansSalle() const;
    // The heading "Sans salle" stands over the tables without a room only when rooms exist.
    bool titreSansSalle() const { return aTableSansSalle() && !salles().isEmpty(); }

    // A blank name changes nothing; names need not be unique.
    void renommer(int index, const QString &nom);
    // Every table of the old room goes to the new name, which merges two rooms of the same name.
    void renommerSalle(const QString &ancienne, const QString &nouvelle);
    // The room typed for "Nouvelle salle": an existing room of that name in any case is given
    // back and nothing is added; a blank gives none.
    std::optional<QString> nouvelleSalle(const QString &saisie);
    // Only a room without tables can be removed.
    void retirerSalle(const QString &salle);
    void changerSalle(int index, const QString &salle);
    void retirer(int index);
    // Appends `nombre` tables, held to 1..100, into `salle`, named by the numbers that follow the
    // greatest table name that is a whole number (0 when none is); 0 or less adds nothing.
    // Returns how many were added.
    int ajouter(int nombre, const QString &salle);
    // The count typed for "Combien de tables ?": 0 for a cancel or what is not a whole number.
    static int nombreSaisi(const std::optional<QString> &saisie);

    QList<ActionsRestaurant::TableSaisie> saisies() const;

private:
    QList<Table> _tables;
    QStringList _sallesNouvelles;
};

} // namespace Kovalu::Restaurant
