#include "data/local/comptage_inventaire.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

ComptageInventaire ComptageInventaire::lire(const LecteurLigne &l)
{
    return {
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .produitId = l.texte(u"produit_id"_qs),
        .inventaireIdLocal = l.texte(u"inventaire_id_local"_qs),
        .quantiteComptee = l.entier(u"quantite_comptee"_qs),
        .stockTheorique = l.entier(u"stock_theorique"_qs),
        .compteLe = l.instant(u"compte_le"_qs),
    };
}

ColonnesPosees ComptageInventaire::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, boutiqueId);
    poserValeur(c, 1, produitId);
    poserValeur(c, 2, inventaireIdLocal);
    poserValeur(c, 3, quantiteComptee);
    poserValeur(c, 4, stockTheorique);
    poserValeur(c, 5, compteLe);
    return c;
}

LocalComptagesInventaireCompanion ComptageInventaire::toCompanion([[maybe_unused]] bool n) const
{
    LocalComptagesInventaireCompanion c;
    c.boutiqueId = boutiqueId;
    c.produitId = produitId;
    c.inventaireIdLocal = inventaireIdLocal;
    c.quantiteComptee = quantiteComptee;
    c.stockTheorique = stockTheorique;
    c.compteLe = compteLe;
    return c;
}

QString ComptageInventaire::toString() const
{
    return texteEnregistrement(u"ComptageInventaire"_qs, Tables::localComptagesInventaire(), colonnes(), false);
}

LocalComptagesInventaireCompanion LocalComptagesInventaireCompanion::insert(QString boutiqueId, QString produitId, QString inventaireIdLocal, qint64 quantiteComptee, qint64 stockTheorique)
{
    LocalComptagesInventaireCompanion c;
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.inventaireIdLocal = std::move(inventaireIdLocal);
    c.quantiteComptee = std::move(quantiteComptee);
    c.stockTheorique = std::move(stockTheorique);
    return c;
}

ColonnesPosees LocalComptagesInventaireCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, boutiqueId);
    poser(c, 1, produitId);
    poser(c, 2, inventaireIdLocal);
    poser(c, 3, quantiteComptee);
    poser(c, 4, stockTheorique);
    poser(c, 5, compteLe);
    return c;
}

QString LocalComptagesInventaireCompanion::toString() const
{
    return texteEnregistrement(u"LocalComptagesInventaireCompanion"_qs, Tables::localComptagesInventaire(), colonnes(), true);
}

} // namespace Kovalu::Local
