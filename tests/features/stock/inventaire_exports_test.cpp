// The inventory documents' data, names, subtitles and share subjects.
#include "features/stock/inventaire.h"
#include "features/stock/inventaire_exports.h"
#include "features/stock/stock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {
namespace {

// The date and the validator feed later checks: 9 March 2026 at 08:05 becomes 20260309-0805 in the
// file names, and valideParNom comes back as the report's decision.
Remote::Inventaire inventaire(QList<Remote::LigneInventaire> lignes)
{
    return {.id = u"i1"_s,
            .statut = u"VALIDE"_s,
            .auteurNom = u"Koffi"_s,
            .dateComptage = QDateTime(QDate(2026, 3, 9), QTime(8, 5)),
            .valideParNom = u"Awa"_s,
            .lignes = std::move(lignes)};
}
// The gap is counted minus expected, so 12 expected and 10 counted give −2. The value is passed in
// and not derived, so a line can have a gap and still be worth 0.
Remote::LigneInventaire ligne(const QString &nom, int attendu, int compte, double valeur = 0)
{
    return {.produitId = nom, .produitNom = nom, .stockTheorique = attendu, .quantiteComptee = compte, .ecart = compte - attendu, .valeurEcart = valeur};
}

TEST(InventaireExportsTest, ReportNamesSubtitleAndSubjects)
{
    const Shared::Documents::EnteteBoutique entete{.nom = u"Chez Awa"_s};
    struct Cas {
        QList<Remote::LigneInventaire> lignes;
        QString sousTitre;
    };
    // With 0, 1 and 2 gaps, "différence" takes its plural from 2 on, while "produits" stays plural
    // even for one. In the last case the gaps −1 and +1 add up to zero and still count as 2: lines
    // are counted, not netted.
    for (const Cas &c : std::vector<Cas>{{{ligne(u"Riz"_s, 2, 2)}, u"1 produits · 0 différence"_s},
                                         {{ligne(u"Riz"_s, 2, 1, -500), ligne(u"Eau"_s, 2, 2)}, u"2 produits · 1 différence"_s},
                                         {{ligne(u"Riz"_s, 2, 1), ligne(u"Eau"_s, 2, 3)}, u"2 produits · 2 différences"_s}}) {
        const auto rapport = rapportInventaire(inventaire(c.lignes), etatInventaire(u"VALIDE"_s).libelle, entete);
        EXPECT_EQ(sortieRapportPdf(rapport).sousTitre, c.sousTitre);
    }
    // The state label is given by the caller and printed as it stands; the report does not work it
    // out from the status.
    const auto rapport = rapportInventaire(inventaire({ligne(u"Riz"_s, 12, 10, -1000)}), u"Validé"_s, entete);
    EXPECT_EQ(rapport.etat, u"Validé"_s);
    EXPECT_EQ(rapport.decision, u"Awa"_s);
    ASSERT_EQ(rapport.lignes.size(), 1u);
    EXPECT_EQ(rapport.lignes[0].attendu, 12);
    EXPECT_EQ(rapport.lignes[0].compte, 10);
    EXPECT_DOUBLE_EQ(rapport.lignes[0].valeurEcart, -1000);
    const SortieDocument pdf = sortieRapportPdf(rapport);
    EXPECT_EQ(pdf.titre, u"Rapport de comptage"_s);
    EXPECT_EQ(pdf.nomFichier, u"Inventaire-20260309-0805.pdf"_s);
    EXPECT_EQ(pdf.sujet, u"Comptage du stock — Chez Awa"_s);
    EXPECT_EQ(sortieRapportCsv(rapport).nomFichier, u"Inventaire-20260309-0805.csv"_s);
    EXPECT_EQ(sortieRapportCsv(rapport).sujet, u"Comptage du stock — Chez Awa"_s);
}

TEST(InventaireExportsTest, StockStateKeepsSerialProductsAndTheCountingSheetDoesNot)
{
    Local::LocalProduit riz, tel, huile;
    // The three products take different paths: riz names a category that no list here holds, tel
    // has none and is managed by serial number, huile belongs to r1.
    riz.id = u"riz"_s, riz.nom = u"Riz"_s, riz.categorieId = u"disparu"_s, riz.stockActuel = 4;
    tel.id = u"tel"_s, tel.nom = u"Téléphone"_s, tel.gereParSerie = true;
    huile.id = u"huile"_s, huile.nom = u"huile"_s, huile.categorieId = u"r1"_s;
    const Shared::Documents::EnteteBoutique entete{.nom = u"Chez Awa"_s};
    const QDateTime maintenant(QDate(2026, 12, 31), QTime(14, 0));

    // With an empty category list even huile's r1 finds no match, so the three rows fall back to
    // the same label. The serial product stays, because the last argument is left out.
    const auto sansRayons = etatDuStock(Local::ListeProduits({riz, tel, huile}), {}, entete, maintenant);
    ASSERT_EQ(sansRayons.lignes.size(), 3u);
    for (const auto &l : sansRayons.lignes)
        EXPECT_EQ(l.rayon, u"Sans rayon"_s) << l.nom.toStdString();

    Local::LocalCategory rayon;
    rayon.id = u"r1"_s;
    rayon.nom = u"Épicerie"_s;
    // The final true asks for the counting sheet, which drops tel and leaves huile and riz.
    const auto fiche = etatDuStock(Local::ListeProduits({riz, tel, huile}), {rayon}, entete, maintenant, true);
    ASSERT_EQ(fiche.lignes.size(), 2u) << "no serial product on the counting sheet";
    // A case-sensitive sort would put "Riz" before "huile", since capitals come first in code
    // order.
    EXPECT_EQ(fiche.lignes[0].nom, u"huile"_s) << "by lower-cased name";
    EXPECT_EQ(fiche.lignes[0].rayon, u"Épicerie"_s);
    EXPECT_EQ(fiche.lignes[1].rayon, u"Sans rayon"_s) << "its category is not among the shop's";

    // The stock state is named by day alone, without the time that the count report carries.
    EXPECT_EQ(sortieEtatStockPdf(sansRayons).nomFichier, u"Etat-du-stock-20261231.pdf"_s);
    EXPECT_EQ(sortieEtatStockPdf(sansRayons).sousTitre, u"3 produits"_s);
    EXPECT_EQ(sortieEtatStockPdf(sansRayons).sujet, u"État du stock — Chez Awa"_s);
    EXPECT_EQ(sortieEtatStockCsv(sansRayons).nomFichier, u"Etat-du-stock-20261231.csv"_s);
    // Unlike the other documents, the counting sheet has no date in its file name.
    EXPECT_EQ(sortieFicheComptage(fiche).nomFichier, u"Fiche-de-comptage.pdf"_s);
    EXPECT_EQ(sortieFicheComptage(fiche).sousTitre, u"2 produits à compter"_s);
    EXPECT_EQ(sortieFicheComptage(fiche).sujet, u"Fiche de comptage — Chez Awa"_s);
}

} // namespace
} // namespace Kovalu::Stock
