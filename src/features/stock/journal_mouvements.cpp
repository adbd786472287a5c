/*
 * Merges movements and daily sales into one group per local calendar day, newest day first, and
 * writes the sales count and signed quantity texts shown beside them.
 */
#include "features/stock/journal_mouvements.h"

#include <algorithm>
#include <map>

namespace Kovalu::Stock {

using namespace Qt::StringLiterals;

std::vector<GroupeJour> groupesParJour(std::vector<Local::LocalMouvementsStockData> mouvements, const VentesParJour &ventes)
{
    // The stable sort leaves movements of the same instant in the order received.
    std::stable_sort(mouvements.begin(), mouvements.end(),
                     [](const auto &a, const auto &b) { return a.dateMouvement > b.dateMouvement; });
    // The map's descending order puts the newest day first, whichever loop creates it.
    std::map<QDate, GroupeJour, std::greater<>> jours;
    for (auto &m : mouvements) {
        const QDate jour = m.dateMouvement.toLocalTime().date();
        GroupeJour &groupe = jours[jour];
        groupe.jour = jour;
        groupe.mouvements.push_back(std::move(m));
    }
    // A day with sales but no movement gets its group here, with an empty movement list.
    for (auto it = ventes.cbegin(); it != ventes.cend(); ++it) {
        GroupeJour &groupe = jours[it.key()];
        groupe.jour = it.key();
        groupe.ventes = it.value();
    }
    std::vector<GroupeJour> groupes;
    groupes.reserve(jours.size());
    for (auto &[jour, groupe] : jours)
        groupes.push_back(std::move(groupe));
    return groupes;
}

QString nombreVentes(qint64 ventes)
{
    return QString::number(ventes) + (ventes >= 2 ? u" ventes"_s : u" vente"_s);
}

QString quantiteSignee(const Local::LocalMouvementsStockData &mouvement)
{
    const bool sortie = genreMouvement(mouvement) == GenreMouvement::sortie;
    return (sortie ? u"\u2212"_s : u"+"_s) + QString::number(mouvement.quantite);
}

} // namespace Kovalu::Stock
