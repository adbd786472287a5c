/*
 * Works out what a sale costs and how its payment splits. montantsVente prices the cart, folds the
 * reward into the discount and sums the resulting lines; that sum is the total handed to
 * montantsPaiement, which derives the other amounts from the way of paying. The deposit and the
 * change are settled there before the amounts computed from them.
 */
#include "features/caisse/noyau/montants_paiement.h"

#include "data/models/modes_paiement.h"
#include "features/tiers/tiers.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

namespace {

namespace Modes = Models::ModesPaiement;

} // namespace

double montantPris(const QString &mode, double total, double avoir, double acompte)
{
    // The upper bound is raised to 0 because std::clamp needs low <= high, which a negative total
    // would break. A deposit of 7000 on a total of 5000 counts as 5000.
    if (mode == Modes::credit)
        return std::clamp(acompte, 0.0, std::max(0.0, total));
    return std::max(0.0, total - avoir);
}

double resteDuACredit(const QString &mode, double total, double acompte)
{
    if (mode != Modes::credit)
        return 0.0;
    return std::max(0.0, total - acompte);
}

MontantsPaiement montantsPaiement(double total, double avoir, const Reglement &reglement)
{
    const QString &mode = reglement.mode;
    const bool credit = mode == Modes::credit;
    const bool mixte = mode == Modes::mixte;
    const bool especes = mixte || mode == Modes::especes;
    const bool telephone = mixte || mode == Modes::mobileMoney;

    MontantsPaiement m;
    m.mode = mode;
    m.total = total;
    m.avoir = std::max(0.0, avoir);
    m.du = std::max(0.0, total - m.avoir);
    m.especes = especes ? reglement.especes.value_or(0.0) : 0.0;
    m.telephone = telephone ? reglement.telephone.value_or(0.0) : 0.0;
    m.paye = m.especes + m.telephone;

    // With one way of paying, nothing typed means the exact amount; both ways need both typed.
    const bool rienTape = mixte       ? !reglement.especes && !reglement.telephone
                          : especes   ? !reglement.especes
                          : telephone ? !reglement.telephone
                                      : true;
    // Below 0 when too much was handed over: 8000 due and 10000 in cash give -2000. A mixed
    // payment with nothing typed is short by the whole of `du`.
    m.manque = credit || (!mixte && rienTape) ? 0.0 : m.du - m.paye;

    // Change comes out of the drawer: only cash, or an exchange credit above the total, gives any.
    const double surplus = m.paye + m.avoir - total;
    // Without exchange credit, a total of 10000 paid with 12000 by telephone and 1000 in cash has
    // a surplus of 3000, but only the 1000 comes back.
    m.monnaie = surplus <= 0 || !especes ? 0.0 : std::min(m.especes + m.avoir, surplus);

    m.acompte = credit ? std::clamp(reglement.acompte, 0.0, std::max(0.0, total)) : 0.0;
    m.modeAcompte = credit && m.acompte > 0 ? reglement.modeAcompte : std::nullopt;
    m.resteACredit = resteDuACredit(mode, total, m.acompte);
    // Stored cash is net of the change, so `monnaie` must be known first: 3000 handed over less
    // 2000 given back stores 1000.
    if (mixte)
        m.especesStockees = std::clamp(m.especes - m.monnaie, 0.0, std::max(0.0, total));
    else if (credit && reglement.modeAcompte == Modes::mixte)
        m.especesStockees = std::clamp(reglement.especesAcompte, 0.0, m.acompte);
    m.pris = montantPris(mode, total, m.avoir, m.acompte);
    return m;
}

MontantsVente montantsVente(std::span<const PanierItem> panier, double remiseGlobale, double recompense, double avoir,
                            const Reglement &reglement)
{
    MontantsVente v;
    v.sousTotal = sousTotalPanier(panier);
    v.remiseGlobale = remiseGlobale;
    const double apresRemise = static_cast<double>(totalApresRemise(v.sousTotal, remiseGlobale));
    v.fidelite = std::clamp(recompense, 0.0, std::max(0.0, apresRemise));
    // The reward becomes part of the global discount, so that the stored lines carry it.
    const double pourcent =
        v.fidelite > 0 ? std::max(0.0, Tiers::remiseAvecRecompense(v.sousTotal, apresRemise, v.fidelite)) : remiseGlobale;
    v.lignes = lignesFinales(panier, pourcent);
    double somme = 0;
    for (const LigneAEnregistrer &ligne : v.lignes)
        somme += ligne.prix * ligne.quantite;
    // Summing the lines, not reusing `apresRemise`, keeps the total equal to what the lines add up
    // to.
    v.paiement = montantsPaiement(std::round(somme), avoir, reglement);
    return v;
}

} // namespace Kovalu::Caisse
