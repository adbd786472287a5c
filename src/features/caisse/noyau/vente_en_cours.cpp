/*
 * Keeps the state of a sale in progress consistent when one part of it changes. An emptied cart
 * drops the restaurant order, dropping an order frees its reservation, and a new tier reprices the
 * cart.
 */
#include "features/caisse/noyau/vente_en_cours.h"

#include "features/caisse/noyau/panier_notifier.h"

namespace Kovalu::Caisse {

std::optional<Restaurant::CommandeEnCaisse> CommandeEnCaisseNotifier::build()
{
    // Goes through `set` rather than `setState`, so that emptying the cart also frees the order's
    // reservation.
    ref().listen(panierProvider, [this](const QList<PanierItem> &panier) {
        if (panier.isEmpty())
            set(std::nullopt);
    });
    return std::nullopt;
}

void CommandeEnCaisseNotifier::set(std::optional<Restaurant::CommandeEnCaisse> commande)
{
    const auto precedente = state();
    if (precedente == commande)
        return;
    // Only a change of `commandeId` frees the reservation: the same order with other contents just
    // replaces the state.
    if (precedente && (!commande || commande->commandeId != precedente->commandeId)) {
        auto restaurant = ref().read(Restaurant::restaurantSyncProvider);
        if (!restaurant->chargementEnCaisse())
            restaurant->libererEncaissement(precedente->commandeId);
    }
    setState(std::move(commande));
}

void choisirTarif(State::ProviderContainer &container, Catalogue::Tarif tarif)
{
    if (container.read(tarifProvider) == tarif)
        return;
    // The tier is stored before the cart is repriced, so code reacting to the new prices already
    // reads the matching tier.
    container.read(tarifProvider.notifier()).set(tarif);
    container.read(panierProvider.notifier()).appliquerTarif(tarif);
}

} // namespace Kovalu::Caisse

namespace Kovalu::Caisse {

const State::StateProvider<bool> caisseLoadingProvider{[](State::Ref &) { return false; },
                                                      {.name = QStringLiteral("caisseLoading")}};

const State::NotifierProvider<CommandeEnCaisseNotifier> commandeEnCaisseProvider{
    {.name = QStringLiteral("commandeEnCaisse")}};

const State::StateProvider<std::optional<QString>> codeRemisProvider{
    [](State::Ref &) { return std::optional<QString>(); }, {.name = QStringLiteral("codeRemis")}};

} // namespace Kovalu::Caisse
