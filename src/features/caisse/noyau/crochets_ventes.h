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

// What the checkout asks of the sales feature, which sits above it: the application fills these at
// start (`Ventes::crochetsDeLaCaisse`). Empty by default: a call then fails as any failure does.
//   auto creation = container.read(crochetsVentesProvider).creerDevis(contexte, container);
struct CrochetsVentes {
    // The quote creation sheet over the cart: the quote made, or none when the sheet was closed.
    std::function<QCoro::Task<std::optional<Remote::Devis>>(QWidget *, State::ProviderContainer &)> creerDevis;
    // The printable data of a quote under the current shop's header.
    std::function<Shared::Documents::FactureDonnees(State::ProviderContainer &, const Remote::Devis &)> donneesDevis;
    // Notes the drawer's share of a whole sale taken back; the session's identifier, or none when
    // nothing was noted. A failure of the database reaches the caller.
    std::function<QCoro::Task<std::optional<QString>>(Local::AppDatabase &, Local::LocalVente, Models::RetourHistorique)>
        noterAnnulation;
};

extern const State::Provider<CrochetsVentes> crochetsVentesProvider;

} // namespace Kovalu::Caisse
