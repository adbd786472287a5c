/*
 * Pins the rules that decide whether an update is mandatory, advised or not needed, and the checks
 * on strings and links taken from outside. Versions are compared as three numeric pieces; the
 * update state follows from comparing the installed version with the minimum and the latest one,
 * and the reply parser fills that state in beside the optional texts and addresses. The tests
 * share no state, so their order does not matter.
 */
#include "core/liens_externes.h"
#include "features/updates/updates.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace Kovalu::Updates {
namespace {

TEST(Versions, ComparentLesTroisPremiersNombres)
{
    struct Cas {
        const char *a;
        const char *b;
        int signe;
    };
    // A missing or unreadable piece counts as zero, so "1.2" equals "1.2.0" and "1.x.0" equals
    // "1.0.0". A fourth number and whatever follows "+" do not count.
    for (const auto &c : std::vector<Cas>{{"1.10.0", "1.9.9", 1}, {"1.2", "1.2.0", 0}, {"1.2.0+15", "1.2.0+16", 0},
                                          {"1.2.3.4", "1.2.3.9", 0}, {"1.x.0", "1.0.0", 0}, {"1.3.0", "1.4.0", -1},
                                          {" 2 . 0", "1.99", 1}, {"", "0.0.0", 0}}) {
        const auto r = Updates::comparerVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because only its sign is part of the contract.
        EXPECT_EQ((r > 0) - (r < 0), c.signe) << c.a << " / " << c.b;
    }
}

// A server's version may hold pieces beyond 64 bits: they are the largest, so the gate stays shut.
TEST(Versions, DesNombresDeToutesLongueurs)
{
    struct Cas {
        const char *a;
        const char *b;
        int signe;
    };
    // Leading zeros add no weight: the long piece ending in 7 equals plain 7. A negative piece
    // sorts below zero, yet "-0" equals "0".
    for (const auto &c : std::vector<Cas>{{"99999999999999999999.0.0", "1.3.0", 1},
                                          {"1.18446744073709551617.0", "1.18446744073709551616.0", 1},
                                          {"1.0.9223372036854775808", "1.0.9223372036854775807", 1},
                                          {"1.000000000000000000000007.0", "1.7.0", 0},
                                          {"1.-99999999999999999999.0", "1.0.0", -1},
                                          {"-0.1", "0.1", 0}}) {
        const auto r = Updates::comparerVersions(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.signe) << c.a << " / " << c.b;
    }
    EXPECT_EQ(Updates::etatMiseAJour("1.3.0", "99999999999999999999.0.0", "99999999999999999999.0.0"),
              EtatMiseAJour::obligatoire);
    EXPECT_EQ(Updates::etatMiseAJour("1.3.0", "1.2.0", "1.99999999999999999999.0"), EtatMiseAJour::conseillee);
}

TEST(Versions, EtatSelonMinimumEtRecente)
{
    // 1.3.0 is behind both the minimum and the latest version here, and the minimum wins.
    EXPECT_EQ(Updates::etatMiseAJour("1.3.0", "1.4.0", "1.4.0"), EtatMiseAJour::obligatoire);
    EXPECT_EQ(Updates::etatMiseAJour("1.3.0", "1.2.0", "1.4.0"), EtatMiseAJour::conseillee);
    EXPECT_EQ(Updates::etatMiseAJour("1.3.0", "1.2.0", "1.3.0"), EtatMiseAJour::aJour);
}

// Text that does not parse gives an empty object instead of an error, so a typo in a literal would
// look like a reply with missing keys.
QJsonValue json(const char *texte)
{
    return QJsonDocument::fromJson(texte).object();
}

TEST(Versions, ReponseDuServeur)
{
    const auto info = InfoMiseAJour::depuisReponse(
        json(R"({"version_min":"1.0.0","version_recente":"1.4.0","message":null,"url_installateur_windows":"https://x/k.exe"})"),
        "1.3.0");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->etat, EtatMiseAJour::conseillee);
    EXPECT_EQ(info->derniereVersion, "1.4.0");
    EXPECT_EQ(info->texteServeur, "");
    EXPECT_EQ(info->pageTelechargement, "");
    EXPECT_EQ(info->installateurWindows, "https://x/k.exe");
    // One version of the wrong type, or absent, voids the whole reply, while a null message or a
    // missing page address merely becomes empty text.
    EXPECT_FALSE(Updates::InfoMiseAJour::depuisReponse(json(R"({"version_min":1,"version_recente":"1.4.0"})"), "1.3.0"));
    EXPECT_FALSE(Updates::InfoMiseAJour::depuisReponse(json(R"({"version_min":"1.0"})"), "1.3.0"));
    EXPECT_FALSE(Updates::InfoMiseAJour::depuisReponse(QJsonValue(QJsonArray()), "1.3.0"));
}

TEST(Versions, SeulesLesVersionsSuresNommentUnFichier)
{
    for (const auto *sure : {"1.4.0", "1.4.0+15", "2.0.0-rc1"})
        EXPECT_TRUE(Updates::versionSure(sure)) << sure;
    // "1.0\n" is listed because a pattern ending in "$" would let a final newline through.
    for (const auto *dangereuse : {"", "../../evil", "1.0/..", "..", "C:1.0", "1.0\\x", "1 0", "1.0\n", "é"})
        EXPECT_FALSE(Updates::versionSure(QString::fromUtf8(dangereuse))) << dangereuse;
}

TEST(Adresses, WebPourLesLiensHttpsPourLInstallateur)
{
    EXPECT_TRUE(Core::adresseWeb(QUrl("http://kovalu.ci/aide")));
    EXPECT_TRUE(Core::adresseWeb(QUrl("HTTPS://kovalu.ci")));
    // "kovalu.ci" has no scheme, so QUrl reads it as a relative path and it is refused.
    for (const auto *refusee : {"file:///C:/Windows/system32/calc.exe", "javascript:alert(1)", "ftp://x/y", "", "kovalu.ci"})
        EXPECT_FALSE(Core::adresseWeb(QUrl(refusee))) << refusee;
    EXPECT_TRUE(Core::adresseHttps(QUrl("https://kovalu.ci/k.exe")));
    EXPECT_FALSE(Core::adresseHttps(QUrl("http://kovalu.ci/k.exe")));
}

} // namespace
} // namespace Kovalu::Updates
