#include "features/tiers/tiers.h"

#include "shared/amount_text.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

std::optional<RecompenseFidelite> recompenseDisponible(const std::optional<Models::BoutiqueModel> &boutique,
                                                       const std::optional<Local::LocalTier> &client, double montant)
{
    if (!boutique || !client)
        return std::nullopt;
    if (client->typeTiers != QLatin1StringView(Models::TierModel::kClient) || !(montant > 0))
        return std::nullopt;

    if (boutique->fideliteMode == QLatin1StringView(Models::BoutiqueModel::kFideliteCarte)) {
        if (client->fideliteAchats < boutique->fideliteCarteSeuil)
            return std::nullopt;
        const double valeur = std::clamp(boutique->fideliteCarteRecompense, 0.0, montant);
        return RecompenseFidelite{.type = u"CARTE"_s,
                                  .montant = valeur,
                                  .libelle = u"Carte complète : "_s + Shared::AmountText::format(valeur) + u" offerts"_s,
                                  .points = std::nullopt,
                                  .achats = boutique->fideliteCarteSeuil};
    }
    if (boutique->fideliteMode == QLatin1StringView(Models::BoutiqueModel::kFidelitePoints)) {
        const double valeurPoint = boutique->fidelitePointValeur;
        if (client->fidelitePoints <= 0 || !(valeurPoint > 0))
            return std::nullopt;
        const auto parMontant = static_cast<qint64>(std::floor(montant / valeurPoint));
        const qint64 points = std::min(client->fidelitePoints, parMontant);
        if (points <= 0)
            return std::nullopt;
        const double valeur = static_cast<double>(points) * valeurPoint;
        return RecompenseFidelite{.type = u"POINTS"_s,
                                  .montant = valeur,
                                  .libelle = QString::number(points) + u" points = "_s
                                             + Shared::AmountText::format(valeur) + u" de remise"_s,
                                  .points = points,
                                  .achats = 0};
    }
    return std::nullopt;
}

double remiseAvecRecompense(double sousTotal, double total, double recompense)
{
    if (!(sousTotal > 0))
        return 0.0;
    const double reste = std::clamp(total - recompense, 0.0, sousTotal);
    // (1 − reste / sousTotal) × 100, written so that round amounts give round percents.
    return (sousTotal - reste) / sousTotal * 100;
}

} // namespace Kovalu::Tiers
