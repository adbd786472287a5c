#pragma once

// Around every page: asks the server for the current versions at start, every 1800 s and on
// each return to the foreground; below the minimum it hides the application behind the
// required-update page, below the recent version it proposes the update in a window that can be
// put off until the next start. A check that fails (offline, training mode, unreadable answer)
// shows nothing and lifts a required page shown before, until a later check succeeds.
// Without an installer (on Linux, where none is published) "Mettre à jour" opens the download page.
//   auto *gate = new MiseAJourGate(pages, verificationMiseAJour(container),
//                                  container.read(installateurMiseAJourProvider), container.read(urlLauncherProvider),
//                                  container.read(appLifecycleProvider));
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "features/updates/updates.h"
#include "framework/async/clock.h"
#include "framework/state/state.h"
#include "platform/app_lifecycle.h"
#include "platform/url_launcher.h"

#include <functional>
#include <memory>

namespace Kovalu::App {

using Updates::InfoMiseAJour;
using Updates::InstallateurMiseAJour;

class MiseAJourGate : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kPeriode{1800};
    using Verification = std::function<QCoro::Task<std::optional<InfoMiseAJour>>()>;

    // Without a lifecycle, no check on a return to the foreground; without a clock, the system's.
    MiseAJourGate(QWidget *enfant, Verification verifier, std::shared_ptr<InstallateurMiseAJour> installateur = {},
                  std::shared_ptr<Platform::UrlLauncher> liens = {}, std::shared_ptr<Platform::AppLifecycle> cycle = {},
                  std::shared_ptr<Async::Clock> horloge = {}, QWidget *parent = nullptr);

    QCoro::Task<void> verifier();
    const std::optional<InfoMiseAJour> &resultat() const { return _resultat; }
    QWidget *enfant() const { return _enfant; }
    // The page or window shown over the child, or nothing.
    QWidget *couverture() const { return _couverture; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void afficher();
    // The next periodic check, kPeriode of the clock from now.
    void armer();

    QWidget *_enfant;
    Verification _verifier;
    std::shared_ptr<InstallateurMiseAJour> _installateur;
    std::shared_ptr<Platform::UrlLauncher> _liens;
    std::shared_ptr<Platform::AppLifecycle> _cycle;
    std::optional<InfoMiseAJour> _resultat;
    std::optional<InfoMiseAJour> _affiche; // what the page or window shows
    QPointer<QWidget> _couverture;
    std::shared_ptr<Async::Clock> _horloge;
    Async::Subscription _minuteur;
    bool _ferme = false;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::App
