/*
 * Lays out the standard sale receipt from top to bottom as a list of thermal lines, in which the
 * order of appending is the order on paper. Small local helpers set alignment and weight, and
 * two-column rows are first merged into one padded text, then handled as ordinary left lines.
 * Article rows come from lignesDuTicket; the total comes from the summary, and the global discount
 * is worked out here so that the printed deductions lead to it.
 */
#include "features/caisse/ticket_thermique.h"

#include "features/caisse/lignes_ticket.h"
#include "shared/impression/texte_ticket.h"

namespace Kovalu::Caisse {

using Shared::Impression::AlignementTicket;
using Shared::Impression::kColonnesTicket;
using Shared::Impression::kSautTicket;
using Shared::Impression::ligneGaucheDroite;
using Shared::Impression::LigneThermique;
using Shared::Impression::montantTicket;

namespace {

LigneThermique centre(const QString &texte, bool gras = false)
{
    return {.texte = texte, .align = AlignementTicket::Centre, .gras = gras};
}

LigneThermique gauche(const QString &texte, bool gras = false)
{
    return {.texte = texte, .gras = gras};
}

// Label and value become one string, so bold covers the whole row and cannot apply to the value
// alone.
LigneThermique deuxColonnes(const QString &libelle, const QString &valeur, bool gras = false)
{
    return gauche(ligneGaucheDroite(libelle, valeur), gras);
}

QString libelleMode(const QString &mode)
{
    if (mode == u"CREDIT")
        return QStringLiteral("À crédit");
    if (mode == u"MOBILE_MONEY")
        return QStringLiteral("Par téléphone");
    if (mode == u"MIXTE")
        return QStringLiteral("Espèces + téléphone");
    // Every mode not matched above, an empty one included, reads as cash.
    return QStringLiteral("Espèces");
}

// A value absent or blank once trimmed leaves its line out.
std::optional<QString> renseigne(const std::optional<QString> &valeur)
{
    if (!valeur || valeur->trimmed().isEmpty())
        return std::nullopt;
    // Returning the trimmed text keeps stray spaces around a value from shifting its centring.
    return valeur->trimmed();
}

} // namespace

QList<LigneThermique> lignesTicketThermique(const VenteResume &r)
{
    const LigneThermique tirets = gauche(QString(kColonnesTicket, u'-'));
    const LigneThermique egals = gauche(QString(kColonnesTicket, u'='));
    QList<LigneThermique> lignes;

    lignes << centre(r.nomBoutique, true);
    for (const QString &ligne : r.enteteLignes())
        lignes << centre(ligne);
    if (const auto adresse = renseigne(r.adresse))
        lignes << centre(*adresse);
    if (const auto telephone = renseigne(r.telephone))
        lignes << centre(QStringLiteral("Tel: ") + *telephone);
    // A seller present but blank still prints its label.
    if (r.vendeur)
        lignes << centre(QStringLiteral("Vendeur: ") + *r.vendeur);
    lignes << kSautTicket;
    // Converted to local time before formatting, so a date held in UTC prints with the device's
    // clock time.
    lignes << centre(r.date.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    if (auto reference = r.reference())
        lignes << centre(reference->replace(QStringLiteral("N°"), QStringLiteral("No")));
    lignes << tirets << kSautTicket;

    for (const LigneTicketVue &ligne : lignesDuTicket(r.lignes)) {
        const QString montant = montantTicket(ligne.montant);
        // Zero counts as an ordinary article and takes the two-row form; a flagged or negative
        // line keeps label and amount together on one bold row.
        if (!ligne.negatif && ligne.montant >= 0) {
            lignes << gauche(ligne.libelle, true);
            lignes << deuxColonnes(QStringLiteral("  ") + ligne.detail.value_or(QString()), montant);
        } else {
            lignes << deuxColonnes(ligne.libelle, montant, true);
            if (ligne.detail)
                lignes << gauche(Shared::Impression::tronquerTicket(QStringLiteral("  ") + *ligne.detail, kColonnesTicket));
        }
    }
    lignes << tirets << kSautTicket;

    // The discount is what remains between subtotal and total once loyalty is taken out, since
    // loyalty has its own row. With a subtotal of 10000, a total of 8500 and 500 of loyalty, it is
    // 1000 and prints as -1000. The floor at zero keeps a negative remainder from showing up as a
    // surcharge.
    if (r.remiseGlobale > 0)
        lignes << deuxColonnes(r.libelleRemiseGlobale(), montantTicket(-std::max(r.sousTotal - r.total - r.fidelite, 0.0)));
    if (r.fidelite > 0)
        lignes << deuxColonnes(QStringLiteral("Fidélité"), montantTicket(-r.fidelite));
    lignes << egals;
    lignes << deuxColonnes(QStringLiteral("TOTAL"), montantTicket(r.total), true);
    lignes << egals << kSautTicket;

    // Only presence is tested here, so a blank name still prints its label, whereas a blank
    // telephone drops its row.
    if (r.clientNom)
        lignes << deuxColonnes(QStringLiteral("Client"), *r.clientNom, true);
    if (const auto telephone = renseigne(r.clientTelephone))
        lignes << deuxColonnes(QStringLiteral("Tel. client"), *telephone);
    lignes << deuxColonnes(QStringLiteral("Mode"), libelleMode(r.modePaiement));
    // The deposit and the remainder concern credit sales only, and the remainder prints even at
    // zero.
    if (r.modePaiement == u"CREDIT") {
        if (r.acompte > 0)
            lignes << deuxColonnes(QStringLiteral("Déjà payé"), montantTicket(r.acompte));
        lignes << deuxColonnes(QStringLiteral("Reste à payer"), montantTicket(r.resteACredit()), true);
    }
    if (r.avoir > 0)
        lignes << deuxColonnes(QStringLiteral("Bon d'échange"), montantTicket(-r.avoir));
    // Payment of the exact total prints no row: 3000 received for 3000 adds nothing, while 5000
    // received with 2000 of change adds both rows.
    if (r.montantRecu > 0 && r.montantRecu != r.total) {
        lignes << deuxColonnes(QStringLiteral("Donné"), montantTicket(r.montantRecu));
        if (r.monnaie > 0)
            lignes << deuxColonnes(QStringLiteral("Rendu"), montantTicket(r.monnaie), true);
    }
    // The spacing line is added with the message, so a receipt without a footer ends on its last
    // payment row.
    if (!r.piedMessage.trimmed().isEmpty())
        lignes << kSautTicket << centre(r.piedMessage.trimmed());
    return lignes;
}

} // namespace Kovalu::Caisse
