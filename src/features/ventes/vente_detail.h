#pragma once

// One sale of the history looked at again: its state, amount, lines and returns, with the
// receipt reprint, the invoice of a numbered sale, a return or exchange, and the notes of the
// returns made. It writes nothing itself: returns go through the return sheet.
//   Async::launch(ouvrirDetailVente(this, container, vente, [this] { recharger(); }));
#include "data/models/receipt_config.h"
#include "data/models/boutique_model.h"
#include "data/models/vente_historique.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "shared/feuille.h"

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace Kovalu::Caisse {
struct VenteResume;
} // namespace Kovalu::Caisse

namespace Kovalu::Shared {
class Dialogue;
} // namespace Kovalu::Shared

namespace Kovalu::Ventes {

struct BadgeVente {
    QString texte{};
    QRgb couleur = 0;
};
BadgeVente badgeVente(const Models::VenteHistorique &vente);

// On a phone the sheet opens at 70 % of the window and is dragged between 40 % and 92 %.
inline constexpr Shared::OptionsFeuille::Hauteurs kHauteursDetailVente{.initiale = 0.7, .minimum = 0.4, .maximum = 0.92};

// Offered only for a sale the server knows with something left to give back.
bool venteRetournable(const Models::VenteHistorique &vente);
// The record's returns; for a returned sale listing none, one return "ancien" of the whole sale.
QList<Models::RetourHistorique> retoursAffiches(const Models::VenteHistorique &vente);
// "000012", or the first 8 characters of the id in upper case.
QString numeroVenteNote(const Models::VenteHistorique &vente);
bool venteACredit(const Models::VenteHistorique &vente);

// The receipt summary of a past sale (no local id, so no cancellation from the receipt dialog).
Caisse::VenteResume resumeVente(const Models::VenteHistorique &vente,
                                const std::optional<Models::ReceiptConfig> &reglages,
                                const std::optional<Models::BoutiqueModel> &boutique, const QString &origine,
                                const std::optional<QString> &clientTelephone);

class VenteDetailSheet : public QWidget {
    Q_OBJECT
public:
    // `apresRetour` refreshes whatever lists the sale.
    VenteDetailSheet(Shared::Dialogue &dialogue, State::ProviderContainer &container, Models::VenteHistorique vente,
                     std::function<void()> apresRetour, QWidget *parent = nullptr);

    const Models::VenteHistorique &vente() const { return _vente; }
    const std::optional<QString> &clientTelephone() const { return _telephone; }
    Caisse::VenteResume resume() const;

    QCoro::Task<void> reimprimer();
    QCoro::Task<void> facture();
    QCoro::Task<void> voirBon(Models::RetourHistorique retour);
    QCoro::Task<void> retour();

private:
    void construire();
    QCoro::Task<void> charger();

    Shared::Dialogue &_dialogue;
    State::ProviderContainer &_container;
    Models::VenteHistorique _vente;
    std::function<void()> _apresRetour;
    std::optional<QString> _telephone;
    std::optional<Models::ReceiptConfig> _reglages;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

// After an accepted exchange of a cash sale, the credit the checkout gives to the next sale.
void crediterEchange(State::ProviderContainer &container, const Models::VenteHistorique &vente,
                     const Models::RetourHistorique &retour);

QCoro::Task<void> ouvrirDetailVente(QWidget *contexte, State::ProviderContainer &container,
                                    Models::VenteHistorique vente, std::function<void()> apresRetour = {});

} // namespace Kovalu::Ventes
