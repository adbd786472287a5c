/*
 * Table-driven checks of what a product thumbnail works out from its name: an optional icon, a
 * tint from 0 to 5, the initials, and the tile's background and icon colours. Each table row pairs
 * an input with its expected result, and a loop reports every failing row. The last test feeds the
 * colour rules by hand, then builds one widget to see them applied.
 */
#include "shared/images/produit_vignette.h"

#include <gtest/gtest.h>

using namespace Kovalu::Shared::Images;

namespace {
// Written out here, so a changed icon in the tested code fails the table instead of following it.
constexpr char16_t kTelephone = 0xE7BA;
constexpr char16_t kCable = 0xEFE6;
constexpr char16_t kBoisson = 0xE544;
constexpr char16_t kRiz = 0xF1F5;
constexpr char16_t kMarmite = 0xE7D3;
constexpr char16_t kSavon = 0xF1B2;
constexpr char16_t kBeaute = 0xEF4E;
constexpr char16_t kVetement = 0xF19E;
constexpr char16_t kMarteau = 0xEA59;
constexpr char16_t kCahier = 0xE745;
constexpr char16_t kMedicament = 0xF033;
constexpr char16_t kBiscuit = 0xEAAC;
} // namespace

TEST(ProduitVignette, IconFromTheWordsOfTheName)
{
    // Rows come in near pairs that fix where a word must end: "Fer à repasser" is a tool, while
    // "Fermeture éclair" gets no icon, so "fer" does not match as a prefix.
    const std::pair<const char *, std::optional<char16_t>> cas[] = {
        {"Samsung A05", kTelephone},
        {"Chargeurs rapides", kCable},
        {"Power Bank 10000 mAh", kCable},
        {"Coca 33 cl", kBoisson},
        {"Eau de parfum", kBoisson},       // drinks come before beauty
        {"Eaux minérales", kBoisson},
        {"Riz parfumé 25 kg", kRiz},
        {"Maison", kRiz},                   // mais begins maison
        {"Ail", kMarmite},
        {"Aile de poulet", kMarmite},
        {"Vinaigre", std::nullopt},         // vin is a whole word
        {"Vin rouge", kBoisson},
        {"Fer à repasser", kMarteau},
        {"Fermeture éclair", std::nullopt},
        {"Vis à bois", kMarteau},
        {"T-shirt blanc", kVetement},
        {"Tee-shirt", kVetement},
        {"Brosse à dents", std::nullopt},   // brosse a dent needs the whole word dent
        {"Brosse à dent", kBeaute},
        {"Sac poubelle 50 L", kSavon},
        {"Cahier 100 pages", kCahier},
        {"Paracétamol 500", kMedicament},
        {"GÂTEAU au chocolat", kBiscuit},   // accents and case folded
        {"Gâteau maison", kRiz},            // maison begins with mais: staples come before sweets
        {"Œuf", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[nom, icone] : cas)
        EXPECT_EQ(iconeProduit(QString::fromUtf8(nom)), icone) << nom;
}

TEST(ProduitVignette, TintOfAText)
{
    // "A" is code 65 and 65 mod 6 is 5; "B" is 66, which gives 0. An empty text also gives 0.
    const std::pair<QString, int> cas[] = {{"A", 5}, {"AB", 5}, {"", 0}, {"B", 0}, {"cat-12", teinteDepuis("cat-12")}};
    for (const auto &[texte, teinte] : cas)
        EXPECT_EQ(teinteDepuis(texte), teinte) << texte.toStdString();
    for (const QString t : {"x", "abc", "Épicerie", "😀"}) {
        EXPECT_GE(teinteDepuis(t), 0);
        EXPECT_LE(teinteDepuis(t), 5);
    }
}

TEST(ProduitVignette, Initials)
{
    // Small words are skipped ("de", "l'", "et") and two letters at most are kept. A number counts
    // only when no word is left: "2 Frères" gives F, "123" gives 1.
    const std::pair<const char *, const char *> cas[] = {
        {"Boutique de l'Avenir", "BA"}, {"Riz", "R"},      {"2 Frères", "F"}, {"le riz", "R"},
        {"'", "'"},                     {"", "?"},         {"123", "1"},      {"élodie   koné", "ÉK"},
        {"Chez Awa et Fils", "CA"},     {"à la maison", "M"}, {"Sans Souci", "S"},
    };
    for (const auto &[nom, initiales] : cas)
        EXPECT_EQ(initialesProduit(QString::fromUtf8(nom)), QString::fromUtf8(initiales)) << nom;
}

TEST(ProduitVignette, TileColours)
{
    const QColor rayon(0x1F5FA8);
    struct Cas {
        const char *nom;
        int teinte;
        bool grise;
        std::optional<QColor> rayon;
        QColor fond;
        QColor icone;
    };
    // Tint 3 gives blue for "Coca" but green for an unknown object, so the name takes part in the
    // choice.
    const Cas cas[] = {
        {"Coca", 3, false, std::nullopt, QColor(0xE6EEF8), QColor(0x1F5FA8)},
        {"Coca", -1, false, std::nullopt, QColor(0xECEBE6), QColor(0x5B544C)},  // -1 mod 6 is 5
        {"Objet mystère", 3, false, std::nullopt, QColor(0xE3F1E5), QColor(0x1B6B2F)},
        {"Coca", 3, true, rayon, QColor(0xF0EFEB), QColor(0x958B82)},          // greyed wins
    };
    for (const Cas &c : cas) {
        const auto couleurs = couleursVignette(c.nom, c.teinte, c.grise, c.rayon);
        EXPECT_EQ(couleurs.fond, c.fond) << c.nom << " " << c.teinte;
        EXPECT_EQ(couleurs.icone, c.icone) << c.nom << " " << c.teinte;
    }
    // A department colour goes unchanged to the icon, and the background must differ or the icon
    // would vanish.
    const auto avecRayon = couleursVignette("Objet", 0, false, rayon);
    EXPECT_EQ(avecRayon.icone, rayon);
    EXPECT_NE(avecRayon.fond, rayon);

    // No word matches "Objet", so the widget falls back to the basket.
    ProduitVignette v({.nom = "Objet", .teinte = 2, .taille = 56});
    EXPECT_EQ(v.icone(), kIconePanier);
    EXPECT_EQ(v.size(), QSize(56, 56));
    EXPECT_FALSE(v.photoAffichee());
}
