#pragma once

// The receipt dialog shown once a sale is recorded, for a reprint from the sales history and for
// the restaurant's quick sale: what was paid and what to give back, the ways the receipt reaches
// the customer (printer, WhatsApp, PDF, invoice), the printer's state, the paper ticket on screen,
// the cancellation of a sale made here within 10 minutes, and "Nouvelle vente".
//   co_await TicketDialog::afficher(this, container, resume);        // after a sale
//   co_await TicketDialog::afficher(this, container, resume, true);  // the quick sale printed it already
// Everything it shows comes from the summary; the cancellable window is measured on the
// application's clock each time the dialog is refreshed (and when it closes).
#include "features/caisse/caisse.h"
#include "features/caisse/noyau/annulation_vente.h"
#include "features/tiers/tiers.h"
#include "framework/async/stop_token.h"
#include "framework/async/subscription.h"
#include "framework/state/state.h"
#include "shared/dialogue.h"
#include "shared/impression/thermal_print_service.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QProgressBar;
class QToolButton;

namespace Kovalu::Shared {
class AppButton;
class SuiviBureau;
}

namespace Kovalu::Caisse {

namespace Internal {
class TuileAction;
class EtatImprimante;
} // namespace Internal

// The WhatsApp number ("225" + ten digits) of a customer's telephone, or none (the receipt then
// goes as a PDF): the customers' own rule; tests put another in its place.
using NumeroWhatsApp = std::function<std::optional<QString>(const std::optional<QString> &)>;
extern const State::Provider<NumeroWhatsApp> numeroWhatsAppRecuProvider;

class TicketDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kFenetreAnnulationSecondes = 600;

    // `dejaImprime`: the receipt went to the printer as the sale was recorded ("Réimprimer").
    TicketDialog(State::ProviderContainer &container, VenteResume vente, bool dejaImprime,
                 Shared::Dialogue &dialogue, QWidget *parent = nullptr);
    ~TicketDialog() override;

    // Shown through afficherDialogue; completes when the dialog closes.
    static QCoro::Task<void> afficher(QWidget *contexte, State::ProviderContainer &container, VenteResume vente,
                                      bool dejaImprime = false);

    const VenteResume &vente() const { return _vente; }
    // Whether the sale may still be cancelled here: made on this device less than 10 minutes ago.
    bool annulable() const;
    QSize sizeHint() const override;

    // The actions, as the tiles, the status row and the tools menu run them.
    QCoro::Task<void> imprimer();
    QCoro::Task<void> reglerImprimante();
    QCoro::Task<void> partagerPdf();
    QCoro::Task<void> envoyerWhatsApp();
    QCoro::Task<void> facture();
    QCoro::Task<void> annulerVente();

private:
    void rafraichir();
    void disposer();
    QCoro::Task<void> lireImprimante();
    void lancer(QCoro::Task<void> tache);

    State::ProviderContainer &_container;
    VenteResume _vente;
    bool _dejaImprime;
    Shared::Dialogue &_dialogue;
    QPointer<QWidget> _contexte; // where the closing message goes once the dialog is gone
    std::shared_ptr<Shared::Impression::ThermalPrintService> _imprimantes;
    AnnulationVente _annulation;
    Async::Lifetime _vie;
    Async::Subscription _finAnnulation;

    bool _impression = false;
    bool _connectee = false;
    int _impressions = 0;
    std::optional<Shared::Impression::SavedPrinter> _imprimanteSauvee;
    bool _factureEnCours = false;
    bool _annulationEnCours = false;
    bool _envoi = false;

    QToolButton *_outils = nullptr;
    QProgressBar *_progression = nullptr;
    Internal::TuileAction *_tuileImpression = nullptr;
    Internal::TuileAction *_tuileWhatsApp = nullptr;
    Internal::TuileAction *_tuilePdf = nullptr;
    Internal::TuileAction *_tuileFacture = nullptr;
    Internal::EtatImprimante *_etat = nullptr;
    Shared::AppButton *_nouvelle = nullptr;
    Shared::SuiviBureau *_suivi = nullptr;
};

} // namespace Kovalu::Caisse
