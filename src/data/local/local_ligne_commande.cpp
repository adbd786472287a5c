/*
 * Converts one item of an order between its table row, a full record and a companion whose columns
 * may be unset. lire fills the record, toCompanion copies it into the companion, and colonnes on
 * either side yields the map used for writes and for the text form. The item points to its order
 * by commande_id. The long lists of fields run in the same order everywhere, which makes a
 * forgotten column easier to spot.
 */
#include "data/local/local_ligne_commande.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalLigneCommande LocalLigneCommande::lire(const Sql::Row &l)
{
    // Only the product and the sending time may be null. The name and unit price are read from the
    // item's own row, so they do not depend on the product being present.
    return {
        .id = l.text("id"),
        .commandeId = l.text("commande_id"),
        .produitId = l.get<std::optional<QString>>("produit_id"),
        .nom = l.text("nom"),
        .prixUnitaire = l.real("prix_unitaire"),
        .quantite = l.integer("quantite"),
        .note = l.text("note"),
        .poste = l.text("poste"),
        .statut = l.text("statut"),
        .auteurNom = l.text("auteur_nom"),
        .creeeLe = l.instant("creee_le"),
        .envoyeeLe = l.get<std::optional<QDateTime>>("envoyee_le"),
        .rev = l.integer("rev"),
        .synced = l.boolean("synced"),
        .imprimee = l.boolean("imprimee"),
        .optionsJson = l.text("options_json"),
        .service = l.integer("service"),
        .offert = l.boolean("offert"),
        .motif = l.text("motif"),
        .modifiePar = l.text("modifie_par"),
        .quantitePayee = l.integer("quantite_payee"),
    };
}

Sql::ColumnMap LocalLigneCommande::colonnes() const
{
    // An item not yet sent has an empty envoyeeLe and gives no envoyee_le entry, while an empty
    // note or motif is still written as an empty text.
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"commande_id"_qs, commandeId);
    poserValeur(c, u"produit_id"_qs, produitId);
    poserValeur(c, u"nom"_qs, nom);
    poserValeur(c, u"prix_unitaire"_qs, prixUnitaire);
    poserValeur(c, u"quantite"_qs, quantite);
    poserValeur(c, u"note"_qs, note);
    poserValeur(c, u"poste"_qs, poste);
    poserValeur(c, u"statut"_qs, statut);
    poserValeur(c, u"auteur_nom"_qs, auteurNom);
    poserValeur(c, u"creee_le"_qs, creeeLe);
    poserValeur(c, u"envoyee_le"_qs, envoyeeLe);
    poserValeur(c, u"rev"_qs, rev);
    poserValeur(c, u"synced"_qs, synced);
    poserValeur(c, u"imprimee"_qs, imprimee);
    poserValeur(c, u"options_json"_qs, optionsJson);
    poserValeur(c, u"service"_qs, service);
    poserValeur(c, u"offert"_qs, offert);
    poserValeur(c, u"motif"_qs, motif);
    poserValeur(c, u"modifie_par"_qs, modifiePar);
    poserValeur(c, u"quantite_payee"_qs, quantitePayee);
    return c;
}

LocalLignesCommandeCompanion LocalLigneCommande::toCompanion(bool n) const
{
    // rev and synced are copied unchanged: this method does not count a local change, so code that
    // edits the companion has to update them itself.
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
    // As with produitId above, the result for an empty value depends on n; the remaining nineteen
    // fields ignore it.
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
    // Sets five columns and no more. The record's defaults, such as a quantity of 1, "CUISINE" and
    // "A_ENVOYER", belong to LocalLigneCommande and are not carried over, so those columns are
    // absent from the map unless the caller sets them.
    LocalLignesCommandeCompanion c;
    c.id = std::move(id);
    c.commandeId = std::move(commandeId);
    c.nom = std::move(nom);
    c.prixUnitaire = std::move(prixUnitaire);
    c.creeeLe = std::move(creeeLe);
    return c;
}

Sql::ColumnMap LocalLignesCommandeCompanion::colonnes() const
{
    // Being limited to set columns lets a partial change stay small: a companion with just statut
    // and rev set touches those two and leaves the price and quantity out of the map.
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"commande_id"_qs, commandeId);
    c.add(u"produit_id"_qs, produitId);
    c.add(u"nom"_qs, nom);
    c.add(u"prix_unitaire"_qs, prixUnitaire);
    c.add(u"quantite"_qs, quantite);
    c.add(u"note"_qs, note);
    c.add(u"poste"_qs, poste);
    c.add(u"statut"_qs, statut);
    c.add(u"auteur_nom"_qs, auteurNom);
    c.add(u"creee_le"_qs, creeeLe);
    c.add(u"envoyee_le"_qs, envoyeeLe);
    c.add(u"rev"_qs, rev);
    c.add(u"synced"_qs, synced);
    c.add(u"imprimee"_qs, imprimee);
    c.add(u"options_json"_qs, optionsJson);
    c.add(u"service"_qs, service);
    c.add(u"offert"_qs, offert);
    c.add(u"motif"_qs, motif);
    c.add(u"modifie_par"_qs, modifiePar);
    c.add(u"quantite_payee"_qs, quantitePayee);
    return c;
}

QString LocalLignesCommandeCompanion::toString() const
{
    // Passes true where the record's toString passes false, as its map may lack any column and not
    // just the empty nullable ones.
    return texteEnregistrement(u"LocalLignesCommandeCompanion"_qs, Tables::localLignesCommande(), colonnes(), true);
}

} // namespace Kovalu::Local
