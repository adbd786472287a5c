/*
 * Frames the signed-in pages and redraws the frame from watched state. Provider changes, route
 * changes, layout changes and page openings or closings all end in refresh(), which chooses
 * between the trade question and the tabbed frame. Index 0 of _zone is the router's own stack;
 * higher indexes are pages opened over it, the topmost last. Going elsewhere asks Ui::mayLeave
 * first, then closes the opened pages, then moves the router. The free functions at the end find
 * the shell from a widget inside it and forward to the method of the same name.
 */
#include "app/shell_screen.h"

#include "app/app_router.h"
#include "app/barre_menus_bureau.h"
#include "app/barre_onglets.h"
#include "app/crochets_compte.h"
#include "app/menu_lateral.h"
#include "features/boutiques/boutiques.h"
#include "features/restaurant/restaurant.h"
#include "features/settings/settings.h"
#include "features/sync/sync.h"
#include "features/users/users.h"
#include "framework/async/task.h"
#include "framework/ui/next_turn.h"
#include "framework/ui/page_leave.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/layout.h"

#include <QCoreApplication>
#include <algorithm>
#include <QVBoxLayout>

namespace Kovalu::App {
namespace {

// Callers hand the result to ouvrirPage, which adds it to _zone or deletes it. The final nullptr
// is reached only by a value outside the listed cases.
QWidget *pageDuMenu(PageMenu page, State::ProviderContainer &container)
{
    switch (page) {
    case PageMenu::planSalle:
        return Restaurant::ecranPlanSalle(container);
    case PageMenu::journal:
        return Restaurant::ecranJournal(container);
    case PageMenu::optionsMenu:
        return Restaurant::ecranOptionsMenu(container);
    case PageMenu::equipe:
        return Users::ecranEquipe(container);
    case PageMenu::mesBoutiques:
        return Boutiques::ecranBoutiques(container);
    case PageMenu::monActivite:
        return Settings::ecranMonActivite(container);
    }
    return nullptr;
}

} // namespace

ShellScreen::ShellScreen(Router::Router &router, QStackedWidget *pages, State::ProviderContainer &container,
                         QWidget *parent)
    : QWidget(parent), _router(router), _routeur(pages), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("ShellScreen"));
    quitter = [] { QCoreApplication::quit(); };
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    _racine = new QStackedWidget(this);
    racine->addWidget(_racine);

    _cadre = new QWidget(_racine);
    auto *colonne = new QVBoxLayout(_cadre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    // The callbacks capture only `this`, so they call this->container(): the plain name would be
    // the constructor's parameter. The shops shortcut passes no depuisMenu, so its page stacks
    // over those already open.
    _barreBureau = new BarreMenusBureau(
        {.allerA = [this](const QString &adresse) { allerA(adresse); },
         .choisir = [this](const EntreeMenu &entree) { choisir(entree); },
         .mesBoutiques = [this] { ouvrirPage(pageDuMenu(PageMenu::mesBoutiques, this->container())); },
         .compte = actionsCompte(),
         .synchroniser = [this] { return envoyerMaintenant(); }},
        _cadre);
    // The router's stack goes in first and must stay at index 0: the loops and index tests on
    // _zone rely on it.
    _zone = new QStackedWidget(_cadre);
    _zone->addWidget(pages);
    // A page opened over the shell may close itself: the tabs come back.
    connect(_zone, &QStackedWidget::widgetRemoved, this, [this] { refresh(); });
    _barreOnglets = new BarreOnglets(_cadre);
    _barreOnglets->surOnglet = [this](const QString &route) { allerA(route); };
    _barreOnglets->surPlus = [this] { ouvrirMenu(); };
    colonne->addWidget(_barreBureau);
    colonne->addWidget(_zone, 1);
    colonne->addWidget(_barreOnglets);
    _racine->addWidget(_cadre);
    // A child of the shell itself and in no layout, so resizeEvent has to resize it by hand.
    _tiroir = new TiroirMenu(this);

    _suiviBureau = new Shared::SuiviBureau(this);
    connect(_suiviBureau, &Shared::SuiviBureau::change, this, [this] { refresh(); });
    connect(&_router, &Router::Router::locationChanged, this, [this] { refresh(); });
    _router.addBackInterceptor(this, [this] { return retour(); });
    // Comes last because refresh() uses the bars, the zone and both stacks, which must exist by
    // then.
    _watch.refresh();
}

