/*
 * Checks that lists of variant values are cleaned and crossed into labels, and that a label is
 * joined to a model name to form the product's name.
 */
#include "features/catalogue/catalogue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Catalogue {
namespace {

TEST(Combinaisons, CleanEachAxisThenCrossThemFirstAxisSlowest)
{
    struct Cas {
        const char *nom;
        QList<QStringList> axes;
        QStringList attendu;
    };
    // Blank values go, and duplicates are found after trimming and ignoring case, the first
    // spelling being kept: " xl" then "XL" leaves "xl". An axis left empty is skipped, as crossing
    // with it would otherwise give nothing at all.
    const std::vector<Cas> cas{
        {"deux axes", {{u"S"_s, u"M"_s}, {u"Noir"_s, u"Blanc"_s}}, {u"S · Noir"_s, u"S · Blanc"_s, u"M · Noir"_s, u"M · Blanc"_s}},
        {"second axe vide ignoré", {{u"S"_s, u"M"_s}, {}}, {u"S"_s, u"M"_s}},
        {"premier axe vide ignoré", {{u"  "_s}, {u"Rouge"_s}}, {u"Rouge"_s}},
        {"aucun axe", {{}, {}}, {}},
        {"casse et espaces", {{u"S"_s, u" s "_s, u"M "_s, u""_s, u"m"_s}}, {u"S"_s, u"M"_s}},
        {"la première forme reste", {{u" xl"_s, u"XL"_s}, {u"Noir"_s, u"NOIR"_s, u"Bleu"_s}}, {u"xl · Noir"_s, u"xl · Bleu"_s}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(combinaisons(c.axes), c.attendu);
    }
}

TEST(NomVariante, TrimsTheModelNameAndKeepsTheLabel)
{
    EXPECT_EQ(nomVariante(u"  T-shirt "_s, u"S · Noir"_s), u"T-shirt — S · Noir"_s);
    // Only the model name is trimmed. The label keeps its spaces, hence two after the dash.
    EXPECT_EQ(nomVariante(u"Pagne"_s, u" Rouge "_s), u"Pagne —  Rouge "_s);
}

} // namespace
} // namespace Kovalu::Catalogue
