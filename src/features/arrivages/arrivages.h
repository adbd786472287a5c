#pragma once

// What the application uses of the goods that arrive and leave (supplier orders with their
// delivery received into stock, transfers between the business's shops with their slips): the
// pages of the route table, the slips' own paths, and the scan of a slip from the menus.
//   Route{.path = QString::fromLatin1(kCheminBon), .builder = … ecranBon(container, etat) …}
//   Async::launch(scannerUnBon(contexte, container));
#include "data/remote/commandes_api.h"
#include "data/remote/transferts_api.h"
#include "framework/router/route.h"
#include "framework/state/state.h"

#include <QList>

#include <QCoroTask>

class QWidget;

namespace Kovalu::Arrivages {

// Outside "/stock/transferts": a shop that receives goods may not have transfers of its own.
inline constexpr auto kCheminBon = "/bon-transfert";
inline constexpr auto kCheminReceptionBon = "/bon-transfert/recevoir";

// The current shop's transfers, outgoing and incoming, in the server's order; empty without a shop.
extern const State::FutureProvider<QList<Remote::Transfert>> transfertsProvider;
// The current shop's supplier orders in the server's order; empty without a shop. Fetched again
// each time a screen starts watching it.
extern const State::FutureProvider<QList<Remote::CommandeFournisseur>> commandesProvider;

// Scans a slip and opens it: the counting screen while it is on its way, else the slip itself.
// Any failure is shown to the user.
QCoro::Task<void> scannerUnBon(QWidget *contexte, State::ProviderContainer &container);

// The orders list (a tab), a new order, an order's detail (":id"), the transfers list (a tab), a
// new transfer, a slip (given as the extra) and the receipt of a slip.
QWidget *ecranCommandes(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranNouvelleCommande(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranCommandeDetail(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranTransferts(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranNouveauTransfert(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranBon(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranReceptionBon(State::ProviderContainer &container, const Router::RouteState &etat);

} // namespace Kovalu::Arrivages
