#pragma once

// The result of the open count ("Résultat du comptage", at "/stock/inventaires/bilan"): how many
// products were counted and, for the owner, the gaps and what they are worth; a remark, and the
// sending (validated at once or sent to the owner). The remark lives only in this screen.
//   auto *ecran = new BilanComptageScreen(container);
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QWidget>

#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
} // namespace Kovalu::Shared

namespace Kovalu::Stock {

class BilanComptageScreen : public QWidget {
    Q_OBJECT
public:
    explicit BilanComptageScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    Shared::AppTextField *remarque() const { return _remarque; }
    Shared::AppButton *boutonEnvoyer() const { return _envoyer; }
    bool envoiEnCours() const { return _envoi; }
    QCoro::Task<void> envoyer();

private:
    void refresh();
    void majBoutons();

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    QWidget *_chargement;
    QWidget *_page;
    QVBoxLayout *_haut;
    QPointer<QWidget> _resume;
    Shared::AppTextField *_remarque;
    Shared::AppButton *_envoyer;
    Shared::AppButton *_continuer;
    bool _envoi = false;
    bool _proprietaire = false;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Stock
