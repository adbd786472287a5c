#pragma once

// The owner's figures of the contract server, GET "/dashboard/consolide" and
// "/dashboard/tendances" with `granularite` "jour", "semaine" or "mois" (anything else: 422),
// computed from the sales and expenses it took for the shops the token may read. Where a period
// starts is the server's business: this one counts everything it holds, and knows no previous
// period, no margin, no departments and no products.
#include "support/contract_server.h"

namespace Kovalu::Testing {

FakeServer::Response servirTableauDeBord(const FakeServer::Request &requete, const QString &chemin,
                                         const QList<std::pair<QString, QString>> &boutiques,
                                         const QList<ContractServer::Vente> &ventes,
                                         const QList<ContractServer::Enregistrement> &depenses,
                                         const QSet<QString> &permises);

} // namespace Kovalu::Testing
