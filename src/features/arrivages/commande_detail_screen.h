#pragma once

// One supplier order ("Commande", at "/stock/commandes/:id"): its state, what was ordered and
// received, the purchase order to send to the supplier, and, while it is open, the reception of a
// delivery (FeuilleReception) and its cancellation, or its closing once partly received. Given the
// order along with the route (right after its creation), it opens the purchase order at once.
//   router.replace("/stock/commandes/" + commande.id, commande);
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QPointer>
#include <QWidget>

#include "features/arrivages/commandes.h"
#include "framework/async/stop_token.h"
#include "framework/router/route.h"
#include "framework/state/state.h"
#include "framework/ui/next_turn.h"
#include "framework/ui/watcher.h"
#include "shared/documents/bon_commande_donnees.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class Dialogue;
class FonduEnchaine;
} // namespace Kovalu::Shared

namespace Kovalu::Arrivages {

// The reception sheet: how many of each line the delivery man left (from 0 to what is left of
// it), how the delivery is paid, and the validation. It closes only once the server took the
// reception (`resultat` then holds what it did); a failure keeps the counts and the key.
class FeuilleReception : public QWidget {
    Q_OBJECT
public:
    FeuilleReception(State::ProviderContainer &container, Shared::Dialogue &dialogue, Remote::CommandeFournisseur commande,
                     std::shared_ptr<std::optional<CommandesService::Reception>> resultat, QWidget *parent = nullptr);

    const ReceptionSaisie &saisie() const { return _saisie; }
    Shared::AppButton *boutonValider() const { return _valider; }
    void changer(const QString &ligneId, int pas);
    void choisirMode(const QString &mode);
    QCoro::Task<void> choisirEcheance();
    QCoro::Task<void> valider();

private:
    void remplir();

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    Remote::CommandeFournisseur _commande;
    std::shared_ptr<std::optional<CommandesService::Reception>> _resultat;
    ReceptionSaisie _saisie;
    bool _occupe = false;
    Ui::NextTurn _planifier{this, [this] { remplir(); }};
    QVBoxLayout *_lignes;
    QPointer<QWidget> _liste;
    QWidget *_modes;
    QLabel *_indice;
    Shared::AppButton *_echeance;
    Shared::AppButton *_valider;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

class CommandeDetailScreen : public QWidget {
    Q_OBJECT
public:
    CommandeDetailScreen(State::ProviderContainer &container, const Router::RouteState &route, QWidget *parent = nullptr);

    Shared::FonduEnchaine *fondu() const { return _fondu; }
    QCoro::Task<void> annuler();
    QCoro::Task<void> receptionner();
    QCoro::Task<void> envoyerBon(Remote::CommandeFournisseur commande);

private:
    void refresh();
    QWidget *contenu(const Remote::CommandeFournisseur &commande);
    void rafraichir();

    State::ProviderContainer &_container;
    QString _id;
    Ui::Watcher _watch;
    Shared::FonduEnchaine *_fondu;
    std::optional<Remote::CommandeFournisseur> _affichee;
    bool _occupe = false;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

// The purchase order of an order, under the current shop's header.
Shared::Documents::BonCommandeDonnees bonDeCommande(State::ProviderContainer &container, const Remote::CommandeFournisseur &commande);

} // namespace Kovalu::Arrivages
