/*
 * Turns a finished sale into what the customer takes away: a roll PDF, a WhatsApp text and the
 * thermal printer's ticket. The PDF and the text both get their lines and totals from
 * ticketDeVente and share compact, texteCommande and libellePaiement, so the two agree on amounts
 * and wording; the thermal lines come from lignesTicketThermique. The functions work from the sale
 * they are given and keep no state between calls. Only the PDF waits, for its theme and perhaps a
 * logo, before it lays out the page from top to bottom.
 */
#include "features/caisse/recu/recu_vente.h"

#include "core/utils/dates_fr.h"
#include "data/models/modes_paiement.h"
#include "features/caisse/recu/lignes_ticket.h"
#include "features/caisse/recu/ticket_thermique.h"
#include "features/restaurant/restaurant.h"
#include "shared/amount_text.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/logo_pdf.h"
#include "shared/documents/page_colonne.h"
#include "shared/documents/theme_pdf.h"
#include "shared/impression/texte_ticket.h"
#include "shared/modes_paiement.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// The roll: 58 mm wide, 4 mm margins.
constexpr qreal kLargeurRouleau = 164.409;
// In points, 72 to the inch, like the width: 4 / 25.4 x 72 = 11.339. Taken off both sides, it
// leaves 50 mm, about 141.7 points, for the text.
constexpr qreal kMargeRouleau = 11.339;
constexpr int kLargeurLogo = 240;

QString compact(double montant)
{
    return Shared::AmountText::format(montant, true);
}

std::optional<QString> nonBlanc(const std::optional<QString> &texte)
{
    return Shared::Documents::nonVide(texte);
}

} // namespace

QString libellePaiement(const QString &mode, const std::optional<QString> &operateur)
{
    return Shared::libelleModePaiement(mode, Shared::ModeInconnu::TelQuel, operateur);
}

// The number decides: without one there is no text, even if a service is set. With number 17 and
// no service the result is just "Commande N° 17".
std::optional<QString> texteCommande(const VenteResume &vente)
{
    if (!vente.numeroCommande)
        return std::nullopt;
    QString texte = u"Commande N° "_s + QString::number(*vente.numeroCommande);
    if (vente.service)
        texte += u" · "_s + Restaurant::libelleTypeCommande(*vente.service);
    return texte;
}

QString nomFichierTicket(const VenteResume &vente)
{
    return u"ticket_"_s + Core::dateFr(vente.date, Core::FormatDate::ChiffresCompacts) + u'_'
           + Core::dateFr(vente.date, Core::FormatDate::HeureCompacte) + u".pdf"_s;
}

// The sale is taken by value because the coroutine can outlive the call that starts it: the
// caller's object may be gone when the theme or the logo arrives. The clock is only referenced, so
// it must live until the task ends.
Async::Task<QByteArray> genererTicketPdf(VenteResume vente, Async::Clock &horloge)
{
    auto chargementTheme = Shared::Documents::themePdfInter();
    const Shared::Documents::ThemePdf theme = co_await std::move(chargementTheme);
    std::optional<QImage> logo;
    if (vente.afficherLogo) {
        auto chargementLogo = Shared::Documents::logoPdf(vente.logoUrl, kLargeurLogo, horloge);
        logo = co_await std::move(chargementLogo);
    }

    Shared::Documents::PageColonne page(theme, kLargeurRouleau, kMargeRouleau);
    const auto centre = Qt::AlignHCenter;
    // The space belongs to the logo, so a ticket without one starts directly with the shop's name.
    if (logo) {
        page.image(*logo, QSizeF(60, 60));
        page.espace(4);
    }
    page.texte(vente.nomBoutique, 14, true, centre);
    for (const QString &ligne : vente.enteteLignes())
        page.texte(ligne, 8, false, centre);
    if (const auto adresse = nonBlanc(vente.adresse))
        page.texte(*adresse, 8, false, centre);
    if (const auto telephone = nonBlanc(vente.telephone))
        page.texte(u"Tél : "_s + *telephone, 8, false, centre);
    if (vente.vendeur)
        page.texte(u"Vendeur : "_s + *vente.vendeur, 9, true, centre);
    page.texte(Core::dateFr(vente.date, Core::FormatDate::ChiffresHeure), 8, false, centre);
    if (const auto reference = vente.reference())
        page.texte(*reference, 8, false, centre);
    if (const auto commande = texteCommande(vente))
        page.texte(*commande, 9, true, centre);
    if (const auto livraison = nonBlanc(vente.livraison))
        page.texte(*livraison, 8, false, centre);
    page.espace(6);
    page.filet();

    const TicketDeVente ticket = ticketDeVente(vente);
    // Walks by index because the printed amount comes from ticket.montant(i), not from the line
    // itself.
    for (std::size_t i = 0; i < ticket.lignes.size(); ++i) {
        const LigneTicketVue &ligne = ticket.lignes[i];
        page.rangee(Shared::Documents::designationPdf(ligne.libelle), compact(ticket.montant(i)), 9, false, true);
        if (ligne.detail)
            page.texte(u"  "_s + *ligne.detail, 8);
        page.espace(2);
    }
    page.filet();

    const auto rangee = [&page](const QString &libelle, const QString &valeur, bool gras = false) {
        page.rangee(libelle, valeur, 8, gras, gras);
    };
    // Either test is enough: the row is printed if the sale carries a discount or if the computed
    // ticket shows one. The loyalty row below follows the same rule.
    if (vente.remiseGlobale > 0 || ticket.remise() != 0)
        rangee(vente.libelleRemiseGlobale(), compact(ticket.remise()));
    if (vente.fidelite > 0 || ticket.fidelite() != 0)
        rangee(u"Fidélité"_s, compact(ticket.fidelite()));
    page.filet();
    page.rangee(u"TOTAL"_s, compact(ticket.montants.total), 11, true, true);
    page.espace(4);
    if (vente.clientNom)
        rangee(u"Client"_s, *vente.clientNom);
    if (const auto telephoneClient = nonBlanc(vente.clientTelephone))
        rangee(u"Tél. client"_s, *telephoneClient);
    rangee(u"Mode"_s, libellePaiement(vente.modePaiement, vente.operateur));
    if (vente.modePaiement == Models::ModesPaiement::credit) {
        if (vente.acompte > 0)
            rangee(u"Déjà payé"_s, compact(vente.acompte));
        rangee(u"Reste à payer"_s, compact(vente.resteACredit()), true);
    }
    // Shown as a deduction: a voucher of 2 000 prints as minus 2 000.
    if (vente.avoir > 0)
        rangee(u"Bon d'échange"_s, compact(-vente.avoir));
    // These rows appear only when the sum handed over differs from the total. For a total of 4
    // 500, receiving 5 000 prints that sum, then the change if monnaie is above zero; receiving
    // exactly 4 500 prints neither row.
    if (vente.montantRecu > 0 && vente.montantRecu != vente.total) {
        rangee(u"Donné"_s, compact(vente.montantRecu));
        if (vente.monnaie > 0)
            rangee(u"Rendu"_s, compact(vente.monnaie));
    }
    page.filet();
    if (const QString pied = vente.piedMessage.trimmed(); !pied.isEmpty()) {
        page.espace(4);
        page.texte(pied, 8, false, centre);
    }
    co_return page.pdf(u"Ticket"_s, vente.nomBoutique);
}

