/*
 * Turns a cart into the lines a receipt shows, then attaches the figures to print. Each item gives
 * a line at its discounted price, and the last item of a bundle may be followed by one that brings
 * the bundle to its agreed price. ticketDeVente passes the raw amounts on in the same order as the
 * lines.
 */
#include "features/caisse/recu/lignes_ticket.h"

#include "shared/amount_text.h"

#include <QHash>

#include <cmath>

namespace Kovalu::Caisse {

namespace {

double prixRemise(const PanierItem &ligne)
{
    // remise is a percentage: 1 000 with a remise of 10 gives 900.
    return ligne.prixUnitaire * (1 - ligne.remise / 100);
}

} // namespace

QString formatPrixUnitaire(double montant)
{
    return Shared::AmountText::prixUnitaireSimple(montant);
}

std::vector<LigneTicketVue> lignesDuTicket(std::span<const PanierItem> lignes)
{
    // insert replaces the earlier index, so each bundle ends up with the position of its last
    // line, even when its lines are not adjacent.
    QHash<QString, std::size_t> derniereDuLot;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (lignes[i].lotId)
            derniereDuLot.insert(*lignes[i].lotId, i);
    }

    std::vector<LigneTicketVue> vues;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const PanierItem &ligne = lignes[i];
        const double unitaire = prixRemise(ligne);
        QString detail = QString::number(ligne.quantite) + u" x "_qs + formatPrixUnitaire(unitaire);
        if (ligne.remise > 0)
            detail += u"  (-"_qs + formatPourcent(ligne.remise) + u" %)"_qs;
        vues.push_back({.libelle = ligne.nom,
                        .conditionnementNom = ligne.conditionnementNom,
                        .facteur = ligne.facteur,
                        .unite = ligne.unite,
                        .quantite = ligne.quantite,
                        .prixUnitaire = unitaire,
                        .detail = detail,
                        .montant = ligne.quantite * unitaire});

        if (!ligne.lotId || derniereDuLot.value(*ligne.lotId) != i || !ligne.lotPrixTotal)
            continue;
        double somme = 0;
        for (const PanierItem &autre : lignes) {
            if (autre.lotId == ligne.lotId)
                somme += prixRemise(autre) * autre.quantite;
        }
        // Lines worth 3 000 in a bundle priced 2 500 give −500, a negative line; a bundle dearer
        // than its lines gives a positive one. A gap under 1 adds no line.
        const double difference = *ligne.lotPrixTotal - somme;
        if (std::abs(difference) < 1)
            continue;
        const QString nom = ligne.lotNom.value_or(QString()).trimmed();
        vues.push_back({.libelle = nom.isEmpty() ? u"Prix groupé"_qs : u"Prix groupé « "_qs + nom + u" »"_qs,
                        .facteur = 1,
                        .detail = u"Le tout pour "_qs + Shared::AmountText::texteSimple(*ligne.lotPrixTotal),
                        .montant = difference,
                        .negatif = difference < 0});
    }
    return vues;
}

TicketDeVente ticketDeVente(const VenteResume &vente)
{
    TicketDeVente ticket{.lignes = lignesDuTicket(vente.lignes)};
    std::vector<double> montants;
    montants.reserve(ticket.lignes.size());
    for (const LigneTicketVue &ligne : ticket.lignes)
        montants.push_back(ligne.montant);
    // The discount goes before the loyalty reduction: TicketDeVente reads the adjustments back by
    // position, 0 then 1.
    ticket.montants = Shared::Documents::montantsDeVente(montants, vente.montantRemiseGlobale(), vente.fidelite, vente.total);
    return ticket;
}

} // namespace Kovalu::Caisse
