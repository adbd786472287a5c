#pragma once

// The till while no cash session is open: the opening float, then "Ouvrir la caisse", which
// opens the session through `SessionNotifier::ouvrir`; the till shows the sale as soon as the
// session exists. The session screens (expenses, closing) come with their feature.
//   auto *ouverture = new OuvertureSession(container);
#include <QWidget>
#include <QCoroTask>

#include "features/sessions/sessions.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

class QLabel;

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

private:
    static QCoro::Task<void> ouvrir(OuvertureSession *moi, Async::StopToken stop, State::ProviderContainer &container,
                                    double fond);

    State::ProviderContainer &_container;
    Shared::MontantField *_fond;
    Shared::AppButton *_ouvrir;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Sessions
