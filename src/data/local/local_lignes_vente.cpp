#include "data/local/local_lignes_vente.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalLignesVenteData LocalLignesVenteData::lire(const LecteurLigne &l)
{
    return {
        .id = l.entier(u"id"_qs),
        .venteIdLocal = l.texte(u"vente_id_local"_qs),
        .produitId = l.texteNullable(u"produit_id"_qs),
        .quantite = l.entier(u"quantite"_qs),
        .prixVenduReel = l.reel(u"prix_vendu_reel"_qs),
        .margeCalculee = l.reel(u"marge_calculee"_qs),
        .lotId = l.texteNullable(u"lot_id"_qs),
        .lotNom = l.texteNullable(u"lot_nom"_qs),
        .numeroSerie = l.texteNullable(u"numero_serie"_qs),
        .conditionnementId = l.texteNullable(u"conditionnement_id"_qs),
        .conditionnementNom = l.texteNullable(u"conditionnement_nom"_qs),
        .facteur = l.entier(u"facteur"_qs),
        .unite = l.texteNullable(u"unite"_qs),
    };
}

ColonnesPosees LocalLignesVenteData::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, venteIdLocal);
    poserValeur(c, 2, produitId);
    poserValeur(c, 3, quantite);
    poserValeur(c, 4, prixVenduReel);
    poserValeur(c, 5, margeCalculee);
    poserValeur(c, 6, lotId);
    poserValeur(c, 7, lotNom);
    poserValeur(c, 8, numeroSerie);
    poserValeur(c, 9, conditionnementId);
    poserValeur(c, 10, conditionnementNom);
    poserValeur(c, 11, facteur);
    poserValeur(c, 12, unite);
    return c;
}

LocalLignesVenteCompanion LocalLignesVenteData::toCompanion([[maybe_unused]] bool n) const
{
    LocalLignesVenteCompanion c;
    c.id = id;
    c.venteIdLocal = venteIdLocal;
    c.produitId = champNullable(produitId, n);
    c.quantite = quantite;
    c.prixVenduReel = prixVenduReel;
    c.margeCalculee = margeCalculee;
    c.lotId = champNullable(lotId, n);
    c.lotNom = champNullable(lotNom, n);
    c.numeroSerie = champNullable(numeroSerie, n);
    c.conditionnementId = champNullable(conditionnementId, n);
    c.conditionnementNom = champNullable(conditionnementNom, n);
    c.facteur = facteur;
    c.unite = champNullable(unite, n);
    return c;
}

QString LocalLignesVenteData::toString() const
{
    return texteEnregistrement(u"LocalLignesVenteData"_qs, Tables::localLignesVente(), colonnes(), false);
}

LocalLignesVenteCompanion LocalLignesVenteCompanion::insert(QString venteIdLocal, double prixVenduReel)
{
    LocalLignesVenteCompanion c;
    c.venteIdLocal = std::move(venteIdLocal);
    c.prixVenduReel = prixVenduReel;
    return c;
}

ColonnesPosees LocalLignesVenteCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, venteIdLocal);
    poser(c, 2, produitId);
    poser(c, 3, quantite);
    poser(c, 4, prixVenduReel);
    poser(c, 5, margeCalculee);
    poser(c, 6, lotId);
    poser(c, 7, lotNom);
    poser(c, 8, numeroSerie);
    poser(c, 9, conditionnementId);
    poser(c, 10, conditionnementNom);
    poser(c, 11, facteur);
    poser(c, 12, unite);
    return c;
}

QString LocalLignesVenteCompanion::toString() const
{
    return texteEnregistrement(u"LocalLignesVenteCompanion"_qs, Tables::localLignesVente(), colonnes(), true);
}

} // namespace Kovalu::Local
