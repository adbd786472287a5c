/*
 * Derives what an invoice or a quote shows from its stored record. The discount is not stored: it
 * is deduced from the subtotal, the total and the loyalty reduction, then passed with the line
 * amounts to montantsDeVente.
 */
#include "shared/documents/facture_donnees.h"

#include "shared/documents/formats_pdf.h"
#include "shared/documents/montants_imprimes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Kovalu::Shared::Documents {

QString FactureDonnees::numeroAffiche() const
{
    return (estDevis() ? QStringLiteral("DV-") : QString()) + numeroFacture(numero);
}

QString FactureDonnees::nomFichier() const
{
    return (estDevis() ? QStringLiteral("Devis-") : QStringLiteral("Facture-")) + numeroAffiche()
        + QStringLiteral(".pdf");
}

double FactureDonnees::montantRemise() const
{
    // A subtotal of 10000, a total of 8500 and a loyalty reduction of 500 give a discount of 1000.
    return std::max(0.0, sousTotal - total - fidelite);
}

MontantsImprimes FactureDonnees::montantsImprimes() const
{
    std::vector<double> montants;
    montants.reserve(std::size_t(lignes.size()));
    // Amounts go in line order, because the invoice table reads the result back by line index.
    for (const LigneDocument &ligne : lignes)
        montants.push_back(ligne.montant);
    return montantsDeVente(montants, montantRemise(), fidelite, total);
}

MontantsImprimes montantsDeVente(std::span<const double> lignes, double remise, double fidelite, double total)
{
    // The order matters: the invoice totals read the discount at index 0 and the loyalty reduction
    // at index 1, both already negative.
    const std::array<double, 2> ajustements{-remise, -fidelite};
    return montantsImprimes(lignes, ajustements, total);
}

QString FactureDonnees::libelleRemise() const
{
    return remisePourcent > 0 ? QStringLiteral("Remise ") + formatPourcent(remisePourcent) + QStringLiteral(" %")
                              : QStringLiteral("Remise");
}

FactureDonnees FactureDonnees::avecBoutique(EnteteBoutique entete) const
{
    FactureDonnees copie = *this;
    copie.boutique = std::move(entete);
    return copie;
}

} // namespace Kovalu::Shared::Documents
