#pragma once

// The cash that leaves the drawer when money is given back for a return or a cancelled sale:
// only the part paid in cash, noted in the shop's open cash session as a cash refund.
//   db.transaction([&](Requetes &r) { noterRetour(r, vente.boutiqueId, retour, vente); ... restock ... });
// A return is noted once in a database: the same return identifier given again (a retry after a
// later local step failed, a second tap, another run of the application) notes nothing, so the
// refund is never counted twice.
#include "features/ventes/ventes.h"

#include "data/local/app_database.h"
#include "data/local/local_vente.h"
#include "data/models/vente_historique.h"

#include <QCoroTask>

#include <optional>

namespace Kovalu::Ventes {

// What one return gives back: its montantRendu, else its amount less the debt it reduced.
double renduDuRetour(const Models::RetourHistorique &retour);

// The drawer's share of `rendu` (francs, two decimals, halves away from zero): all of it for
// "ESPECES"; for "MIXTE" in proportion of the cash part; for "CREDIT" the deposit given back as
// it was paid (its cash part) and what goes beyond the deposit in cash; nothing for any other mode.
double partTiroirRetour(const std::optional<QString> &modeAcompte, const QString &modePaiement,
                        std::optional<double> montantEspeces, double rendu, double montantAcompte,
                        double montantTotal, double dejaRendu = 0);

// The share of one return of the sale, the sale's other returns counting as already given back.
double partTiroirDuRetour(const Models::VenteHistorique &vente, const Models::RetourHistorique &retour);

// Inside the caller's transaction: notes the share of the return in the open session of `boutiqueId`;
// the session's identifier, or nothing when nothing was noted. The caller takes the return in the
// same transaction (`Local::OperationsCaisse::prendreRetour`).
std::optional<QString> noterRetour(Local::Requetes &r, const QString &boutiqueId, const Models::RetourHistorique &retour,
                                   const Models::VenteHistorique &vente);

// The same in a transaction of its own that takes the return: nothing is noted for a return this
// database noted already.
QCoro::Task<std::optional<QString>> noterRetourDansCaisse(Local::AppDatabase &db, QString boutiqueId,
                                                          Models::RetourHistorique retour, Models::VenteHistorique vente);

} // namespace Kovalu::Ventes
