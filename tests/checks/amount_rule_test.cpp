// Amounts are written by Shared::AmountText: the finder on small snippets, then on every source file
// of src/, where each hand-built amount fails the test with its file and line.
#include "checks/amount_rule.h"
#include "checks/sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace Kovalu::Checks;

namespace {

// Gives the line of each finding in the order returned, repeats included, so a snippet reported
// twice on one line fails its case. Formatters are gathered in a single pass: a wrapper of a
// wrapper inside a snippet would need the repeated passes of allAmountFormatters.
std::vector<int> lignes(const std::string &code)
{
    std::set<std::string> formatters = amountFormatters(code, {"montantPdf"});
    // The assignment above keeps only what amountFormatters returns; montantPdf is defined in no
    // snippet, so it is added here for the finder to know it whatever that call returns.
    formatters.insert("montantPdf");
    std::vector<int> trouvees;
    for (const auto &f : handBuiltAmounts(code, formatters))
        trouvees.push_back(f.line);
    return trouvees;
}

TEST(AmountRule, FindsHandBuiltAmountsAndNothingElse)
{
    struct Cas {
        const char *code;
        // Expected lines, counted from 1 within the snippet; empty means nothing may be found. The
        // "Avant" snippet that breaks before its FCFA suffix expects 2, the line of the suffix and
        // not the one where the statement starts.
        std::vector<int> lignes;
    };
    const Cas cas[] = {
        // A minus sign in front of an amount, in each spelling the sources have used.
        {"QString compact(double m) { return Shared::AmountText::format(m, true); }\n"
         "auto r = u\"-\"_s + compact(remise);",
         {2}},
        {"auto l = montant < 0 ? QStringLiteral(\"-\") + montantPdf(-montant) : montantPdf(montant);", {1}},
        {"auto f = QString(QChar(0x2212)) + Shared::AmountText::format(fidelite, true);", {1}},
        {"auto v = u\"\\u2212\"_s + Shared::AmountText::texteSimple(rendu);", {1}},
        {"auto v = u\"Retours : − \"_s + AmountText::format(retours, true);", {1}},
        {"const QString kMoins = u\"\\u2212\"_s;\nauto v = (x > 0 ? u\"+\"_s : kMoins) + AmountText::format(std::abs(x), true);",
         {2}},
        {"const auto court = [](double m) { return AmountText::format(m, true); };\nauto s = QLatin1Char('-') + court(s);",
         {2}},
        // Digits grouped by hand, a suffix glued by hand (even after AmountText's digits), money in words.
        {"for (int i = d.size() - 3; i > 0; i -= 3)\n    d.insert(i, u' ');", {1}},
        {"if (i > 0 && (n.size() - i) % 3 == 0)", {1}},
        {"auto s = QString::number(qint64(prix)) + u\" F\"_s;", {1}},
        {"auto e = u\"Encaisser \"_s + Shared::AmountText::format(du, false, false) + u\" F\"_s;", {1}},
        {"auto p = u\"Avant : \"_s + AmountText::entierSansGroupes(prix)\n    + u\"\\u00A0FCFA\"_s;", {2}},
        {"auto s = u\"avance de %1 F non reprise\"_s.arg(qint64(dette));", {1}},
        {"auto s = u\"Avant : \"_s + QString::number(Core::arrondiEntier(_produit.prixAchatMoyen));", {1}},
        // Amounts written by AmountText, signs of quantities, keys and field texts.
        {"auto r = compact(-remise); auto s = AmountText::avecSigne(-x, u\"\\u2212\");", {}},
        {"auto q = (sortie ? u\"\\u2212\"_s : u\"+\"_s) + QString::number(mouvement.quantite);", {}},
        {"auto id = u\"local:\"_s + v.idLocal + u'-' + QString::number(l.id);", {}},
        {"auto t = u\"Total \"_s + AmountText::format(total) + u\" \\u2212 déjà rendu au client \"_s;", {}},
        {"champ->setText(QString::number(qint64(montant)));\nauto cle = nom + u'|' + QString::number(prix, 'g', 17);", {}},
        {"const int colonne = index % 3; auto css = u\"color: %3;\"_s;\nauto h = heure % 3 == 0;", {}},
        {"QString compact(double m) { return AmountText::format(m, true); }\n"
         "auto l = ligne.libelle + u\" : -\"_s + compact(std::abs(ligne.montant));",
         {2}},
        {"// \"-\" + compact(x)\nauto p = u\"Jusqu'à −\"_s + QString::number(pourcent);", {}},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every failing snippet, each
    // printed with its code.
    for (const Cas &c : cas)
        EXPECT_EQ(lignes(c.code), c.lignes) << c.code;
}

// One call resolves one level of wrapping. On this code alone allAmountFormatters would hold 2
// names after its first pass, 3 after the second, and stop after the third, which adds none.
TEST(AmountRule, KnowsTheWrappersOfAFile)
{
    const std::string code = "QString compact(double montant)\n{\n    return Shared::AmountText::format(montant, true);\n}\n"
                             "QString court(double m) const { return compact(m); }\n"
                             "QString entier(double m) { return QString::number(qint64(m)); }\n"
                             "const auto simple = [](double m) { return AmountText::texteSimple(m); };\n";
    // court is absent because compact is not yet known when the call starts; entier is absent in
    // both calls because it returns QString::number.
    EXPECT_EQ(amountFormatters(code), (std::set<std::string>{"compact", "simple"}));
    EXPECT_EQ(amountFormatters(code, {"compact"}), (std::set<std::string>{"compact", "court", "simple"}));
}

TEST(AmountRule, SourcesWriteAmountsThroughAmountText)
{
    const std::filesystem::path sources = sourcesDuProjet();
    const std::filesystem::path lePlace = sources / "shared" / "amount_text.cpp";
    // Fatal on purpose: the loop below skips this path, and if the file moved the skip would match
    // nothing.
    ASSERT_TRUE(std::filesystem::is_regular_file(lePlace));
    // All texts are loaded before any is judged, since a wrapper defined in one file may be called
    // in another.
    std::map<std::filesystem::path, std::string> textes;
    forEachSource(sources, [&textes](const std::filesystem::path &chemin, const std::string &texte) { textes.emplace(chemin, texte); });
    const std::set<std::string> formatters = allAmountFormatters(textes);
    // Without formatters, a minus sign glued to a call of a wrapper would go unnoticed; one
    // expected name shows the gathering worked.
    EXPECT_TRUE(formatters.contains("montantPdf"));
    for (const auto &[chemin, texte] : textes) {
        // Paths compare by their spelling, so this relies on forEachSource building its paths from
        // the same root.
        if (chemin == lePlace)
            continue;
        for (const auto &f : handBuiltAmounts(texte, formatters))
            ADD_FAILURE_AT(chemin.string().c_str(), f.line) << f.why << "\n    " << f.text;
    }
    // A walk that found few or no files would leave the loop above with little to report; at least
    // 101 are required.
    EXPECT_GT(textes.size(), 100u);
}

} // namespace
