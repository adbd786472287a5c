// A document's lines are rounded as one running sum (Shared::Documents::montantsImprimes): the finder
// on small snippets, then on every source file of src/, where each line amount rounded on its own
// fails the test with its file and line.
#include "checks/amount_rule.h"
#include "checks/line_amount_rule.h"
#include "checks/sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace Kovalu::Checks;

namespace {

TEST(LineAmountRule, FindsLinesRoundedAloneAndNothingElse)
{
    struct Cas {
        const char *code;
        std::vector<int> lignes;
    };
    const Cas cas[] = {
        // A price times a quantity, in a loop, through each kind of formatter.
        {"for (const LigneCommande &l : d.lignes)\n    t->ligne({montantPdf(l.prixUnitaire * l.quantite)});", {2}},
        {"for (const auto &l : d.lignes) {\n    a();\n    b(Shared::AmountText::texteSimple(l.quantite * l.prixUnitaire));\n}",
         {3}},
        {"for (int i = 0; i < n; ++i)\n    lignes << montantTicket(v[i].prixUnitaire * v[i].quantite);", {2}},
        {"QString compact(double m) { return Shared::AmountText::format(m, true); }\n"
         "for (const auto &g : groupes) x << compact(g.prix * double(g.quantite));",
         {2}},
        // The amount of the line the loop walks.
        {"for (const LigneTicketVue &ligne : lignesDuTicket(r.lignes))\n    lignes << montantTicket(ligne.montant);", {2}},
        {"for (const LigneDocument &l : f.lignes) {\n    cellule(montantPdf(l.montant), couleur);\n}", {2}},
        // The printed figures, a single figure outside a loop, other records' amounts.
        {"for (std::size_t i = 0; i < t.lignes.size(); ++i)\n    lignes << montantTicket(t.montant(i));", {}},
        {"for (std::size_t i = 0; i < n; ++i)\n    x << montantPdf(imprimes.lignes.at(i));", {}},
        {"_barre->setText(Shared::AmountText::format(ligne.prixUnitaire * ligne.quantite, true));", {}},
        {"return {.libelle = Shared::AmountText::format(prix * quantite)};", {}},
        {"for (const auto &[libelle, montant] : d.montants())\n    x << montantPdf(montant);", {}},
        {"for (const auto &paiement : paiements)\n    x << AmountText::format(paiement.montant);", {}},
        {"for (const auto &l : d.lignes)\n    somme += l.prixUnitaire * l.quantite;", {}},
        {"for (const auto &l : d.lignes)\n    x << AmountText::texteSimple(l.prixUnitaire);", {}},
        {"// for (auto &l : lignes) montantPdf(l.montant)\nconst char *s = \"montantPdf(l.prix * l.quantite)\";", {}},
    };
    for (const Cas &c : cas) {
        std::set<std::string> formatters = amountFormatters(c.code);
        std::vector<int> lignes;
        for (const auto &f : lineAmountsRoundedAlone(c.code, formatters))
            lignes.push_back(f.line);
        EXPECT_EQ(lignes, c.lignes) << c.code;
    }
}

TEST(LineAmountRule, SourcesRoundDocumentLinesAsOneRunningSum)
{
    const std::filesystem::path sources = sourcesDuProjet();
    std::map<std::filesystem::path, std::string> textes;
    forEachSource(sources, [&textes](const std::filesystem::path &chemin, const std::string &texte) { textes.emplace(chemin, texte); });
    const std::set<std::string> formatters = allAmountFormatters(textes);
    for (const auto &[chemin, texte] : textes)
        for (const auto &f : lineAmountsRoundedAlone(texte, formatters))
            ADD_FAILURE_AT(chemin.string().c_str(), f.line)
                << "a line amount rounded on its own: print a document's lines through "
                   "Shared::Documents::montantsImprimes (shared/documents/montants_imprimes.h), so that they add up to "
                   "its total\n    "
                << chemin.filename().string() << " | " << f.text;
    EXPECT_GT(textes.size(), 100u);
}

} // namespace
