#pragma once

// The record card of one customer or supplier: its balance and loyalty, the payment, call and
// WhatsApp actions that apply, its last purchases and payments in tabs, and a history merging
// payments and credit sales. Live: every change of the record shows at once.
//   co_await ouvrirFicheTier(this, container, tier);   // ends when the card is closed
#include <QPointer>
#include <QWidget>

#include "data/local/local_tier.h"
#include "data/models/paiement_tier.h"
#include "data/models/vente_historique.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/forms/onglets_feuille.h"

#include <QCoroTask>

#include <functional>
#include <utility>
#include <vector>

namespace Kovalu::Tiers {

// The customer's last 5 sales on the server, found by name (`first`) and kept when they belong to
// this customer (`second`, the id): a homonym's sales drop out. Empty without a current shop.
extern const State::Family<State::FutureProvider<std::vector<Models::VenteHistorique>>, std::pair<QString, QString>>
    achatsClientProvider;

class FicheTierScreen : public QWidget {
    Q_OBJECT
public:
    enum class Outil { modifier, supprimer };

    FicheTierScreen(State::ProviderContainer &container, Local::LocalTier tier, QWidget *parent = nullptr);

    // The row as stored now, or the one the card was opened with while the list has none.
    Local::LocalTier tier() const;
    bool client() const;
    bool doit() const;
    Shared::Forms::OngletsFeuille *onglets() const { return _onglets; }

    void choisirOutil(Outil outil);
    void encaisser();
    void rappelWhatsApp();
    void appeler();
    void supprimer();
    void commander();
    void fermer();

signals:
    void fermee();

private:
    void refresh();
    QWidget *contenuAchats();
    QWidget *contenuPaiements();
    void montrerRecu(const Models::PaiementTier &paiement);
    static QCoro::Task<void> encaisserTache(FicheTierScreen *moi, Async::StopToken stop,
                                            State::ProviderContainer &container, Local::LocalTier tier);
    static QCoro::Task<void> supprimerTache(FicheTierScreen *moi, Async::StopToken stop,
                                            State::ProviderContainer &container, Local::LocalTier tier);

    State::ProviderContainer &_container;
    Local::LocalTier _ouvert;
    QPointer<QWidget> _page;
    QPointer<Shared::Forms::OngletsFeuille> _onglets;
    int _onglet = 0;
    bool _occupe = false;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the payment's and the deletion's screen work once the card is gone
};

// Opens the card as a page over the shell; completes when it closes.
QCoro::Task<void> ouvrirFicheTier(QWidget *contexte, State::ProviderContainer &container, Local::LocalTier tier);

} // namespace Kovalu::Tiers