// Starts at `contexte` itself and climbs the parents, so a dialog parented to a widget of the
// shell finds it too. Null gives null.
ShellScreen *ShellScreen::depuis(QWidget *contexte)
{
    for (auto *w = contexte; w; w = w->parentWidget())
        if (auto *coque = qobject_cast<ShellScreen *>(w))
            return coque;
    return nullptr;
}

void ShellScreen::refresh()
{
    _etat = _watch(etatGardeProvider);
    const auto &activite = _etat.activite;
    const auto &utilisateur = _etat.utilisateur;
    // Unknown activity does not count as a missing trade, so the question does not flash while it
    // loads; an employee of a shop without a trade gets the normal frame.
    const bool question = activite.connue() && !activite.metier() && utilisateur && utilisateur->isOwner();
    if (question) {
        // _question is a QPointer: it empties itself once the widget is destroyed, and a later
        // need then builds a new one.
        if (!_question) {
            _question = Settings::ecranQuestionMetier(container());
            _racine->addWidget(_question);
        }
        // Returning here leaves _onglets and the bars as the last full pass set them.
        _racine->setCurrentWidget(_question);
        return;
    }
    _racine->setCurrentWidget(_cadre);
    if (_question)
        _question->deleteLater();
    // Once a restaurant's shell has been shown, its loop runs for the rest of the session.
    if (activite.metier() == Models::Activite::Metier::restaurant)
        container().read(Restaurant::restaurantBoucleProvider);
    if (const auto message = _watch(Restaurant::restaurantMessageProvider)) {
        Shared::AppSnackbar::error(this, *message);
        // Cleared on the next turn rather than here, since this pass is still reading the provider
        // it would change. The cleared value shows nothing.
        Ui::onNextTurn(this, [this] { container().read(Restaurant::restaurantMessageProvider.notifier()).set(std::nullopt); });
    }

    _onglets = ongletsPour(activite, utilisateur ? utilisateur->poste : std::nullopt);
    const auto location = _router.current().location;
    const bool bureau = Shared::estBureau(this);
    const ContenuMenu contenu{.contexte = {.utilisateur = utilisateur, .activite = activite},
                              .emplacement = location,
                              .version = QCoreApplication::applicationVersion()};
    _barreBureau->setVisible(bureau);
    if (bureau) {
        const auto enAttente = _watch(Sync::elementsEnAttenteProvider);
        const auto incidents = _watch(Sync::incidentsSyncProvider);
        // Empty optional means the incidents have no value yet; an empty list means there are
        // none. Two incidents, the first informational, give [true, false].
        std::optional<QList<bool>> informatifs;
        if (incidents.hasValue()) {
            informatifs.emplace();
            for (const auto &incident : *incidents.valueOrNull())
                informatifs->append(incident.informatif);
        }
        const auto synchro = etatSynchro(enAttente.hasValue() ? std::optional<int>(int(*enAttente.valueOrNull())) : std::nullopt,
                                         informatifs);
        _barreBureau->afficher(_onglets, contenu, synchro);
    }
    // Above 0, a page is open over the router's stack: the bottom tabs hide, while the desktop bar
    // depends on the width alone.
    const bool pageOuverte = _zone->currentIndex() > 0;
    _barreOnglets->setVisible(!bureau && !pageOuverte);
    _barreOnglets->afficher(_onglets, ongletSelectionne(_onglets, location));
}

// Every page is asked before one is closed, so a refusal leaves the opened pages and the route
// untouched.
void ShellScreen::allerA(const QString &adresse)
{
    // `adresse` may live in the tabs that closing the opened pages recomputes.
    const QString cible = adresse;
    if (!laissePartir(true))
        return;
    fermerPagesOuvertes();
    _router.go(cible);
}

// Only asks, from the topmost page down, and stops at the first refusal. Index 0 is skipped
// because it holds the router's pages, which `pageDuRouteur` covers.
bool ShellScreen::laissePartir(bool pageDuRouteur) const
{
    for (int i = _zone->count() - 1; i > 0; --i)
        if (!Ui::mayLeave(_zone->widget(i)))
            return false;
    return !pageDuRouteur || Ui::mayLeave(_routeur->currentWidget());
}

// Does not ask the pages: callers check laissePartir first. With a count of 3, it removes index 2,
// then 1, and keeps the router's stack. removeWidget does not delete, and deleteLater lets a page
// finish the handler that led here.
void ShellScreen::fermerPagesOuvertes()
{
    while (_zone->count() > 1) {
        auto *page = _zone->widget(_zone->count() - 1);
        _zone->removeWidget(page);
        page->deleteLater();
    }
    refresh();
}

