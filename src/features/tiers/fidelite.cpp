/*
 * Works out what a customer's loyalty counters are worth, as a reward on one sale or as a line of
 * text, and holds the bounds for the programme's numbers. The stored settings go through the same
 * FideliteBornes checks, so a reward or a status comes only from numbers within bounds. The amount
 * found by recompenseDisponible is meant for remiseAvecRecompense, which turns it into a percent
 * of the subtotal. No state is kept between calls.
 */
#include "features/tiers/tiers.h"

#include "shared/amount_text.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

namespace {

// The settings come from the server as they are stored; those the settings page would refuse
// (a card of 0 purchases rewards every sale) leave the programme off.
bool carteApplicable(const Models::BoutiqueModel &b)
{
    // An empty result from erreurCarte means within bounds. A card of 10 purchases of at least
    // 1000 with a reward of 1000 passes, since half of 10 × 1000 is 5000.
    return b.fideliteMode == QLatin1StringView(Models::BoutiqueModel::kFideliteCarte)
        && !FideliteBornes::erreurCarte(b.fideliteCarteSeuil, b.fideliteCarteMontantMin, b.fideliteCarteRecompense);
}

bool pointsApplicables(const Models::BoutiqueModel &b)
{
    return b.fideliteMode == QLatin1StringView(Models::BoutiqueModel::kFidelitePoints)
        && !FideliteBornes::erreurPoints(b.fidelitePointsTranche, b.fidelitePointValeur);
}

} // namespace

std::optional<RecompenseFidelite> recompenseDisponible(const std::optional<Models::BoutiqueModel> &boutique,
                                                       const std::optional<Local::LocalTier> &client, double montant)
{
    if (!boutique || !client)
        return std::nullopt;
    // The negated comparison refuses a not-a-number amount too. A positive amount also keeps the
    // bounds of std::clamp below in order, as it requires.
    if (client->typeTiers != QLatin1StringView(Models::TierModel::kClient) || !(montant > 0))
        return std::nullopt;

    if (carteApplicable(*boutique)) {
        if (client->fideliteAchats < boutique->fideliteCarteSeuil)
            return std::nullopt;
        // The reward is cut to the sale: 1000 on a sale of 600 gives 600. The card is still spent
        // in full, as achats holds the threshold whatever the discount.
        const double valeur = std::clamp(boutique->fideliteCarteRecompense, 0.0, montant);
        return RecompenseFidelite{.type = u"CARTE"_s,
                                  .montant = valeur,
                                  .libelle = u"Carte complète : "_s + Shared::AmountText::format(valeur) + u" offerts"_s,
                                  .points = std::nullopt,
                                  .achats = boutique->fideliteCarteSeuil};
    }
    if (pointsApplicables(*boutique)) {
        const double valeurPoint = boutique->fidelitePointValeur;
        if (client->fidelitePoints <= 0 || !(valeurPoint > 0))
            return std::nullopt;
        // Rounding down keeps the discount within the sale. With 25 points worth 100 each on a
        // sale of 1050, parMontant is 10, so 10 points give 1000 off; on a sale of 50 it is 0 and
        // there is no reward.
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
    // With a subtotal of 10000, a total of 9000 and a reward of 1000, reste is 8000 and the result
    // 20: one percent covers the earlier discount and the reward. A reward above the total stops
    // at 100 %.
    const double reste = std::clamp(total - recompense, 0.0, sousTotal);
    // (1 − reste / sousTotal) × 100, written so that round amounts give round percents.
    return (sousTotal - reste) / sousTotal * 100;
}

namespace {

QString court(double montant)
{
    return Shared::AmountText::format(montant, true);
}

// Not-a-number is out of every range.
bool hors(double valeur, double bas, double haut)
{
    return !(valeur >= bas && valeur <= haut);
}

} // namespace

std::optional<QString> etatFidelite(const std::optional<Models::BoutiqueModel> &boutique, const Local::LocalTier &tier)
{
    if (!boutique || tier.typeTiers != QLatin1StringView(Models::TierModel::kClient))
        return std::nullopt;
    if (carteApplicable(*boutique)) {
        if (tier.fideliteAchats >= boutique->fideliteCarteSeuil)
            return u"Carte complète : "_s + Shared::AmountText::format(boutique->fideliteCarteRecompense)
                   + u" offerts au prochain achat"_s;
        return u"Carte de fidélité : "_s + QString::number(tier.fideliteAchats) + u" / "_s
               + QString::number(boutique->fideliteCarteSeuil) + u" achats"_s;
    }
    if (pointsApplicables(*boutique))
        return QString::number(tier.fidelitePoints) + u" points ("_s
               + Shared::AmountText::format(static_cast<double>(tier.fidelitePoints) * boutique->fidelitePointValeur)
               + u')';
    return std::nullopt;
}

std::optional<QString> FideliteBornes::erreurCarte(qint64 achats, double minimum, double recompense)
{
    constexpr double kPlancher = 100;
    constexpr double kPlafond = 1'000'000;
    if (achats < 2 || achats > 100)
        return u"La carte doit compter entre 2 et 100 achats."_s;
    if (hors(minimum, kPlancher, kPlafond))
        return u"L'achat minimum pour la carte doit être entre "_s + court(kPlancher) + u" et "_s + court(kPlafond) + u'.';
    if (hors(recompense, kPlancher, kPlafond))
        return u"La récompense de la carte doit être entre "_s + court(kPlancher) + u" et "_s + court(kPlafond) + u'.';
    // Ten purchases of 1000 allow a reward of up to 5000. The smallest card, 2 purchases of 100,
    // allows exactly 100, the floor of a reward, so accepted counts and minimums leave at least
    // one valid reward.
    const double moitie = static_cast<double>(achats) * minimum / 2;
    if (recompense > moitie)
        return u"La récompense ne peut pas dépasser "_s + court(moitie)
               + u" : la moitié de ce que le client dépense au minimum ("_s + QString::number(achats) + u" achats de "_s
               + court(minimum) + u")."_s;
    return std::nullopt;
}

std::optional<QString> FideliteBornes::erreurPoints(double tranche, double valeur)
{
    if (hors(tranche, 100, 1'000'000))
        return u"La tranche pour gagner un point doit être entre "_s + court(100) + u" et "_s + court(1'000'000) + u'.';
    // The slice is at least 100 here, so the upper bound is at least 10 and the range from 1 is
    // not empty. A slice of 1000 allows 1 to 100.
    const double dixieme = tranche / 10;
    if (valeur >= 1 && valeur <= dixieme)
        return std::nullopt;
    return u"Un point doit valoir entre "_s + court(1) + u" et "_s + court(dixieme) + u" (10 % de la tranche de "_s
           + court(tranche) + u")."_s;
}

} // namespace Kovalu::Tiers
