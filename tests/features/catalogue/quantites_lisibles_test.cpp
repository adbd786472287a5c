// Quantities in readable French.
#include "core/utils/accords.h"
#include "features/catalogue/catalogue.h"

#include <gtest/gtest.h>

using namespace Kovalu::Catalogue;
using namespace Kovalu::Core;
using namespace Qt::StringLiterals;

namespace {

// Each factor is a number of base pieces, so 135 splits as 2 × 60 + 1 × 10 + 5.
const std::vector<NiveauVente> kPiecePaquetCarton = {
    {.nom = u"pièce"_s, .facteur = 1}, {.id = u"paq"_s, .nom = u"paquet"_s, .facteur = 10},
    {.id = u"car"_s, .nom = u"carton"_s, .facteur = 60}};

} // namespace

// Each left-hand value is computed while the table is built, so a failure prints the two strings
// but not the input behind them.
TEST(QuantitesLisibles, WorkedResults)
{
    // Levels that come to zero are left out, so 120 gives only "2 cartons". A negative stock is
    // not split into levels, and the plural follows the absolute value: 0, 1 and -1 are singular,
    // -2 is plural. The unit passed as third argument counts only when there are no levels; with
    // neither, the bare number comes out. Unit symbols such as kg, KG or m³ take no plural and
    // keep their case, and words already ending in s, x or z stay as they are.
    const std::vector<std::pair<QString, QString>> cas = {
        {stockLisible(135, kPiecePaquetCarton), u"2 cartons + 1 paquet + 5 pièces"_s},
        {stockLisible(120, kPiecePaquetCarton), u"2 cartons"_s},
        {stockLisible(0, kPiecePaquetCarton), u"0 pièce"_s},
        {stockLisible(-3, kPiecePaquetCarton), u"-3 pièces"_s},
        {stockLisible(1, kPiecePaquetCarton), u"1 pièce"_s},
        {stockLisible(7, {}, u"sachet"_s), u"7 sachets"_s},
        {stockLisible(5, {}), u"5"_s},
        {stockLisible(-2, {}), u"-2"_s},
        {stockLisible(5, kPiecePaquetCarton, u"ignoré"_s), u"5 pièces"_s},
        {quantiteLisible(3, u"Carton"_s), u"3 cartons"_s},
        {quantiteLisible(1, u"Carton"_s), u"1 carton"_s},
        {quantiteLisible(2, u"KG"_s), u"2 KG"_s},
        {pluriel(u"sachet de 5"_s, 3), u"sachets de 5"_s},
        {pluriel(u"seau"_s, 4), u"seaux"_s},
        {pluriel(u"tuyau"_s, 2), u"tuyaux"_s},
        {pluriel(u"kg"_s, 5), u"kg"_s},
        {pluriel(u"m³"_s, 5), u"m³"_s},
        {pluriel(u"colis"_s, 2), u"colis"_s},
        {pluriel(u"prix"_s, 2), u"prix"_s},
        {pluriel(u"gaz"_s, 2), u"gaz"_s},
        {pluriel(u"carton"_s, -2), u"cartons"_s},
        {pluriel(u"carton"_s, -1), u"carton"_s},
        {pluriel(u"Boîte"_s, 2), u"Boîtes"_s},
        {pluriel(u"BOUTEILLE"_s, 2), u"BOUTEILLEs"_s},
        {pluriel(u"  sac  "_s, 2), u"sacs"_s},
        {pluriel(u"   "_s, 3), u""_s},
        {pluriel(u""_s, 3), u""_s},
        {enMinuscule(u"Bouteille PET"_s), u"bouteille PET"_s},
        {enMinuscule(u"KG"_s), u"KG"_s},
        {enMinuscule(u"1L"_s), u"1L"_s},
        {enMinuscule(u"C"_s), u"c"_s},
        {enMinuscule(u"  Carton  "_s), u"carton"_s},
        {enMajuscule(u"carton"_s), u"Carton"_s},
        {enMajuscule(u"  étui "_s), u"Étui"_s},
        {enMajuscule(u"   "_s), u""_s},
    };
    for (const auto &[obtenu, attendu] : cas)
        EXPECT_EQ(obtenu, attendu);
}
