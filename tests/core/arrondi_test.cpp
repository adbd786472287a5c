// The one rounding of the application: halves away from zero, on the number as written.
#include "core/utils/arrondi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Kovalu::Core::arrondiEntier;
using Kovalu::Core::arrondir;

TEST(Arrondi, HalvesGoAwayFromZeroAtEveryPrecision)
{
    struct Cas {
        double valeur;
        int decimales;
        double attendu;
    };
    // EXPECT_EQ asks for the very double of the expected literal, not a near one: 0.1 + 0.2 at 2
    // decimals must equal 0.3 exactly. 1e15 + 0.5 is still exact in a double, so it is a true
    // half.
    const Cas cas[] = {
        {2.5, 0, 3},          {-2.5, 0, -3},        {0.5, 0, 1},           {-0.5, 0, -1},
        {2.4999, 0, 2},       {499.5, 0, 500},      {3599.55, 0, 3600},    {1e15 + 0.5, 0, 1e15 + 1},
        // The nearest doubles of these lie just below the half: x × 100 would round them down.
        {1.005, 2, 1.01},     {2.675, 2, 2.68},     {-1.005, 2, -1.01},    {1.015, 2, 1.02},
        {0.125, 2, 0.13},     {12.25, 1, 12.3},     {12.96, 1, 13},        {0.04, 1, 0},
        {999.999, 2, 1000},   {9.995, 2, 10},       {1234.5678, 2, 1234.57}, {0.1 + 0.2, 2, 0.3},
        {42, 2, 42},          {1e-300, 2, 0},       {1e300, 0, 1e300},     {0.3, 15, 0.3},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(arrondir(c.valeur, c.decimales), c.attendu) << c.valeur << " à " << c.decimales;
}

TEST(Arrondi, ZeroNeverComesOutNegativeAndOddValuesPassThrough)
{
    for (const double valeur : {-0.0, -0.4, -0.004}) {
        // -0.004 is rounded at 2 decimals and the others at 0, so that each result is a zero
        // reached from below.
        const double resultat = arrondir(valeur, valeur == -0.004 ? 2 : 0);
        EXPECT_EQ(resultat, 0.0) << valeur;
        // The comparison above can't see the sign, since -0.0 == 0.0 holds.
        EXPECT_FALSE(std::signbit(resultat)) << valeur;
    }
    EXPECT_TRUE(std::isnan(arrondir(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(arrondir(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(arrondir(1.23456, -3), 1) << "below 0 decimals counts as 0";
}

TEST(Arrondi, WholeNumbersAreClampedToTheirRange)
{
    EXPECT_EQ(arrondiEntier(2.5), 3);
    EXPECT_EQ(arrondiEntier(-2.5), -3);
    // 1e30 is far beyond the 64-bit range, about 9.22e18, and converting such a double directly is
    // undefined; it must stop at the limit. NaN has no nearest integer and gives 0.
    EXPECT_EQ(arrondiEntier(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(arrondiEntier(-1e30), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(arrondiEntier(std::numeric_limits<double>::quiet_NaN()), 0);
}
