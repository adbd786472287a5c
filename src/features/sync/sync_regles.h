#pragma once

// The synchronisation's rules and texts, pure and without state: whether a sale or a payment must
// wait for a record the server does not have yet, the purchase price carried in a stock entry's
// motif, the short amounts and dates of incident texts, and the sentence that sums up a manual
// synchronisation.
//   if (const auto raison = venteBloquee(lignes, attente, vente)) continue; // waits, no incident
//   toast(messageBilanSync(co_await sync->synchroniserMaintenant()));
#include "features/sync/sync.h"

#include "data/local/incident_sync.h"
#include "data/local/local_lignes_vente.h"
#include "data/local/local_paiement_tier.h"
#include "data/local/local_vente.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Sync {

// The records of one shop that the server does not have yet: a record naming one of them waits.
struct EnAttenteServeur {
    QSet<QString> produits{};
    QSet<QString> numerosSerie{};
    QSet<QString> tiers{};
    QSet<QString> sessions{}; // cash sessions not yet opened on the server
};

// 12500.4 → "12 500 F", -1500 → "-1 500 F", -0.4 → "0 F": AmountText::texteSimple.
QString montantCourt(double montant);
// "05/03 14:07" in local time; no year.
QString dateCourte(const QDateTime &instant);
// "1 élément", "2 éléments", "2 autre éléments": the "s" goes at the very end, from 2 on.
QString pluriel(qint64 nombre, const QString &mot);

// Why the sale cannot leave yet, or none: a credit sale's customer, then each line's product and
// serial number, then its cash session. A sale not on credit does not wait for its customer.
std::optional<QString> venteBloquee(const std::vector<Local::LocalLignesVenteData> &lignes,
                                    const EnAttenteServeur &attente, const Local::LocalVente &vente);

// Per customer, the date of the earliest waiting credit sale that still leaves something owed.
QHash<QString, QDateTime> premieresVentesACreditEnAttente(const std::vector<Local::LocalVente> &ventes);

// Why the payment cannot leave yet, or none: its customer, a credit sale of that customer not
// later than the payment, then its cash session.
std::optional<QString> paiementTierBloque(const Local::LocalPaiementTier &paiement,
                                          const QHash<QString, QDateTime> &premieresVentesACredit,
                                          const EnAttenteServeur &attente);

// "Le paiement de Awa du 05/03 14:07 (5 000 F)", "Le versement à …" for a supplier.
QString libellePaiementTier(const Local::LocalPaiementTier &paiement);
// The notice for a payment the server deducted less of than was sent (by 1 F or more), or none.
std::optional<QString> avisPaiementPlafonne(const Local::LocalPaiementTier &paiement, std::optional<double> applique);
} // namespace Kovalu::Sync
