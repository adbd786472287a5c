#pragma once

// The cash that leaves the drawer when money is given back for a return or a cancelled sale:
// only the part paid in cash, noted in the shop's open cash session as a cash refund.
//   co_await noterAnnulationDansCaisse(*db, venteLocale, retour);   // after the server took the whole sale back
#include "data/local/app_database.h"
#include "data/local/local_vente.h"
#include "data/models/vente_historique.h"

#include <QCoroTask>

#include <optional>

namespace Kovalu::Ventes {

// What one return gives back: its montantRendu, else its amount less the debt it reduced.
double renduDuRetour(const Models::RetourHistorique &retour);

// The drawer's share of `rendu` (francs, two decimals): all of it for "ESPECES"; for "MIXTE" in
// proportion of the cash part; for "CREDIT" the deposit given back as it was paid (its cash part)
// and what goes beyond the deposit in cash; nothing for any other mode.
double partTiroirRetour(const std::optional<QString> &modeAcompte, const QString &modePaiement,
                        std::optional<double> montantEspeces, double rendu, double montantAcompte,
                        double montantTotal, double dejaRendu = 0);

// Notes the drawer's share of the whole-sale return in the open session of the sale's shop; the
// session's identifier, or nothing when nothing was noted (no open session, nothing in cash).
// A failure of the database reaches the caller.
QCoro::Task<std::optional<QString>> noterAnnulationDansCaisse(Local::AppDatabase &db, Local::LocalVente vente,
                                                             Models::RetourHistorique retour);

} // namespace Kovalu::Ventes
