#pragma once

// The till while no cash session is open, in the checkout and in "Ma caisse": the float counted
// in the drawer (typed or one of the usual amounts), then "Ouvrir la caisse", which opens the
// session through `SessionNotifier::ouvrir`; the screen shows the open session as soon as the
// notifier holds it. A refusal of the server is shown and the button is usable again.
//   auto *ouverture = new OuvertureSession(container);
#include <QWidget>
#include <QCoroTask>

#include "features/sessions/sessions.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <vector>

class QPushButton;

namespace Kovalu::Shared {
class AppButton;
class MontantField;
} // namespace Kovalu::Shared

namespace Kovalu::Sessions {

class OuvertureSession : public QWidget {
    Q_OBJECT
public:
    explicit OuvertureSession(State::ProviderContainer &container, QWidget *parent = nullptr);
    Shared::MontantField *champFond() const { return _fond; }
    Shared::AppButton *boutonOuvrir() const { return _ouvrir; }
    // "Aucun", "5 000", "10 000", "20 000".
    const std::vector<QPushButton *> &suggestions() const { return _suggestions; }

private:
    static QCoro::Task<void> ouvrir(OuvertureSession *moi, Async::StopToken stop, double fond);

    State::ProviderContainer &_container;
    Shared::MontantField *_fond;
    Shared::AppButton *_ouvrir;
    std::vector<QPushButton *> _suggestions;
    bool _occupe = false;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Sessions
