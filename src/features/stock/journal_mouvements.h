#pragma once

// The day groups of the stock movements journal: each local calendar day holding movements or
// sales, newest first, with its movements newest first and the day's sales when there are some;
// and the French texts of its day headings and sales lines.
//   for (const GroupeJour &g : groupesParJour(mouvements, ventes)) titre(libelleJour(g.jour, aujourdhui));
#include "data/local/local_mouvements_stock.h"
#include "features/stock/mouvements_stock.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Stock {

struct GroupeJour {
    QDate jour{};
    std::vector<Local::LocalMouvementsStockData> mouvements{};
    std::optional<VentesDuJour> ventes{};
    // The day's movements, plus 1 for its sales line.
    int nombre() const { return int(mouvements.size()) + (ventes ? 1 : 0); }
};

std::vector<GroupeJour> groupesParJour(std::vector<Local::LocalMouvementsStockData> mouvements, const VentesParJour &ventes);

// "1 vente", "2 ventes".
QString nombreVentes(qint64 ventes);
// "+12" for an entry, "−3" (U+2212) for an exit.
QString quantiteSignee(const Local::LocalMouvementsStockData &mouvement);

} // namespace Kovalu::Stock
