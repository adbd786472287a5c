#pragma once

// The lines every receipt shows for a sale's cart, on screen, on the thermal ticket, in the PDF and
// in the WhatsApp text: label, "quantity x unit price" with the line discount, amount; after the
// last line of a bundle, the difference between the bundle's price and the sum of its lines.
// Amounts here are written with plain spaces between digit groups, as thermal tickets print them.
//   for (const LigneTicketVue &l : lignesDuTicket(vente.lignes)) … l.libelle, l.detail, l.montant …
#include "features/caisse/caisse.h"
#include "shared/documents/formats_pdf.h"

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

// "1 500 F", "1 234,50 F": cents only when there are cents.
QString formatPrixUnitaire(double montant);
// "12,5", "10": the documents' percent text.
using Shared::Documents::formatPourcent;

} // namespace Kovalu::Caisse
