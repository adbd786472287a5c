#include "data/local/local_mouvements_stock.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalMouvementsStockData LocalMouvementsStockData::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .produitId = l.texte(u"produit_id"_qs),
        .produitNom = l.texte(u"produit_nom"_qs),
        .typeMouvement = l.texte(u"type_mouvement"_qs),
        .quantite = l.entier(u"quantite"_qs),
        .motif = l.texte(u"motif"_qs),
        .auteurId = l.texteNullable(u"auteur_id"_qs),
        .auteurNom = l.texte(u"auteur_nom"_qs),
        .dateMouvement = l.instant(u"date_mouvement"_qs),
        .synced = l.booleen(u"synced"_qs),
        .unite = l.texteNullable(u"unite"_qs),
    };
}

ColonnesPosees LocalMouvementsStockData::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, produitId);
    poserValeur(c, 3, produitNom);
    poserValeur(c, 4, typeMouvement);
    poserValeur(c, 5, quantite);
    poserValeur(c, 6, motif);
    poserValeur(c, 7, auteurId);
    poserValeur(c, 8, auteurNom);
    poserValeur(c, 9, dateMouvement);
    poserValeur(c, 10, synced);
    poserValeur(c, 11, unite);
    return c;
}

LocalMouvementsStockCompanion LocalMouvementsStockData::toCompanion([[maybe_unused]] bool n) const
{
    LocalMouvementsStockCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.produitId = produitId;
    c.produitNom = produitNom;
    c.typeMouvement = typeMouvement;
    c.quantite = quantite;
    c.motif = motif;
    c.auteurId = champNullable(auteurId, n);
    c.auteurNom = auteurNom;
    c.dateMouvement = dateMouvement;
    c.synced = synced;
    c.unite = champNullable(unite, n);
    return c;
}

QString LocalMouvementsStockData::toString() const
{
    return texteEnregistrement(u"LocalMouvementsStockData"_qs, Tables::localMouvementsStock(), colonnes(), false);
}

LocalMouvementsStockCompanion LocalMouvementsStockCompanion::insert(QString id, QString boutiqueId, QString produitId, QString typeMouvement, qint64 quantite, QString motif, QString auteurNom)
{
    LocalMouvementsStockCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.typeMouvement = std::move(typeMouvement);
    c.quantite = quantite;
    c.motif = std::move(motif);
    c.auteurNom = std::move(auteurNom);
    return c;
}

ColonnesPosees LocalMouvementsStockCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, boutiqueId);
    poser(c, 2, produitId);
    poser(c, 3, produitNom);
    poser(c, 4, typeMouvement);
    poser(c, 5, quantite);
    poser(c, 6, motif);
    poser(c, 7, auteurId);
    poser(c, 8, auteurNom);
    poser(c, 9, dateMouvement);
    poser(c, 10, synced);
    poser(c, 11, unite);
    return c;
}

QString LocalMouvementsStockCompanion::toString() const
{
    return texteEnregistrement(u"LocalMouvementsStockCompanion"_qs, Tables::localMouvementsStock(), colonnes(), true);
}

} // namespace Kovalu::Local
