#pragma once

// The payment dates customers promised, as the reminders show them: a customer's balance is
// ascribed to its most recent credit sales, and the earliest promise among the sales it covers is
// the one that counts; older sales count as paid and their promises are forgotten.
//   const auto promesses = promessesEnCours(ventesACredit, soldes);   // customer id → promised date
//   if (enRetard(promesses.value(id), maintenant)) ...                // due today or earlier
#include "data/local/local_tier.h"
#include "data/local/local_vente.h"

#include <QDateTime>
#include <QHash>

#include <optional>
#include <vector>

namespace Kovalu::Tiers {

QHash<QString, QDateTime> promessesEnCours(std::vector<Local::LocalVente> ventes, const QHash<QString, double> &soldes);

// A promise falls due before the end of today (local time).
bool enRetard(const std::optional<QDateTime> &promesse, const QDateTime &maintenant);

// The customers who owe, those whose promise is due first, then by balance, largest first.
std::vector<Local::LocalTier> debiteursARelancer(const std::vector<Local::LocalTier> &clients,
                                                 const QHash<QString, QDateTime> &promesses, const QDateTime &maintenant);

// "2 clients · 1 rappelé aujourd'hui"
QString ligneRelances(int debiteurs, int rappeles);

} // namespace Kovalu::Tiers
