/*
 * Turns a recorded sale into the data of its invoice. The lines come from lignesDuTicket, so line
 * discounts and bundle differences are already worked out, and the shop, customer and payment
 * details are copied beside them.
 */
#include "features/caisse/caisse.h"

#include "features/caisse/recu/lignes_ticket.h"

namespace Kovalu::Caisse {

Shared::Documents::FactureDonnees factureDeVente(const VenteResume &vente, qint64 numeroFacture)
{
    Shared::Documents::FactureDonnees f;
    f.numero = numeroFacture;
    f.date = vente.date;
    f.boutique = {.nom = vente.nomBoutique,
                  .adresse = vente.adresse,
                  .telephone = vente.telephone,
                  .enteteLignes = vente.enteteLignes(),
                  .logoUrl = vente.afficherLogo ? vente.logoUrl : std::nullopt,
                  .piedMessage = vente.piedMessage};
    // The receipt's lines with their own amounts: the invoice rounds them as the receipt does
    // (montantsDeVente), so that both print the same line amounts.
    for (const LigneTicketVue &l : lignesDuTicket(vente.lignes)) {
        f.lignes.append({.designation = l.libelle,
                         .quantite = l.quantite,
                         .prixUnitaire = l.prixUnitaire,
                         .montant = l.montant,
                         .negatif = l.negatif,
                         .conditionnementNom = l.conditionnementNom,
                         .unite = l.unite,
                         .facteur = l.facteur});
        // Adds the amounts as they stand, bundle differences included: two lines of 1 000 sold
        // together for 1 500 give 1 000 + 1 000 − 500 = 1 500. The total below is taken from the
        // sale, not derived from this sum.
        f.sousTotal += l.montant;
    }
    f.total = vente.total;
    f.modePaiement = vente.modePaiement;
    f.clientNom = vente.clientNom;
    f.clientTelephone = vente.clientTelephone;
    f.vendeur = vente.vendeur;
    f.remisePourcent = vente.remiseGlobale;
    f.fidelite = vente.fidelite;
    f.avoir = vente.avoir;
    f.acompte = vente.acompte;
    return f;
}

} // namespace Kovalu::Caisse
