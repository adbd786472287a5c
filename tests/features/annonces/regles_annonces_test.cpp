/*
 * Checks the announcement rules on plain values, with no server or widget: how one is read from
 * JSON, and how closed ones are filtered and remembered.
 */
#include "features/annonces/annonce.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace Kovalu::Annonces {
namespace {

// A refused object fails the test but yields an empty Annonce, so the caller's checks can still
// run.
Annonce lire(const char *texte)
{
    const auto annonce = Annonce::fromJson(QJsonDocument::fromJson(texte).object());
    EXPECT_TRUE(annonce) << texte;
    return annonce.value_or(Annonce{});
}

TEST(Annonces, LectureDuServeur)
{
    const auto alerte = lire(R"({"id":"a1","titre":"Panne","message":"Réseau","niveau":"ALERTE","lien":"https://k.ci"})");
    EXPECT_TRUE(alerte.alerte);
    EXPECT_EQ(alerte.lien, "https://k.ci");
    const auto info = lire(R"({"id":"a2","titre":null,"niveau":"INFO","lien":"   "})");
    EXPECT_FALSE(info.alerte);
    EXPECT_EQ(info.titre, "");
    EXPECT_EQ(info.lien, std::nullopt);
    EXPECT_FALSE(lire(R"({"id":"a3"})").alerte);
    // Blank links count as none, but a real one keeps its surrounding spaces.
    EXPECT_EQ(lire(R"({"id":"a4","lien":" https://k.ci "})").lien, " https://k.ci ");
    EXPECT_FALSE(Annonce::fromJson(QJsonDocument::fromJson(R"({"titre":"sans id"})").object()));
}

TEST(Annonces, LesFermeesRestentCacheesEtLesCinquanteDernieresSontGardees)
{
    const QList<Annonce> annonces{{.id = "a"}, {.id = "b"}, {.id = "c"}};
    const auto restantes = annoncesAAfficher(annonces, {"b"});
    ASSERT_EQ(restantes.size(), 2);
    EXPECT_EQ(restantes[0].id, "a");
    EXPECT_EQ(restantes[1].id, "c");

    QStringList fermees{"x", "y"};
    // With x and y that makes 57 closures; keeping the newest 50 drops x, y and 1 to 5.
    for (int i = 1; i <= 55; ++i)
        fermees = fermeturesAMemoriser(fermees, QString::number(i));
    ASSERT_EQ(fermees.size(), 50);
    EXPECT_EQ(fermees.front(), "6");
    EXPECT_EQ(fermees.back(), "55");
    // Closing an identifier again moves it to the end instead of doubling it.
    EXPECT_EQ(fermeturesAMemoriser({"1", "2"}, "1"), (QStringList{"2", "1"}));
}

} // namespace
} // namespace Kovalu::Annonces
