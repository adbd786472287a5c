// Telephone numbers, accent folding, greeting names and the PIN hash.
#include "core/utils/pin_hasher.h"
#include "core/utils/telephone.h"
#include "core/utils/texte.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

using namespace Kovalu::Core;
using namespace Qt::StringLiterals;

namespace {
// Typed as std::optional<QString>, like the result of some(), so that the tables and EXPECT_EQ can
// mix absent and present values.
const auto none = std::optional<QString>();
std::optional<QString> some(const char16_t *text) { return QString::fromUtf16(text); }
} // namespace

TEST(TelephoneCi, KeepsTenDigitsOfValidNumbersInAnyWriting)
{
    // The rows fix the order of the rules: separators go first, then one country prefix written
    // +225, 00225 or 225, and what is left must be exactly ten ASCII digits with a known start.
    // "002252722334455" loses "00225" and leaves "2722334455", while "2500000000" is already ten
    // digits and keeps its 25.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {u"0701020304"_s, some(u"0701020304")},
        {u"07 01 02 03 04"_s, some(u"0701020304")},
        {u"07-01-02-03-04"_s, some(u"0701020304")},
        {u"07.01.02.03.04"_s, some(u"0701020304")},
        {u"(07) 01 02 03 04"_s, some(u"0701020304")},
        {u"+2250501020304"_s, some(u"0501020304")},
        {u"+225 01 02 03 04 05"_s, some(u"0102030405")},
        {u"002252722334455"_s, some(u"2722334455")},
        {u"00 225 21 22 33 44 55"_s, some(u"2122334455")},
        {u"  2250701020304  "_s, some(u"0701020304")},
        {u"\t25 00 00 00 00\n"_s, some(u"2500000000")},
        {u"0801020304"_s, none},   // unknown prefix
        {u"+2250801020304"_s, none},
        {u"070102030"_s, none},    // nine digits
        {u"07010203045"_s, none},  // eleven digits
        {u"0701020304a"_s, none},  // trailing letter
        {u"+33701020304"_s, none}, // another country
        {u"++2250701020304"_s, none},
        {u""_s, none},
        {u"   "_s, none},
        {u"+"_s, none},
        {u"٠٧٠١٠٢٠٣٠٤"_s, none}, // non-ASCII digits are not digits here
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(telephoneCi(input), expected) << input.toStdString();
}

TEST(TelephoneCi, FormatsAndValidates)
{
    // Formatting does not validate. Text that comes down to ten digits is cut into pairs, and
    // anything else, such as "+33 6 12", comes back as it was typed.
    EXPECT_EQ(formaterTelephoneCi(u"+2250701020304"_s), u"07 01 02 03 04"_s);
    EXPECT_EQ(formaterTelephoneCi(u"0102030405"_s), u"01 02 03 04 05"_s);
    EXPECT_EQ(formaterTelephoneCi(u"0801020304"_s), u"08 01 02 03 04"_s); // ten characters, even if invalid
    EXPECT_EQ(formaterTelephoneCi(u"12345"_s), u"12345"_s);
    EXPECT_EQ(formaterTelephoneCi(u"+33 6 12"_s), u"+33 6 12"_s);

    // The result is the message to show, or no value when the number is acceptable. Empty, blank
    // and null input share one message, distinct from the one for a wrong number.
    EXPECT_EQ(verifierTelephoneCi(u""_s), some(u"Indiquez votre numéro"));
    EXPECT_EQ(verifierTelephoneCi(u"    "_s), some(u"Indiquez votre numéro"));
    EXPECT_EQ(verifierTelephoneCi(QString()), some(u"Indiquez votre numéro"));
    EXPECT_EQ(verifierTelephoneCi(u"0801020304"_s), some(u"Numéro à 10 chiffres, par exemple 01 02 03 04 05"));
    EXPECT_EQ(verifierTelephoneCi(u" +225 07 01 02 03 04 "_s), none);
}

