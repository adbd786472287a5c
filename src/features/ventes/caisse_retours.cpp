/*
 * Works out how much of a refund leaves the cash drawer, and notes that share for a cancelled
 * sale. The amount given back is found first, then split by payment mode, then recorded in the
 * local database.
 */
#include "features/ventes/caisse_retours.h"

#include <algorithm>
#include <cmath>

namespace Kovalu::Ventes {

namespace {

double r2(double montant)
{
    return std::round(montant * 100) / 100;
}

} // namespace

double renduDuRetour(const Models::RetourHistorique &retour)
{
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
    if (modePaiement == u"ESPECES")
        return r2(rendu);
    // With 6000 in cash out of 10000, a refund of 5000 takes 3000 from the drawer. A total of zero
    // or less gives 0 and avoids the division.
    if (modePaiement == u"MIXTE")
        return montantTotal <= 0 ? 0 : r2(rendu * montantEspeces.value_or(0) / montantTotal);
    if (modePaiement == u"CREDIT") {
        // Deposit 4000 with 2000 in cash, 1000 already given back, refund 5000: 3000 falls on the
        // deposit, of which 1500 is cash, and the other 2000 is cash too, so 3500.
        const double acompteRestant = std::max(0.0, montantAcompte - dejaRendu);
        const double surAcompte = std::min(rendu, acompteRestant);
        const double especesAcompte = montantEspeces
            ? *montantEspeces
            : (modeAcompte == QStringLiteral("ESPECES") ? montantAcompte : 0.0);
        const double especesDeAcompte = montantAcompte > 0
            ? r2(std::min(especesAcompte, montantAcompte) * surAcompte / montantAcompte)
            : 0.0;
        return r2(especesDeAcompte + (rendu - surAcompte));
    }
    return 0;
}

QCoro::Task<std::optional<QString>> noterAnnulationDansCaisse(Local::AppDatabase &db, Local::LocalVente vente,
                                                             Models::RetourHistorique retour)
{
    // `dejaRendu` keeps its default of 0: the whole deposit counts as still to be given back.
    const double part = partTiroirRetour(vente.modeAcompte, vente.modePaiement, vente.montantEspeces,
                                         renduDuRetour(retour), vente.montantAcompte, vente.montantTotal);
    auto note = db.noterRemboursementCaisse(vente.boutiqueId, part);
    co_return co_await std::move(note);
}

} // namespace Kovalu::Ventes
