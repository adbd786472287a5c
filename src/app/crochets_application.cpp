/*
 * Builds the list of provider overrides through which features and shared code reach functions
 * that live elsewhere in the application. The coroutines at the top each turn a container into one
 * step to run, and `crochetsApplication()` packs them with functions of the features and of the
 * shell. Building the list starts none of those coroutines: they run when the code that reads a
 * provider calls what it finds there. Closures that need the container keep a reference or a
 * pointer to it, so it must outlive them.
 */
#include "app/crochets_application.h"

#include "app/app_router.h"
#include "app/crochets_compte.h"
#include "app/navigation_coque.h"
#include "app/shell_screen.h"
#include "build_config.h"
#include "core/liens_externes.h"
#include "core/network/dio_provider.h"
#include "features/activite/activite.h"
#include "features/auth/auth.h"
#include "features/boutiques/boutiques.h"
#include "features/caisse/caisse.h"
#include "features/dashboard/dashboard.h"
#include "features/formation/formation.h"
#include "features/importation/importation.h"
#include "features/materiel/materiel.h"
#include "features/restaurant/restaurant.h"
#include "features/sessions/sessions.h"
#include "features/settings/settings.h"
#include "features/stock/stock.h"
#include "features/sync/sync.h"
#include "features/tiers/tiers.h"
#include "features/ventes/ventes.h"
#include "shared/impression/printer_config_state.h"
#include "shared/navigation.h"
#include "shared/service_client.h"

namespace Kovalu::App {

namespace {

QCoro::Task<void> finDeSession(State::ProviderContainer &container)
{
    co_await container.read(Auth::authStateProvider.notifier()).onSessionExpired();
}

QCoro::Task<void> finDeFormation(State::ProviderContainer &container)
{
    // The local stays in the coroutine frame, so what was read is held until `terminer()` has
    // finished, even across a suspension.
    const auto formation = container.read(Formation::formationServiceProvider);
    co_await formation->terminer();
}

QCoro::Task<void> envoyerEnAttente(State::ProviderContainer &container)
{
    auto envoi = container.read(Sync::syncServiceProvider)->pushPending();
    co_await std::move(envoi);
}

QCoro::Task<void> appelerServiceClient(QWidget *contexte, State::ProviderContainer &container)
{
    // The name is passed on only when the state is settled and holds a user. While it loads, after
    // a failure or when signed out, `nom` stays empty and the call for help still goes ahead.
    const auto &etat = container.read(Auth::authStateProvider);
    std::optional<QString> nom;
    if (!etat.isLoading() && etat.hasValue() && etat.valueOrNull()->has_value())
        nom = (*etat.valueOrNull())->nom;
    Shared::OptionsServiceClient options;
    options.numero = QString::fromLatin1(BuildConfig::kNumeroServiceClient);
    options.nom = nom;
    // Held in a local because the call below receives a reference to what it points to, which has
    // to last until the await ends.
    auto liens = container.read(Core::urlLauncherProvider);
    co_await Shared::contacterServiceClient(contexte, *liens, options);
}

// The closures run at a click, long after this builder has returned, so they capture the container
// and not `ref`. The hooks return void, hence `Async::launch`: nobody awaits the task, and an
// exception that escapes it ends in the unhandled-error handler.
CrochetsCompte crochetsCompte(State::Ref &ref)
{
    auto &container = ref.container();
    return CrochetsCompte{
        .verrouiller = [&container](QWidget *contexte) { Async::launch(Auth::verrouillerLaCaisse(contexte, container)); },
        .aide = [&container](QWidget *contexte) { Async::launch(appelerServiceClient(contexte, container)); },
        .deconnecter = [&container](QWidget *contexte) { Async::launch(Auth::deconnecterAvecConfirmation(contexte, container)); },
    };
}

} // namespace

std::vector<State::Override> crochetsApplication()
{
    std::vector<State::Override> crochets;
    crochets.push_back(Core::sessionExpireeProvider.overrideWithValue(finDeSession));
    crochets.push_back(Auth::avantFinDeSessionProvider.overrideWithValue(finDeFormation));
    crochets.push_back(Auth::crochetsFinDeSessionProvider.overrideWithValue(Auth::CrochetsFinDeSession{
        .envoyerEnAttente = envoyerEnAttente,
        .effacerCacheTableauDeBord = Dashboard::effacerCacheTableauDeBord,
        .oublierEnvoisRestaurant = [] { Restaurant::oublierEnvois(); },
    }));
    crochets.push_back(crochetsCompteProvider.overrideWith(crochetsCompte));
    crochets.push_back(Shared::Impression::nomBoutiqueTicketTestProvider.overrideWith([](State::Ref &ref) {
        // Watched rather than read, so the name on the test ticket is recomputed when the shop's
        // details change. It is empty while they are unknown or when there is no shop.
        const auto &boutique = ref.watch(Auth::boutiqueInfoProvider);
        std::optional<QString> nom;
        if (boutique.hasValue() && boutique.valueOrNull()->has_value())
            nom = (*boutique.valueOrNull())->nom;
        return nom;
    }));
    crochets.push_back(Caisse::navigationCaisseProvider.overrideWith([](State::Ref &ref) {
        // A pointer captured by value: the returned function outlives the `ref` parameter but not
        // the container. The router is read at each navigation, so building this provider does not
        // create it.
        State::ProviderContainer *container = &ref.container();
        return std::function<void(const QString &)>(
            [container](const QString &route) { container->read(appRouterProvider)->go(route); });
    }));
    crochets.push_back(Caisse::crochetsDevisProvider.overrideWithValue(Ventes::crochetsDeLaCaisse()));
    crochets.push_back(Stock::ouvrirOptionsMenuProvider.overrideWithValue(Stock::OuvreurOptionsMenu(Restaurant::ouvrirOptionsMenu)));
    crochets.push_back(Activite::catalogueMetierProvider.overrideWithValue(Activite::OuvreurCatalogueMetier(Settings::ouvrirCatalogueMetier)));
    // Inside the lambdas, the unqualified names call the free functions of the application, not
    // the fields being filled.
    crochets.push_back(Shared::navigationProvider.overrideWithValue(Shared::Navigation{
        .ouvrirPage = [](QWidget *contexte, QWidget *page) { ouvrirPage(contexte, page); },
        .allerA = [](QWidget *contexte, const QString &route) { allerA(contexte, route); },
        .ouvrirMenu = [](QWidget *contexte) { ouvrirMenu(contexte); },
        .peutRevenir = [](QWidget *contexte) { return peutRevenir(contexte); },
        .revenir = [](QWidget *contexte) { revenir(contexte); },
    }));
    crochets.push_back(Boutiques::navigationBoutiquesProvider.overrideWithValue(Boutiques::NavigationBoutiques{
        .ouvrirPage = [](QWidget *contexte, QWidget *page) { ouvrirPage(contexte, page); },
        .allerA = [](QWidget *contexte) {
            // The shell is looked up at once, while `contexte` is valid, and the returned function
            // keeps only a guarded pointer to it. It can therefore be called after `contexte` has
            // gone; if the shell has gone too, the navigation is dropped.
            QPointer<ShellScreen> coque(ShellScreen::depuis(contexte));
            return std::function<void(const QString &)>([coque](const QString &route) {
                if (coque)
                    coque->allerA(route);
            });
        },
    }));
    return crochets;
}

} // namespace Kovalu::App
