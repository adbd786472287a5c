/*
 * Exercises the plain state object behind creating a model with variants. Values are added to an
 * axis by its index, and the combinations pair the first axis with the second in the order the
 * values went in. The refusal message, the button label and the stock counts are all read back
 * from that one state, so each expectation depends on the calls made before it. Every test builds
 * its own state and shares nothing with the others.
 */
#include "features/stock/nouveau_modele.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

using namespace Catalogue;
namespace {

TEST(EtatNouveauModele, TheChecksComeNameThenPriceThenTwoCombinations)
{
    EtatNouveauModele etat;
    EXPECT_EQ(etat.libelleBouton(), u"Ajoutez les tailles ou couleurs"_s);
    EXPECT_EQ(etat.erreur(u"  "_s, u""_s), u"Donnez un nom au modèle."_s);
    EXPECT_EQ(etat.erreur(u"T-shirt"_s, u"abc"_s), u"Indiquez le prix de vente."_s);
    EXPECT_EQ(etat.erreur(u"T-shirt"_s, u"0"_s), u"Indiquez le prix de vente."_s);
    EXPECT_EQ(etat.erreur(u"T-shirt"_s, u"3500"_s), u"Ajoutez au moins deux tailles ou couleurs."_s);
    // One value makes one combination, still below the two required, so the message is the same as
    // with no value at all.
    etat.ajouterRapide(0, u"S"_s);
    EXPECT_EQ(etat.erreur(u"T-shirt"_s, u"3500"_s), u"Ajoutez au moins deux tailles ou couleurs."_s);
    // The "Autre" check is exact: "s" goes in, then the combinations drop it.
    EXPECT_TRUE(etat.ajouterValeur(0, u" s "_s));
    EXPECT_FALSE(etat.ajouterValeur(0, u"S"_s));
    EXPECT_FALSE(etat.ajouterValeur(0, u"   "_s));
    EXPECT_EQ(etat.combinaisons(), QStringList{u"S"_s});
    etat.ajouterRapide(0, u"M"_s);
    EXPECT_EQ(etat.erreur(u"T-shirt"_s, u"3500"_s), std::nullopt);
    // The second axis without values is ignored.
    EXPECT_EQ(etat.combinaisons(), (QStringList{u"S"_s, u"M"_s}));
    EXPECT_EQ(etat.libelleBouton(), u"Créer 2 variantes"_s);
}

TEST(EtatNouveauModele, CountsAreKeptByLabelAndEveryCombinationIsCreated)
{
    EtatNouveauModele etat(u"c1"_s);
    etat.ajouterRapide(0, u"S"_s);
    etat.ajouterRapide(0, u"M"_s);
    etat.ajouterRapide(1, u"Noir"_s);
    etat.ajouterRapide(1, u"Blanc"_s);
    // Counts are keyed by the combination's label, first axis then second, so the text must match
    // the label exactly, separator included.
    etat.unDePlus(u"S · Noir"_s);
    etat.unDePlus(u"S · Noir"_s);
    etat.unDePlus(u"M · Blanc"_s);
    // Taking one away from a combination at zero leaves it at zero.
    etat.unDeMoins(u"S · Blanc"_s);
    EXPECT_EQ(etat.compte(u"S · Blanc"_s), 0);
    // Removing S hides its combinations but keeps their counts: S · Noir is back at 2 below. S
    // then comes after M, because a value added again goes to the end.
    etat.retirerValeur(0, u"S"_s);
    EXPECT_EQ(etat.combinaisons(), (QStringList{u"M · Noir"_s, u"M · Blanc"_s}));
    etat.ajouterRapide(0, u"S"_s);
    const StocksParVariante attendu{{u"M · Noir"_s, 0}, {u"M · Blanc"_s, 1}, {u"S · Noir"_s, 2}, {u"S · Blanc"_s, 0}};
    EXPECT_EQ(etat.stocks(), attendu);
    EXPECT_EQ(etat.libelleBouton(), u"Créer 4 variantes"_s);
    etat.retirerDeuxiemeAxe();
    EXPECT_EQ(etat.nombreAxes(), 1);
    EXPECT_EQ(etat.combinaisons(), (QStringList{u"M"_s, u"S"_s}));
}

TEST(EtatNouveauModele, AnotherAxisNameEmptiesItsValuesAndOffersItsQuickValues)
{
    EtatNouveauModele etat(std::nullopt, u"Pointure"_s);
    EXPECT_EQ(etat.valeursRapides(0), (QStringList{u"38"_s, u"39"_s, u"40"_s, u"41"_s, u"42"_s, u"43"_s, u"44"_s}));
    etat.ajouterRapide(0, u"40"_s);
    // A value already chosen is no longer offered: seven sizes less 40 leaves six.
    EXPECT_EQ(etat.valeursRapides(0).size(), 6);
    etat.changerNomAxe(0, u"Taille"_s);
    EXPECT_TRUE(etat.valeurs(0).isEmpty());
    EXPECT_EQ(etat.valeursRapides(0), (QStringList{u"S"_s, u"M"_s, u"L"_s, u"XL"_s, u"XXL"_s}));
    EXPECT_EQ(etat.nomAxe(1), u"Couleur"_s);
    EXPECT_EQ(EtatNouveauModele::nomsAxes(), (QStringList{u"Taille"_s, u"Pointure"_s, u"Couleur"_s}));
}

} // namespace
} // namespace Kovalu::Stock
