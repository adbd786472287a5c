#pragma once

// The home page ("/dashboard"): the date and a greeting over one of three homes. A warehouse
// shows its own home to everyone; otherwise the owner (out of training mode) gets the owner home
// with the period pills, and everyone else the seller's home. "Actualiser" and F5 read the drawer
// and, on the owner's home, the figures again.
//   auto *page = new DashboardScreen(container, navigation);
#include "data/models/activite/activite_boutique.h"
#include "data/models/session_user.h"
#include "framework/async/subscription.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/applications/application_kovi.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace Kovalu::Shared {
class SuiviBureau;
}

namespace Kovalu::Dashboard {

class AccueilPatron;
class AccueilVendeur;

// "Dimanche 1 juin": weekday, day of the month, month; no year.
QString dateDuJour(const QDate &date);

struct ChoixAccueil {
    enum class Corps { aucun, patron, entrepot, vendeur };
    Corps corps = Corps::aucun;
    bool selecteurPeriode = false;
    bool operator==(const ChoixAccueil &) const = default;
};
ChoixAccueil choisirAccueil(const std::optional<Models::SessionUser> &utilisateur, bool formation,
                            const Models::Activite::ActiviteBoutique &activite);

class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    DashboardScreen(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation,
                    QWidget *parent = nullptr);

private:
    void refresh();
    void reconstruire();
    void actualiser();

    State::ProviderContainer &_container;
    Shared::Applications::NavigationApplications _navigation;
    Shared::SuiviBureau *_suivi;
    QVBoxLayout *_colonne;
    QWidget *_page = nullptr;
    QPointer<AccueilPatron> _patron;
    QPointer<AccueilVendeur> _vendeur;
    // What the page was built for: rebuilt when one of them changes.
    struct Etat {
        ChoixAccueil choix;
        QString nom;
        QString periode;
        bool bureau = false;
        QDate jour;
        bool operator==(const Etat &) const = default;
    };
    std::optional<Etat> _etat;
    Async::Subscription _minuit; // the date of the header turns with the day
    Ui::Watcher _watch;
};

} // namespace Kovalu::Dashboard
