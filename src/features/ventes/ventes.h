#pragma once

// What other features use of sales history and quotes: what the checkout asks of them (the quote
// creation sheet, a quote's printable data, the drawer's share of a cancelled sale), handed to it
// at start; and, for the application's route table, the sales history and the quotes screens.
//   const std::optional<Remote::Devis> devis = co_await ouvrirCreationDevis(this, container);
//   co_await noterAnnulationDansCaisse(*db, venteLocale, retour);   // after the server took the whole sale back
#include "data/local/local_vente.h"
#include "data/models/vente_historique.h"
#include "data/remote/devis_api.h"
#include "features/sessions/sessions.h"
#include "framework/router/route.h"
#include "framework/state/state.h"
#include "shared/documents/facture_donnees.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace Kovalu::Local {
class AppDatabase;
}

namespace Kovalu::Caisse {
struct CrochetsVentes;
} // namespace Kovalu::Caisse

namespace Kovalu::Ventes {

// What the checkout asks of sales: the quote creation sheet, a quote's printable data, the
// drawer's share of a cancelled sale. The application hands it to the checkout at start.
Caisse::CrochetsVentes crochetsDeLaCaisse();
// The row of one sale in a list (the history's own), with its day when `avecJour`.
QWidget *tuileVente(const Models::VenteHistorique &vente, bool avecJour, QWidget *parent = nullptr);

// Completes with the created quote, or nothing when the sheet was closed.
QCoro::Task<std::optional<Remote::Devis>> ouvrirCreationDevis(QWidget *contexte, State::ProviderContainer &container);

// The printable data of a quote under the given shop header: its lines at factor 1, its total as
// subtotal and total, no payment mode and no discount, loyalty, credit or deposit; the validity
// date makes it a quote ("Devis", "DV-" numbers).
Shared::Documents::FactureDonnees donneesDevis(const Remote::Devis &devis, Shared::Documents::EnteteBoutique boutique);
// The same under the current shop's header (`enteteBoutique`).
Shared::Documents::FactureDonnees donneesDevis(State::ProviderContainer &container, const Remote::Devis &devis);

// Notes the drawer's share of the whole-sale return in the open session of the sale's shop; the
// session's identifier, or nothing when nothing was noted (no open session, nothing in cash, the
// return noted already). A failure of the database reaches the caller, and a retry may note it.
QCoro::Task<std::optional<QString>> noterAnnulationDansCaisse(Local::AppDatabase &db, Local::LocalVente vente,
                                                             Models::RetourHistorique retour);

// The pages of the route table: the sales history (a tab), the quotes list (a tab) and a quote's
// detail (":id" in the route, or the quote as the extra).
QWidget *ecranHistorique(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranDevisListe(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranDevisDetail(State::ProviderContainer &container, const Router::RouteState &etat);

} // namespace Kovalu::Ventes
