#pragma once

// The sales records: this device's sales read as history records, their merge with a page of the
// server's, one sale drawn as a row of a list or of the history's table, and the drawer's share of
// the money a return gives back. The sales history, the checkout, the cash sessions and the
// customer card read, draw and take back sales through it; it sits below them all.
//   const auto enAttente = co_await ventesLocales(db, boutiqueId, /*nonSyncSeulement=*/true, sessionId);
//   const auto page = fusionnerAvecEnAttente(serveur, enAttente);
//   liste->addWidget(tuileVente(vente, /*avecJour=*/true, parent));
#include "data/local/local_vente.h"
#include "data/models/vente_historique.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Kovalu::Local {
class AppDatabase;
class Requetes;
} // namespace Kovalu::Local

namespace Kovalu::Shared::Desktop {
struct Colonne;
struct LigneTableau;
} // namespace Kovalu::Shared::Desktop

namespace Kovalu::Registre {

// The local sales of the shop as history records, newest first, `total` their number: a sale not
// sent yet is "EN_ATTENTE", its line identifiers start with "local:". `dateFin` is a day included
// whole.
QCoro::Task<Models::VenteListResponse> ventesLocales(std::shared_ptr<Local::AppDatabase> db, QString boutiqueId,
                                                     bool nonSyncSeulement,
                                                     std::optional<QString> sessionId = std::nullopt,
                                                     std::optional<QString> modePaiement = std::nullopt,
                                                     std::optional<QDate> dateDebut = std::nullopt,
                                                     std::optional<QDate> dateFin = std::nullopt, int limit = 200);

// The server page with the pending records it does not list yet, those first.
Models::VenteListResponse fusionnerAvecEnAttente(const Models::VenteListResponse &serveur,
                                                 const Models::VenteListResponse &enAttente);

// A record read from this device's own rows.
bool estVenteLocale(const Models::VenteHistorique &vente);

// The cash that leaves the drawer when money is given back, noted once per return in the shop's
// open cash session as a cash refund (only the part paid in cash): the same return identifier
// given again (a retry, a second tap, another run) notes nothing, so a refund never counts twice.
//   db.transaction([&](Requetes &r) { noterRetour(r, vente.boutiqueId, retour, vente); ... restock ... });
// Inside the caller's transaction, which takes the return too (`Local::OperationsCaisse::prendreRetour`):
// the session's identifier, or nothing when nothing was noted.
std::optional<QString> noterRetour(Local::Requetes &r, const QString &boutiqueId, const Models::RetourHistorique &retour,
                                   const Models::VenteHistorique &vente);
// The drawer's share of the whole-sale return in the open session of the sale's shop; the
// session's identifier, or nothing when nothing was noted (no open session, nothing in cash, the
// return noted already). A failure of the database reaches the caller, and a retry may note it.
QCoro::Task<std::optional<QString>> noterAnnulationDansCaisse(Local::AppDatabase &db, Local::LocalVente vente,
                                                             Models::RetourHistorique retour);

// The row of one sale in a list: what was sold, when (with its day when `avecJour`), to whom and
// by whom, the amount and its state mark; `touchee` runs when it is tapped or Enter is pressed on it.
QWidget *tuileVente(const Models::VenteHistorique &vente, bool avecJour, QWidget *parent = nullptr,
                    std::function<void()> touchee = {});

// The sale as a row of the history's desktop table ("Date", "Ticket", "Articles", "Client",
// "Vendeur", "Paiement", "Montant", "État"), with its sort values; its id is the sale's id.
Shared::Desktop::LigneTableau ligneVente(const Models::VenteHistorique &vente);
const QList<Shared::Desktop::Colonne> &colonnesHistorique();
// The payment symbol of the rows and of the mode chips (the returns symbol for a returned sale).
char16_t symboleMode(const QString &modePaiement);

} // namespace Kovalu::Registre
