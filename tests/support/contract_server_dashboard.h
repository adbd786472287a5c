#pragma once

// The owner's figures of the contract server, GET "/dashboard/consolide" and
// "/dashboard/tendances" with `granularite` "jour", "semaine" or "mois" (anything else: 422),
// computed from the sales, expenses, products and customers it holds for the shops the token may
// read. The period runs from the start of the day, of the week (Monday) or of the month, in the
// server's local time, and the previous period is the one just before; the days chart covers the
// last 7 days ("jour", "semaine") or 30 days ("mois"), the peak hours the last 30 days.
#include "support/contract_server.h"

#include <QHash>

namespace Kovalu::Testing {

struct DonneesTableauDeBord {
    const QList<std::pair<QString, QString>> &boutiques;
    const QList<ContractServer::Vente> &ventes;
    const QList<ContractServer::Enregistrement> &depenses;
    const QHash<QString, QList<Models::ProduitModelLite>> &produits;
    const QHash<QString, QList<Models::CategorieModelLite>> &categories;
    const QList<Models::TierModel> &clients;
    QDateTime maintenant;
};

FakeServer::Response servirTableauDeBord(const FakeServer::Request &requete, const QString &chemin,
                                         const DonneesTableauDeBord &donnees, const QSet<QString> &permises);

} // namespace Kovalu::Testing
