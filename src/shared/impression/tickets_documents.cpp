/*
 * Lays out payment receipts, return notes and printer tests as lists of lines, with no printing or
 * other I/O. Each layout appends in paper order, using the small line builders at the top so that
 * rules, columns and centred text look alike across tickets. Optional fields pass through
 * texteRenseigne, and a blank one leaves no line behind. One flag in each document, estClient or
 * echange, switches the wording between its two variants.
 */
#include "shared/impression/tickets_documents.h"

#include "core/utils/dates_fr.h"
#include "shared/impression/texte_ticket.h"

namespace Kovalu::Shared::Impression {

LigneThermique ligneCentree(const QString &texte, bool gras)
{
    return {.texte = texte, .align = AlignementTicket::Centre, .gras = gras};
}

LigneThermique ligneGauche(const QString &texte, bool gras)
{
    return {.texte = texte, .gras = gras};
}

LigneThermique ligneDeuxColonnes(const QString &libelle, const QString &valeur, bool gras)
{
    return ligneGauche(ligneGaucheDroite(libelle, valeur), gras);
}

// Exactly kColonnesTicket characters, so the rule fills the row without wrapping.
LigneThermique ligneTirets()
{
    return ligneGauche(QString(kColonnesTicket, u'-'));
}

LigneThermique ligneEgals()
{
    return ligneGauche(QString(kColonnesTicket, u'='));
}

QString dateTicket(const QDateTime &date)
{
    return Core::dateFr(date, Core::FormatDate::ChiffresHeure);
}

// "  Awa " gives "Awa", while "   " gives nothing, so callers test only the optional and never
// print a label with an empty value.
std::optional<QString> texteRenseigne(const std::optional<QString> &valeur)
{
    if (!valeur || valeur->trimmed().isEmpty())
        return std::nullopt;
    return valeur->trimmed();
}

namespace {

void telephone(QList<LigneThermique> &lignes, const Documents::EnteteBoutique &boutique)
{
    if (const auto numero = texteRenseigne(boutique.telephone))
        lignes << ligneCentree(QStringLiteral("Tel: ") + *numero);
}

} // namespace

// `estClient` changes the title, the label before the name, the wording of the remainder and the
// closing thanks together; a new variant has to cover all four.
QList<LigneThermique> lignesRecuPaiementThermique(const Documents::RecuPaiementDonnees &d)
{
    QList<LigneThermique> lignes;
    lignes << ligneCentree(d.boutique.nom, true);
    for (const QString &ligne : d.boutique.enteteLignes)
        lignes << ligneCentree(ligne);
    telephone(lignes, d.boutique);
    lignes << kSautTicket;
    lignes << ligneCentree(d.estClient ? QStringLiteral("REÇU DE PAIEMENT") : QStringLiteral("BON DE PAIEMENT"), true);
    lignes << ligneCentree(dateTicket(d.date));
    lignes << ligneTirets();
    lignes << ligneDeuxColonnes(d.estClient ? QStringLiteral("Reçu de") : QStringLiteral("Versé à"), d.nom);
    lignes << ligneDeuxColonnes(QStringLiteral("MONTANT"), montantTicket(d.montant), true);
    if (const auto motif = texteRenseigne(d.motif))
        lignes << ligneDeuxColonnes(QStringLiteral("Motif"), *motif);
    // A remainder of zero or below prints "Soldé", so an overpayment of 200, held as -200, never
    // shows as a negative amount.
    lignes << ligneDeuxColonnes(d.estClient ? QStringLiteral("Reste à payer") : QStringLiteral("Reste à verser"),
                           d.reste > 0 ? montantTicket(d.reste) : QStringLiteral("Soldé"));
    if (const auto auteur = texteRenseigne(d.auteur))
        lignes << ligneDeuxColonnes(QStringLiteral("Par"), *auteur);
    lignes << ligneTirets();
    if (d.estClient)
        lignes << ligneCentree(QStringLiteral("Merci pour votre paiement."));
    return lignes;
}

// Unlike the payment receipt, this heading has only the shop's name and telephone, without the
// enteteLignes.
QList<LigneThermique> lignesBonRetourThermique(const Documents::BonRetourDonnees &d)
{
    QList<LigneThermique> lignes;
    lignes << ligneCentree(d.boutique.nom, true);
    telephone(lignes, d.boutique);
    lignes << kSautTicket;
    lignes << ligneCentree(d.echange ? QStringLiteral("BON D'ÉCHANGE") : QStringLiteral("BON DE RETOUR"), true);
    lignes << ligneCentree(dateTicket(d.date));
    lignes << ligneCentree(QStringLiteral("Vente No ") + d.numeroVente);
    lignes << ligneTirets();
    // Computed once, then read by index beside d.lignes. There must be an amount for each line:
    // `at` throws std::out_of_range when the list is shorter.
    const std::vector<double> montants = d.montantsLignes();
    // A line with the label "Savon" and quantity 3 prints "Savon x 3" on the left and its amount
    // on the right.
    for (qsizetype i = 0; i < d.lignes.size(); ++i)
        lignes << ligneDeuxColonnes(d.lignes.at(i).libelle + QStringLiteral(" x ") + QString::number(d.lignes.at(i).quantite),
                                    montantTicket(montants.at(std::size_t(i))));
    lignes << ligneTirets();
    // The document supplies both the labels and the amounts of the totals, in the order printed,
    // so this layout does not work out what is owed.
    for (const auto &[libelle, montant] : d.montants())
        lignes << ligneDeuxColonnes(libelle, montantTicket(montant), true);
    if (const auto client = texteRenseigne(d.clientNom))
        lignes << ligneDeuxColonnes(QStringLiteral("Client"), *client);
    if (const auto auteur = texteRenseigne(d.auteur))
        lignes << ligneDeuxColonnes(QStringLiteral("Par"), *auteur);
    if (d.echange)
        // Two lines of their own: the sentence is wider than the paper, which would cut it anywhere.
        lignes << kSautTicket << ligneCentree(QStringLiteral("Bon d'échange à présenter"))
               << ligneCentree(QStringLiteral("en caisse."));
    return lignes;
}

// The time is passed in rather than read here, so the same arguments give the same lines.
QList<LigneThermique> lignesTicketTest(const QString &titre, bool bar, const QDateTime &maintenant)
{
    QList<LigneThermique> lignes;
    lignes << ligneCentree(titre, true);
    if (bar)
        lignes << ligneCentree(QStringLiteral("Imprimante du bar"));
    lignes << ligneCentree(dateTicket(maintenant));
    lignes << kSautTicket << ligneTirets();
    // Can be written in advance, since it is read only if the ticket comes out.
    lignes << ligneCentree(QStringLiteral("Test d'impression réussi"), true);
    lignes << ligneTirets();
    return lignes;
}

} // namespace Kovalu::Shared::Impression
