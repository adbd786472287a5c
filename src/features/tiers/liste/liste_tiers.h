#pragma once

// What the page "Crédits" shows of a kind's records, widget-free: the rows that match a search in
// the page's order, and the figures of the whole kind (the search never changes them).
//   const auto lignes = filtrerTiers(tiers, u"07"_s);   // by balance, then by name
//   const ResumeTiers r = resumerTiers(tiers);
//   phraseDebiteurs(true, r.debiteurs, r.nombre) == u"2 clients sur 3 doivent de l'argent"_s
#include "data/local/local_tier.h"

#include <QString>

#include <vector>

namespace Kovalu::Tiers {

// The records whose name (any case) or stored telephone holds the trimmed search, largest balance
// first, equal balances by name in lower case.
std::vector<Local::LocalTier> filtrerTiers(const std::vector<Local::LocalTier> &tiers, const QString &recherche);

struct ResumeTiers {
    double total = 0;  // the balances added up
    int debiteurs = 0; // records with a balance above 0
    int nombre = 0;

    bool operator==(const ResumeTiers &) const = default;
};
ResumeTiers resumerTiers(const std::vector<Local::LocalTier> &tiers);

// The line under the total: how many of the kind's records owe or are owed.
QString phraseDebiteurs(bool clients, int debiteurs, int nombre);

// The customers who owe something, whatever kind the page shows: the reminders' count.
int nombreARelancer(const std::vector<Local::LocalTier> &clients);

} // namespace Kovalu::Tiers
