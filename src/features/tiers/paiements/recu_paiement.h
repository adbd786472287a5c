#pragma once

// A payment's receipt in the document sheet (a customer's "Reçu", a supplier's "Bon de paiement",
// PDF and ticket), and the row a record's payment is listed by.
//   co_await montrerRecuPaiement(this, container, recuDe(container, tier, paiement));
#include "data/local/local_tier.h"
#include "data/models/paiement_tier.h"
#include "framework/async/task.h"
#include "framework/state/state.h"
#include "shared/documents/feuille_document.h"
#include "shared/documents/recu_paiement_donnees.h"

#include <QWidget>

#include <functional>

namespace Kovalu::Tiers {

// What the sheet shows and sends; `ticket` prints the thermal receipt.
Shared::Documents::ContenuDocument contenuRecuPaiement(const Shared::Documents::RecuPaiementDonnees &recu,
                                                       std::function<Async::Task<void>()> ticket);
Async::Task<void> montrerRecuPaiement(QWidget *contexte, State::ProviderContainer &container,
                                      Shared::Documents::RecuPaiementDonnees recu);
// The receipt of a listed payment of `tier`, under the current shop's header.
Shared::Documents::RecuPaiementDonnees recuDe(State::ProviderContainer &container, const Local::LocalTier &tier,
                                              const Models::PaiementTier &paiement);

// "5 000 FCFA" over "3 mars 2026, 14:05 · Awa · gardé dans le téléphone"; a tap runs `onTap`.
class LignePaiement : public QWidget {
    Q_OBJECT
public:
    LignePaiement(const Models::PaiementTier &paiement, std::function<void()> onTap, bool enAttente, QWidget *parent = nullptr);

    static QString detail(const Models::PaiementTier &paiement, bool enAttente);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onTap;
};

} // namespace Kovalu::Tiers
