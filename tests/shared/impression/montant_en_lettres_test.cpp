/*
 * Pins down the French wording of amounts with two tables: plain integers in words, then amounts
 * followed by the currency. The second table runs the same amount through both currency functions,
 * whose results differ only by the capital first letter. Its expected texts build on the number
 * rules of the first, so a failure there usually shows up in both.
 */
#include "shared/impression/montant_en_lettres.h"

#include <gtest/gtest.h>

using namespace Kovalu::Shared::Impression;

TEST(MontantEnLettres, NumbersInWords)
{
    // "Cent" and "quatre-vingt" take their s when multiplied and last, or before "million" and
    // "milliard", which are nouns; they lose it before "mille" or another numeral. So 80 000 is
    // "quatre-vingt mille" but 80 000 000 "quatre-vingts millions". "Et" joins 21, 61 and 71, not
    // 81 or 91, and 1000 is "mille" without "un".
    const std::pair<std::int64_t, const char16_t *> cas[] = {
        {0, u"zéro"},
        {1, u"un"},
        {16, u"seize"},
        {17, u"dix-sept"},
        {21, u"vingt et un"},
        {22, u"vingt-deux"},
        {61, u"soixante et un"},
        {70, u"soixante-dix"},
        {71, u"soixante et onze"},
        {72, u"soixante-douze"},
        {77, u"soixante-dix-sept"},
        {80, u"quatre-vingts"},
        {81, u"quatre-vingt-un"},
        {90, u"quatre-vingt-dix"},
        {91, u"quatre-vingt-onze"},
        {99, u"quatre-vingt-dix-neuf"},
        {100, u"cent"},
        {101, u"cent un"},
        {200, u"deux cents"},
        {201, u"deux cent un"},
        {280, u"deux cent quatre-vingts"},
        {1000, u"mille"},
        {1001, u"mille un"},
        {1500, u"mille cinq cents"},
        {21'000, u"vingt et un mille"},
        {80'000, u"quatre-vingt mille"},
        {180'000, u"cent quatre-vingt mille"},
        {200'000, u"deux cent mille"},
        {200'080, u"deux cent mille quatre-vingts"},
        {1'000'000, u"un million"},
        {2'500'000, u"deux millions cinq cent mille"},
        {80'000'000, u"quatre-vingts millions"},
        {200'000'000, u"deux cents millions"},
        {1'000'000'000, u"un milliard"},
        {2'000'001'000, u"deux milliards mille"},
        {1'000'000'000'000, u"mille milliards"},
        {-1, u"moins un"},
        {-1500, u"moins mille cinq cents"},
    };
    for (const auto &[n, mots] : cas)
        EXPECT_EQ(montantEnLettres(n), QString::fromUtf16(mots)) << n;
}

TEST(MontantEnLettres, WithTheCurrencyAndCapitalised)
{
    struct Cas {
        double montant;
        const char16_t *francs;
        const char16_t *fcfa;
    };
    // Amounts are rounded to whole francs first: 1.4 reads as one, 1.5 as two. The singular covers
    // 0, 1 and -1. "De" comes in when the words end on million or milliard, so 1 000 000 takes it
    // and 2 500 000, which ends on "mille", does not.
    const Cas cas[] = {
        {0, u"zéro franc CFA", u"Zéro franc CFA"},
        {1, u"un franc CFA", u"Un franc CFA"},
        {2, u"deux francs CFA", u"Deux francs CFA"},
        {1.4, u"un franc CFA", u"Un franc CFA"},
        {1.5, u"deux francs CFA", u"Deux francs CFA"},
        {-1, u"moins un franc CFA", u"Moins un franc CFA"},
        {-1500, u"moins mille cinq cents francs CFA", u"Moins mille cinq cents francs CFA"},
        {1'000'000, u"un million de francs CFA", u"Un million de francs CFA"},
        {-3'000'000, u"moins trois millions de francs CFA", u"Moins trois millions de francs CFA"},
        {2'500'000, u"deux millions cinq cent mille francs CFA", u"Deux millions cinq cent mille francs CFA"},
        {200'000'000, u"deux cents millions de francs CFA", u"Deux cents millions de francs CFA"},
        {1'000'000'000, u"un milliard de francs CFA", u"Un milliard de francs CFA"},
        {1e12, u"mille milliards de francs CFA", u"Mille milliards de francs CFA"},
        {12'500, u"douze mille cinq cents francs CFA", u"Douze mille cinq cents francs CFA"},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(montantEnLettresFrancs(c.montant), QString::fromUtf16(c.francs)) << c.montant;
        EXPECT_EQ(montantEnLettresFcfa(c.montant), QString::fromUtf16(c.fcfa)) << c.montant;
    }
}
