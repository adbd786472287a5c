/*
 * Checks how amounts, unit prices and percentages are written, then the desktop threshold, the
 * reading width, the shelf colours and the motion rules. Most tests run a table of inputs against
 * exact results, placed on the edges where rounding, sign or choice flips. Expected amounts are
 * put together from N and B, so that a wrong kind of space fails even though it looks alike. The
 * tests share no fixture; the one that overrides reduced motion clears it itself.
 */
#include "shared/amount_text.h"
#include "shared/documents/etat_stock_blocs.h"
#include "shared/layout.h"
#include "shared/theme/couleurs_rayons.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"
#include "shared/theme/motion.h"
#include "shared/theme/transitions_kovalu.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRawFont>

#include <limits>

using namespace Kovalu;
using namespace Kovalu::Shared;
using namespace Qt::StringLiterals;

namespace {
// U+202F, the narrow no-break space: it separates the groups of digits in amounts drawn on screen.
const QString N = QString(QChar(0x202F));
// U+00A0, the ordinary no-break space: it separates the groups in plain text and stands before the
// suffix.
const QString B = QString(QChar(0x00A0));
} // namespace

TEST(Montants, GroupedDigitsRoundHalfAwayFromZero)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would give 2
    // and -2. Rounding comes before grouping, so -999999.5 becomes -1000000 and gains a group, and
    // -0.4 becomes a zero without a sign. NaN has no digits and reads as a dash.
    const QList<std::pair<double, QString>> cas{
        {0, "0"},
        {999, "999"},
        {1000, "1" + N + "000"},
        {1234567.5, "1" + N + "234" + N + "568"},
        {-1500, "-1" + N + "500"},
        {0.4, "0"},
        {-0.4, "0"},
        {2.5, "3"},
        {-2.5, "-3"},
        {-999999.5, "-1" + N + "000" + N + "000"},
        {std::numeric_limits<double>::quiet_NaN(), QStringLiteral("—")},
    };
    for (const auto &[montant, attendu] : cas)
        EXPECT_EQ(AmountText::chiffres(montant), attendu) << montant;
}

TEST(Montants, PlainTextUsesNoBreakSpacesAndSuffixes)
{
    // The second argument shortens the suffix to F, and a false third argument leaves it out.
    EXPECT_EQ(AmountText::format(1500), "1" + B + "500" + B + "FCFA");
    EXPECT_EQ(AmountText::format(1500, true), "1" + B + "500" + B + "F");
    EXPECT_EQ(AmountText::format(1500, false, false), "1" + B + "500");
    EXPECT_EQ(AmountText::format(1234567.5), "1" + B + "234" + B + "568" + B + "FCFA");
    // Infinity is treated like NaN: a dash alone, with no suffix.
    EXPECT_EQ(AmountText::format(std::numeric_limits<double>::infinity()), QStringLiteral("—"));
}

TEST(Montants, EveryFormOfAnAmountRoundsAndSignsAlike)
{
    // Each form is the same digits: only the spaces and the suffix differ.
    struct Cas {
        double montant;
        const char *chiffres; // "_" stands for the form's group space
    };
    // -0.4 and -0.5 sit on either side of the limit where the minus appears; 999999.5 rounds up
    // into a third group.
    const Cas cas[] = {
        {0, "0"},          {999, "999"},       {1000, "1_000"},       {12500.4, "12_500"}, {-1500, "-1_500"},
        {-0.4, "0"},       {-0.5, "-1"},       {2.5, "3"},            {999999.5, "1_000_000"},
        {2345678.4, "2_345_678"},
    };
    for (const auto &c : cas) {
        const QString chiffres = QString::fromLatin1(c.chiffres);
        SCOPED_TRACE(c.montant);
        // From "1_500" the simple form gets a plain space throughout, the screen form N between
        // groups and B before the suffix, and format B in both places. Each line works on a copy,
        // because replace changes the string it is called on.
        EXPECT_EQ(AmountText::texteSimple(c.montant), QString(chiffres).replace(u'_', u' ') + " F");
        EXPECT_EQ(AmountText::texteEcran(c.montant), QString(chiffres).replace(u'_', N) + B + "FCFA");
        EXPECT_EQ(AmountText::texteEcran(c.montant, true), QString(chiffres).replace(u'_', N) + B + "F");
        EXPECT_EQ(AmountText::format(c.montant, true), QString(chiffres).replace(u'_', B) + B + "F");
    }
    // A value that is not finite gives the same bare dash in every form below, unit prices
    // included.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const QString &texte : {AmountText::texteSimple(nan), AmountText::texteEcran(nan), AmountText::prixUnitaire(nan),
                                 AmountText::prixUnitaireSimple(-std::numeric_limits<double>::infinity())})
        EXPECT_EQ(texte, QStringLiteral("—"));
}

