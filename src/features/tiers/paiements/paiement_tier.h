#pragma once

// The payments of one customer or supplier: the sheet that takes money from a customer who owes
// or records money paid to a supplier, and the record's last payments, those kept on the device
// first. A sheet draws one payment id, so a retry after a failure cannot record it twice.
//   const auto recu = co_await PaiementSheet::ouvrir(this, container, tier);   // the receipt, or none
//   const auto &liste = watch(paiementsTierProvider(tier.id));                  // at most 10
#include <QPointer>
#include <QWidget>

#include "data/local/local_paiement_tier.h"
#include "data/local/local_tier.h"
#include "data/models/modes_paiement.h"
#include "data/models/paiement_tier.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "shared/dialogue.h"
#include "shared/documents/recu_paiement_donnees.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace Kovalu::Shared {
class AppButton;
class MontantField;
}

namespace Kovalu::Tiers {

struct PaiementListe {
    bool enAttente = false; // kept on this device, not sent yet
    Models::PaiementTier paiement{};

    bool operator==(const PaiementListe &) const = default;
};

// The record's unsent local payments, newest first, then the server's; offline, every local
// payment. At most 10.
extern const State::Family<State::FutureProvider<std::vector<PaiementListe>>, QString> paiementsTierProvider;

// A local payment as the list shows it.
Models::PaiementTier depuisLocal(const Local::LocalPaiementTier &paiement);

class PaiementSheet : public QWidget {
    Q_OBJECT
public:
    using Recu = Shared::Documents::RecuPaiementDonnees;

    PaiementSheet(State::ProviderContainer &container, Shared::Dialogue &dialogue, Local::LocalTier tier,
                  std::shared_ptr<std::optional<Recu>> resultat, QWidget *parent = nullptr);

    // A sheet on narrow windows, a window on the desktop; the receipt of the payment recorded, or
    // none when it was dismissed.
    static QCoro::Task<std::optional<Recu>> ouvrir(QWidget *contexte, State::ProviderContainer &container, Local::LocalTier tier);

    const QString &paiementId() const { return _paiementId; }
    QString mode() const { return _mode; }
    void choisirMode(const QString &mode);
    // "Tout": the amount that settles the balance.
    void toutSolder();
    void valider();
    bool occupe() const { return _occupe; }
    QString erreur() const;

private:
    double montant() const;
    void majAffichage();
    static QCoro::Task<void> enregistrer(PaiementSheet *moi, Async::StopToken stop, State::ProviderContainer &container,
                                         Local::LocalTier tier, QString paiementId, QString mode, double montant);

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    Local::LocalTier _tier;
    std::shared_ptr<std::optional<Recu>> _resultat;
    QString _paiementId;
    QString _mode = Models::ModesPaiement::especes;
    bool _occupe = false;
    Shared::MontantField *_montant;
    QLabel *_restera;
    QLabel *_auDela;
    QPushButton *_especes;
    QPushButton *_telephone;
    QLabel *_noteCaisse;
    QLabel *_erreur;
    Shared::AppButton *_bouton;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Tiers
