#pragma once

// The quote pages: "/devis", the shop's quotes with the pending ones first shown and what they
// could still bring in (phone cards, a sortable desktop table), and "/devis/:id", one quote with
// its lines, its document, and, while it waits, turning it into a sale or cancelling it.
// Quotes live on the server only: both pages show their error state without it.
//   router: Router::screen<Ventes::DevisListeScreen>(container, {.path = u"/devis"_s, .keepAlive = true})
//           Router::screen<Ventes::DevisDetailScreen>(container, {.path = u"/devis/:id"_s})
#include "data/remote/devis_api.h"
#include "framework/async/stop_token.h"
#include "framework/router/route.h"
#include "framework/state/state.h"
#include "framework/ui/next_turn.h"
#include "framework/ui/watcher.h"
#include "shared/desktop/tableau_bureau.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class FonduEnchaine;
class SuiviBureau;
} // namespace Kovalu::Shared

namespace Kovalu::Shared::Desktop {
class TableauBureau;
} // namespace Kovalu::Shared::Desktop

namespace Kovalu::Ventes {

// The current shop's quotes in the server's order; none without a shop. Released with the page.
extern const State::FutureProvider<QList<Remote::Devis>> devisListeProvider;
extern const State::Family<State::FutureProvider<Remote::Devis>, QString> devisDetailProvider;

// "5 déc. 2026".
QString jourDevis(const QDate &jour);

struct ResumeDevis {
    int enAttente = 0;
    int tous = 0;
    double ventesPossibles = 0; // the pending quotes' amounts, whatever is shown
};
ResumeDevis resumerDevis(const QList<Remote::Devis> &devis);

// The line under a card's customer: reference, day made and, while it waits, "valable au" its
// validity day (as the server gave it, not in local time).
QString sousTitreDevis(const Remote::Devis &devis);

class DevisListeScreen : public QWidget {
    Q_OBJECT
public:
    explicit DevisListeScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    bool tousAffiches() const { return _tous; }
    void setTousAffiches(bool tous);
    void recharger();
    Shared::Desktop::TableauBureau *tableau() const { return _tableau; }

signals:
    // A quote was tapped; its page is pushed when the page is in a router.
    void devisTouche(const QString &id);

protected:
    // A tab kept alive: the list is fetched again each time it comes back.
    void showEvent(QShowEvent *event) override;

private:
    void construire();
    void refresh();
    QWidget *contenu(const QList<Remote::Devis> &devis);
    QWidget *filtre(const ResumeDevis &resume);

    State::ProviderContainer &_container;
    Shared::SuiviBureau *_suivi;
    QVBoxLayout *_racine;
    QPointer<QWidget> _page;
    QPointer<Shared::FonduEnchaine> _fondu;
    QPointer<Shared::Desktop::TableauBureau> _tableau;
    bool _tous = false;
    bool _dejaMontre = false;
    Ui::Watcher _watch;
    // Later: the filter's own button is part of what is laid again.
    Ui::NextTurn _relayer{this, [this] { _watch.refresh(); }};
};

class DevisDetailScreen : public QWidget {
    Q_OBJECT
public:
    DevisDetailScreen(State::ProviderContainer &container, const Router::RouteState &etat, QWidget *parent = nullptr);
    DevisDetailScreen(State::ProviderContainer &container, QString id, QWidget *parent = nullptr);

    const QString &id() const { return _id; }
    bool occupe() const { return _occupe; }
    void recharger();
    // "Envoyer le devis au client": the quote's document sheet.
    QCoro::Task<void> envoyer();
    // "Transformer en vente": the quote into the checkout, asking first when it is expired or
    // the cart is filled.
    QCoro::Task<void> transformer();
    // "Annuler le devis", once confirmed; on failure the message and the quote as it was.
    QCoro::Task<void> annuler();

private:
    void refresh();
    QWidget *contenu(const Remote::Devis &devis);
    void majBoutons();

    State::ProviderContainer &_container;
    QString _id;
    QPointer<QWidget> _entete;
    QPointer<Shared::FonduEnchaine> _fondu;
    std::optional<Remote::Devis> _devis;
    QPointer<Shared::AppButton> _transformer;
    QPointer<Shared::AppButton> _annuler;
    bool _occupe = false;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Ventes
