/*
 * Provides the restaurant screens' live state and keeps the synchronisation going while they need
 * it. Most data providers follow a database stream bound to the current shop, and two derive maps
 * from those lists, by table and by product. The kitchen ticket switch is loaded from storage and
 * changed through its notifier. The loop provider launches a pass at once, then at a fixed pace
 * and on each return to the foreground, and asks for one when the sold-out marks change. Its
 * callbacks hold the loop weakly, so its life ends with the provider.
 */
#include "features/restaurant/restaurant.h"

#include "core/horloge.h"
#include "core/premier_plan.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "data/local/restaurant_operations_bons.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/menu.h"

namespace Kovalu::Restaurant {

const State::Provider<std::shared_ptr<RestaurantSync>> restaurantSyncProvider{
    [](State::Ref &ref) { return std::make_shared<RestaurantSync>(ref.container()); },
    {.name = QStringLiteral("restaurantSync")}};

const State::StateProvider<bool> caisseCompleteProvider{[](State::Ref &) { return false; },
                                                       {.name = QStringLiteral("caisseComplete")}};

const State::StreamProvider<std::vector<Local::LocalTableResto>> tablesRestoProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<std::vector<Local::LocalTableResto>>(
            ref, [&](const QString &boutique) { return watchTablesResto(*base, boutique); });
    },
    {.name = QStringLiteral("tablesResto")}};

const State::Provider<QHash<QString, Local::LocalTableResto>> tablesParIdProvider{
    [](State::Ref &ref) {
        QHash<QString, Local::LocalTableResto> parId;
        const auto tables = ref.watch(tablesRestoProvider);
        // While the list is loading or has failed without a value the map is simply empty, so a
        // missing table does not prove that it was deleted.
        if (const auto &liste = tables.valueOrNull()) {
            for (const Local::LocalTableResto &table : *liste)
                parId.insert(table.id, table);
        }
        return parId;
    },
    {.name = QStringLiteral("tablesParId")}};

const State::StreamProvider<std::vector<CommandeAvecLignes>> commandesEnCoursProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<std::vector<CommandeAvecLignes>>(
            ref, [&](const QString &boutique) { return watchCommandesEnCours(*base, boutique); });
    },
    {.name = QStringLiteral("commandesEnCours")}};

const State::StreamProvider<std::vector<CommandeAvecLignes>> commandesEnCuisineProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<std::vector<CommandeAvecLignes>>(
            ref, [&](const QString &boutique) { return watchCommandesEnCuisine(*base, boutique); });
    },
    {.name = QStringLiteral("commandesEnCuisine")}};

// The order is found by its identifier alone, without going through the current shop. autoDispose
// ends the stream of an order no one watches any more; without it, one would remain for each order
// opened.
const State::Family<State::StreamProvider<std::optional<CommandeAvecLignes>>, QString> commandeProvider{
    [](State::Ref &ref, QString commandeId) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return watchCommande(*base, commandeId);
    },
    {.name = QStringLiteral("commande"), .autoDispose = true}};

const State::StreamProvider<QList<Remote::GroupeOptions>> groupesOptionsProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<QList<Remote::GroupeOptions>>(
            ref, [&](const QString &boutique) { return watchGroupesOptions(*base, boutique); });
    },
    {.name = QStringLiteral("groupesOptions")}};

const State::Provider<QHash<QString, QList<Remote::GroupeOptions>>> groupesParProduitProvider{
    [](State::Ref &ref) {
        QHash<QString, QList<Remote::GroupeOptions>> parProduit;
        const auto groupes = ref.watch(groupesOptionsProvider);
        if (const auto &liste = groupes.valueOrNull()) {
            for (const Remote::GroupeOptions &groupe : *liste) {
                // A group is copied under each of its products. Group A for p1 and p2, then group
                // B for p2, give p1 the list A and p2 the list A, B.
                for (const QString &produitId : groupe.produitIds)
                    parProduit[produitId].append(groupe);
            }
        }
        return parProduit;
    },
    {.name = QStringLiteral("groupesParProduit")}};

QString texteOptions(const QString &optionsJson)
{
    QStringList noms;
    for (const Remote::OptionChoisie &option : Remote::OptionChoisie::lire(optionsJson))
        noms << option.nom;
    return noms.join(QStringLiteral(", "));
}

const State::StateProvider<std::optional<QString>> restaurantMessageProvider{
    [](State::Ref &) { return std::optional<QString>(); }, {.name = QStringLiteral("restaurantMessage")}};

