/*
 * Names the PDF after the order's reference and totals its lines as quantity times unit price,
 * giving 0 for an order without lines.
 */
#include "shared/documents/bon_commande_donnees.h"

namespace Kovalu::Shared::Documents {

QString BonCommandeDonnees::nomFichier() const
{
    return QStringLiteral("Bon-de-commande-") + reference + QStringLiteral(".pdf");
}

double BonCommandeDonnees::total() const
{
    double somme = 0.0;
    for (const LigneCommande &l : lignes)
        somme += l.quantite * l.prixUnitaire;
    return somme;
}

} // namespace Kovalu::Shared::Documents
