#include "shared/documents/facture_donnees.h"

#include "shared/documents/formats_pdf.h"

#include <algorithm>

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
    return std::max(0.0, sousTotal - total - fidelite);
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
