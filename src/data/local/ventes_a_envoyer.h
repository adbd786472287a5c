#pragma once

// The sales waiting for upload as the push reads and marks them, a request's worth at a time. The
// sale lines are read for many sales in one pass over their table: read sale by sale, each read
// would go through the whole table again.
//   auto lignes = VentesAEnvoyer::lignesDesVentesNonSync(r, boutique);   // by sale id
//   VentesAEnvoyer::marquerSiInchangees(r, {{&vente, &lignesLues, serveurId, numero}, …});
#include "data/local/local_lignes_vente.h"
#include "data/local/local_vente.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Local {
class Requetes;
}

namespace Kovalu::Local::VentesAEnvoyer {

// The lines of the shop's sales not yet sent, by sale id, each sale's in the order
// Requetes::getLignesByVente gives them.
QHash<QString, std::vector<LocalLignesVenteData>> lignesDesVentesNonSync(Requetes &r, const QString &boutiqueId);

// The sale and its lines are still what the push read and sent: only what the push sent counts
// (and the total that follows it); the quote link a conversion clears meanwhile, the marking's
// own fields and the computed margins do not.
bool telleQuEnvoyee(const LocalVente &actuelle, std::vector<LocalLignesVenteData> lignesActuelles,
                    const LocalVente &lue, std::vector<LocalLignesVenteData> lignesLues);

struct Marquage {
    const LocalVente *lue;
    const std::vector<LocalLignesVenteData> *lignesLues;
    QString serverVenteId;
    std::optional<qint64> numero;
};
// Requetes::marquerVenteSync for each sale of one answer that is still as the push read it
// (telleQuEnvoyee), in one transaction, their lines read in one pass: a sale changed while its
// push was in flight stays waiting, and its new content leaves with the next push. The number of
// sales marked.
qint64 marquerSiInchangees(Requetes &r, const std::vector<Marquage> &marquages);

} // namespace Kovalu::Local::VentesAEnvoyer
