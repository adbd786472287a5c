#pragma once

// The lines every receipt shows for a sale's cart, on screen, on the thermal ticket, in the PDF and
// in the WhatsApp text: label, "quantity x unit price" with the line discount, amount; after the
// last line of a bundle, the difference between the bundle's price and the sum of its lines.
// Amounts here are written with plain spaces between digit groups, as thermal tickets print them.
//   for (const LigneTicketVue &l : lignesDuTicket(vente.lignes)) … l.libelle, l.detail, l.montant …
#include "features/caisse/caisse.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/montants_imprimes.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace Kovalu::Caisse {

struct LigneTicketVue {
    QString libelle{};
    std::optional<QString> conditionnementNom{};
    int facteur = 1;
    std::optional<QString> unite{};
    std::optional<int> quantite{};        // absent on a bundle difference line
    std::optional<double> prixUnitaire{}; // after the line discount; absent on a bundle difference line
    std::optional<QString> detail{};
    double montant = 0.0;                 // negative for a bundle that costs less than its lines
    bool negatif = false;

    bool operator==(const LigneTicketVue &) const = default;
};

std::vector<LigneTicketVue> lignesDuTicket(std::span<const PanierItem> lignes);

// A sale's receipt lines with the figures every document of the sale prints, in whole francs
// (Shared::Documents::montantsDeVente, as its invoice does): one amount per line, then the global
// discount and the loyalty reduction, both taken off, to the total.
struct TicketDeVente {
    std::vector<LigneTicketVue> lignes{};
    Shared::Documents::MontantsImprimes montants{};

    double montant(std::size_t ligne) const { return montants.lignes.at(ligne); }
    double remise() const { return montants.ajustements.at(0); }
    double fidelite() const { return montants.ajustements.at(1); }
};
TicketDeVente ticketDeVente(const VenteResume &vente);

// "1 500 F", "1 234,50 F": cents only when there are cents.
QString formatPrixUnitaire(double montant);
// "12,5", "10": the documents' percent text.
using Shared::Documents::formatPourcent;

} // namespace Kovalu::Caisse