QCoro::Task<bool> ImprimeBonsCuisine::build()
{
    auto store = ref().read(Core::secureStorageProvider);
    try {
        auto lecture = store->getImprimeBonsCuisine();
        const bool oui = co_await std::move(lecture);
        co_return oui;
    } catch (const Async::Cancelled &) {
        // A cancellation is passed on, or the handler below would turn it into a false setting.
        // Any other failure to read the storage leaves the printing off.
        throw;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<void> ImprimeBonsCuisine::changer(bool imprimer)
{
    auto &container = ref().container();
    // Awaited before the switch is stored or shown as on: if the marking fails, the exception
    // leaves here and the switch keeps its former state. Turning it off marks nothing.
    if (imprimer) {
        auto base = container.read(Local::appDatabaseProvider);
        auto marque = base->transaction([](Local::Requetes &r) { Local::OperationsRestaurant::toutMarquerImprime(r); });
        co_await std::move(marque);
    }
    auto store = container.read(Core::secureStorageProvider);
    try {
        auto ecriture = store->saveImprimeBonsCuisine(imprimer);
        co_await std::move(ecriture);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The switch holds for this run all the same.
    }
    // Comes after the attempt to store, so a cancelled write leaves the shown state unchanged,
    // while another failure still lets the new value through.
    setState(State::AsyncValue<bool>::data(imprimer));
}

const State::AsyncNotifierProvider<ImprimeBonsCuisine> imprimeBonsCuisineProvider{
    {.name = QStringLiteral("imprimeBonsCuisine")}};

namespace {

// Counted from one launch to the next, not from the end of a pass: a pass that takes longer is
// still running when the following one is launched.
constexpr std::chrono::seconds kPeriodeBoucle{4};

// The loop's timer and foreground watch; it lives as long as the provider.
struct Boucle {
    // Weak, so that the loop alone does not keep the synchronisation alive.
    std::weak_ptr<RestaurantSync> sync;
    std::shared_ptr<Async::Clock> horloge;
    Async::Subscription minuterie;
    QMetaObject::Connection retour;

    // Sets a single shot that sets the next one when it fires. The callback holds the loop weakly:
    // a strong pointer would make a circle, the loop owning the timer and the timer the loop, and
    // neither would be freed.
    void armer(const std::shared_ptr<Boucle> &moi)
    {
        std::weak_ptr<Boucle> faible = moi;
        minuterie = horloge->singleShot(kPeriodeBoucle, [faible] {
            auto boucle = faible.lock();
            if (!boucle)
                return;
            boucle->lancer();
            boucle->armer(boucle);
        });
    }
    void lancer() const
    {
        if (auto s = sync.lock())
            Async::launch(s->synchroniser());
    }
};

} // namespace

const State::Provider<std::shared_ptr<void>> restaurantBoucleProvider{
    [](State::Ref &ref) -> std::shared_ptr<void> {
        auto boucle = std::make_shared<Boucle>();
        // Watched, so a new synchronisation brings a new loop built around it; the clock and the
        // life cycle are only read.
        boucle->sync = ref.watch(restaurantSyncProvider);
        boucle->horloge = ref.read(Core::horlogeProvider);
        auto cycle = ref.read(Core::appLifecycleProvider);
        std::weak_ptr<Boucle> faible = boucle;
        // The connection's context is the life cycle object, which may outlive the loop, so Qt
        // does not end it with the loop: onDispose must disconnect it.
        boucle->retour = QObject::connect(cycle.get(), &Platform::AppLifecycle::foregroundChanged, cycle.get(),
                                          [faible](bool devant) {
                                              if (auto b = faible.lock(); b && devant)
                                                  b->lancer();
                                          });
        // A dish marked sold out outside the restaurant's own screens (the stock list) is sent as
        // soon as one marked here: a change of the marks after the first reading asks for a pass.
        ref.listen(Catalogue::epuisesProvider, [faible](const std::optional<State::AsyncValue<QSet<QString>>> &avant,
                                                        const State::AsyncValue<QSet<QString>> &apres) {
            // Going from loading to {A} asks for nothing, from {A} to {A, B} it asks for a pass,
            // and a repeated {A} does not. The tests for a value must stay ahead of the
            // comparison, which dereferences both sides.
            if (!avant || !avant->hasValue() || !apres.hasValue() || *avant->valueOrNull() == *apres.valueOrNull())
                return;
            if (auto b = faible.lock())
                if (auto s = b->sync.lock())
                    s->bientot();
        });
        // Stops both sources of launches, the foreground signal and the pending shot.
        ref.onDispose([boucle] {
            QObject::disconnect(boucle->retour);
            boucle->minuterie.cancel();
        });
        // The timer first fires after a whole period, so the first pass is launched directly.
        boucle->lancer();
        boucle->armer(boucle);
        return boucle;
    },
    {.name = QStringLiteral("restaurantBoucle")}};

} // namespace Kovalu::Restaurant