QString texteTicketWhatsApp(const VenteResume &vente)
{
    QStringList lignes;
    lignes << u"*"_s + vente.nomBoutique + u"*"_s;
    QString date = Core::dateFr(vente.date, Core::FormatDate::ChiffresHeure);
    if (const auto reference = vente.reference())
        date += u" · "_s + *reference;
    lignes << date;
    if (const auto commande = texteCommande(vente))
        lignes << u"*"_s + *commande + u"*"_s;
    if (const auto livraison = nonBlanc(vente.livraison))
        lignes << *livraison;
    lignes << QString();
    const TicketDeVente ticket = ticketDeVente(vente);
    for (std::size_t i = 0; i < ticket.lignes.size(); ++i) {
        const LigneTicketVue &ligne = ticket.lignes[i];
        // Ordinary lines read label, detail, amount. A line flagged negative or holding a negative
        // amount drops its detail, and abs followed by the minus sign gives it one sign whichever
        // way it is stored: 500 and -500 both read -500.
        if (!ligne.negatif && ligne.montant >= 0)
            lignes << ligne.libelle + u" : "_s + ligne.detail.value_or(QString()) + u" = "_s + compact(ticket.montant(i));
        else
            lignes << ligne.libelle + u" : "_s + compact(-std::abs(ticket.montant(i)));
    }
    if (vente.remiseGlobale > 0 || ticket.remise() != 0)
        lignes << vente.libelleRemiseGlobale() + u" : "_s + compact(ticket.remise());
    if (vente.fidelite > 0 || ticket.fidelite() != 0)
        lignes << u"Fidélité : "_s + compact(ticket.fidelite());
    lignes << QString();
    lignes << u"*TOTAL : "_s + compact(ticket.montants.total) + u"*"_s;
    lignes << u"Paiement : "_s + libellePaiement(vente.modePaiement, vente.operateur);
    if (vente.modePaiement == Models::ModesPaiement::credit) {
        if (vente.acompte > 0)
            lignes << u"Déjà payé : "_s + compact(vente.acompte);
        lignes << u"*Reste à payer : "_s + compact(vente.resteACredit()) + u"*"_s;
    }
    if (const QString pied = vente.piedMessage.trimmed(); !pied.isEmpty())
        lignes << QString() << pied;
    QString texte;
    for (const QString &ligne : lignes)
        texte += ligne + u'\n';
    // Every line was given a newline; trimming removes the last one, along with any blank edge.
    return texte.trimmed();
}

Shared::Impression::TicketThermique ticketThermique(const VenteResume &vente)
{
    // The ticket carries at most the logo's address: unlike genererTicketPdf, nothing is
    // downloaded here.
    Shared::Impression::TicketThermique ticket{.lignes = lignesTicketThermique(vente)};
    // The quick sale's short ticket starts with the shop's name.
    if (vente.afficherLogo && !vente.venteRapide)
        ticket.logoUrl = nonBlanc(vente.logoUrl);
    return ticket;
}

} // namespace Kovalu::Caisse
