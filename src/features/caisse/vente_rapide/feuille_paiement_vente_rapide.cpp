#include "features/caisse/vente_rapide/feuille_paiement_vente_rapide.h"

namespace Kovalu::Caisse {

QCoro::Task<void> ouvrirFeuillePaiement(State::ProviderContainer &, QWidget *)
{
    co_return;
}

} // namespace Kovalu::Caisse
