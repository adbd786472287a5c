#pragma once

// "Mon premier jour": the checklist card that leads a new shop through its first day (products
// in, till opened, first sale, till closed in the evening). Each step ticks itself from what the
// shop's local data shows; the card goes once all four are done, or once dismissed with
// "Je connais déjà", which this device remembers per shop. The facts are read when the card is
// shown (also when its page is shown again), after the starter catalogue closes and after a
// dismissal, not live.
//   auto *carte = new CartePremierJour(container, this);   // takes no room while there is nothing to show
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QString>
#include <QWidget>

#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace Kovalu::Dashboard {

struct PremierJour {
    bool aDesProduits = false;
    bool caisseOuverte = false; // a cash session in any state
    bool premiereVente = false;
    bool caisseFermee = false;
    bool masque = false;

    int faits() const;
    bool aAfficher() const { return !masque && faits() < 4; }
    bool operator==(const PremierJour &) const = default;
};

// None without a current shop. A dismissal flag that cannot be read counts as not dismissed.
extern const State::FutureProvider<std::optional<PremierJour>> premierJourProvider;

// Remembers the dismissal for the current shop and reads the facts again; nothing without a shop.
QCoro::Task<void> masquerPremierJour(State::ProviderContainer &container);

class CartePremierJour : public QWidget {
    Q_OBJECT
public:
    explicit CartePremierJour(State::ProviderContainer &container, QWidget *parent = nullptr);

    // Where steps 2 to 4 lead; by default the router's `go`.
    std::function<void(const QString &route)> allerA;

    QCoro::Task<void> mettreProduits();
    QCoro::Task<void> masquer();

protected:
    // The home is a tab that stays alive: the facts are read again each time it is shown anew.
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void reconstruire(const PremierJour &jour);

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    QVBoxLayout *_colonne;
    QWidget *_contenu = nullptr;
    std::optional<PremierJour> _affiche;
    bool _seMontre = false; // shown by its own reading, not with its page
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Dashboard
