#include "data/local/local_ligne_commande.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalLigneCommande LocalLigneCommande::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .commandeId = l.texte(u"commande_id"_qs),
        .produitId = l.texteNullable(u"produit_id"_qs),
        .nom = l.texte(u"nom"_qs),
        .prixUnitaire = l.reel(u"prix_unitaire"_qs),
        .quantite = l.entier(u"quantite"_qs),
        .note = l.texte(u"note"_qs),
        .poste = l.texte(u"poste"_qs),
        .statut = l.texte(u"statut"_qs),
        .auteurNom = l.texte(u"auteur_nom"_qs),
        .creeeLe = l.instant(u"creee_le"_qs),
        .envoyeeLe = l.instantNullable(u"envoyee_le"_qs),
        .rev = l.entier(u"rev"_qs),
        .synced = l.booleen(u"synced"_qs),
        .imprimee = l.booleen(u"imprimee"_qs),
        .optionsJson = l.texte(u"options_json"_qs),
        .service = l.entier(u"service"_qs),
        .offert = l.booleen(u"offert"_qs),
        .motif = l.texte(u"motif"_qs),
        .modifiePar = l.texte(u"modifie_par"_qs),
        .quantitePayee = l.entier(u"quantite_payee"_qs),
    };
}

ColonnesPosees LocalLigneCommande::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, commandeId);
    poserValeur(c, 2, produitId);
    poserValeur(c, 3, nom);
    poserValeur(c, 4, prixUnitaire);
    poserValeur(c, 5, quantite);
    poserValeur(c, 6, note);
    poserValeur(c, 7, poste);
    poserValeur(c, 8, statut);
    poserValeur(c, 9, auteurNom);
    poserValeur(c, 10, creeeLe);
    poserValeur(c, 11, envoyeeLe);
    poserValeur(c, 12, rev);
    poserValeur(c, 13, synced);
    poserValeur(c, 14, imprimee);
    poserValeur(c, 15, optionsJson);
    poserValeur(c, 16, service);
    poserValeur(c, 17, offert);
    poserValeur(c, 18, motif);
    poserValeur(c, 19, modifiePar);
    poserValeur(c, 20, quantitePayee);
    return c;
}

LocalLignesCommandeCompanion LocalLigneCommande::toCompanion(bool n) const
{
    LocalLignesCommandeCompanion c;
    c.id = id;
    c.commandeId = commandeId;
    c.produitId = champNullable(produitId, n);
    c.nom = nom;
    c.prixUnitaire = prixUnitaire;
    c.quantite = quantite;
    c.note = note;
    c.poste = poste;
    c.statut = statut;
    c.auteurNom = auteurNom;
    c.creeeLe = creeeLe;
    c.envoyeeLe = champNullable(envoyeeLe, n);
    c.rev = rev;
    c.synced = synced;
    c.imprimee = imprimee;
    c.optionsJson = optionsJson;
    c.service = service;
    c.offert = offert;
    c.motif = motif;
    c.modifiePar = modifiePar;
    c.quantitePayee = quantitePayee;
    return c;
}

QString LocalLigneCommande::toString() const
{
    return texteEnregistrement(u"LocalLigneCommande"_qs, Tables::localLignesCommande(), colonnes(), false);
}

LocalLignesCommandeCompanion LocalLignesCommandeCompanion::insert(QString id, QString commandeId, QString nom, double prixUnitaire, QDateTime creeeLe)
{
    LocalLignesCommandeCompanion c;
    c.id = std::move(id);
    c.commandeId = std::move(commandeId);
    c.nom = std::move(nom);
    c.prixUnitaire = std::move(prixUnitaire);
    c.creeeLe = std::move(creeeLe);
    return c;
}

ColonnesPosees LocalLignesCommandeCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, commandeId);
    poser(c, 2, produitId);
    poser(c, 3, nom);
    poser(c, 4, prixUnitaire);
    poser(c, 5, quantite);
    poser(c, 6, note);
    poser(c, 7, poste);
    poser(c, 8, statut);
    poser(c, 9, auteurNom);
    poser(c, 10, creeeLe);
    poser(c, 11, envoyeeLe);
    poser(c, 12, rev);
    poser(c, 13, synced);
    poser(c, 14, imprimee);
    poser(c, 15, optionsJson);
    poser(c, 16, service);
    poser(c, 17, offert);
    poser(c, 18, motif);
    poser(c, 19, modifiePar);
    poser(c, 20, quantitePayee);
    return c;
}

QString LocalLignesCommandeCompanion::toString() const
{
    return texteEnregistrement(u"LocalLignesCommandeCompanion"_qs, Tables::localLignesCommande(), colonnes(), true);
}

} // namespace Kovalu::Local
