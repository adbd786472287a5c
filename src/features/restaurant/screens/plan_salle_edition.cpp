/*
 * Keeps an in-memory draft of the tables and rooms, which the editing methods change and saisies()
 * turns into the list to save. Rooms are not stored as objects: salles() derives them from the
 * room names on the tables plus the names created during the edit. Tables are addressed by their
 * position in the list, and a position outside it is ignored.
 */
#include "features/restaurant/screens/plan_salle_edition.h"

#include <algorithm>

namespace Kovalu::Restaurant {

PlanSalleEdition::PlanSalleEdition(const std::vector<Local::LocalTableResto> &tables)
{
    for (const Local::LocalTableResto &table : tables)
        _tables.append({.id = table.id, .nom = table.nom, .salle = table.zone});
}

QStringList PlanSalleEdition::salles() const
{
    QStringList salles;
    const auto ajouter = [&salles](const QString &salle) {
        if (!salle.isEmpty() && !salles.contains(salle))
            salles.append(salle);
    };
    for (const Table &table : _tables)
        ajouter(table.salle);
    for (const QString &salle : _sallesNouvelles)
        ajouter(salle);
    return salles;
}

int PlanSalleEdition::nbTables(const QString &salle) const
{
    return int(std::count_if(_tables.begin(), _tables.end(), [&salle](const Table &t) { return t.salle == salle; }));
}

bool PlanSalleEdition::aTableSansSalle() const
{
    // A null QString equals an empty one, so this counts the tables whose room name is empty.
    return nbTables(QString()) > 0;
}

void PlanSalleEdition::renommer(int index, const QString &nom)
{
    const QString propre = nom.trimmed();
    if (index >= 0 && index < _tables.size() && !propre.isEmpty())
        _tables[index].nom = propre;
}

void PlanSalleEdition::renommerSalle(const QString &ancienne, const QString &nouvelle)
{
    const QString propre = nouvelle.trimmed();
    if (propre.isEmpty() || propre == ancienne)
        return;
    for (Table &table : _tables)
        if (table.salle == ancienne)
            table.salle = propre;
    // A room created here may hold tables by now, so its entry is renamed too; otherwise the old
    // name would come back from salles() as an empty room.
    if (const qsizetype i = _sallesNouvelles.indexOf(ancienne); i >= 0)
        _sallesNouvelles[i] = propre;
}

std::optional<QString> PlanSalleEdition::nouvelleSalle(const QString &saisie)
{
    const QString propre = saisie.trimmed();
    if (propre.isEmpty())
        return std::nullopt;
    for (const QString &salle : salles())
        if (salle.toLower() == propre.toLower())
            return salle;
    _sallesNouvelles.append(propre);
    return propre;
}

void PlanSalleEdition::retirerSalle(const QString &salle)
{
    if (nbTables(salle) == 0)
        _sallesNouvelles.removeAll(salle);
}

void PlanSalleEdition::changerSalle(int index, const QString &salle)
{
    if (index >= 0 && index < _tables.size())
        _tables[index].salle = salle;
}

void PlanSalleEdition::retirer(int index)
{
    if (index >= 0 && index < _tables.size())
        _tables.removeAt(index);
}

int PlanSalleEdition::ajouter(int nombre, const QString &salle)
{
    if (nombre <= 0)
        return 0;
    qint64 depart = 0;
    for (const Table &table : _tables) {
        bool entier = false;
        // Only names that are numbers as a whole count: with "4", "12" and "Bar 20" the greatest
        // is 12, so adding three tables names them 13, 14 and 15.
        const qint64 n = table.nom.toLongLong(&entier);
        if (entier)
            depart = std::max(depart, n);
    }
    const int combien = std::min(nombre, kAjoutMax);
    for (int i = 1; i <= combien; ++i)
        _tables.append({.id = std::nullopt, .nom = QString::number(depart + i), .salle = salle});
    return combien;
}

int PlanSalleEdition::nombreSaisi(const std::optional<QString> &saisie)
{
    if (!saisie)
        return 0;
    bool entier = false;
    const qint64 n = saisie->trimmed().toLongLong(&entier);
    // Clamped while still 64 bits wide, so the cast to int cannot overflow: "250" gives 101 here,
    // which ajouter() then holds to 100.
    return entier ? int(std::clamp<qint64>(n, 0, kAjoutMax + 1)) : 0;
}

QList<ActionsRestaurant::TableSaisie> PlanSalleEdition::saisies() const
{
    QList<ActionsRestaurant::TableSaisie> saisies;
    for (const Table &table : _tables)
        saisies.append({.id = table.id, .nom = table.nom, .zone = table.salle});
    return saisies;
}

} // namespace Kovalu::Restaurant
