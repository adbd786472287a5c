#include "data/local/local_category.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalCategory LocalCategory::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .nom = l.texte(u"nom"_qs),
        .poste = l.texteNullable(u"poste"_qs),
        .parentId = l.texteNullable(u"parent_id"_qs),
        .couleur = l.texteNullable(u"couleur"_qs),
    };
}

ColonnesPosees LocalCategory::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, nom);
    poserValeur(c, 3, poste);
    poserValeur(c, 4, parentId);
    poserValeur(c, 5, couleur);
    return c;
}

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

LocalCategoriesCompanion LocalCategoriesCompanion::insert(QString id, QString boutiqueId, QString nom)
{
    LocalCategoriesCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.nom = std::move(nom);
    return c;
}

ColonnesPosees LocalCategoriesCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, boutiqueId);
    poser(c, 2, nom);
    poser(c, 3, poste);
    poser(c, 4, parentId);
    poser(c, 5, couleur);
    return c;
}

QString LocalCategoriesCompanion::toString() const
{
    return texteEnregistrement(u"LocalCategoriesCompanion"_qs, Tables::localCategories(), colonnes(), true);
}

} // namespace Kovalu::Local
