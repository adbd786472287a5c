/*
 * Builds the tile of a past sale and returns it as a plain QWidget.
 */
#include "features/ventes/historique_vente.h"
#include "features/ventes/ventes.h"

namespace Kovalu::Ventes {

QWidget *tuileVente(const Models::VenteHistorique &vente, bool avecJour, QWidget *parent)
{
    return new VenteTile(vente, avecJour, parent);
}

} // namespace Kovalu::Ventes