// Takes ownership of `page` even when it is not shown. From the menu, the new page replaces the
// opened ones; otherwise it goes on top of them.
void ShellScreen::ouvrirPage(QWidget *page, OptionsOuverture options)
{
    if (options.depuisMenu) {
        if (!laissePartir(false)) {
            page->deleteLater();
            return;
        }
        fermerPagesOuvertes();
    }
    // Read after the closing above, so that from the menu it is the router's stack and not a page
    // due for deletion.
    QWidget *avant = _zone->currentWidget();
    // Adding to a stack that already has a current widget does not switch to it; changerDePage
    // handles the move.
    _zone->addWidget(page);
    changerDePage(_zone, avant, page, {});
    refresh();
}

void ShellScreen::ouvrirMenu()
{
    // Built anew at each opening from the state of the last refresh, so the menu matches the
    // current route.
    const ContenuMenu contenu{.contexte = {.utilisateur = _etat.utilisateur, .activite = _etat.activite},
                              .emplacement = _router.current().location,
                              .version = QCoreApplication::applicationVersion()};
    _tiroir->ouvrir(new MenuLateral(contenu, false, [this](const EntreeMenu &entree) { choisir(entree); }, actionsCompte()));
}

ActionsCompte ShellScreen::actionsCompte()
{
    // Read when used, so that the accounts feature's own actions apply as soon as they exist.
    const auto lancer = [this](std::function<void(QWidget *)> CrochetsCompte::*crochet) {
        // The hook is a member pointer, looked up in the provider at each click. The menu closes
        // first, and an empty hook does nothing more.
        return [this, crochet] {
            fermerMenu();
            if (const auto action = container().read(crochetsCompteProvider).*crochet)
                action(this);
        };
    };
    const auto deconnecter = lancer(&CrochetsCompte::deconnecter);
    // Signing out closes the whole shell.
    return {.verrouiller = lancer(&CrochetsCompte::verrouiller),
            .aide = lancer(&CrochetsCompte::aide),
            .deconnecter = [this, deconnecter] {
                // On a refusal only the menu closes; otherwise `deconnecter` closes it itself.
                if (laissePartir(true))
                    deconnecter();
                else
                    fermerMenu();
            }};
}

QCoro::Task<void> ShellScreen::envoyerMaintenant()
{
    // Taken before the wait: the shell may be destroyed meanwhile, and the token lives in the
    // coroutine's frame, not in the shell.
    const Async::StopToken stop = _lifetime.token();
    auto service = container().read(Sync::syncServiceProvider);
    std::optional<Sync::BilanSync> bilan;
    try {
        auto synchro = service->synchroniserMaintenant();
        bilan = co_await std::move(synchro);
    } catch (const Async::Cancelled &) {
        // Cancellation must reach the awaiting caller; any other failure leaves `bilan` empty and
        // ends in the offline message.
        throw;
    } catch (...) {
    }
    // Must come before any use of `this` after the wait.
    if (stop.stopRequested())
        co_return;
    if (!bilan) {
        Shared::AppSnackbar::error(this, QStringLiteral("Pas d'internet. Vos ventes sont gardées et partiront toutes seules."));
        co_return;
    }
    // all_of is true on an empty list, so nothing pending and no incident counts as all sent. With
    // 0 pending but one incident that is not informational, the summary is shown as information,
    // not success.
    const bool toutEstParti = !bilan->horsLigne && bilan->enAttente == 0
                              && std::all_of(bilan->incidents.begin(), bilan->incidents.end(),
                                             [](const Local::IncidentSync &incident) { return incident.informatif; });
    if (toutEstParti)
        Shared::AppSnackbar::success(this, Sync::messageBilanSync(*bilan));
    else
        Shared::AppSnackbar::info(this, Sync::messageBilanSync(*bilan));
}

// The page is built before the opened ones are asked to leave; ouvrirPage disposes of it if one
// refuses.
void ShellScreen::choisir(const EntreeMenu &entree)
{
    fermerMenu();
    if (const auto *aller = std::get_if<AllerVers>(&entree.action))
        allerA(aller->adresse);
    else
        ouvrirPage(pageDuMenu(std::get<OuvrirPage>(entree.action).page, container()), {.depuisMenu = true});
}

void ShellScreen::fermerMenu()
{
    _tiroir->fermer();
}

bool ShellScreen::menuOuvert() const
{
    return _tiroir->ouvert();
}

QWidget *ShellScreen::pageCourante() const
{
    return _zone->currentIndex() > 0 ? _zone->currentWidget() : _routeur->currentWidget();
}

