/*
 * Lets the restaurant feature drive the till without knowing its providers: CaissePourLeRestaurant
 * implements the restaurant's interface over the same cart, discount, customer, quote and order
 * state as the till screen. A cash-in can ask whether another sale is under way, take a snapshot
 * with mettreDeCote, load the order with charger, then record the sale or open the till. The
 * provider at the end hands the adapter out.
 */
#include "features/caisse/caisse.h"
#include "features/caisse/noyau/caisse_notifier.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/restaurant/restaurant.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

// The till as a restaurant cash-in sees it.
class CaissePourLeRestaurant final : public Restaurant::CaisseRestaurant {
public:
    explicit CaissePourLeRestaurant(State::ProviderContainer &container) : _container(container) {}

    bool venteEnPreparation(const QString &commandeId) const override
    {
        // An order's own cart does not count as another sale. With order A at the till and lines
        // in the cart, asking for A gives false and asking for B gives true; a quote or an
        // exchange credit gives true in both cases.
        const auto commande = _container.read(commandeEnCaisseProvider);
        const bool autreVente = !commande || commande->commandeId != commandeId;
        return (autreVente && !_container.read(panierProvider).isEmpty()) ||
               _container.read(devisEnCaisseProvider).has_value() || _container.read(avoirEchangeProvider).has_value();
    }

    void charger(QList<Restaurant::ArticleCaisse> articles, double remisePct, Restaurant::CommandeEnCaisse commande,
                 bool seule) override
    {
        QList<PanierItem> lignes;
        for (const Restaurant::ArticleCaisse &article : articles) {
            PanierItem ligne;
            ligne.produitId = article.produitId;
            ligne.nom = article.nom;
            ligne.prixUnitaire = article.prixUnitaire;
            ligne.prixAchat = article.prixAchat;
            ligne.quantite = article.quantite;
            lignes.append(ligne);
        }
        // Replaces the whole cart, so a sale in preparation has to be set aside before this call
        // if it is to come back.
        _container.read(panierProvider.notifier()).remplacer(std::move(lignes));
        _container.read(remiseGlobaleProvider.notifier()).set(remisePct);
        // When seule is false, the customer already selected stays on the sale.
        if (seule)
            _container.read(clientSelectionneProvider.notifier()).set(std::nullopt);
        _container.read(devisEnCaisseProvider.notifier()).set(std::nullopt);
        _container.read(commandeEnCaisseProvider.notifier()).set(std::move(commande));
    }

    // The exchange credit is not among what is set aside: an order's sale never takes it, so it
    // stays where it is, in memory and in the secure store, whatever becomes of that sale.
    std::function<void()> mettreDeCote() override
    {
        auto &container = _container;
        // The values are copied now and written back when the returned function runs. It captures
        // the container and not this, so it may outlive the adapter but not the container. Nothing
        // is cleared here: charger is what replaces the state.
        return [&container, panier = container.read(panierProvider), remise = container.read(remiseGlobaleProvider),
                client = container.read(clientSelectionneProvider), devis = container.read(devisEnCaisseProvider),
                commande = container.read(commandeEnCaisseProvider)] {
            container.read(panierProvider.notifier()).remplacer(panier);
            container.read(remiseGlobaleProvider.notifier()).set(remise);
            container.read(clientSelectionneProvider.notifier()).set(client);
            container.read(devisEnCaisseProvider.notifier()).set(devis);
            container.read(commandeEnCaisseProvider.notifier()).set(commande);
        };
    }

    QCoro::Task<bool> enregistrerVente(QString mode, std::optional<QString> operateur,
                                       std::optional<double> especes) override
    {
        OptionsVente options;
        options.especes = especes;
        // The credit belongs to the till's own sale: neither taken off the order's sale nor used up.
        options.avoirMontre = false;
        auto vente = _container.read(caisseProvider.notifier()).enregistrerVente(mode, operateur, options);
        const bool faite = co_await std::move(vente);
        co_return faite;
    }

    void ouvrirCaisse() override
    {
        if (const auto aller = _container.read(navigationCaisseProvider))
            aller(u"/caisse"_s);
    }

private:
    State::ProviderContainer &_container;
};

} // namespace

} // namespace Kovalu::Caisse

namespace Kovalu::Restaurant {

const State::Provider<std::shared_ptr<CaisseRestaurant>> caisseRestaurantProvider{
    [](State::Ref &ref) -> std::shared_ptr<CaisseRestaurant> {
        // The class sits in an anonymous namespace, so it can be built in this source file alone;
        // others get it through the interface.
        return std::make_shared<Caisse::CaissePourLeRestaurant>(ref.container());
    },
    {.name = QStringLiteral("caisseRestaurant")}};

} // namespace Kovalu::Restaurant
