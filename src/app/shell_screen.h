#pragma once

// The frame around every signed-in page: the tabs that fit the shop and the user (a bottom bar on
// narrow windows, the desktop menu bar from a width of 900), the side menu, pages opened over the
// shell, the trade question for an owner whose shop has none yet, and the back button (close the
// menu, then the home tab, then ask to quit). The router builds it for its shell route.
#include "app/garde.h"
#include "app/menu_entrees.h"
#include "app/menu_lateral.h"
#include "app/navigation_coque.h"
#include "app/onglets.h"
#include "framework/async/stop_token.h"
#include "framework/router/router.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

namespace Kovalu::Shared {
class SuiviBureau;
}

namespace Kovalu::App {

class BarreMenusBureau;
class BarreOnglets;
class TiroirMenu;

class ShellScreen : public QWidget {
    Q_OBJECT
public:
    ShellScreen(Router::Router &router, QStackedWidget *pages, State::ProviderContainer &container,
                QWidget *parent = nullptr);

    static ShellScreen *depuis(QWidget *contexte);

    void allerA(const QString &adresse);
    void ouvrirPage(QWidget *page, OptionsOuverture options = {});
    void ouvrirMenu();
    // Whether `contexte` stands in a page pushed over another (opened over the shell, or pushed on
    // the router), and closing that page unless it refuses to be left.
    bool peutRevenir(QWidget *contexte) const;
    void revenir(QWidget *contexte);
    void fermerMenu();
    bool menuOuvert() const;

    QList<OngletNav> onglets() const { return _onglets; }
    // The page shown now: one opened over the shell, or the router's.
    QWidget *pageCourante() const;
    Router::Router &router() const { return _router; }
    State::ProviderContainer &container() const { return _watch.container(); }

    // Closes the application after the quit confirmation; tests replace it.
    std::function<void()> quitter;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    bool retour();
    // Whether the pages opened over the shell let themselves go (Ui::mayLeave); with
    // `pageDuRouteur`, the router's page too, which going elsewhere may close.
    bool laissePartir(bool pageDuRouteur) const;
    void fermerPagesOuvertes();
    QWidget *pagePoussee(QWidget *contexte) const;
    void fermerPageOuverte(QWidget *page);
    void choisir(const EntreeMenu &entree);
    ActionsCompte actionsCompte();
    QCoro::Task<void> envoyerMaintenant();

    Router::Router &_router;
    QStackedWidget *_routeur;
    QStackedWidget *_racine;
    QWidget *_cadre;
    QStackedWidget *_zone;
    BarreMenusBureau *_barreBureau;
    BarreOnglets *_barreOnglets;
    TiroirMenu *_tiroir;
    QPointer<QWidget> _question;
    Shared::SuiviBureau *_suiviBureau;
    QList<OngletNav> _onglets;
    EtatGarde _etat;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::App