QWidget *ShellScreen::pagePoussee(QWidget *contexte) const
{
    // isAncestorOf is false for the widget itself, hence the separate equality test.
    const auto tient = [contexte](QWidget *page) { return page && (page == contexte || page->isAncestorOf(contexte)); };
    for (int i = _zone->count() - 1; i > 0; --i)
        if (tient(_zone->widget(i)))
            return _zone->widget(i);
    // A router page counts as pushed only if the router can pop; on a root page the result is
    // null, and there is nothing to go back to.
    if (_router.canPop() && tient(_router.currentPage()))
        return _router.currentPage();
    return nullptr;
}

bool ShellScreen::peutRevenir(QWidget *contexte) const
{
    return pagePoussee(contexte) != nullptr;
}

void ShellScreen::revenir(QWidget *contexte)
{
    QWidget *page = pagePoussee(contexte);
    if (!page || !Ui::mayLeave(page))
        return;
    // A page from the router must leave by pop(), so that the route follows; the others exist only
    // in _zone.
    if (page == _router.currentPage())
        _router.pop();
    else
        fermerPageOuverte(page);
}

// `page` must sit at index 1 or above. If it is the visible one, the transition goes to its
// neighbour below, from 2 to 1 or from 1 to the router's stack, and must run before removal, while
// indexOf still finds it. A covered page goes without transition.
void ShellScreen::fermerPageOuverte(QWidget *page)
{
    if (page == _zone->currentWidget())
        changerDePage(_zone, page, _zone->widget(_zone->indexOf(page) - 1), {.closing = true});
    _zone->removeWidget(page);
    page->deleteLater();
    refresh();
}

// True means the back press is used up, false lets the router pop. An open menu comes first, then
// the topmost opened page, then a pushed route, then the home tab or the quit question.
bool ShellScreen::retour()
{
    if (!menuOuvert() && _zone->count() > 1) {
        auto *page = _zone->widget(_zone->count() - 1);
        if (Ui::mayLeave(page))
            fermerPageOuverte(page);
        // Also when the page refused to be left: back must not then act on what lies beneath it.
        return true;
    }
    // A page pushed on the router over another of the shell's pages goes back to it: the router pops.
    if (!menuOuvert() && _router.canPop() && isAncestorOf(_router.currentPage()))
        return false;
    switch (actionRetour(menuOuvert(), _router.current().location, _onglets)) {
    case ActionRetour::fermerMenu:
        fermerMenu();
        break;
    case ActionRetour::allerAccueil:
        allerA(_onglets.front().route);
        break;
    case ActionRetour::demanderQuitter: {
        // Captures nothing: a coroutine's parameters are copied into its frame, whereas captures
        // would die with this local lambda while the dialog is still open.
        auto question = [](ShellScreen *coque, Async::StopToken stop) -> QCoro::Task<void> {
            const Shared::OptionsConfirmation options{
                .message = QStringLiteral("Vos ventes sont enregistrées : vous les retrouverez en rouvrant l'application.")};
            const bool confirme =
                co_await Shared::confirmer(coque, QStringLiteral("Quitter"), QStringLiteral("Quitter Kovalu ?"), options);
            // The token is tested before `coque` is touched, since the shell may be gone when the
            // answer comes.
            if (confirme && !stop.stopRequested() && coque->quitter)
                coque->quitter();
        };
        Async::connect(question(this, _lifetime.token()), this, [] {});
        break;
    }
    }
    return true;
}

void ShellScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (_tiroir->ouvert())
        _tiroir->setGeometry(rect());
}

void allerA(QWidget *contexte, const QString &adresse)
{
    if (auto *coque = ShellScreen::depuis(contexte))
        coque->allerA(adresse);
}

// Takes ownership in every case: outside a shell the page is deleted at once.
void ouvrirPage(QWidget *contexte, QWidget *page, OptionsOuverture options)
{
    if (auto *coque = ShellScreen::depuis(contexte))
        coque->ouvrirPage(page, options);
    else
        delete page;
}

void ouvrirMenu(QWidget *contexte)
{
    if (auto *coque = ShellScreen::depuis(contexte))
        coque->ouvrirMenu();
}

// False outside a shell, so a screen shown on its own offers no way back.
bool peutRevenir(QWidget *contexte)
{
    const auto *coque = ShellScreen::depuis(contexte);
    return coque && coque->peutRevenir(contexte);
}

void revenir(QWidget *contexte)
{
    if (auto *coque = ShellScreen::depuis(contexte))
        coque->revenir(contexte);
}

} // namespace Kovalu::App

#include "moc_shell_screen.cpp"
