/*
 * Works out which customers to remind and in what order. The dates found by promessesEnCours go
 * into debiteursARelancer, which asks enRetard about each debtor while sorting. No state is kept,
 * and the current time comes from the caller.
 */
#include "features/tiers/relances/promesses.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

// Sorts its own copy, newest first, then uses up each balance. With 700 owed and sales of 500, 400
// and 300 outstanding, the first leaves 200, the second -200, and the third is skipped along with
// its promise. A customer absent from soldes counts as owing 0.
QHash<QString, QDateTime> promessesEnCours(std::vector<Local::LocalVente> ventes, const QHash<QString, double> &soldes)
{
    std::stable_sort(ventes.begin(), ventes.end(),
                     [](const Local::LocalVente &a, const Local::LocalVente &b) { return a.dateVente > b.dateVente; });
    QHash<QString, double> reste = soldes;
    QHash<QString, QDateTime> promesses;
    for (const Local::LocalVente &vente : ventes) {
        if (!vente.tierId)
            continue;
        const QString &id = *vente.tierId;
        const double aAttribuer = reste.value(id, 0.0);
        if (aAttribuer <= 0)
            continue;
        reste[id] = aAttribuer - (vente.montantTotal - vente.montantAcompte);
        if (vente.datePromesse && (!promesses.contains(id) || *vente.datePromesse < promesses.value(id)))
            promesses[id] = *vente.datePromesse;
    }
    return promesses;
}

// The limit is the next local midnight: a promise for 23:59 today is due, one for 00:00 tomorrow
// is not. A missing or invalid date is never late.
bool enRetard(const std::optional<QDateTime> &promesse, const QDateTime &maintenant)
{
    if (!promesse || !promesse->isValid())
        return false;
    const QDateTime finDuJour(maintenant.toLocalTime().date().addDays(1), QTime(0, 0));
    return promesse->toLocalTime() < finDuJour;
}

std::vector<Local::LocalTier> debiteursARelancer(const std::vector<Local::LocalTier> &clients,
                                                 const QHash<QString, QDateTime> &promesses, const QDateTime &maintenant)
{
    std::vector<Local::LocalTier> debiteurs;
    for (const Local::LocalTier &t : clients) {
        if (t.soldeDu > 0)
            debiteurs.push_back(t);
    }
    const auto retard = [&](const Local::LocalTier &t) {
        return enRetard(promesses.contains(t.id) ? std::optional(promesses.value(t.id)) : std::nullopt, maintenant);
    };
    // The stable sort keeps debtors with equal rank and balance in their incoming order.
    std::stable_sort(debiteurs.begin(), debiteurs.end(), [&](const Local::LocalTier &a, const Local::LocalTier &b) {
        const bool ra = retard(a);
        const bool rb = retard(b);
        if (ra != rb)
            return ra;
        return a.soldeDu > b.soldeDu;
    });
    return debiteurs;
}

// The plural starts at two, so 0 and 1 both stay singular.
QString ligneRelances(int debiteurs, int rappeles)
{
    return QString::number(debiteurs) + u" client"_s + (debiteurs >= 2 ? u"s"_s : QString()) + u" · "_s
           + QString::number(rappeles) + u" rappelé"_s + (rappeles >= 2 ? u"s"_s : QString()) + u" aujourd'hui"_s;
}

} // namespace Kovalu::Tiers
