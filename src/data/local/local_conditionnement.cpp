#include "data/local/local_conditionnement.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalConditionnement LocalConditionnement::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .produitId = l.texte(u"produit_id"_qs),
        .nom = l.texte(u"nom"_qs),
        .facteur = l.entier(u"facteur"_qs),
        .prixVente = l.reel(u"prix_vente"_qs),
        .prixGrossiste = l.reelNullable(u"prix_grossiste"_qs),
        .prixRevendeur = l.reelNullable(u"prix_revendeur"_qs),
        .codeBarre = l.texteNullable(u"code_barre"_qs),
    };
}

ColonnesPosees LocalConditionnement::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, produitId);
    poserValeur(c, 3, nom);
    poserValeur(c, 4, facteur);
    poserValeur(c, 5, prixVente);
    poserValeur(c, 6, prixGrossiste);
    poserValeur(c, 7, prixRevendeur);
    poserValeur(c, 8, codeBarre);
    return c;
}

LocalConditionnementsCompanion LocalConditionnement::toCompanion(bool n) const
{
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
    LocalConditionnementsCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.nom = std::move(nom);
    c.facteur = std::move(facteur);
    return c;
}

ColonnesPosees LocalConditionnementsCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, boutiqueId);
    poser(c, 2, produitId);
    poser(c, 3, nom);
    poser(c, 4, facteur);
    poser(c, 5, prixVente);
    poser(c, 6, prixGrossiste);
    poser(c, 7, prixRevendeur);
    poser(c, 8, codeBarre);
    return c;
}

QString LocalConditionnementsCompanion::toString() const
{
    return texteEnregistrement(u"LocalConditionnementsCompanion"_qs, Tables::localConditionnements(), colonnes(), true);
}

} // namespace Kovalu::Local
