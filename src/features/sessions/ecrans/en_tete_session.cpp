/*
 * Computes the session header's figures from the local sales alone or, when the server has
 * answered, from its summary plus the unsent sales. Both ways rest on one helper that adds up each
 * sale's split into cash, mobile money and credit.
 */
#include "features/sessions/ecrans/en_tete_session.h"

#include "shared/modes_paiement.h"

#include <algorithm>

namespace Kovalu::Sessions {

namespace {

Shared::VentilationVente ventiler(const QList<Models::VenteHistorique> &ventes, bool enAttenteSeulement)
{
    Shared::VentilationVente somme;
    for (const auto &v : ventes) {
        if (enAttenteSeulement && v.statut != QLatin1StringView(Models::VenteHistorique::kEnAttente))
            continue;
        const auto parts = Shared::ventilerVente(v.modePaiement, v.modeAcompte, v.montantEspeces, v.montantAcompte,
                                                 v.montantTotal);
        somme.credit += parts.credit;
        somme.especes += parts.especes;
        somme.mobile += parts.mobile;
    }
    return somme;
}

} // namespace

ChiffresEnTete ChiffresEnTete::calculer(const QList<Models::VenteHistorique> &ventes,
                                        const std::optional<Models::SessionResumeModel> &resume)
{
    const Shared::VentilationVente toutes = ventiler(ventes, false);
    ChiffresEnTete chiffres;
    if (!resume) {
        chiffres.especes = toutes.especes;
        chiffres.mobile = toutes.mobile;
        chiffres.credit = toutes.credit;
        for (const auto &v : ventes) {
            for (const auto &r : v.retours)
                chiffres.retours += r.montant;
        }
        return chiffres;
    }
    // The server gives mobile money and credit as one figure: the local credit decides the split.
    const Shared::VentilationVente enAttente = ventiler(ventes, true);
    chiffres.especes = resume->totalVentesEspeces + enAttente.especes;
    const double autres = resume->totalVentesAutres + enAttente.mobile + enAttente.credit;
    // With 35000 in `autres` and 12000 of local credit, credit is 12000 and mobile 23000; with
    // 50000 of local credit, credit stops at 35000 and mobile is 0. The inner `max` keeps the
    // upper bound from falling below 0, which `std::clamp` requires.
    chiffres.credit = std::clamp(toutes.credit, 0.0, std::max(0.0, autres));
    chiffres.mobile = autres - chiffres.credit;
    chiffres.retours = resume->totalRetours;
    return chiffres;
}

} // namespace Kovalu::Sessions
