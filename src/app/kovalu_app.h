#pragma once

// The root of the application. It shows the launch screen until both its first frame has been
// drawn and the stored session is known, then the routed application inside its wrapper chain
// (training banner, update gate, synchronisation starter, till-lock gate), and never goes back.
// It owns the provider container every screen reads and reports each route change as a visit.
//   auto *root = new KovaluApp(std::make_unique<State::ProviderContainer>(overrides));
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QWidget>

#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <memory>

class QStackedLayout;

namespace Kovalu::App {

class EcranLancement;

class KovaluApp : public QWidget {
    Q_OBJECT
public:
    explicit KovaluApp(std::unique_ptr<State::ProviderContainer> container, QWidget *parent = nullptr);
    ~KovaluApp() override;

    State::ProviderContainer &container() const { return *_container; }
    // Whether the routed application has replaced the launch screen.
    bool estRoutee() const { return _routee != nullptr; }

    // The page builder of the routed application: the wrapper chain around the router's view.
    static QWidget *envelopper(State::ProviderContainer &container, QWidget *page);

private:
    void finSplash();
    void refresh();

    std::unique_ptr<State::ProviderContainer> _container;
    QStackedLayout *_pile;
    EcranLancement *_lancement;
    QWidget *_routee = nullptr;
    bool _splashFini = false;
    bool _connexionConnue = false;
    std::vector<State::Subscription> _abonnements;
    Ui::Watcher _watch{this, *_container, [this] { refresh(); }};
};

// Starts the synchronisation engine's start-up work while a user is signed in.
class SyncInitializer : public QWidget {
    Q_OBJECT
public:
    SyncInitializer(State::ProviderContainer &container, QWidget *child, QWidget *parent = nullptr);

private:
    void refresh();
    Ui::Watcher _watch;
};

} // namespace Kovalu::App
