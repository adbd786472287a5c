#pragma once

// One inventory as the server holds it ("Comptage du stock", at "/stock/inventaires/:id"): its
// status, author and decision, the gaps, every counted line on demand, and for the owner the
// validation (which corrects the stock) or the refusal of an inventory waiting for it.
//   auto *ecran = new InventaireDetailScreen(container, routeState);   // param "id"
#include "data/remote/inventaires_api.h"
#include "framework/async/stop_token.h"
#include "framework/router/route.h"
#include "framework/state/state.h"
#include "framework/ui/next_turn.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QWidget>

#include <vector>

#include <optional>

class QToolButton;

namespace Kovalu::Shared {
class FonduEnchaine;
} // namespace Kovalu::Shared

namespace Kovalu::Stock {

class InventaireDetailScreen : public QWidget {
    Q_OBJECT
public:
    InventaireDetailScreen(State::ProviderContainer &container, const Router::RouteState &route, QWidget *parent = nullptr);
    InventaireDetailScreen(State::ProviderContainer &container, QString inventaireId, QWidget *parent = nullptr);

    Shared::FonduEnchaine *fondu() const { return _fondu; }
    QToolButton *boutonTelecharger() const { return _telecharger; }
    void basculerDetail();
    QCoro::Task<void> valider();
    QCoro::Task<void> refuser();
    bool occupe() const { return _occupe; }

private:
    void refresh();
    QWidget *contenu(const Remote::Inventaire &inventaire);
    QCoro::Task<void> action(std::function<QCoro::Task<Remote::Inventaire>()> operation, QString succes);

    State::ProviderContainer &_container;
    QString _id;
    Ui::Watcher _watch;
    // The shop's header stays loaded for the documents offered here.
    std::vector<State::Subscription> _entete;
    Shared::FonduEnchaine *_fondu;
    QToolButton *_telecharger;
    std::optional<Remote::Inventaire> _inventaire;
    bool _occupe = false;
    bool _toutVoir = false;
    // Later: the button pressed is part of the content built again.
    Ui::NextTurn _rafraichir{this, [this] { refresh(); }};
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Stock
