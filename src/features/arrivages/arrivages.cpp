/*
 * Builds the widget of each page in the route table, so that the table needs only these functions
 * and none of the screen classes. Every function returns a new screen without a parent, which the
 * caller has to take over. The route state is handed on only to the screens whose constructor
 * takes it.
 */
#include "features/arrivages/arrivages.h"

#include "features/arrivages/commande_detail_screen.h"
#include "features/arrivages/commandes_screen.h"
#include "features/arrivages/nouveau_transfert_screen.h"
#include "features/arrivages/nouvelle_commande_screen.h"
#include "features/arrivages/transfert_bon_screen.h"
#include "features/arrivages/transferts_screen.h"

namespace Kovalu::Arrivages {

// The route state is left unnamed because this screen takes nothing from it.
QWidget *ecranCommandes(State::ProviderContainer &container, const Router::RouteState &)
{
    return new CommandesScreen(container);
}

QWidget *ecranNouvelleCommande(State::ProviderContainer &container, const Router::RouteState &etat)
{
    return new NouvelleCommandeScreen(container, etat);
}

QWidget *ecranCommandeDetail(State::ProviderContainer &container, const Router::RouteState &etat)
{
    return new CommandeDetailScreen(container, etat);
}

QWidget *ecranTransferts(State::ProviderContainer &container, const Router::RouteState &)
{
    return new TransfertsScreen(container);
}

QWidget *ecranNouveauTransfert(State::ProviderContainer &container, const Router::RouteState &)
{
    return new NouveauTransfertScreen(container);
}

QWidget *ecranBon(State::ProviderContainer &container, const Router::RouteState &etat)
{
    return new BonScreen(container, etat);
}

QWidget *ecranReceptionBon(State::ProviderContainer &container, const Router::RouteState &etat)
{
    return new ReceptionBonScreen(container, etat);
}

} // namespace Kovalu::Arrivages