TEST(NormaliserTexte, FoldsAccentsCaseAndSpaces)
{
    // Ligatures become two letters, so the result can be longer than the input. Letters outside
    // the folded set stay: "Søren" gives "søren", not "soren". The emoji row checks that a
    // character made of two UTF-16 units survives.
    const std::vector<std::pair<QString, QString>> cases = {
        {u"  Œuvre ÉLÉGANTE  "_s, u"oeuvre elegante"_s},
        {u"àâäáãå ç èéêë ìíîï ñ òóôöõ ùúûü ýÿ œ æ"_s, u"aaaaaa c eeee iiii n ooooo uuuu yy oe ae"_s},
        {u"ÀÂÄÁÃÅ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÖÕ ÙÚÛÜ Ý Œ Æ"_s, u"aaaaaa c eeee iiii n ooooo uuuu y oe ae"_s},
        {u"Straße Søren"_s, u"straße søren"_s},
        {u"Attiéké 🍚 garba"_s, u"attieke 🍚 garba"_s},
        {u""_s, u""_s},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(normaliserTexte(input), expected) << input.toStdString();
}

TEST(ComparerSansAccents, SortsAsIfUnaccented)
{
    EXPECT_EQ(comparerSansAccents(u"Éric"_s, u"eric"_s), 0);
    EXPECT_LT(comparerSansAccents(u"Élodie"_s, u"Fatou"_s), 0); // a plain comparison puts É after F
    EXPECT_GT(comparerSansAccents(u"Zoé"_s, u"Ange"_s), 0);
    // "Cœur" folds to "coeur", a prefix of "coeurs", so the shorter word sorts first.
    EXPECT_LT(comparerSansAccents(u"Cœur"_s, u"Coeurs"_s), 0);

    QStringList noms{u"Zoé"_s, u"Éric"_s, u"adama"_s, u"Bintou"_s};
    // std::sort needs a strict ordering, hence "< 0": with "<= 0" two names equal after folding
    // would each come before the other, which is undefined behaviour.
    std::sort(noms.begin(), noms.end(), [](const auto &a, const auto &b) { return comparerSansAccents(a, b) < 0; });
    EXPECT_EQ(noms, (QStringList{u"adama"_s, u"Bintou"_s, u"Éric"_s, u"Zoé"_s}));
}

TEST(Noms, CapitalisesAndPicksTheGreetingName)
{
    EXPECT_EQ(majusculeInitiale(u""_s), u""_s);
    EXPECT_EQ(majusculeInitiale(u"élodie kouamé"_s), u"Élodie kouamé"_s);

    // The greeting is the first word, or the first two when the first is a title. Titles are
    // recognised whatever their case or punctuation ("MAMAN", "M."), yet the original spelling is
    // returned. A title with nothing after it stands alone, and runs of spaces shrink to one.
    const std::vector<std::pair<QString, QString>> cases = {
        {u"Adjoua Koné"_s, u"Adjoua"_s},
        {u"  Maman   Adjoua  Koné "_s, u"Maman Adjoua"_s},
        {u"MAMAN Adjoua Koné"_s, u"MAMAN Adjoua"_s},
        {u"M. Kouassi Jean"_s, u"M. Kouassi"_s},
        {u"l’Ivoirien Traoré"_s, u"l’Ivoirien"_s}, // the cleaned word is "livoirien", not a title
        {u"L' Ivoirien"_s, u"L' Ivoirien"_s},
        {u"Tonton"_s, u"Tonton"_s},
        {u"Dr Bamba"_s, u"Dr Bamba"_s},
        {u"Vieux"_s, u"Vieux"_s},
        {u"   "_s, u""_s},
        {u""_s, u""_s},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(prenomPourSaluer(input), expected) << input.toStdString();
}

TEST(PinHasher, HashesWithAFreshSaltAndVerifies)
{
    const QString first = PinHasher::hash(u"1234"_s);
    const QString second = PinHasher::hash(u"1234"_s);
    EXPECT_NE(first, second);
    for (const auto &stored : {first, second}) {
        const auto parts = stored.split(u':');
        // ASSERT rather than EXPECT, because the lines below index both parts and would read out
        // of range if the separator were missing.
        ASSERT_EQ(parts.size(), 2);
        // In padded base64, 24 characters hold a 16-byte salt and 44 hold a 32-byte SHA-256
        // digest, which always ends in one "=".
        EXPECT_EQ(parts[0].size(), 24);
        EXPECT_EQ(parts[1].size(), 44);
        EXPECT_TRUE(parts[1].endsWith(u'='));
        EXPECT_FALSE(stored.contains(u'+') || stored.contains(u'/')); // URL-safe alphabet
        EXPECT_TRUE(PinHasher::verify(u"1234"_s, stored));
        EXPECT_FALSE(PinHasher::verify(u"1235"_s, stored));
        EXPECT_FALSE(PinHasher::verify(u""_s, stored));
    }
}

TEST(PinHasher, RefusesMalformedStoredTexts)
{
    const QString stored = PinHasher::hash(u"0000"_s);
    const QString salt = stored.section(u':', 0, 0);
    const QString digest = stored.section(u':', 1);
    // The PIN is right in every row, so a refusal can only come from the stored text. Keeping 43
    // characters drops just the "=" padding, which must be refused too. The last row picks "A" or
    // "B" so that the text really changes; these two differ only in bits that base64 leaves unused
    // there, so a comparison of decoded bytes could miss the change.
    const std::vector<std::pair<const char *, QString>> cases = {
        {"no separator", salt + digest},
        {"starts with the separator", u':' + digest},
        {"empty", QString()},
        {"digest cut short", salt + u':' + digest.left(43)},
        {"digest too long", stored + u'A'},
        {"other salt", u"AAAAAAAAAAAAAAAAAAAAAA==:"_s + digest},
        {"last character changed", stored.left(stored.size() - 2) + (stored.at(stored.size() - 2) == u'A' ? u"B="_s : u"A="_s)},
    };
    for (const auto &[name, text] : cases)
        EXPECT_FALSE(PinHasher::verify(u"0000"_s, text)) << name;
}

// A value made elsewhere must verify: the salt enters the digest as its text.
TEST(PinHasher, DigestsTheSaltTextFollowedByThePin)
{
    // Salt text and PIN are joined with no separator, and the salt is not decoded from base64
    // first.
    QByteArray bytes = "c2FsdHNhbHRzYWx0c2FsdA==1234";
    // The first of the 10,000 rounds hashes the joined text, and each later one hashes the 32 raw
    // bytes of the round before. Another number of rounds would stop existing stored values from
    // verifying.
    for (int i = 0; i < 10'000; ++i)
        bytes = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    const QString stored = u"c2FsdHNhbHRzYWx0c2FsdA==:"_s + QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding));
    EXPECT_TRUE(PinHasher::verify(u"1234"_s, stored));
}
