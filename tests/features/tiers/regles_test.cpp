// The pure rules of customers and suppliers: one number written two ways, the amount that
// settles a balance, the bounds of the loyalty settings and a customer's loyalty line, and the
// reminder and call links with what may be opened from stored data.
#include "build_config.h"
#include "features/tiers/telephone_tier.h"
#include "features/tiers/tiers.h"
#include "support/fake_url_launcher.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace Kovalu;
using namespace Kovalu::Tiers;
using namespace Qt::StringLiterals;

namespace {

// Kept as a named constant because it looks like a plain space in a literal, yet a text with a
// plain space would not compare equal. The expected amounts have it between thousands and before
// the currency.
constexpr QChar nbsp{u'\u00A0'};

TEST(MemeTelephone, NormalFormsThenBareDigits)
{
    struct Cas {
        std::optional<QString> a;
        QString b;
        bool attendu;
    };
    // A local number of ten digits and the same one after +225, 00225 or 225 count as one. The
    // last three cases hold the rule that a first number without digits matches nothing: reduced
    // to digits, "abc" and "abc" would both be empty and so equal.
    const std::vector<Cas> cas = {
        {u"+225 07 01 02 03 04"_s, u"0701020304"_s, true}, // both normalise: compared as such
        {u"00225 0701020304"_s, u"2250701020304"_s, true},
        {u"07.01.02.03.04"_s, u"0701020305"_s, false},
        {u"+33 6 12 34 56 78"_s, u"0033612345678"_s, true},
        {u"123"_s, u"1-2-3"_s, true},                   // neither normalises: bare digits
        {u"(123)"_s, u"0701020304"_s, false},
        {u"abc"_s, u"abc"_s, false},                    // no digit in the first: never the same
        {std::nullopt, u"0701020304"_s, false},
        {u""_s, u""_s, false},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(memeTelephone(c.a, c.b), c.attendu) << c.a.value_or(u"(none)"_s).toStdString() << " / " << c.b.toStdString();
}

TEST(MontantPourSolder, RoundedToTheCentThenUpToTheFranc)
{
    // The first rounding absorbs stray fractions: 1234.001 becomes 1234.00 and stays 1234, where
    // rounding up directly would give 1235. 1234.2 is a real part of a franc and goes up to 1235.
    // A negative balance gives 0, and the result has no thousands separator.
    const std::vector<std::pair<double, QString>> cas = {
        {1234.001, u"1234"_s}, {1234.2, u"1235"_s}, {1250.40, u"1251"_s}, {1250, u"1250"_s},
        {0.004, u"0"_s},       {0, u"0"_s},         {-15, u"0"_s},        {1234567.5, u"1234568"_s},
    };
    for (const auto &[solde, attendu] : cas)
        EXPECT_EQ(montantPourSolder(solde), attendu) << solde;
}

TEST(FideliteBornes, CardBoundsInOrder)
{
    struct Cas {
        qint64 achats;
        double minimum;
        double recompense;
        std::optional<QString> attendu;
    };
    // The end shared by the two range messages, for the minimum purchase and for the reward.
    const QString plage = u"100"_s + nbsp + u"F et 1"_s + nbsp + u"000"_s + nbsp + u"000"_s + nbsp + u"F."_s;
    // The reward may reach half of purchases × minimum: 10 × 1000 / 2 = 5000 passes and 5001 does
    // not, and 2 × 100 / 2 = 100 is just enough for the smallest card. The number of purchases is
    // checked first, so {0, 50, 50} reports that alone although its other two values are out of
    // range too.
    const std::vector<Cas> cas = {
        {10, 1000, 5000, std::nullopt}, // exactly half of what the card spends
        {10, 1000, 5001,
         u"La récompense ne peut pas dépasser 5"_s + nbsp + u"000"_s + nbsp
             + u"F : la moitié de ce que le client dépense au minimum (10 achats de 1"_s + nbsp + u"000"_s + nbsp + u"F)."_s},
        {2, 100, 100, std::nullopt},
        {100, 1'000'000, 1'000'000, std::nullopt},
        {1, 1000, 1000, u"La carte doit compter entre 2 et 100 achats."_s},
        {101, 1000, 1000, u"La carte doit compter entre 2 et 100 achats."_s},
        {0, 50, 50, u"La carte doit compter entre 2 et 100 achats."_s}, // the first failure wins
        {10, 99.5, 100, u"L'achat minimum pour la carte doit être entre "_s + plage},
        {10, 1'000'001, 100, u"L'achat minimum pour la carte doit être entre "_s + plage},
        {10, 1000, 99, u"La récompense de la carte doit être entre "_s + plage},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(FideliteBornes::erreurCarte(c.achats, c.minimum, c.recompense), c.attendu)
            << c.achats << " " << c.minimum << " " << c.recompense;
}

TEST(FideliteBornes, PointValueWithinATenthOfTheStep)
{
    const QString refus1000 = u"Un point doit valoir entre 1"_s + nbsp + u"F et 100"_s + nbsp
                              + u"F (10 % de la tranche de 1"_s + nbsp + u"000"_s + nbsp + u"F)."_s;
    struct Cas {
        double tranche;
        double valeur;
        std::optional<QString> attendu;
    };
    // The ceiling is a tenth of the step: 100 for 1000, and 10.5 for 105. The message shows that
    // 10.5 as 11, yet 10.6 is refused. In the last two cases the step itself is out of range and
    // is reported instead of the point value.
    const std::vector<Cas> cas = {
        {1000, 1, std::nullopt},
        {1000, 100, std::nullopt},
        {1000, 0.5, refus1000},
        {1000, 101, refus1000},
        {105, 10.5, std::nullopt}, // exact values compared, whatever the message rounds
        {105, 10.6, u"Un point doit valoir entre 1"_s + nbsp + u"F et 11"_s + nbsp + u"F (10 % de la tranche de 105"_s + nbsp + u"F)."_s},
        {99, 5, u"La tranche pour gagner un point doit être entre 100"_s + nbsp + u"F et 1"_s + nbsp + u"000"_s + nbsp + u"000"_s + nbsp + u"F."_s},
        {1'000'001, 5, u"La tranche pour gagner un point doit être entre 100"_s + nbsp + u"F et 1"_s + nbsp + u"000"_s + nbsp + u"000"_s + nbsp + u"F."_s},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(FideliteBornes::erreurPoints(c.tranche, c.valeur), c.attendu) << c.tranche << " " << c.valeur;
}

TEST(EtatFidelite, ByModeForCustomersOnly)
{
    // The customer has both a purchase count and points, so the mode of the shop alone decides
    // which one the line shows.
    Local::LocalTier client;
    client.nom = u"Awa"_s;
    client.typeTiers = u"CLIENT"_s;
    client.fideliteAchats = 4;
    client.fidelitePoints = 12;
    Models::BoutiqueModel boutique{.id = u"b1"_s};
    boutique.fideliteCarteSeuil = 10;
    boutique.fideliteCarteRecompense = 1500;
    boutique.fidelitePointValeur = 25;

    boutique.fideliteMode = u"CARTE"_s;
    EXPECT_EQ(etatFidelite(boutique, client), u"Carte de fidélité : 4 / 10 achats"_s);
    // Reaching the threshold of 10 changes the line from the count to the reward on offer.
    client.fideliteAchats = 10;
    EXPECT_EQ(etatFidelite(boutique, client), u"Carte complète : 1"_s + nbsp + u"500"_s + nbsp + u"FCFA offerts au prochain achat"_s);
    boutique.fideliteMode = u"POINTS"_s;
    // 12 points at 25 each are worth 300.
    EXPECT_EQ(etatFidelite(boutique, client), u"12 points (300"_s + nbsp + u"FCFA)"_s);
    boutique.fideliteMode = u"AUCUN"_s;
    EXPECT_EQ(etatFidelite(boutique, client), std::nullopt);
    // A mode that the rules do not know gives no line, just like "AUCUN".
    boutique.fideliteMode = u"CADEAU"_s;
    EXPECT_EQ(etatFidelite(boutique, client), std::nullopt);
    EXPECT_EQ(etatFidelite(std::nullopt, client), std::nullopt);
    // Set back to a mode that gave a line above, so that only the supplier type can explain the
    // missing one.
    boutique.fideliteMode = u"POINTS"_s;
    client.typeTiers = u"FOURNISSEUR"_s;
    EXPECT_EQ(etatFidelite(boutique, client), std::nullopt);
}


TEST(Relance, MessageAndItsLink)
{
    Local::LocalTier awa;
    awa.nom = u"Awa"_s;
    awa.telephone = u"07 01 02 03 04"_s;
    awa.typeTiers = u"CLIENT"_s;
    awa.soldeDu = 12500.4;
    const QString montant = u"12"_s + nbsp + u"500"_s + nbsp + u"FCFA"_s;
    EXPECT_EQ(messageRelance(awa, u"Chez Tanti"_s), u"Bonjour Awa, petit rappel de Chez Tanti : il reste "_s + montant + u" à régler. Merci !"_s);
    // Without a shop name the words "de …" go too, and the sentence still reads well.
    EXPECT_EQ(messageRelance(awa, std::nullopt), u"Bonjour Awa, petit rappel : il reste "_s + montant + u" à régler. Merci !"_s);

    // The "&" is deliberate: left unencoded in the link, it would end the text and start a second
    // query item. Hence the check below for exactly one item whose decoded value is the whole
    // message.
    const std::optional<QUrl> lien = lienRelance(awa, u"Chez Tanti & fils"_s);
    ASSERT_TRUE(lien);
    EXPECT_EQ(lien->scheme(), u"https"_s);
    EXPECT_EQ(lien->host(), QString::fromLatin1(BuildConfig::kHoteWhatsApp));
    // The number goes in its international form without the plus sign: 225 and then the ten
    // digits, blanks removed.
    EXPECT_EQ(lien->path(), u"/2250701020304"_s);
    const QUrlQuery requete(*lien);
    ASSERT_EQ(requete.queryItems().size(), 1);
    EXPECT_EQ(requete.queryItemValue(u"text"_s, QUrl::FullyDecoded), messageRelance(awa, u"Chez Tanti & fils"_s));

    awa.telephone = u"21 02 03 04"_s; // a former landline: no chat
    EXPECT_EQ(lienRelance(awa, std::nullopt), std::nullopt);
}

TEST(Relance, OnlyChatAndCallLinksAreOpened)
{
    const QString hote = QString::fromLatin1(BuildConfig::kHoteWhatsApp);
    // The host must be equal to the expected one, so a longer host that begins with it is refused,
    // as is a user name before it. A call link may hold one leading plus and otherwise only
    // digits, at least one; extensions and codes with * or # are refused.
    const std::vector<std::pair<QUrl, bool>> cas = {
        {QUrl(u"https://"_s + hote + u"/2250701020304?text=Bonjour"_s), true},
        {QUrl(u"tel:+2250701020304"_s), true},
        {QUrl(u"tel:2250701020304"_s), true},
        {QUrl(u"http://"_s + hote + u"/2250701020304"_s), false},
        {QUrl(u"https://exemple.com/2250701020304"_s), false},
        {QUrl(u"https://"_s + hote + u".exemple.com/225"_s), false},
        {QUrl(u"https://moi@"_s + hote + u"/225"_s), false},
        {QUrl(u"tel:+225;ext=12"_s), false},
        {QUrl(u"tel:*123#"_s), false},
        {QUrl(u"tel:"_s), false},
        {QUrl(u"file:///etc/passwd"_s), false},
        {QUrl(u"whatsapp://send?phone=225"_s), false},
    };
    for (const auto &[lien, ouvert] : cas) {
        // A new launcher for each link, so that its list of opened links speaks of this case only.
        Kovalu::Testing::FakeUrlLauncher liens;
        EXPECT_EQ(ouvrirLienTier(liens, lien), ouvert) << lien.toString().toStdString();
        // A refused link must not reach the launcher at all; the returned false alone would not
        // show that.
        EXPECT_EQ(liens.ouverts.size(), ouvert ? 1u : 0u) << lien.toString().toStdString();
    }
    // This link is an accepted one, so the false can only come from the launcher.
    Kovalu::Testing::FakeUrlLauncher refuse;
    refuse.reussit = false;
    EXPECT_FALSE(ouvrirLienTier(refuse, QUrl(u"tel:+2250701020304"_s))) << "the opener's failure is reported";
}

} // namespace
