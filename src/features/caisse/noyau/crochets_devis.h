#pragma once

#include "data/local/local_vente.h"
#include "data/models/vente_historique.h"
#include "data/remote/devis_api.h"
#include "framework/state/state.h"
#include "shared/documents/facture_donnees.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace Kovalu::Local {
class AppDatabase;
} // namespace Kovalu::Local

namespace Kovalu::Caisse {

// What the checkout asks of the quotes, which sit above it in the sales feature: the application
// fills these at start (`Ventes::crochetsDeLaCaisse`). Empty by default: a call then fails as any
// failure does.
//   auto creation = container.read(crochetsDevisProvider).creerDevis(contexte, container);
struct CrochetsDevis {
    // The quote creation sheet over the cart: the quote made, or none when the sheet was closed.
    std::function<QCoro::Task<std::optional<Remote::Devis>>(QWidget *, State::ProviderContainer &)> creerDevis;
    // The printable data of a quote under the current shop's header.
    std::function<Shared::Documents::FactureDonnees(State::ProviderContainer &, const Remote::Devis &)> donneesDevis;
};

extern const State::Provider<CrochetsDevis> crochetsDevisProvider;

} // namespace Kovalu::Caisse
