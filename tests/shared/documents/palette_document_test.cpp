// The document palette drawn from a brand colour, the colour texts, and the logo's hue histogram.
#include "shared/documents/palette_document.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace Kovalu::Shared::Documents;

namespace {

// The five expected colours are listed by position, so a row must follow the order in which
// PaletteDocument declares its members.
struct CasPalette {
    Couleur principale;
    std::optional<Couleur> secondaire;
    PaletteDocument attendue;
};

TEST(PaletteDocumentTest, LesCinqCouleursDesVecteursDeReference)
{
    // The expected pale fits nine percent of the main colour over white: for the red of 1B6B2F,
    // 255 - 228 × 0.09 = 234.48, so 234 or EA. Yellow and white are too light for white text, so
    // they expect dark ink on them and a darkened filet (255 × 0.78 = 198.9, so C7).
    const std::vector<CasPalette> cas{
        {0x1B6B2F, std::nullopt, {0x1B6B2F, 0xFFFFFF, 0x1B6B2F, 0xEAF2EC, 0x1B6B2F}},
        {0xFFFF00, std::nullopt, {0xFFFF00, 0x1F2A22, 0x797900, 0xFFFFE8, 0xC7C700}},
        {0xFFFFFF, std::nullopt, {0xFFFFFF, 0x1F2A22, 0x727272, 0xFFFFFF, 0xC7C7C7}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(hexDepuisCouleur(c.principale).toStdString());
        const auto p = PaletteDocument::de(c.principale, c.secondaire);
        // Comparing the hex texts makes a failure print readable colours instead of decimal
        // numbers.
        EXPECT_EQ(hexDepuisCouleur(p.principale), hexDepuisCouleur(c.attendue.principale));
        EXPECT_EQ(hexDepuisCouleur(p.surPrincipale), hexDepuisCouleur(c.attendue.surPrincipale));
        EXPECT_EQ(hexDepuisCouleur(p.encre), hexDepuisCouleur(c.attendue.encre));
        EXPECT_EQ(hexDepuisCouleur(p.pale), hexDepuisCouleur(c.attendue.pale));
        EXPECT_EQ(hexDepuisCouleur(p.filet), hexDepuisCouleur(c.attendue.filet));
    }
    // A secondary colour replaces the filet as it is, while the pale tint still comes from the
    // main colour.
    const auto bleu = PaletteDocument::de(0x1F5FA8, 0xB45309);
    EXPECT_EQ(hexDepuisCouleur(bleu.filet), "#B45309");
    EXPECT_EQ(hexDepuisCouleur(bleu.pale), "#EBF1F7");
    EXPECT_EQ(PaletteDocument::kovalu(), PaletteDocument::de(0x1B6B2F));
}

TEST(PaletteDocumentTest, ChoisirPrendLaCouleurChoisieEnsuiteLeLogoEnsuiteLeVert)
{
    // A chosen colour wins outright: the logo's secondary is not mixed into it. Without one, the
    // logo supplies both colours and the third argument is ignored. That argument alone never
    // makes a palette, so an empty or absent logo ends in the green.
    const CouleursLogo logo{.principale = 0xFFFF00, .secondaire = 0xB45309};
    EXPECT_EQ(PaletteDocument::choisir(logo, 0x1F5FA8, std::nullopt), PaletteDocument::de(0x1F5FA8));
    EXPECT_EQ(PaletteDocument::choisir(logo, std::nullopt, 0x1F5FA8), PaletteDocument::de(0xFFFF00, 0xB45309));
    EXPECT_EQ(PaletteDocument::choisir(CouleursLogo{}, std::nullopt, 0x1F5FA8), PaletteDocument::kovalu());
    EXPECT_EQ(PaletteDocument::choisir(std::nullopt, std::nullopt, std::nullopt), PaletteDocument::kovalu());
}

TEST(PaletteDocumentTest, CouleursEnTexte)
{
    // Outer spaces, lower case and a missing # are accepted; five or seven digits, letters beyond
    // F, and null or absent texts give nothing.
    const std::vector<std::pair<std::optional<QString>, std::optional<Couleur>>> cas{
        {QStringLiteral(" #1b6b2f "), 0x1B6B2F}, {QStringLiteral("1B6B2F"), 0x1B6B2F},
        {QStringLiteral("#1B6B2"), std::nullopt}, {QStringLiteral("#1B6B2F0"), std::nullopt},
        {QStringLiteral("#GGGGGG"), std::nullopt}, {QString(), std::nullopt}, {std::nullopt, std::nullopt}};
    for (const auto &[texte, attendue] : cas) {
        SCOPED_TRACE(texte.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_EQ(couleurDepuisHex(texte), attendue);
    }
    EXPECT_EQ(hexDepuisCouleur(0x1B6B2F), "#1B6B2F");
    EXPECT_EQ(hexDepuisCouleur(0x0000FF), "#0000FF");
    // Only the low 24 bits are written, so the AB above them disappears.
    EXPECT_EQ(hexDepuisCouleur(0xAB1B6B2F), "#1B6B2F");
}

QByteArray pixels(std::initializer_list<std::pair<quint32, int>> groupes, int alpha = 255)
{
    // Four bytes per pixel, in the order red, green, blue, alpha, with one alpha shared by the
    // whole picture.
    QByteArray octets;
    for (const auto &[couleur, nombre] : groupes)
        for (int i = 0; i < nombre; ++i) {
            octets.append(char((couleur >> 16) & 0xFF));
            octets.append(char((couleur >> 8) & 0xFF));
            octets.append(char(couleur & 0xFF));
            octets.append(char(alpha));
        }
    return octets;
}

TEST(PaletteDocumentTest, CouleursDuLogo)
{
    EXPECT_TRUE(couleursDuLogo(pixels({{0xFF0000, 50}}, 0)).estVide()) << "transparent";
    EXPECT_TRUE(couleursDuLogo(pixels({{0xFFFFFF, 50}})).estVide()) << "white";

    // The lighter grey stays out of the dark average: with it, the result would be 585858 rather
    // than 101010.
    const auto grisEtNoir = couleursDuLogo(pixels({{0x101010, 20}, {0xA0A0A0, 20}}));
    EXPECT_EQ(grisEtNoir.principale, 0x101010u);
    EXPECT_FALSE(grisEtNoir.secondaire);

    const auto uneTeinte = couleursDuLogo(pixels({{0x1F5FA8, 40}, {0xFFFFFF, 100}}));
    EXPECT_EQ(uneTeinte.principale, 0x1F5FA8u);
    EXPECT_FALSE(uneTeinte.secondaire) << "no dark pixels, no second hue";

    // A second hue that is far enough away takes precedence over the dark pixels.
    const auto deuxTeintes = couleursDuLogo(pixels({{0x1F5FA8, 40}, {0xB45309, 20}, {0x101010, 10}}));
    EXPECT_EQ(deuxTeintes.principale, 0x1F5FA8u);
    EXPECT_EQ(deuxTeintes.secondaire, 0xB45309u);

    // Red (bin 0) and an orange-red 30 degrees away (bin 3): within four bins, so the second colour
    // is the dark average.
    const auto voisines = couleursDuLogo(pixels({{0xFF0000, 40}, {0xFF8000, 10}, {0x202020, 10}}));
    EXPECT_EQ(voisines.secondaire, 0x202020u);

    // Two equal pure hues far apart: the lower bin wins (red, bin 0, before blue, bin 24).
    const auto egalite = couleursDuLogo(pixels({{0x0000FF, 20}, {0xFF0000, 20}}));
    EXPECT_EQ(egalite.principale, 0xFF0000u);
    EXPECT_EQ(egalite.secondaire, 0x0000FFu);

    // Two stray bytes do not make a pixel, and must neither be read as one nor change the result.
    EXPECT_EQ(couleursDuLogo(pixels({{0x1F5FA8, 40}}) + QByteArray("\x10\x10", 2)).principale, 0x1F5FA8u);
}

} // namespace
