#include "data/local/local_produit_unite.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalProduitUnite LocalProduitUnite::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .produitId = l.texte(u"produit_id"_qs),
        .numeroSerie = l.texte(u"numero_serie"_qs),
        .statut = l.texte(u"statut"_qs),
        .venteIdLocal = l.texteNullable(u"vente_id_local"_qs),
        .dateCreation = l.instant(u"date_creation"_qs),
        .synced = l.booleen(u"synced"_qs),
    };
}

ColonnesPosees LocalProduitUnite::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, produitId);
    poserValeur(c, 3, numeroSerie);
    poserValeur(c, 4, statut);
    poserValeur(c, 5, venteIdLocal);
    poserValeur(c, 6, dateCreation);
    poserValeur(c, 7, synced);
    return c;
}

LocalProduitUnitesCompanion LocalProduitUnite::toCompanion([[maybe_unused]] bool n) const
{
    LocalProduitUnitesCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.produitId = produitId;
    c.numeroSerie = numeroSerie;
    c.statut = statut;
    c.venteIdLocal = champNullable(venteIdLocal, n);
    c.dateCreation = dateCreation;
    c.synced = synced;
    return c;
}

QString LocalProduitUnite::toString() const
{
    return texteEnregistrement(u"LocalProduitUnite"_qs, Tables::localProduitUnites(), colonnes(), false);
}

LocalProduitUnitesCompanion LocalProduitUnitesCompanion::insert(QString id, QString boutiqueId, QString produitId, QString numeroSerie)
{
    LocalProduitUnitesCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.numeroSerie = std::move(numeroSerie);
    return c;
}

ColonnesPosees LocalProduitUnitesCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, boutiqueId);
    poser(c, 2, produitId);
    poser(c, 3, numeroSerie);
    poser(c, 4, statut);
    poser(c, 5, venteIdLocal);
    poser(c, 6, dateCreation);
    poser(c, 7, synced);
    return c;
}

QString LocalProduitUnitesCompanion::toString() const
{
    return texteEnregistrement(u"LocalProduitUnitesCompanion"_qs, Tables::localProduitUnites(), colonnes(), true);
}

} // namespace Kovalu::Local
