/*
 * Turns a sale summary into the list of thermal lines to print, appended strictly in paper order.
 * Two layouts share the work: the full receipt hands over to the short counter ticket as soon as
 * the summary carries a quick-sale title, so one entry point serves both. Each layout takes its
 * line amounts, discounts and total from a single ticketDeVente result, which keeps those figures
 * consistent with one another, while customer and payment details are read straight from the
 * summary.
 */
#include "features/caisse/recu/ticket_thermique.h"

#include "data/models/modes_paiement.h"
#include "features/caisse/noyau/caisse_notifier.h"
#include "features/caisse/recu/lignes_ticket.h"
#include "features/restaurant/restaurant.h"
#include "shared/impression/texte_ticket.h"
#include "shared/impression/tickets_documents.h"
#include "shared/modes_paiement.h"

namespace Kovalu::Caisse {

using namespace Shared::Impression;

QList<LigneThermique> lignesTicketThermique(const VenteResume &r)
{
    // Tests presence, not content: a title that is set but empty still selects the short ticket.
    if (r.venteRapide)
        return lignesTicketVenteRapide(r);
    const LigneThermique tirets = ligneTirets();
    const LigneThermique egals = ligneEgals();
    QList<LigneThermique> lignes;

    lignes << ligneCentree(r.nomBoutique, true);
    for (const QString &ligne : r.enteteLignes())
        lignes << ligneCentree(ligne);
    if (const auto adresse = texteRenseigne(r.adresse))
        lignes << ligneCentree(*adresse);
    if (const auto telephone = texteRenseigne(r.telephone))
        lignes << ligneCentree(QStringLiteral("Tel: ") + *telephone);
    // A seller present but blank still prints its label.
    if (r.vendeur)
        lignes << ligneCentree(QStringLiteral("Vendeur: ") + *r.vendeur);
    lignes << kSautTicket;
    lignes << ligneCentree(dateTicket(r.date));
    // The replacement edits the local value, so the summary keeps its own "N°". Without a
    // reference the line is left out.
    if (auto reference = r.reference())
        lignes << ligneCentree(reference->replace(QStringLiteral("N°"), QStringLiteral("No")));
    lignes << tirets << kSautTicket;

    // The amounts are asked for by index, so the loop must keep the position in ticket.lignes; a
    // plain range loop would lose it.
    const TicketDeVente ticket = ticketDeVente(r);
    for (std::size_t i = 0; i < ticket.lignes.size(); ++i) {
        const LigneTicketVue &ligne = ticket.lignes[i];
        const QString montant = montantTicket(ticket.montant(i));
        // An ordinary article, zero amounts included, takes two rows: its label in bold, then the
        // indented detail with the amount. A line flagged negative or below zero puts label and
        // amount on one bold row. So an article at 1500 with the detail "3 x 500" prints that
        // detail beside 1500 on its second row, while a line at -500 shows -500 beside its label.
        if (!ligne.negatif && ligne.montant >= 0) {
            lignes << ligneGauche(ligne.libelle, true);
            // Without a detail the left column holds just the indent, and the amount still prints.
            lignes << ligneDeuxColonnes(QStringLiteral("  ") + ligne.detail.value_or(QString()), montant);
        } else {
            lignes << ligneDeuxColonnes(ligne.libelle, montant, true);
            // The indent is cut together with the detail, so its two spaces count towards the 32
            // columns and leave 30 for the text.
            if (ligne.detail)
                lignes << ligneGauche(tronquerTicket(QStringLiteral("  ") + *ligne.detail, kColonnesTicket));
        }
    }
    lignes << tirets << kSautTicket;

    // Either condition is enough: a discount declared in the summary shows even if the computed
    // amount is 0, and a computed amount shows even if none was declared. Testing only one could
    // leave a gap between the lines and the total.
    if (r.remiseGlobale > 0 || ticket.remise() != 0)
        lignes << ligneDeuxColonnes(r.libelleRemiseGlobale(), montantTicket(ticket.remise()));
    if (r.fidelite > 0 || ticket.fidelite() != 0)
        lignes << ligneDeuxColonnes(QStringLiteral("Fidélité"), montantTicket(ticket.fidelite()));
    lignes << egals;
    lignes << ligneDeuxColonnes(QStringLiteral("TOTAL"), montantTicket(ticket.montants.total), true);
    lignes << egals << kSautTicket;

    if (r.clientNom)
        lignes << ligneDeuxColonnes(QStringLiteral("Client"), *r.clientNom, true);
    if (const auto telephone = texteRenseigne(r.clientTelephone))
        lignes << ligneDeuxColonnes(QStringLiteral("Tel. client"), *telephone);
    lignes << ligneDeuxColonnes(QStringLiteral("Mode"), Shared::libelleModePaiement(r.modePaiement, Shared::ModeInconnu::TelQuel, r.operateur));
    // On credit the remainder is printed whatever its value; the deposit appears only above zero.
    if (r.modePaiement == Models::ModesPaiement::credit) {
        if (r.acompte > 0)
            lignes << ligneDeuxColonnes(QStringLiteral("Déjà payé"), montantTicket(r.acompte));
        lignes << ligneDeuxColonnes(QStringLiteral("Reste à payer"), montantTicket(r.resteACredit()), true);
    }
    // The voucher is held as a positive amount and negated for print: 2000 shows as -2000.
    if (r.avoir > 0)
        lignes << ligneDeuxColonnes(QStringLiteral("Bon d'échange"), montantTicket(-r.avoir));
    // Nothing prints when no amount was recorded or when it equals the total. For a total of 4500,
    // 5000 received with 500 of change gives both rows, and 4500 received gives neither. Change is
    // nested here, so it never appears without the amount given.
    if (r.montantRecu > 0 && r.montantRecu != r.total) {
        lignes << ligneDeuxColonnes(QStringLiteral("Donné"), montantTicket(r.montantRecu));
        if (r.monnaie > 0)
            lignes << ligneDeuxColonnes(QStringLiteral("Rendu"), montantTicket(r.monnaie), true);
    }
    // The blank line belongs to the footer: an empty message adds neither.
    if (!r.piedMessage.trimmed().isEmpty())
        lignes << kSautTicket << ligneCentree(r.piedMessage.trimmed());
    return lignes;
}

namespace {

// "Payé : " and how: the operator's name by telephone ("Mobile" for an operator no one knows), on
// credit the customer it goes to, otherwise cash.
QString libellePaye(const VenteResume &r)
{
    if (r.modePaiement == Models::ModesPaiement::credit) {
        // A missing or blank name ends up as "À crédit (client)", never as empty brackets.
        const QString client = r.clientNom.value_or(QString()).trimmed();
        return QStringLiteral("À crédit (") + (client.isEmpty() ? QStringLiteral("client") : client) + u')';
    }
    if (r.modePaiement == Models::ModesPaiement::mobileMoney)
        return Shared::nomOperateur(r.operateur.value_or(QString())).value_or(QStringLiteral("Mobile"));
    return QStringLiteral("Espèces");
}

} // namespace

QList<LigneThermique> lignesTicketVenteRapide(const VenteResume &r)
{
    const LigneThermique tirets = ligneTirets();
    // The shop's name serves when this function is called directly on a summary without a
    // quick-sale title.
    QList<LigneThermique> lignes{ligneCentree(r.venteRapide.value_or(r.nomBoutique), true), ligneCentree(dateTicket(r.date))};
    if (r.numeroCommande)
        lignes << ligneEgals() << ligneCentree(QStringLiteral("COMMANDE N° %1").arg(*r.numeroCommande), true);
    if (r.service)
        lignes << ligneCentree(Restaurant::libelleTypeCommande(*r.service).toUpper());
    const std::optional<QString> livraison = texteRenseigne(r.livraison);
    // Both conditions matter: delivery text left on another order type is not printed, and a
    // delivery without text adds no row.
    if (r.service == Services::livraison && livraison) {
        for (const QString &morceau : Restaurant::decouper(*livraison))
            lignes << ligneGauche(morceau);
    }
    lignes << tirets;
    const TicketDeVente ticket = ticketDeVente(r);
    for (std::size_t i = 0; i < ticket.lignes.size(); ++i) {
        const LigneTicketVue &ligne = ticket.lignes[i];
        // The label goes in last, so a "%1" inside an article's name stays as typed; filled in
        // first, it would be replaced by the next value. A line without a quantity prints its
        // label alone.
        const QString libelle = ligne.quantite ? QStringLiteral("%1 x %2").arg(*ligne.quantite).arg(ligne.libelle) : ligne.libelle;
        lignes << ligneDeuxColonnes(libelle, montantTicket(ticket.montant(i)));
    }
    lignes << tirets;
    // The lines are priced before the global discount: its own line leads from them to the total.
    if (r.remiseGlobale > 0 || ticket.remise() != 0)
        lignes << ligneDeuxColonnes(r.libelleRemiseGlobale(), montantTicket(ticket.remise()));
    if (r.fidelite > 0 || ticket.fidelite() != 0)
        lignes << ligneDeuxColonnes(QStringLiteral("Fidélité"), montantTicket(ticket.fidelite()));
    lignes << ligneDeuxColonnes(QStringLiteral("TOTAL"), montantTicket(ticket.montants.total), true);
    lignes << ligneGauche(QStringLiteral("Payé : ") + libellePaye(r)) << kSautTicket;
    lignes << ligneCentree(r.numeroCommande ? QStringLiteral("Merci et bon appétit !") : QStringLiteral("Merci pour votre achat !"));
    return lignes;
}

} // namespace Kovalu::Caisse
