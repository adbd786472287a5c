#pragma once

// The recording of the sale in progress: checks, the sale's money (montants_paiement.h), then the
// sale, its lines, the customer's debt and loyalty counters, the serial units sold and the stock
// in one transaction; then the sale in progress is cleared and an upload starts without being
// waited for.
//   auto &caisse = container.read(caisseProvider.notifier());
//   const bool faite = co_await caisse.enregistrerVente(u"CREDIT"_s, std::nullopt, {.acompte = 2000, .modeAcompte = u"ESPECES"_s});
//   if (faite) … caisse.derniereVenteId() … caisse.derniersMontants() (what the receipt prints) …
// False when nothing was done (a recording already running, an empty cart, nobody signed in, no
// shop, credit without a customer); a failure (no open session, a serial product without its
// number, the database) leaves nothing written and the sale in progress untouched.
#include "core/errors/session_requise.h"
#include "features/caisse/noyau/montants_paiement.h"
#include "features/tiers/tiers.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace Kovalu::Caisse {

// No cash session is open for the shop: the till must be opened first.
using SessionRequiseException = Core::SessionRequiseException;

// The order types a restaurant's quick sale records as its service.
namespace Services {
inline constexpr QLatin1String surPlace{"SUR_PLACE"};
inline constexpr QLatin1String emporter{"EMPORTER"};
inline constexpr QLatin1String livraison{"LIVRAISON"};
} // namespace Services

struct OptionsVente {
    double acompte = 0.0;                  // deposit of a credit sale, clamped to 0..total
    std::optional<QDateTime> datePromesse{}; // kept for a credit sale only
    std::optional<QString> livraison{};    // kept with the service Services::livraison only
    std::optional<QString> modeAcompte{};  // kept for a credit sale with a deposit
    double especesAcompte = 0.0;           // the cash part of a deposit paid both ways ("MIXTE")
    std::optional<double> especes{};       // cash handed over; none when nothing was typed
    std::optional<double> telephone{};     // sent by telephone; none when nothing was typed
    std::optional<Tiers::RecompenseFidelite> recompense{};
    std::optional<QString> service{};      // the quick sale's codes; gives an order number of the day
    // False when the screen selling shows no exchange credit (the quick sale): one held then is
    // neither taken off the sale nor used up.
    bool avoirMontre = true;
};

class CaisseNotifier : public State::Notifier<std::monostate> {
public:
    std::monostate build() override { return {}; }

    QCoro::Task<bool> enregistrerVente(QString modePaiement, std::optional<QString> operateur, OptionsVente options = {});

    // The last sale this notifier recorded, and its order number when it had a service.
    const std::optional<QString> &derniereVenteId() const { return _derniereVenteId; }
    const std::optional<qint64> &dernierNumeroCommande() const { return _dernierNumeroCommande; }
    // The money of that sale as it was stored: the receipt takes its amounts from here.
    const std::optional<MontantsVente> &derniersMontants() const { return _derniersMontants; }
    bool enregistrementEnCours() const { return _enregistrementEnCours; }

private:
    QCoro::Task<bool> enregistrer(QString modePaiement, std::optional<QString> operateur, OptionsVente options);

    std::optional<QString> _derniereVenteId;
    std::optional<qint64> _dernierNumeroCommande;
    std::optional<MontantsVente> _derniersMontants;
    bool _enregistrementEnCours = false;
    Async::Lifetime _vie; // the unawaited push refreshes nothing once the notifier is gone
};

extern const State::NotifierProvider<CaisseNotifier> caisseProvider;

} // namespace Kovalu::Caisse
