// The record of the order changes already sent is forgotten at once, for every order.
#include "features/restaurant/restaurant.h"

#include <gtest/gtest.h>

namespace {

using Kovalu::Restaurant::suiviEnvois;

TEST(SuiviEnvois, ViderOublieChaqueCommande)
{
    suiviEnvois().noter(QStringLiteral("c1"), QStringLiteral("statut"));
    suiviEnvois().noter(QStringLiteral("c1"), QStringLiteral("remise"));
    suiviEnvois().noter(QStringLiteral("c2"), QStringLiteral("couverts"));
    EXPECT_EQ(suiviEnvois().champsChanges(QStringLiteral("c1")), (QSet<QString>{"statut", "remise"}));
    EXPECT_FALSE(suiviEnvois().champsChanges(QStringLiteral("c3")));

    suiviEnvois().vider();
    EXPECT_FALSE(suiviEnvois().champsChanges(QStringLiteral("c1")));
    EXPECT_FALSE(suiviEnvois().champsChanges(QStringLiteral("c2")));
    suiviEnvois().vider();
}

} // namespace
