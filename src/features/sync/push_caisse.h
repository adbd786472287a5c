#pragma once

// The push of the till's records: cash sessions, the expenses taken out of the drawer, and the
// payments customers make on their debts (or the shop to its suppliers).
//  - "sessions" opens each waiting session on the server, pushes that session's own sales,
//    expenses and payments, then closes it when it is closed on the device with a declared count.
//    A session the server already has open under another identifier (opened on another till) takes
//    this one's waiting records, and this one ends closed with a notice. A session the server
//    already has under its own identifier (its answer was lost) counts as opened.
//  - expenses leave in one request, one by one when it is refused;
//  - payments leave one request each, after their customer and the customer's earlier credit sales.
// Records of a session still waiting (`absentes`) wait for it; with `sessionId`, only that
// session's records go and no session holds them back. A failure that postpones "sessions" (a
// payment's 5xx, say) leaves that session's close for later, and `pris` still counts what the
// server took before it.
//   int pris = 0;
//   co_await pushSessions(passe, boutiqueId, sessionsAbsentes, pris); // fills the set, adds to pris
#include "features/sync/passe.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <optional>

namespace Kovalu::Sync {

QCoro::Task<int> pushSessions(Passe passe, QString boutiqueId, QSet<QString> &absentes, int &pris);
QCoro::Task<int> pushDepenses(Passe passe, QString boutiqueId, QSet<QString> absentes,
                              std::optional<QString> sessionId = std::nullopt);
QCoro::Task<int> pushPaiementsTiers(Passe passe, QString boutiqueId, QSet<QString> absentes,
                                    std::optional<QString> sessionId = std::nullopt);

} // namespace Kovalu::Sync
