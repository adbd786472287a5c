/*
 * Carries a packaging level of a product between its table row, a full record and a companion with
 * optional columns. The record is filled by lire and written out by colonnes, while the companion
 * serves writes that name just some columns and is made by toCompanion or insert. Both forms must
 * use the same column names as lire, since nothing at compile time ties these strings together.
 */
#include "data/local/local_conditionnement.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalConditionnement LocalConditionnement::lire(const Sql::Row &l)
{
    // The wholesale and reseller prices are read as optionals, so a level with no such price
    // differs from one priced at 0.0.
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .produitId = l.text("produit_id"),
        .nom = l.text("nom"),
        .facteur = l.integer("facteur"),
        .prixVente = l.real("prix_vente"),
        .prixGrossiste = l.get<std::optional<double>>("prix_grossiste"),
        .prixRevendeur = l.get<std::optional<double>>("prix_revendeur"),
        .codeBarre = l.get<std::optional<QString>>("code_barre"),
    };
}

Sql::ColumnMap LocalConditionnement::colonnes() const
{
    // An optional price holding 0.0 is a value and is kept; an empty one is left out. With
    // prixGrossiste 0.0 and prixRevendeur empty, the map has prix_grossiste but no prix_revendeur.
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"produit_id"_qs, produitId);
    poserValeur(c, u"nom"_qs, nom);
    poserValeur(c, u"facteur"_qs, facteur);
    poserValeur(c, u"prix_vente"_qs, prixVente);
    poserValeur(c, u"prix_grossiste"_qs, prixGrossiste);
    poserValeur(c, u"prix_revendeur"_qs, prixRevendeur);
    poserValeur(c, u"code_barre"_qs, codeBarre);
    return c;
}

LocalConditionnementsCompanion LocalConditionnement::toCompanion(bool n) const
{
    // Only the two optional prices and the barcode depend on n; the six other fields are set
    // whatever it is.
    LocalConditionnementsCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.produitId = produitId;
    c.nom = nom;
    c.facteur = facteur;
    c.prixVente = prixVente;
    c.prixGrossiste = champNullable(prixGrossiste, n);
    c.prixRevendeur = champNullable(prixRevendeur, n);
    c.codeBarre = champNullable(codeBarre, n);
    return c;
}

QString LocalConditionnement::toString() const
{
    return texteEnregistrement(u"LocalConditionnement"_qs, Tables::localConditionnements(), colonnes(), false);
}

LocalConditionnementsCompanion LocalConditionnementsCompanion::insert(QString id, QString boutiqueId, QString produitId, QString nom, qint64 facteur)
{
    // facteur is asked for because the record gives it no default, unlike prixVente. The selling
    // price stays unset here, so a caller that knows it must set it on the result.
    LocalConditionnementsCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.nom = std::move(nom);
    c.facteur = std::move(facteur);
    return c;
}

// g++ 12 sees the optional reals copied into the map as maybe uninitialised (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
Sql::ColumnMap LocalConditionnementsCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"produit_id"_qs, produitId);
    c.add(u"nom"_qs, nom);
    c.add(u"facteur"_qs, facteur);
    c.add(u"prix_vente"_qs, prixVente);
    c.add(u"prix_grossiste"_qs, prixGrossiste);
    c.add(u"prix_revendeur"_qs, prixRevendeur);
    c.add(u"code_barre"_qs, codeBarre);
    return c;
}
#pragma GCC diagnostic pop

QString LocalConditionnementsCompanion::toString() const
{
    return texteEnregistrement(u"LocalConditionnementsCompanion"_qs, Tables::localConditionnements(), colonnes(), true);
}

} // namespace Kovalu::Local
