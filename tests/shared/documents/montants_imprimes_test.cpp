// The one rounding of a document's figures: each is its running sum rounded less the running sum
// rounded before it, so that the figures add up to the total printed under them.
#include "shared/documents/montants_imprimes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

using namespace Kovalu::Shared::Documents;

TEST(MontantsImprimes, FiguresAddUpToThePrintedTotal)
{
    struct Cas {
        const char *nom;
        std::vector<double> lignes;
        std::vector<double> ajustements;
        std::optional<double> total;
        std::vector<double> lignesImprimees;
        std::vector<double> ajustementsImprimes;
        double totalImprime;
    };
    const std::vector<Cas> cas{
        {"three halves", {1062.5, 1062.5, 1062.5}, {}, 3187.5, {1063, 1062, 1063}, {}, 3188},
        {"and 5 % off", {1062.5, 1062.5, 1062.5}, {-159.5}, 3028, {1063, 1062, 1063}, {-160}, 3028},
        {"whole francs stay as they are", {1500, 2500}, {-500}, 3500, {1500, 2500}, {-500}, 3500},
        {"negative halves round away from zero", {-0.5, -0.5}, {}, std::nullopt, {-1, 0}, {}, -1},
        // Cents are not exact in binary: ten lines of 0,15 F are not a hair below 1,50 F here.
        {"binary noise of cents", std::vector<double>(10, 0.15), {}, std::nullopt, {0, 0, 0, 1, 0, 0, 0, 0, 0, 1}, {}, 2},
        // A sub-franc between the figures and the total (a discount the lines leave unshown)
        // goes to the first adjustment, whatever its own amount, and the lines keep theirs.
        {"the rest to the discount", {999.6}, {0, 0}, 999.2, {1000}, {-1, 0}, 999},
        {"without adjustments, to the last line", {999.6, 0.4}, {}, 999.2, {1000, -1}, {}, 999},
        // Figures that are not the total's arithmetic (a franc or more away) print as they are.
        {"figures that do not lead to the total", {4500, 8000}, {-1000}, 9000, {4500, 8000}, {-1000}, 9000},
        {"nothing", {}, {}, std::nullopt, {}, {}, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const MontantsImprimes m = montantsImprimes(c.lignes, c.ajustements, c.total);
        EXPECT_EQ(m.lignes, c.lignesImprimees);
        EXPECT_EQ(m.ajustements, c.ajustementsImprimes);
        EXPECT_EQ(m.total, c.totalImprime);
        EXPECT_EQ(m.totalLignes, std::accumulate(m.lignes.begin(), m.lignes.end(), 0.0));
        const double somme = std::accumulate(c.lignes.begin(), c.lignes.end(), 0.0)
                             + std::accumulate(c.ajustements.begin(), c.ajustements.end(), 0.0);
        if (!c.total || std::abs(somme - *c.total) < 1)
            EXPECT_EQ(std::accumulate(m.ajustements.begin(), m.ajustements.end(), m.totalLignes), m.total);
    }
}
