/*
 * Assembles the root widget and switches it, once, from the launch screen to the routed pages. Two
 * events arrive in either order, the end of the first frame and the end of the session's loading;
 * each sets a flag and leads to `refresh()`, which builds the pages when both are set. The root
 * also listens to the container for the application's whole life, and its destructor undoes all
 * this before the container goes.
 */
#include "app/kovalu_app.h"

#include "app/app_router.h"
#include "app/ecran_lancement.h"
#include "app/mise_a_jour_gate.h"
#include "core/horloge.h"
#include "core/liens_externes.h"
#include "core/premier_plan.h"
#include "features/activite/activite.h"
#include "features/arrivages/arrivages.h"
#include "features/auth/auth.h"
#include "features/boutiques/boutiques.h"
#include "features/caisse/caisse.h"
#include "features/formation/formation.h"
#include "features/settings/settings.h"
#include "features/sync/sync.h"
#include "features/usage/usage.h"
#include "features/users/users.h"
#include "framework/async/task.h"
#include "shared/applications/application_kovi.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace Kovalu::App {

namespace {

// Reduces the state to the token, so that the listener below reacts to a change of session and not
// to other changes of the user. Loading without a value, a failure and being signed out all give
// an empty result.
std::optional<QString> jeton(const State::AsyncValue<std::optional<Models::SessionUser>> &auth)
{
    if (!auth.hasValue() || !auth.valueOrNull()->has_value())
        return std::nullopt;
    return (*auth.valueOrNull())->token;
}

} // namespace

KovaluApp::KovaluApp(std::unique_ptr<State::ProviderContainer> container, QWidget *parent)
    : QWidget(parent)
    , _container(std::move(container))
{
    setObjectName(QStringLiteral("kovalu-app"));
    _pile = new QStackedLayout(this);
    _pile->setContentsMargins(0, 0, 0, 0);
    _lancement = new EcranLancement([this] { finSplash(); }, this);
    _pile->addWidget(_lancement);

    // Created once, before anything is shown, so that its first location is the usual one.
    auto router = _container->read(appRouterProvider);
    // Every change of route, redirects included, is one screen visit.
    connect(router.get(), &Router::Router::locationChanged, this, [this, routeur = router.get()] {
        Usage::noterEcran(*_container, routeur->current().location);
    });

    // A change of signed-in token (sign-in, sign-out, another user) discards the sale in progress.
    _abonnements.push_back(_container->listen(
        Auth::authStateProvider.select(jeton),
        [this](const std::optional<std::optional<QString>> &avant, const std::optional<QString> &apres) {
            // The outer optional is empty when there is no earlier value to compare with, and
            // nothing is reset then. Going from token A to none, from none to B or from A to B
            // each resets the sale.
            if (avant && *avant != apres)
                Caisse::reinitialiserCaisse(*_container);
        }));
    // The callbacks are empty on purpose: it is the subscription that keeps these two providers
    // followed, until `_abonnements` is cleared.
    _abonnements.push_back(_container->listen(Caisse::caisseSuitLaBoutiqueProvider, [](const auto &) {}));
    _abonnements.push_back(_container->listen(Activite::activiteSuitLaBoutiqueProvider, [](const auto &) {}));
    // This table is shared by the whole process and its functions hold a bare pointer to the
    // container, so the destructor has to empty them.
    auto &fabriques = Shared::Applications::fabriquesApplications();
    fabriques.boutiques = [c = _container.get()]() -> QWidget * { return Boutiques::ecranBoutiques(*c); };
    fabriques.equipe = [c = _container.get()]() -> QWidget * { return Users::ecranEquipe(*c); };
    fabriques.monActivite = [c = _container.get()]() -> QWidget * { return Settings::ecranMonActivite(*c); };
    fabriques.scannerUnBon = [c = _container.get()](QWidget *contexte) { Async::launch(Arrivages::scannerUnBon(contexte, *c)); };
    _watch.refresh();
}

KovaluApp::~KovaluApp()
{
    auto &fabriques = Shared::Applications::fabriquesApplications();
    fabriques.boutiques = {};
    fabriques.equipe = {};
    fabriques.monActivite = {};
    fabriques.scannerUnBon = {};
    // Pages read the container until they go: they must go before it does.
    _abonnements.clear();
    // Deleted by hand because the base class would delete its children only after the members,
    // `_container` among them, had been destroyed.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

void KovaluApp::finSplash()
{
    if (_splashFini)
        return;
    _splashFini = true;
    // `_splashFini` is a plain field that the watcher does not see, so the check has to be started
    // here.
    refresh();
}

void KovaluApp::refresh()
{
    const auto auth = _watch(Auth::authStateProvider);
    // Stays set once the first loading has ended, whether with a user, without one or with a
    // failure; a later reload does not undo it.
    if (!auth.isLoading())
        _connexionConnue = true;
    // Once `_routee` exists, later changes of sign-in stop here, and the pages are not built a
    // second time.
    if (_routee || !_splashFini || !_connexionConnue)
        return;
    auto router = _container->read(appRouterProvider);
    // Comes before the location is read, so that the guard has judged it with the session now
    // known and the visit noted is the page really shown.
    router->refresh();
    // The first page shown is a visit too (a repeat of the same screen counts once).
    Usage::noterEcran(*_container, router->current().location);
    _routee = envelopper(*_container, router->view());
    _pile->addWidget(_routee);
    _pile->setCurrentWidget(_routee);
}

QWidget *KovaluApp::envelopper(State::ProviderContainer &container, QWidget *page)
{
    // Built from the inside out, each wrapper taking the previous one as its child: till lock,
    // synchronisation starter, update gate, then the training banner outermost.
    auto router = container.read(appRouterProvider);
    QWidget *verrou = Auth::verrouAutour(container, *router, page);
    auto *sync = new SyncInitializer(container, verrou);
    auto *miseAJour = new MiseAJourGate(sync, container.read(Updates::verificationMiseAJourProvider),
                                        container.read(Updates::installateurMiseAJourProvider), container.read(Core::urlLauncherProvider),
                                        container.read(Core::appLifecycleProvider), container.read(Core::horlogeProvider));
    return Formation::bandeauFormation(container, miseAJour);
}

SyncInitializer::SyncInitializer(State::ProviderContainer &container, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , _watch(this, container, [this] { refresh(); })
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    child->setParent(this);
    layout->addWidget(child);
    _watch.refresh();
}

void SyncInitializer::refresh()
{
    const auto auth = _watch(Auth::authStateProvider);
    // The second watch is reached only with a user present, so a signed-out start does not set off
    // synchronisation; a sign-in changes the first watched value and brings the code back here.
    if (auth.hasValue() && auth.valueOrNull()->has_value())
        _watch(Sync::syncInitProvider);
}

} // namespace Kovalu::App

#include "moc_kovalu_app.cpp"
