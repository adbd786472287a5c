/*
 * Builds the router: public pages at the top level, signed-in pages inside one shell route, and a
 * redirect that asks the guard where a location may lead. lireEtatGarde condenses session, expiry
 * and activity into one EtatGarde; the redirect reads it afresh on each run, and refreshOn ties
 * the router to its changes. The page builders hold the container by reference and run long after
 * the functions that made them have returned, so the container must outlive the router.
 */
#include "app/app_router.h"

#include "app/navigation_coque.h"
#include "app/shell_screen.h"
#include "features/activite/activite.h"
#include "features/arrivages/arrivages.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/dashboard/dashboard.h"
#include "features/materiel/materiel.h"
#include "features/restaurant/restaurant.h"
#include "features/sessions/sessions.h"
#include "features/settings/settings.h"
#include "features/stock/stock.h"
#include "features/tiers/tiers.h"
#include "features/ventes/ventes.h"
#include "shared/layout.h"
#include "shared/theme/transitions_kovalu.h"

#include <QPointer>

#include <memory>

namespace Kovalu::App {
namespace {

using Router::Route;
using Router::RouteState;

// While the stored session is still being read nobody counts as signed in.
EtatGarde lireEtatGarde(State::Ref &ref)
{
    // All three providers are watched on every run, whatever the session says, so a change in any
    // one of them recomputes the guard's state.
    const auto auth = ref.watch(Auth::authStateProvider);
    std::optional<Models::SessionUser> utilisateur;
    // Both tests count: a state that has a value but is loading leaves `utilisateur` empty, as
    // does one without a value. The dereference relies on hasValue().
    if (auth.hasValue() && !auth.isLoading())
        utilisateur = *auth.valueOrNull();
    return EtatGarde{.utilisateur = utilisateur,
                     .sessionExpiree = ref.watch(Auth::sessionExpiredProvider),
                     .activite = ref.watch(Activite::activiteActiveProvider)};
}

QWidget *ouvrirMateriel(State::ProviderContainer &container, const RouteState &)
{
    return Materiel::ecranMateriel(container);
}

QWidget *ouvrirCuisine(State::ProviderContainer &container, const RouteState &)
{
    return Restaurant::ecranCuisine(container);
}

QWidget *ouvrirSalle(State::ProviderContainer &container, const RouteState &)
{
    // ecranSalle receives a factory rather than a finished floor plan page; the factory refers to
    // the container, which must still exist whenever it is called.
    return Restaurant::ecranSalle(container, [&container] { return Restaurant::ecranPlanSalle(container); });
}

QWidget *ouvrirCommandesSalle(State::ProviderContainer &container, const RouteState &)
{
    return Restaurant::ecranCommandesSalle(container);
}

// `route` whose page is made by a feature's opener, with the container and the route state.
using Ouvreur = QWidget *(*)(State::ProviderContainer &, const RouteState &);
// Sets only the builder and leaves the path, keepAlive and the rest as given; a builder already
// present in `route` is overwritten. Ouvreur is a plain function pointer, so a lambda with
// captures cannot be passed here.
Route ecran(State::ProviderContainer &container, Ouvreur ouvrir, Route route)
{
    route.builder = [&container, ouvrir](const RouteState &etat) { return ouvrir(container, etat); };
    return route;
}

// The home, a kept tab; its application tiles move within the shell.
Route accueil(State::ProviderContainer &container)
{
    return Route{.path = QString::fromLatin1(Chemins::kAccueil),
                 .builder = [&container](const RouteState &) -> QWidget * {
                     // The tiles' callbacks must exist before the page they navigate from, since
                     // ecranAccueil takes them as an argument. This shared box breaks the circle:
                     // the callback copies the shared_ptr now and the page is put in afterwards.
                     // The QPointer inside reads null until then, and again once the page is
                     // destroyed, so a call at either moment does nothing.
                     auto ecran = std::make_shared<QPointer<QWidget>>();
                     Shared::Applications::NavigationApplications navigation{
                         .allerA = [ecran](const QString &route) {
                             if (*ecran)
                                 allerA(*ecran, route);
                         },
                         .ouvrirPage = [](QWidget *contexte, std::function<QWidget *()> construire) {
                             // The caller passes its own context widget, so the box is not needed;
                             // the page is built at once and handed over.
                             ouvrirPage(contexte, construire());
                         }};
                     QWidget *page = Dashboard::ecranAccueil(container, std::move(navigation));
                     *ecran = page;
                     return page;
                 },
                 .keepAlive = true};
}

std::vector<Route> routesPubliques(State::ProviderContainer &container)
{
    return {ecran(container, Auth::ecranBienvenue, {.path = QStringLiteral("/bienvenue")}),
            ecran(container, Auth::ecranMotDePasseOublie, {.path = QStringLiteral("/mot-de-passe-oublie")}),
            ecran(container, Auth::ecranCodeOublie, {.path = QStringLiteral("/code-oublie")}),
            ecran(container, Auth::ecranConnexion, {.path = QStringLiteral("/login")}),
            ecran(container, Auth::ecranConnexionPin, {.path = QStringLiteral("/login-pin")}),
            ecran(container, Auth::ecranInscription, {.path = QStringLiteral("/register")}),
            ecran(container, Auth::ecranInscriptionEmail, {.path = QStringLiteral("/register/email")})};
}

std::vector<Route> routesConnectees(State::ProviderContainer &container)
{
    // The child paths are written relative to /sessions, without a leading slash, unlike the
    // top-level ones.
    auto sessions = ecran(container, Sessions::ecranSessions, {.path = QStringLiteral("/sessions")});
    sessions.routes = {ecran(container, Sessions::ecranHistoriqueSessions, {.path = QStringLiteral("historique")}),
                       ecran(container, Sessions::ecranDetailSession, {.path = QStringLiteral("details/:id")})};
    Route caisse{.path = QStringLiteral("/caisse"), .keepAlive = true};
    // Written by hand because the page also gets an object name, which `ecran` has no place for.
    caisse.builder = [&container](const RouteState &) {
        QWidget *page = Caisse::creerEcranCaisse(container);
        page->setObjectName(QStringLiteral("CaisseScreen"));
        return page;
    };
    // Where a fixed word and a parameter compete, the fixed path is listed first:
    // /stock/commandes/nouvelle also fits the shape of /stock/commandes/:id, with "nouvelle" as
    // the id, and so do comptage and bilan under /stock/inventaires. Keep new fixed paths ahead of
    // their :id sibling, so that the result does not hang on how the router ranks its matches.
    return {caisse,
            ecran(container, Stock::ecranStock, {.path = QStringLiteral("/stock"), .keepAlive = true}),
            ecran(container, Stock::ecranMouvementsStock, {.path = QStringLiteral("/stock/mouvements")}),
            ecran(container, Ventes::ecranDevisListe, {.path = QStringLiteral("/devis"), .keepAlive = true}),
            ecran(container, Ventes::ecranDevisDetail, {.path = QStringLiteral("/devis/:id")}),
            ecran(container, Arrivages::ecranCommandes, {.path = QStringLiteral("/stock/commandes"), .keepAlive = true}),
            ecran(container, Arrivages::ecranNouvelleCommande, {.path = QStringLiteral("/stock/commandes/nouvelle")}),
            ecran(container, Arrivages::ecranCommandeDetail, {.path = QStringLiteral("/stock/commandes/:id")}),
            ecran(container, Stock::ecranNouveauModele, {.path = QStringLiteral("/stock/modele/nouveau")}),
            ecran(container, Arrivages::ecranTransferts, {.path = QStringLiteral("/stock/transferts"), .keepAlive = true}),
            ecran(container, Arrivages::ecranNouveauTransfert, {.path = QStringLiteral("/stock/transferts/nouveau")}),
            // A slip, given as the extra; outside "/stock/transferts" so that any shop can receive one.
            ecran(container, Arrivages::ecranBon, {.path = QString::fromLatin1(Arrivages::kCheminBon)}),
            ecran(container, Arrivages::ecranReceptionBon, {.path = QString::fromLatin1(Arrivages::kCheminReceptionBon)}),
            ecran(container, Stock::ecranInventaires, {.path = QStringLiteral("/stock/inventaires")}),
            ecran(container, Stock::ecranComptage, {.path = QStringLiteral("/stock/inventaires/comptage")}),
            ecran(container, Stock::ecranBilanComptage, {.path = QStringLiteral("/stock/inventaires/bilan")}),
            ecran(container, Stock::ecranInventaireDetail, {.path = QStringLiteral("/stock/inventaires/:id")}),
            ecran(container, Stock::ecranCategories, {.path = QStringLiteral("/categories")}),
            ecran(container, Tiers::ecranTiers, {.path = QStringLiteral("/tiers"), .keepAlive = true}),
            ecran(container, Tiers::ecranRelances, {.path = QStringLiteral("/tiers/relances")}),
            sessions,
            ecran(container, Settings::ecranReglages, {.path = QStringLiteral("/settings")}),
            accueil(container),
            ecran(container, Dashboard::ecranPerformanceBoutique, {.path = QStringLiteral("/dashboard/boutique/:id")}),
            ecran(container, Ventes::ecranHistorique, {.path = QStringLiteral("/historique"), .keepAlive = true}),
            ecran(container, ouvrirSalle, {.path = QStringLiteral("/salle"), .keepAlive = true}),
            ecran(container, ouvrirCommandesSalle, {.path = QStringLiteral("/commandes-salle"), .keepAlive = true}),
            ecran(container, ouvrirCuisine, {.path = QStringLiteral("/cuisine"), .keepAlive = true}),
            ecran(container, ouvrirMateriel, {.path = QStringLiteral("/boutique/shop")})};
}

} // namespace

const State::Provider<EtatGarde> etatGardeProvider{lireEtatGarde, {.name = QStringLiteral("etatGarde")}};

std::unique_ptr<Router::Router> creerRouteurApp(State::ProviderContainer &container, ConstructeurCoque coque)
{
    // An empty `coque`, which is the default argument, selects the application's own shell.
    if (!coque)
        coque = [](Router::Router &router, QStackedWidget *pages, State::ProviderContainer &c) -> QWidget * {
            return new ShellScreen(router, pages, c);
        };
    Router::RouterConfig config;
    for (auto &route : routesPubliques(container))
        config.routes.emplace_back(std::move(route));
    // `coque` is copied into the builder, as the parameter is gone by the time the router calls
    // it.
    config.routes.emplace_back(Router::ShellRoute{
        .builder = [coque, &container](Router::Router &router, QStackedWidget *pages) {
            return coque(router, pages, container);
        },
        .routes = routesConnectees(container)});
    config.initialLocation = QString::fromLatin1(Chemins::kAccueil);
    config.redirectLimit = 5;
    config.transition = changerDePage;
    // "/" goes to the home path without asking the guard. Of the query, only the presence of
    // `tableau` counts, not its value: tableau=1 and tableau=0 give the guard the same answer.
    config.redirect = [&container](const RouteState &etat) -> std::optional<QString> {
        if (etat.location == u'/')
            return QString::fromLatin1(Chemins::kAccueil);
        return redirectionGarde(container.read(etatGardeProvider), etat.location,
                                etat.query.contains(QStringLiteral("tableau")));
    };
    auto router = std::make_unique<Router::Router>(std::move(config));
    // The redirect reads the state only when it runs; without this link a sign-out would have no
    // effect on the page shown until the next navigation.
    router->refreshOn(container, etatGardeProvider);
    return router;
}

void changerDePage(QStackedWidget *pages, QWidget *avant, QWidget *page, const Router::PageChange &passage)
{
    // Whether the layout is the desktop one is asked at each page change rather than stored with
    // the router.
    Theme::TransitionsKovalu::montrer(
        pages, avant, page, {.premiere = passage.first, .bureau = Shared::estBureau(pages), .retour = passage.closing});
}

// The unique_ptr becomes a shared_ptr so that the provider's value can be handed out by copy. The
// router refers to ref.container(), so a holder must not keep it beyond the container's life.
const State::Provider<std::shared_ptr<Router::Router>> appRouterProvider{
    [](State::Ref &ref) { return std::shared_ptr<Router::Router>(creerRouteurApp(ref.container())); },
    {.name = QStringLiteral("appRouter")}};

} // namespace Kovalu::App
