/*
 * Moves a category between its database row, its whole record and its partial record for writes.
 * Three of its columns are nullable, and the forms treat an empty one differently: the whole
 * record's map leaves it out, while a companion can either leave it absent or set it to NULL.
 */
#include "data/local/local_category.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalCategory LocalCategory::lire(const Sql::Row &l)
{
    // Nullable columns are read as optionals, so NULL stays distinct from an empty text.
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .nom = l.text("nom"),
        .poste = l.get<std::optional<QString>>("poste"),
        .parentId = l.get<std::optional<QString>>("parent_id"),
        .couleur = l.get<std::optional<QString>>("couleur"),
    };
}

Sql::ColumnMap LocalCategory::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"nom"_qs, nom);
    poserValeur(c, u"poste"_qs, poste);
    poserValeur(c, u"parent_id"_qs, parentId);
    poserValeur(c, u"couleur"_qs, couleur);
    return c;
}

// For a category without couleur, n = false gives a companion that sets the column to NULL, and n
// = true one that does not mention it.
LocalCategoriesCompanion LocalCategory::toCompanion(bool n) const
{
    LocalCategoriesCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.nom = nom;
    c.poste = champNullable(poste, n);
    c.parentId = champNullable(parentId, n);
    c.couleur = champNullable(couleur, n);
    return c;
}

QString LocalCategory::toString() const
{
    return texteEnregistrement(u"LocalCategory"_qs, Tables::localCategories(), colonnes(), false);
}

// poste, parentId and couleur stay absent, which is not the same as setting them to NULL.
LocalCategoriesCompanion LocalCategoriesCompanion::insert(QString id, QString boutiqueId, QString nom)
{
    LocalCategoriesCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.nom = std::move(nom);
    return c;
}

Sql::ColumnMap LocalCategoriesCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"nom"_qs, nom);
    c.add(u"poste"_qs, poste);
    c.add(u"parent_id"_qs, parentId);
    c.add(u"couleur"_qs, couleur);
    return c;
}

// An unset poste reads "poste: absent"; one set to an empty optional reads "poste: null".
QString LocalCategoriesCompanion::toString() const
{
    return texteEnregistrement(u"LocalCategoriesCompanion"_qs, Tables::localCategories(), colonnes(), true);
}

} // namespace Kovalu::Local
