#include "features/materiel/materiel.h"

#include "features/materiel/screens/shop_screen.h"

namespace Kovalu::Materiel {

QWidget *ecranMateriel(State::ProviderContainer &container)
{
    return new ShopScreen(container);
}

const State::Provider<std::function<void(QWidget *)>> ouvrirMenuMaterielProvider{
    [](State::Ref &) { return std::function<void(QWidget *)>([](QWidget *) {}); }, {.name = QStringLiteral("ouvrirMenuMateriel")}};

} // namespace Kovalu::Materiel
