#include "features/restaurant/screens/commande_screen.h"

#include "shared/navigation.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

CommandeScreen::CommandeScreen(State::ProviderContainer &, QString commandeId, QWidget *parent)
    : QWidget(parent), _commandeId(std::move(commandeId))
{
    setObjectName(u"CommandeScreen"_s);
}

QCoro::Task<void> ouvrirCommande(State::ProviderContainer &container, QWidget *contexte, QString commandeId)
{
    co_await Shared::ouvrirEtAttendre(container, contexte, new CommandeScreen(container, std::move(commandeId)));
}

} // namespace Kovalu::Restaurant
