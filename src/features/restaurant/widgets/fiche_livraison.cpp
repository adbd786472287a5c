#include "features/restaurant/widgets/fiche_livraison.h"

namespace Kovalu::Restaurant {

QCoro::Task<std::optional<DetailsLivraison>> demanderLivraison(QWidget *, std::optional<DetailsLivraison>)
{
    co_return std::nullopt;
}

QCoro::Task<void> appelerClient(State::ProviderContainer &, QWidget *, QString)
{
    co_return;
}

} // namespace Kovalu::Restaurant