// Negative and near-zero amounts: the sign follows the amount rounded to the franc, so that an
// amount taken off that rounds to nothing reads "0 F", in every form and with every sign.
TEST(Montants, SignsAreJudgedOnTheRoundedAmount)
{
    using Forme = AmountText::Forme;
    // U+2212, the true minus sign, a different character from the hyphen. The caller chooses what
    // is written for a negative amount, even a minus followed by a space.
    const QString M = QString(QChar(0x2212));
    struct Cas {
        double montant;
        Forme forme;
        QString moins;
        // Whether a positive amount gets a "+"; zero gets none either way.
        bool plus;
        QString attendu;
    };
    // The pairs around one half show the rule: 0.4 with a plus asked for reads "0 F", while 0.5
    // rounds to 1 and reads "+1 F". -0.0 equals zero but carries a sign bit, which must not show.
    // NaN gets neither sign, even with the plus asked for.
    const Cas cas[] = {
        {-0.4, Forme::Courte, u"-"_s, false, "0" + B + "F"},
        {-0.4, Forme::Courte, u"-"_s, true, "0" + B + "F"},
        {0.4, Forme::Courte, u"-"_s, true, "0" + B + "F"},
        {-0.0, Forme::Longue, M, true, "0" + B + "FCFA"},
        {-1e-9, Forme::Simple, M, false, u"0 F"_s},
        {-0.5, Forme::Courte, u"-"_s, false, "-1" + B + "F"},
        {0.5, Forme::Courte, u"-"_s, true, "+1" + B + "F"},
        {-1500.4, Forme::Courte, M, false, M + "1" + B + "500" + B + "F"},
        {-1500.4, Forme::Simple, M + " ", false, M + u" 1 500 F"_s},
        {1500, Forme::Longue, M, false, "1" + B + "500" + B + "FCFA"},
        {1500, Forme::Longue, M, true, "+1" + B + "500" + B + "FCFA"},
        {-2.5, Forme::Simple, u"-"_s, false, u"-3 F"_s},
        {std::numeric_limits<double>::quiet_NaN(), Forme::Courte, M, true, QStringLiteral("—")},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(AmountText::avecSigne(c.montant, c.moins, c.plus, c.forme), c.attendu)
            << c.montant << " " << c.plus;

    // An amount taken off is written as its negative, and the default sign is what format writes.
    for (const double montant : {-0.4, -0.5, 0.4, -1500.4, -999999.5, 0.0})
        EXPECT_EQ(AmountText::avecSigne(montant), AmountText::format(montant, true)) << montant;
    for (const double remise : {0.4, 0.49, 1e-12})
        EXPECT_FALSE(AmountText::format(-remise, true).startsWith(u'-')) << remise;

    // Digits only, with no separator and no suffix, but the same rounding and the same loss of
    // sign at -0.4.
    const QList<std::pair<double, QString>> entiers{
        {5400, u"5400"_s}, {-5000, u"-5000"_s}, {-0.4, u"0"_s}, {1234567.5, u"1234568"_s}, {2.5, u"3"_s}};
    for (const auto &[montant, attendu] : entiers)
        EXPECT_EQ(AmountText::entierSansGroupes(montant), attendu) << montant;
    // The second argument replaces the group separator, which is N when left out.
    EXPECT_EQ(AmountText::chiffres(1234567, u' '), u"1 234 567"_s);
    EXPECT_EQ(AmountText::chiffres(-0.4, u' '), u"0"_s);

    // The stock reports' signed values and counts.
    EXPECT_EQ(Documents::montantSigne(-0.4), "0" + B + "F");
    // montantSigne adds the plus on its own, but only once the rounded amount is above zero: 0.4
    // gets none, 1500 does.
    EXPECT_EQ(Documents::montantSigne(0.4), "0" + B + "F");
    EXPECT_EQ(Documents::montantSigne(-1500), "-1" + B + "500" + B + "F");
    EXPECT_EQ(Documents::montantSigne(1500), "+1" + B + "500" + B + "F");
    EXPECT_EQ(Documents::chiffres(-12345), "-12" + B + "345");
}

// Every character of every amount text is in every face the kit draws text in, at every weight:
// a missing one is drawn from a fallback font, in another shape and width. In the figures' face
// the group separators are narrower than a digit, or an amount in a label reads "4  500  FCFA".
TEST(Montants, ChaqueCaractereDesMontantsEstDansChaquePoliceDuKit)
{
    // Between them these texts hold both no-break spaces, the hyphen and the true minus, the plus,
    // the decimal comma, the percent sign and the dash. A new character in an amount needs a text
    // here to be checked.
    const QStringList textes{
        AmountText::format(1234567.5), AmountText::format(-4500, true), AmountText::texteEcran(4500),
        AmountText::texteEcran(-1500, true), AmountText::texteSimple(12500), AmountText::avecSigne(-1500, u"\u2212 "),
        AmountText::avecSigne(1500, u"-", true, AmountText::Forme::Longue), AmountText::prixUnitaire(1250.5),
        AmountText::chiffres(1234567), AmountText::pourcentage(45), AmountText::entierSansGroupes(-5400),
        AmountText::format(std::numeric_limits<double>::quiet_NaN()),
    };
    using Theme::TextStyle;
    std::vector<std::pair<const char *, TextStyle>> styles{
        {"displayMedium", Theme::Styles::displayMedium()}, {"headlineLarge", Theme::Styles::headlineLarge()},
        {"headlineMedium", Theme::Styles::headlineMedium()}, {"headlineSmall", Theme::Styles::headlineSmall()},
        {"titleSmall", Theme::Styles::titleSmall()}, {"bodyLarge", Theme::Styles::bodyLarge()},
        {"bodyMedium", Theme::Styles::bodyMedium()}, {"bodySmall", Theme::Styles::bodySmall()},
        {"labelMedium", Theme::Styles::labelMedium()}, {"labelSmall", Theme::Styles::labelSmall()},
        {"legende", Theme::Styles::legende()}, {"libelleBouton", Theme::Styles::libelleBouton()},
        {"chiffresGrand", Theme::Styles::chiffresGrand()}, {"chiffresMoyen", Theme::Styles::chiffresMoyen()},
        {"chiffresCourant", Theme::Styles::chiffresCourant()}, {"chiffresPetit", Theme::Styles::chiffresPetit()},
    };
    // Each face at each weight the screens set, whatever the style.
    for (const int poids : {400, 500, 600, 700}) {
        styles.push_back({"texte", TextStyle{.famille = TextStyle::Famille::Texte, .poids = poids}});
        styles.push_back({"chiffres", TextStyle{.famille = TextStyle::Famille::Chiffres, .poids = poids}});
    }
    for (const auto &[nom, style] : styles) {
        const QFont police = style.font();
        // The raw font is the face really loaded. Its family is compared first, since a
        // substituted family could hold every character and let the checks below pass on the wrong
        // font.
        const QRawFont brute = QRawFont::fromFont(police);
        const bool chiffres = style.famille == TextStyle::Famille::Chiffres;
        const QString famille = QString::fromLatin1(chiffres ? Theme::kMonoFamily : Theme::kTextFamily);
        const std::string quoi = std::string(nom) + " " + std::to_string(style.poids);
        // An invalid raw font has nothing to query, so the test stops here instead of failing once
        // per character.
        ASSERT_TRUE(brute.isValid()) << quoi;
        EXPECT_EQ(brute.familyName(), famille) << quoi;
        for (const QString &texte : textes)
            for (const QChar c : texte)
                EXPECT_TRUE(brute.supportsCharacter(c) && QFontMetricsF(police).inFont(c))
                    << quoi << ": U+" << QString::number(c.unicode(), 16).toUpper().toStdString() << " of \""
                    << texte.toStdString() << "\"";
        // Only the figures' face has these width rules. A 1 as wide as a 0 keeps an amount from
        // shifting when its digits change.
        if (chiffres) {
            const QFontMetricsF m(police);
            EXPECT_LT(m.horizontalAdvance(N), m.horizontalAdvance(u'0') / 2) << quoi;
            EXPECT_LT(m.horizontalAdvance(B), m.horizontalAdvance(u'0')) << quoi;
            EXPECT_EQ(m.horizontalAdvance(u'1'), m.horizontalAdvance(u'0')) << quoi << ": the digits keep their cell";
        }
    }
}

TEST(Montants, UnitPricesShowTheirCentsOnlyWhenThereAreSome)
{
    struct Cas {
        double prix;
        const char *simple;   // plain spaces
        QString document;     // no-break spaces
    };
    // The price is rounded to the cent before deciding whether cents are shown: 999.999 becomes
    // 1000.00 and reads "1 000 F", and 1250.004 drops its cents too. The double nearest to 1.005
    // lies slightly below it, so rounding the stored value as it stands would give 1,00; the
    // expected 1,01 pins the decimal reading. -0.004 rounds to zero and loses its sign.
    const Cas cas[] = {
        {1500, "1 500 F", "1" + B + "500" + B + "F"},
        {1250.5, "1 250,50 F", "1" + B + "250,50 F"},
        {1250.004, "1 250 F", "1" + B + "250" + B + "F"},
        {0.05, "0,05 F", "0,05 F"},
        {-12.5, "-12,50 F", "-12,50 F"},
        {999.999, "1 000 F", "1" + B + "000" + B + "F"},
        {1.005, "1,01 F", "1,01 F"},
        {-0.004, "0 F", "0" + B + "F"},
        {1234567.08, "1 234 567,08 F", "1" + B + "234" + B + "567,08 F"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.prix);
        EXPECT_EQ(AmountText::prixUnitaireSimple(c.prix), QString::fromUtf8(c.simple));
        EXPECT_EQ(AmountText::prixUnitaire(c.prix), c.document);
    }
}

TEST(Montants, PercentagesAreClamped)
{
    // Values are held between 0 and 100, and rounded to a whole number by default. NaN gives 0
    // here, not the dash used for amounts.
    const QList<std::pair<double, QString>> cas{
        {45, "45" + B + "%"}, {-3, "0" + B + "%"}, {130, "100" + B + "%"}, {12.6, "13" + B + "%"},
        {std::numeric_limits<double>::quiet_NaN(), "0" + B + "%"},
    };
    for (const auto &[valeur, attendu] : cas)
        EXPECT_EQ(AmountText::pourcentage(valeur), attendu) << valeur;
    // The second argument is the number of decimals. 12.25 is exact in binary, so this is a true
    // half and must go up to 12,3.
    EXPECT_EQ(AmountText::pourcentage(12.25, 1), "12,3" + B + "%");
}

TEST(Montants, DisplayKeepsTheMinusInTheFirstGroupAndScalesTheSuffix)
{
    auto style = Theme::Styles::chiffresCourant();
    AmountText montant(-1500, style);
    const auto segments = montant.segments();
    // Stops the test if the count differs, since the lines below index up to 3.
    ASSERT_EQ(segments.size(), 4);
    EXPECT_EQ(segments[0].texte, "-1");
    EXPECT_EQ(segments[1].texte, N);
    // The group space has its own font, apart from the digits around it.
    EXPECT_EQ(segments[1].police.family(), "Inter");
    EXPECT_EQ(segments[2].texte, "500");
    EXPECT_EQ(segments[3].texte, B + "FCFA");
    // For a style of size 16 the suffix comes to 16 x 0.62 x 0.75 = 7.44 points.
    EXPECT_NEAR(segments[3].police.pointSizeF(), 16 * 0.62 * 0.75, 0.01);
    // The accessible name is the whole amount as one plain string, not the drawn pieces.
    EXPECT_EQ(montant.accessibleName(), AmountText::format(-1500));

    style.taille = 0; // a style without its own size: 16 is the reference
    AmountText compact(10, style, true, true);
    // With both flags set the factor is 0.82 instead of 0.62, which gives 9.84 points.
    EXPECT_NEAR(compact.segments().last().police.pointSizeF(), 16 * 0.82 * 0.75, 0.01);
}

TEST(Disposition, DesktopFromNinetyAndFollowsResizes)
{
    // The limit belongs to the desktop side: 900 counts, anything below does not.
    EXPECT_FALSE(estBureau(899.5));
    EXPECT_TRUE(estBureau(900.0));

    QWidget fenetre;
    // No layout ties this child to the window, so it keeps its size while the window is resized.
    // The changes recorded below can only come from following the window.
    auto *ecran = new QWidget(&fenetre);
    fenetre.resize(600, 400);
    // A visible widget gets its resize event during the call to resize; a hidden one would get it
    // later, and the list would still be empty at the check.
    fenetre.show();
    SuiviBureau suivi(ecran);
    QList<bool> changements;
    QObject::connect(&suivi, &SuiviBureau::change, [&](bool b) { changements << b; });
    fenetre.resize(900, 400);
    fenetre.resize(1200, 400);
    fenetre.resize(899, 400);
    // Only crossings are reported: 600 to 900 gives true, 900 to 1200 gives nothing, 1200 to 899
    // gives false.
    EXPECT_EQ(changements, (QList<bool>{true, false}));
}

TEST(Disposition, ReadingWidthCentresOnlyWiderRoom)
{
    auto *enfant = new QWidget;
    LargeurLecture lecture(enfant, 960);
    lecture.show();
    lecture.resize(960, 300);
    EXPECT_EQ(enfant->geometry(), QRect(0, 0, 960, 300));
    lecture.resize(1200, 300);
    // The 240 pixels left over are split evenly, 120 on each side.
    EXPECT_EQ(enfant->geometry(), QRect(120, 0, 960, 300));
    lecture.resize(961, 300);
    // One spare pixel cannot be halved, so only the width is checked and not the side it falls on.
    EXPECT_EQ(enfant->width(), 960);
}

TEST(CouleursRayons, ReadWriteFallbackAndTint)
{
    // Outer spaces are dropped and lower case is accepted. The list below is refused: no hash,
    // eight digits, the three-digit form, nothing at all, a space inside.
    EXPECT_EQ(Theme::lireCouleur(QStringLiteral("  #1b6b2f ")), QColor::fromRgba(0xFF1B6B2F));
    for (const char *refuse : {"1B6B2F", "#1B6B2F80", "#FFF", "", "#1B 6B2F"})
        EXPECT_FALSE(Theme::lireCouleur(QString::fromLatin1(refuse))) << refuse;
    EXPECT_FALSE(Theme::lireCouleur(std::nullopt));
    EXPECT_EQ(Theme::ecrireCouleur(QColor::fromRgba(0xFF00796B)), "#00796B");
    // The alpha is dropped when writing. Eight digits would be refused by lireCouleur, so what is
    // written can be read back.
    EXPECT_EQ(Theme::ecrireCouleur(QColor::fromRgba(0x801B6B2F)), "#1B6B2F");

    // Gives the palette name of the colour picked for a key, or an empty string when that colour
    // is not in the palette. The names are compared because they pin the mapping: changing it
    // would recolour existing shelves that rely on the fallback.
    const auto nom = [](const QString &cle) {
        for (const auto &c : Theme::paletteRayons())
            if (c.couleur == Theme::couleurDeSecours(cle))
                return c.nom;
        return QString();
    };
    EXPECT_EQ(nom(""), "Vert");
    EXPECT_EQ(nom("abc"), "Orange");
    EXPECT_EQ(nom("Boissons"), "Vert");
    EXPECT_EQ(nom(QString(5000, QLatin1Char('z'))), nom(QString(5000, QLatin1Char('z'))));
    // Even a very long key must land on a palette colour, and on the same one at each call.
    EXPECT_FALSE(nom(QString(5000, QLatin1Char('z'))).isEmpty());

    // The tint is 13 % of the colour over white. For red, 0x1B is 27, so 3.51 + 221.85 = 225.36,
    // rounded to 225. The result is opaque, so it does not depend on what is painted behind it.
    const QColor fond = Theme::fondRayon(QColor::fromRgba(0xFF1B6B2F));
    EXPECT_EQ(fond.red(), qRound(0.13 * 0x1B + 0.87 * 255));
    EXPECT_EQ(fond.green(), qRound(0.13 * 0x6B + 0.87 * 255));
    EXPECT_EQ(fond.blue(), qRound(0.13 * 0x2F + 0.87 * 255));
    EXPECT_EQ(fond.alpha(), 255);
}

TEST(Mouvement, ReducedMotionZeroesDurationsAndPagesFade)
{
    using Theme::TransitionsKovalu;
    Theme::AppMotion::forcerReduit(true);
    EXPECT_EQ(Theme::AppMotion::duree(350), 0);
    Theme::AppMotion::forcerReduit(false);
    EXPECT_EQ(Theme::AppMotion::duree(350), 350);
    // Cleared before the table: choisir takes the reduced flag as an argument, and the override
    // must not reach later tests.
    Theme::AppMotion::forcerReduit(std::nullopt);

    struct Cas {
        TransitionsKovalu::Contexte contexte;
        bool reduit;
        TransitionsKovalu::Choix attendu;
    };
    // Only a phone page that is not the first slides in. A first page stays put but still lets the
    // page below move; desktop or reduced motion stops both.
    const QList<Cas> cas{
        {{.premiere = false, .bureau = false}, false, {.pageGlisse = true, .pageDessousBouge = true}},
        {{.premiere = true, .bureau = false}, false, {.pageGlisse = false, .pageDessousBouge = true}},
        {{.premiere = false, .bureau = true}, false, {.pageGlisse = false, .pageDessousBouge = false}},
        {{.premiere = false, .bureau = false}, true, {.pageGlisse = false, .pageDessousBouge = false}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(TransitionsKovalu::choisir(c.contexte, c.reduit), c.attendu);
}

TEST(Mouvement, SpringSettlesWithoutOvershoot)
{
    using R = Theme::AppMotion::Ressort;
    // The spring goes from 1 towards 0, so overshoot would show as a position below 0. The lowest
    // of the samples, taken every 0.005 up to 0.6, is kept.
    double minimum = 1;
    for (double t = 0; t <= 0.6; t += 0.005)
        minimum = std::min(minimum, R::position(1, 0, t));
    EXPECT_GE(minimum, 0);
    // Rest is judged on position and speed together, since a spring crossing 0 at speed has not
    // settled.
    EXPECT_TRUE(R::auRepos(R::position(1, 0, 0.6), R::vitesse(1, 0, 0.6)));
}
