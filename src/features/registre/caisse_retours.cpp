/*
 * Works out how much cash a return takes out of the drawer and notes it as a refund. The amounts
 * flow one way: what the return gives back, then the drawer's share of it according to how the
 * sale was paid, then the note in the database. `noterRetour` writes inside a transaction its
 * caller already holds and leaves marking the return to that caller. `noterAnnulationDansCaisse`
 * opens its own transaction and marks the return there before noting it.
 */
#include "features/registre/caisse_retours.h"

#include "core/utils/arrondi.h"
#include "data/local/caisse_operations.h"
#include "data/models/modes_paiement.h"

#include <algorithm>

namespace Kovalu::Registre {

namespace {

double r2(double montant)
{
    return Core::arrondir(montant, 2);
}

// The note of `part` in one transaction with the return's mark: a return is noted once in a
// database, and a failed note leaves it unmarked so that a retry notes it (none for a return
// without identifier, which nothing can recognise).
QCoro::Task<std::optional<QString>> noterUneFois(Local::AppDatabase &db, QString boutiqueId, QString idRetour, double part)
{
    auto note = db.transaction([boutiqueId, idRetour, part](Local::Requetes &r) -> std::optional<QString> {
        if (!idRetour.isEmpty() && !Local::OperationsCaisse::prendreRetour(r, idRetour))
            return std::nullopt;
        return Local::OperationsCaisse::noterRemboursementCaisse(r, boutiqueId, part);
    });
    co_return co_await std::move(note);
}

} // namespace

double renduDuRetour(const Models::RetourHistorique &retour)
{
    // A recorded zero is kept as it is: only an absent value falls back to the amount less the
    // debt.
    if (retour.montantRendu)
        return *retour.montantRendu;
    return retour.montant - retour.montantDetteReduite.value_or(0);
}

double partTiroirRetour(const std::optional<QString> &modeAcompte, const QString &modePaiement,
                        std::optional<double> montantEspeces, double rendu, double montantAcompte,
                        double montantTotal, double dejaRendu)
{
    if (rendu <= 0)
        return 0;
    if (modePaiement == Models::ModesPaiement::especes)
        return r2(rendu);
    // 500 given back on a sale of 2000 with 800 in cash takes 500 × 800 / 2000 = 200. The test on
    // the total avoids a division by zero, and a missing cash part counts as 0.
    if (modePaiement == Models::ModesPaiement::mixte)
        return montantTotal <= 0 ? 0 : r2(rendu * montantEspeces.value_or(0) / montantTotal);
    if (modePaiement == Models::ModesPaiement::credit) {
        // Earlier returns use up the deposit first. With a deposit of 1000, 600 of it in cash, 200
        // already given back and 1500 to give, 800 falls on the deposit: 600 × 800 / 1000 = 480 in
        // cash. The other 700 leaves whole, so the share is 1180.
        const double acompteRestant = std::max(0.0, montantAcompte - dejaRendu);
        const double surAcompte = std::min(rendu, acompteRestant);
        // Without a recorded cash part, the deposit's own mode decides: all of it was cash, or
        // none.
        const double especesAcompte = montantEspeces
            ? *montantEspeces
            : (modeAcompte == Models::ModesPaiement::especes ? montantAcompte : 0.0);
        const double especesDeAcompte = montantAcompte > 0
            ? r2(std::min(especesAcompte, montantAcompte) * surAcompte / montantAcompte)
            : 0.0;
        return r2(especesDeAcompte + (rendu - surAcompte));
    }
    return 0;
}

double partTiroirDuRetour(const Models::VenteHistorique &vente, const Models::RetourHistorique &retour)
{
    double dejaRendu = 0;
    for (const Models::RetourHistorique &autre : vente.retours) {
        // The return itself is left out by its identifier, or it would use up the deposit it is
        // about to be measured against.
        if (autre.id != retour.id)
            dejaRendu += renduDuRetour(autre);
    }
    return partTiroirRetour(vente.modeAcompte, vente.modePaiement, vente.montantEspeces, renduDuRetour(retour),
                            vente.montantAcompte, vente.montantTotal, dejaRendu);
}

std::optional<QString> noterRetour(Local::Requetes &r, const QString &boutiqueId, const Models::RetourHistorique &retour,
                                   const Models::VenteHistorique &vente)
{
    return Local::OperationsCaisse::noterRemboursementCaisse(r, boutiqueId, partTiroirDuRetour(vente, retour));
}

QCoro::Task<std::optional<QString>> noterAnnulationDansCaisse(Local::AppDatabase &db, Local::LocalVente vente,
                                                             Models::RetourHistorique retour)
{
    // `dejaRendu` keeps its default of 0, so the whole deposit is still there to give back.
    const double part = partTiroirRetour(vente.modeAcompte, vente.modePaiement, vente.montantEspeces,
                                         renduDuRetour(retour), vente.montantAcompte, vente.montantTotal);
    auto note = noterUneFois(db, vente.boutiqueId, retour.id, part);
    co_return co_await std::move(note);
}

} // namespace Kovalu::Registre
