#include "app/app_router.h"

#include "app/shell_screen.h"
#include "features/annonces/bandeaux_annonces.h"
#include "features/arrivages/arrivages.h"
#include "features/auth/auth.h"
#include "features/auth/ecrans_auth.h"
#include "features/caisse/caisse.h"
#include "features/settings/settings.h"
#include "features/stock/stock.h"
#include "features/ventes/devis_screens.h"
#include "features/ventes/historique_screen.h"
#include "shared/page_provisoire.h"

#include <QVBoxLayout>

namespace Kovalu::App {
namespace {

using Router::Route;
using Router::RouteState;

// While the stored session is still being read nobody counts as signed in.
EtatGarde lireEtatGarde(State::Ref &ref)
{
    const auto auth = ref.watch(Auth::authStateProvider);
    std::optional<Models::SessionUser> utilisateur;
    if (auth.hasValue() && !auth.isLoading())
        utilisateur = *auth.valueOrNull();
    return EtatGarde{.utilisateur = utilisateur,
                     .sessionExpiree = ref.watch(Auth::sessionExpiredProvider),
                     .activite = ref.watch(Settings::activiteActiveProvider)};
}

Route page(const char *chemin, const char *titre, const char *ecran, bool onglet = false)
{
    return Route{.path = QString::fromLatin1(chemin),
                 .builder = [titre = QString::fromUtf8(titre), ecran = QString::fromLatin1(ecran)](const RouteState &s) {
                     QString detail;
                     for (auto it = s.params.begin(); it != s.params.end(); ++it)
                         detail += it.key() + QStringLiteral(" : ") + it.value() + u'\n';
                     if (const auto extra = s.extraAs<QString>())
                         detail += *extra;
                     auto *page = new Shared::PageProvisoire(titre, detail.trimmed());
                     page->setObjectName(ecran);
                     return page;
                 },
                 .keepAlive = onglet};
}


// The home stand-in already carries the maker's announcements, where the dashboard will.
Route accueil(State::ProviderContainer &container)
{
    return Route{.path = QString::fromLatin1(Chemins::kAccueil),
                 .builder = [&container](const RouteState &) -> QWidget * {
                     auto *page = new QWidget;
                     page->setObjectName(QStringLiteral("DashboardScreen"));
                     auto *colonne = new QVBoxLayout(page);
                     colonne->setContentsMargins(0, 0, 0, 0);
                     auto *bandeaux = new Annonces::BandeauxAnnonces(container, page);
                     auto *marges = new QVBoxLayout;
                     marges->setContentsMargins(24, 16, 24, 0);
                     marges->addWidget(bandeaux);
                     colonne->addLayout(marges);
                     colonne->addWidget(new Shared::PageProvisoire(QStringLiteral("Accueil"), QString(), page), 1);
                     return page;
                 },
                 .keepAlive = true};
}

std::vector<Route> routesPubliques(State::ProviderContainer &container)
{
    using Router::screen;
    return {screen<Auth::BienvenueScreen>(container, {.path = QStringLiteral("/bienvenue")}),
            screen<Auth::MotDePasseOublieScreen>(container, {.path = QStringLiteral("/mot-de-passe-oublie")}),
            screen<Auth::CodeOublieScreen>(container, {.path = QStringLiteral("/code-oublie")}),
            screen<Auth::LoginScreen>(container, {.path = QStringLiteral("/login")}),
            screen<Auth::LoginPinScreen>(container, {.path = QStringLiteral("/login-pin")}),
            screen<Auth::RegisterScreen>(container, {.path = QStringLiteral("/register")}),
            screen<Auth::RegisterEmailScreen>(container, {.path = QStringLiteral("/register/email")})};
}

std::vector<Route> routesConnectees(State::ProviderContainer &container)
{
    auto sessions = page("/sessions", "Ma caisse", "SessionsScreen");
    sessions.routes = {page("historique", "Historique des caisses", "SessionHistoryScreen"),
                       page("details/:id", "Détail de la caisse", "SessionDetailScreen")};
    Route caisse{.path = QStringLiteral("/caisse"), .keepAlive = true};
    caisse.builder = [&container](const RouteState &) {
        QWidget *page = Caisse::creerEcranCaisse(container);
        page->setObjectName(QStringLiteral("CaisseScreen"));
        return page;
    };
    return {caisse,
            Router::screen<Stock::StockScreen>(container, {.path = QStringLiteral("/stock"), .keepAlive = true}),
            Router::screen<Stock::MouvementsStockScreen>(container, {.path = QStringLiteral("/stock/mouvements")}),
            Router::screen<Ventes::DevisListeScreen>(container, {.path = QStringLiteral("/devis"), .keepAlive = true}),
            Router::screen<Ventes::DevisDetailScreen>(container, {.path = QStringLiteral("/devis/:id")}),
            Router::screen<Arrivages::CommandesScreen>(container, {.path = QStringLiteral("/stock/commandes"), .keepAlive = true}),
            Router::screen<Arrivages::NouvelleCommandeScreen>(container, {.path = QStringLiteral("/stock/commandes/nouvelle")}),
            Router::screen<Arrivages::CommandeDetailScreen>(container, {.path = QStringLiteral("/stock/commandes/:id")}),
            Router::screen<Stock::NouveauModeleScreen>(container, {.path = QStringLiteral("/stock/modele/nouveau")}),
            Router::screen<Arrivages::TransfertsScreen>(container, {.path = QStringLiteral("/stock/transferts"), .keepAlive = true}),
            Router::screen<Arrivages::NouveauTransfertScreen>(container, {.path = QStringLiteral("/stock/transferts/nouveau")}),
            // A slip, given as the extra; outside "/stock/transferts" so that any shop can receive one.
            Router::screen<Arrivages::BonScreen>(container, {.path = QString::fromLatin1(Arrivages::kCheminBon)}),
            Router::screen<Arrivages::ReceptionBonScreen>(container, {.path = QString::fromLatin1(Arrivages::kCheminReceptionBon)}),
            Router::screen<Stock::InventairesScreen>(container, {.path = QStringLiteral("/stock/inventaires")}),
            Router::screen<Stock::ComptageScreen>(container, {.path = QStringLiteral("/stock/inventaires/comptage")}),
            Router::screen<Stock::BilanComptageScreen>(container, {.path = QStringLiteral("/stock/inventaires/bilan")}),
            Router::screen<Stock::InventaireDetailScreen>(container, {.path = QStringLiteral("/stock/inventaires/:id")}),
            Router::screen<Stock::CategoriesScreen>(container, {.path = QStringLiteral("/categories")}),
            page("/tiers", "Clients et fournisseurs", "TiersScreen", true),
            page("/tiers/relances", "Relances", "RelancesScreen"),
            sessions,
            page("/settings", "Réglages", "SettingsScreen"),
            accueil(container),
            page("/dashboard/boutique/:id", "Performance de la boutique", "BoutiquePerformanceScreen"),
            Router::screen<Ventes::HistoriqueScreen>(container, {.path = QStringLiteral("/historique"), .keepAlive = true}),
            page("/salle", "Salle", "SalleScreen", true),
            page("/commandes-salle", "Commandes", "CommandesSalleScreen", true),
            page("/cuisine", "Cuisine", "CuisineScreen", true),
            page("/boutique/shop", "Matériel Kovalu", "ShopScreen")};
}

} // namespace

const State::Provider<EtatGarde> etatGardeProvider{lireEtatGarde, {.name = QStringLiteral("etatGarde")}};

std::unique_ptr<Router::Router> creerRouteurApp(State::ProviderContainer &container, ConstructeurCoque coque)
{
    if (!coque)
        coque = [](Router::Router &router, QStackedWidget *pages, State::ProviderContainer &c) -> QWidget * {
            return new ShellScreen(router, pages, c);
        };
    Router::RouterConfig config;
    for (auto &route : routesPubliques(container))
        config.routes.emplace_back(std::move(route));
    config.routes.emplace_back(Router::ShellRoute{
        .builder = [coque, &container](Router::Router &router, QStackedWidget *pages) {
            return coque(router, pages, container);
        },
        .routes = routesConnectees(container)});
    config.initialLocation = QString::fromLatin1(Chemins::kAccueil);
    config.redirectLimit = 5;
    config.redirect = [&container](const RouteState &etat) -> std::optional<QString> {
        if (etat.location == u'/')
            return QString::fromLatin1(Chemins::kAccueil);
        return redirectionGarde(container.read(etatGardeProvider), etat.location,
                                etat.query.contains(QStringLiteral("tableau")));
    };
    auto router = std::make_unique<Router::Router>(std::move(config));
    router->refreshOn(container, etatGardeProvider);
    return router;
}

const State::Provider<std::shared_ptr<Router::Router>> appRouterProvider{
    [](State::Ref &ref) { return std::shared_ptr<Router::Router>(creerRouteurApp(ref.container())); },
    {.name = QStringLiteral("appRouter")}};

} // namespace Kovalu::App
