#include "data/local/local_produit.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalProduit LocalProduit::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .categorieId = l.texteNullable(u"categorie_id"_qs),
        .nom = l.texte(u"nom"_qs),
        .prixAchatMoyen = l.reel(u"prix_achat_moyen"_qs),
        .prixVenteSuggere = l.reel(u"prix_vente_suggere"_qs),
        .prixGrossiste = l.reelNullable(u"prix_grossiste"_qs),
        .prixRevendeur = l.reelNullable(u"prix_revendeur"_qs),
        .stockActuel = l.entier(u"stock_actuel"_qs),
        .stockAlerte = l.entier(u"stock_alerte"_qs),
        .imageUrl = l.texteNullable(u"image_url"_qs),
        .codeBarre = l.texteNullable(u"code_barre"_qs),
        .gereParSerie = l.booleen(u"gere_par_serie"_qs),
        .suiviStock = l.booleen(u"suivi_stock"_qs),
        .synced = l.booleen(u"synced"_qs),
        .updatedAt = l.instant(u"updated_at"_qs),
        .modeleId = l.texteNullable(u"modele_id"_qs),
        .variante = l.texteNullable(u"variante"_qs),
        .unite = l.texteNullable(u"unite"_qs),
    };
}

ColonnesPosees LocalProduit::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, categorieId);
    poserValeur(c, 3, nom);
    poserValeur(c, 4, prixAchatMoyen);
    poserValeur(c, 5, prixVenteSuggere);
    poserValeur(c, 6, prixGrossiste);
    poserValeur(c, 7, prixRevendeur);
    poserValeur(c, 8, stockActuel);
    poserValeur(c, 9, stockAlerte);
    poserValeur(c, 10, imageUrl);
    poserValeur(c, 11, codeBarre);
    poserValeur(c, 12, gereParSerie);
    poserValeur(c, 13, suiviStock);
    poserValeur(c, 14, synced);
    poserValeur(c, 15, updatedAt);
    poserValeur(c, 16, modeleId);
    poserValeur(c, 17, variante);
    poserValeur(c, 18, unite);
    return c;
}

LocalProduitsCompanion LocalProduit::toCompanion([[maybe_unused]] bool n) const
{
    return {
        .id = id,
        .boutiqueId = boutiqueId,
        .categorieId = champNullable(categorieId, n),
        .nom = nom,
        .prixAchatMoyen = prixAchatMoyen,
        .prixVenteSuggere = prixVenteSuggere,
        .prixGrossiste = champNullable(prixGrossiste, n),
        .prixRevendeur = champNullable(prixRevendeur, n),
        .stockActuel = stockActuel,
        .stockAlerte = stockAlerte,
        .imageUrl = champNullable(imageUrl, n),
        .codeBarre = champNullable(codeBarre, n),
        .gereParSerie = gereParSerie,
        .suiviStock = suiviStock,
        .synced = synced,
        .updatedAt = updatedAt,
        .modeleId = champNullable(modeleId, n),
        .variante = champNullable(variante, n),
        .unite = champNullable(unite, n),
        .rowid = std::nullopt,
    };
}

QString LocalProduit::toString() const
{
    return texteEnregistrement(u"LocalProduit"_qs, Tables::localProduits(), colonnes(), false);
}

LocalProduitsCompanion LocalProduitsCompanion::insert(QString id, QString boutiqueId, QString nom)
{
    LocalProduitsCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.nom = std::move(nom);
    return c;
}

ColonnesPosees LocalProduitsCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, boutiqueId);
    poser(c, 2, categorieId);
    poser(c, 3, nom);
    poser(c, 4, prixAchatMoyen);
    poser(c, 5, prixVenteSuggere);
    poser(c, 6, prixGrossiste);
    poser(c, 7, prixRevendeur);
    poser(c, 8, stockActuel);
    poser(c, 9, stockAlerte);
    poser(c, 10, imageUrl);
    poser(c, 11, codeBarre);
    poser(c, 12, gereParSerie);
    poser(c, 13, suiviStock);
    poser(c, 14, synced);
    poser(c, 15, updatedAt);
    poser(c, 16, modeleId);
    poser(c, 17, variante);
    poser(c, 18, unite);
    return c;
}

QString LocalProduitsCompanion::toString() const
{
    return texteEnregistrement(u"LocalProduitsCompanion"_qs, Tables::localProduits(), colonnes(), true);
}

} // namespace Kovalu::Local
