/*
 * Creates the shop page, bound to the provider container the caller passes in.
 */
#include "features/materiel/materiel.h"

#include "features/materiel/screens/shop_screen.h"

namespace Kovalu::Materiel {

QWidget *ecranMateriel(State::ProviderContainer &container)
{
    return new ShopScreen(container);
}

} // namespace Kovalu::Materiel
