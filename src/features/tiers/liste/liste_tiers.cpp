/*
 * Pure functions over a list of records: they filter and sort a copy, add up the balances and word
 * the result in French, leaving the given list unchanged.
 */
#include "features/tiers/liste/liste_tiers.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

std::vector<Local::LocalTier> filtrerTiers(const std::vector<Local::LocalTier> &tiers, const QString &recherche)
{
    const QString q = recherche.trimmed().toLower();
    std::vector<Local::LocalTier> lignes;
    for (const Local::LocalTier &t : tiers) {
        // An empty search keeps every record, and a missing telephone counts as empty text. The
        // number is compared as stored, so "0707" does not find "07 07".
        if (q.isEmpty() || t.nom.toLower().contains(q) || t.telephone.value_or(QString()).contains(q))
            lignes.push_back(t);
    }
    std::stable_sort(lignes.begin(), lignes.end(), [](const Local::LocalTier &a, const Local::LocalTier &b) {
        if (a.soldeDu != b.soldeDu)
            return a.soldeDu > b.soldeDu;
        return a.nom.toLower() < b.nom.toLower();
    });
    return lignes;
}

ResumeTiers resumerTiers(const std::vector<Local::LocalTier> &tiers)
{
    ResumeTiers r{.nombre = int(tiers.size())};
    for (const Local::LocalTier &t : tiers) {
        r.total += t.soldeDu;
        // Only a balance above 0 makes a debtor, while every balance enters the total: 500, -200
        // and 0 give a total of 300, one debtor and three records.
        r.debiteurs += t.soldeDu > 0 ? 1 : 0;
    }
    return r;
}

QString phraseDebiteurs(bool clients, int debiteurs, int nombre)
{
    const QString t = QString::number(nombre);
    const QString n = QString::number(debiteurs);
    // 1 gives "1 client sur 3 doit", 2 gives "2 clients sur 3 doivent".
    const bool pluriel = debiteurs >= 2;
    if (debiteurs == 0)
        return (clients ? u"Aucun client ne doit d'argent · "_s : u"Aucune dette fournisseur · "_s) + t + u" au total"_s;
    if (clients)
        return n + u" client"_s + (pluriel ? u"s"_s : QString()) + u" sur "_s + t + u" doi"_s
               + (pluriel ? u"vent"_s : u"t"_s) + u" de l'argent"_s;
    return n + u" fournisseur"_s + (pluriel ? u"s"_s : QString()) + u" à payer sur "_s + t;
}

int nombreARelancer(const std::vector<Local::LocalTier> &clients)
{
    return int(std::count_if(clients.begin(), clients.end(), [](const Local::LocalTier &t) {
        return t.typeTiers == u"CLIENT"_s && t.soldeDu > 0;
    }));
}

} // namespace Kovalu::Tiers
