// The count report, the stock status and the counting sheet, read back through the text of their
// PDF, their tinted rows found on the rendered page, and a few pages saved for a person to look at
// (KOVALU_SCREENSHOTS).
#include "shared/documents/etat_stock_pdf.h"
#include "shared/documents/rapport_inventaire_pdf.h"
#include "support/captures.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"

#include <QPixmap>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Documents;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

// The tests below find a heading in this list and then read the rows by their distance from it, so
// the order of the lines matters as much as their text.
QStringList lignesPdf(const QByteArray &pdf)
{
    return lignesDe(texteDuPdf(pdf));
}

// pdftotext sometimes drops the space of a short amount ("0 F" read as "0F"): rows are compared
// without their spaces, which keeps their order and content.
QStringList compactes(QStringList lignes)
{
    // The list is taken by value, so the caller's lines keep their spaces. Both sides of a
    // comparison have to go through this function.
    for (QString &ligne : lignes)
        ligne.remove(u' ');
    return lignes;
}

// The index of the first line holding `texte`, from `depuis`; -1 when none.
qsizetype ligneAvec(const QStringList &lignes, const QString &texte, qsizetype depuis = 0)
{
    // The search is for a part of the line and respects case: "ÉPICERIE" finds the heading of a
    // category and not a product text with "Épicerie". A start beyond the end gives -1.
    for (qsizetype i = depuis; i < lignes.size(); ++i)
        if (lignes[i].contains(texte))
            return i;
    return -1;
}

// Bands of rows painted in the shortage tint (0xFDECEA) on the first page.
int bandesTeintees(const QByteArray &pdf)
{
    // A page that could not be rendered has no rows of pixels and gives 0 bands, the same answer
    // as a page without tint.
    const QImage page = pageDuPdf(pdf, 72).convertToFormat(QImage::Format_RGB32);
    int bandes = 0;
    // Remembers whether the previous row of pixels was tinted, so that a table row many pixels
    // high counts once.
    bool dans = false;
    for (int y = 0; y < page.height(); ++y) {
        int teintes = 0;
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // A difference of 2 per channel is accepted, as rendering can shift a colour slightly.
            if (std::abs(c.red() - 0xFD) <= 2 && std::abs(c.green() - 0xEC) <= 2 && std::abs(c.blue() - 0xEA) <= 2)
                ++teintes;
        }
        // A third of the width is enough because the text and the gaps of a tinted row hide part
        // of its background.
        const bool teinte = teintes > page.width() / 3;
        // Counts on entering a band. Two tinted table rows that touch would count as one, so the
        // expected numbers depend on where the tinted rows stand on the page.
        if (teinte && !dans)
            ++bandes;
        dans = teinte;
    }
    return bandes;
}

EnteteBoutique boutiqueStock()
{
    return {.nom = u"Chez Awa"_s, .adresse = u"Cocody, Abidjan"_s, .telephone = u"+225 07 00 00 00"_s};
}

// The hour and minute matter: they appear in the headings, the title and the file name of the
// count report.
QDateTime soirStock()
{
    return QDateTime(QDate(2026, 12, 31), QTime(18, 42));
}

// The lines are given as name, expected quantity, counted quantity and value of the gap.
RapportInventaireDonnees comptage(std::vector<LigneRapportInventaire> lignes)
{
    return {.boutique = boutiqueStock(), .date = soirStock(), .etat = u"Validé"_s, .auteur = u"Koffi"_s, .lignes = std::move(lignes)};
}

EtatStockDonnees stock(std::vector<LigneEtatStock> lignes)
{
    return {.boutique = boutiqueStock(), .date = soirStock(), .lignes = std::move(lignes)};
}

} // namespace

TEST(DocumentsStock, SortKeysFoldFrenchAccents)
{
    EXPECT_EQ(cleTri(u"Épicerie"_s), u"epicerie"_s);
    // The ligatures unfold to two letters, œ to oe and æ to ae, and the other letters lose their
    // accents.
    EXPECT_EQ(cleTri(u"Œufs ÀÇÎÔÛŸ ÆX"_s), u"oeufs aciouy aex"_s);
    // The keys share "epice" and differ at the next letter, where "r" comes before "s". The stock
    // status below relies on this order for its categories.
    EXPECT_LT(cleTri(u"Épicerie"_s), cleTri(u"epices"_s)); // keys compare character code by character code
    EXPECT_LT(cleTri(u"Sans rayon"_s), cleTri(u"savon"_s)); // "n" before "v", whatever the case

    // Shortages are C and A, 900 + 300 = 1200, and surpluses E and B, 400 + 100 = 500. ecarts()
    // puts the shortages first and the larger value first within each group, which is why A with
    // 300 comes before E with 400. D matches its stock and is left out.
    const auto r = comptage({{u"A"_s, 10, 7, -300}, {u"B"_s, 1, 2, 100}, {u"C"_s, 5, 1, -900}, {u"D"_s, 2, 2, 0},
                             {u"E"_s, 0, 4, 400}});
    EXPECT_EQ(r.nomFichier(), u"Inventaire-20261231-1842"_s);
    EXPECT_DOUBLE_EQ(r.valeurManquante(), 1200);
    EXPECT_DOUBLE_EQ(r.valeurSurplus(), 500);
    QStringList ordre;
    for (const auto &l : r.ecarts())
        ordre << l.nom;
    EXPECT_EQ(ordre, (QStringList{u"C"_s, u"A"_s, u"E"_s, u"B"_s}));

    // The negative stock counts in the total, -2 + 3 = 1, but not in the number of articles nor in
    // the values, which come from the 3 pieces of Y: 300 at purchase price and 450 at selling
    // price.
    const auto s = stock({{u"X"_s, u"R"_s, -2, 100, 150}, {u"Y"_s, u"R"_s, 3, 100, 150}});
    EXPECT_EQ(s.nomFichier(), u"Etat-du-stock-20261231"_s);
    EXPECT_EQ(s.stockTotal(), 1);
    EXPECT_EQ(s.nbArticles(), 3);
    EXPECT_DOUBLE_EQ(s.valeurAchat(), 300);
    EXPECT_DOUBLE_EQ(s.valeurVente(), 450);
}

// With no gap at all, a sentence says that the count equals the stock, and the detail shows a dash
// where a difference would be.
TEST(DocumentsStock, CountReportWithEveryLineMatching)
{
    const QByteArray pdf = Testing::await(genererRapportInventairePdf(comptage({{u"Riz"_s, 4, 4, 0}, {u"Huile"_s, 2, 2, 0}})));
    const QStringList lignes = lignesPdf(pdf);
    EXPECT_NE(ligneAvec(lignes, u"COMPTAGE DU STOCK"_s), -1);
    EXPECT_NE(ligneAvec(lignes, u"Compté le 31/12/2026 à 18:42"_s), -1);
    EXPECT_NE(ligneAvec(lignes, u"Validé · compté par Koffi"_s), -1);
    const qsizetype figures = ligneAvec(lignes, u"PRODUITS COMPTÉS"_s);
    ASSERT_NE(figures, -1);
    EXPECT_EQ(compactes({lignes.value(figures + 1)}), compactes({u"2 0 0 F 0 F"_s})); // no sign on a nil balance
    EXPECT_NE(ligneAvec(lignes, u"Tout correspond : le comptage est égal au stock."_s), -1);
    EXPECT_NE(ligneAvec(lignes, u"Huile 2 2 —"_s), -1);
    // No note was given, so its label must not be printed either.
    EXPECT_EQ(ligneAvec(lignes, u"Remarque"_s), -1);
    EXPECT_NE(ligneAvec(lignes, u"Page 1 / 1"_s), -1);
    EXPECT_NE(ligneAvec(lignes, u"Document établi avec Kovalu"_s), -1);
    EXPECT_EQ(bandesTeintees(pdf), 0);
    EXPECT_EQ(infoPdf(pdf, u"Title"_s), u"Comptage du stock du 31/12/2026 à 18:42"_s);
    EXPECT_EQ(infoPdf(pdf, u"Author"_s), u"Chez Awa"_s);
}

TEST(DocumentsStock, CountReportWithGaps)
{
    // The values cover each kind of line: a shortage, a surplus with a value, a surplus worth
    // nothing and a match.
    RapportInventaireDonnees r = comptage({{u"Savon"_s, 10, 7, -1500},
                                           {u"Lait"_s, 5, 7, 800},
                                           {u"Bic"_s, 1, 3, 0}, // a product without price
                                           {u"Eau"_s, 4, 4, 0}});
    r.note = u"  Carton abîmé au fond  "_s;
    const QByteArray pdf = Testing::await(genererRapportInventairePdf(r));
    capturePdf(pdf, u"rapport_inventaire"_s);
    const QStringList lignes = lignesPdf(pdf);

    EXPECT_NE(ligneAvec(lignes, u"Validé · compté par Koffi"_s), -1);
    // The decision is left out of the status line as long as nobody is named for it. The end of
    // the test fills it in.
    EXPECT_EQ(ligneAvec(lignes, u"décision"_s), -1);
    const qsizetype figures = ligneAvec(lignes, u"PRODUITS COMPTÉS"_s);
    ASSERT_NE(figures, -1);
    // Four products counted, three with a gap, 1 500 F missing, and a balance of 800 - 1500 = -700
    // F.
    EXPECT_EQ(compactes({lignes.value(figures + 1)}), compactes({u"4 3 1 500 F -700 F"_s}));
    EXPECT_NE(ligneAvec(lignes, u"Remarque : Carton abîmé au fond"_s), -1);

    // The gaps: the shortage first, then the surpluses by value; then every line by name.
    const qsizetype ecarts = ligneAvec(lignes, u"DIFFÉRENCES"_s, figures + 2);
    const qsizetype detail = ligneAvec(lignes, u"DÉTAIL DU COMPTAGE"_s);
    ASSERT_NE(ecarts, -1);
    // This also stops the test when the detail is not found, since -1 is below any position. The
    // length computed next would otherwise be negative.
    ASSERT_GT(detail, ecarts);
    // Everything between the two titles is compared, so an extra row, such as the matching Eau,
    // would fail.
    EXPECT_EQ(compactes(lignes.mid(ecarts + 1, detail - ecarts - 1)),
              compactes({u"Produit Attendu Compté Différence Valeur"_s, u"Savon 10 7 -3 -1 500 F"_s, u"Lait 5 7 +2 +800 F"_s,
                           u"Bic 1 3 +2 0 F"_s}));
    // The column titles and the four products, this time by name and with the match included.
    EXPECT_EQ(compactes(lignes.mid(detail + 1, 5)), compactes({u"Produit Attendu Compté Différence Valeur"_s, u"Bic 1 3 +2 0 F"_s,
                                                      u"Eau 4 4 —"_s, u"Lait 5 7 +2 +800 F"_s, u"Savon 10 7 -3 -1 500 F"_s}));
    EXPECT_NE(ligneAvec(lignes, u"Compté par : Koffi Visa du responsable :"_s), -1);
    // The shortage is tinted in the gaps table only.
    EXPECT_EQ(bandesTeintees(pdf), 1);

    r.decision = u"Awa"_s;
    r.etat = u"Refusé"_s;
    EXPECT_NE(ligneAvec(lignesPdf(Testing::await(genererRapportInventairePdf(r))), u"Refusé · compté par Koffi · décision : Awa"_s),
              -1);
}

TEST(DocumentsStock, StockStatusByCategory)
{
    // The lines are given out of order, so the order on the page comes from the document. Sucre is
    // below zero and Allumettes at zero, the two cases that are tinted.
    const EtatStockDonnees s = stock({
        {u"Sucre"_s, u"epices"_s, -2, 100, 150},
        {u"Lait"_s, u"Épicerie"_s, 4, 250, 300, u"0012345"_s},
        {u"Allumettes"_s, u"Épicerie"_s, 0, 25, 50},
        {u"Bic"_s, kSansRayon, 10, 50, 100},
        {u"Bière"_s, u"Boissons"_s, 1200, 500, 650},
    });
    const QByteArray pdf = Testing::await(genererEtatStockPdf(s));
    capturePdf(pdf, u"etat_stock"_s);
    const QStringList lignes = lignesPdf(pdf);
    EXPECT_NE(ligneAvec(lignes, u"ÉTAT DU STOCK"_s), -1);
    EXPECT_NE(ligneAvec(lignes, u"Au 31/12/2026 à 18:42"_s), -1);
    const qsizetype figures = ligneAvec(lignes, u"ARTICLES EN RAYON"_s);
    // Five products, then 4 + 10 + 1200 = 1 214 articles. The purchase value is 1 000 + 500 + 600
    // 000 = 601 500 F and the selling value 1 200 + 1 000 + 780 000 = 782 200 F.
    ASSERT_NE(figures, -1);
    // -2 adds nothing to the articles on the shelves nor to the values.
    EXPECT_EQ(compactes({lignes.value(figures + 1)}), compactes({u"5 1 214 601 500 F 782 200 F"_s}));

    const QStringList rayons{u"BOISSONS"_s, u"ÉPICERIE"_s, u"EPICES"_s, u"SANS RAYON"_s};
    // Each heading is searched from the line after the one before it, so finding them all also
    // proves their order.
    qsizetype precedente = figures;
    for (const QString &rayon : rayons) {
        const qsizetype i = ligneAvec(lignes, rayon, precedente + 1);
        EXPECT_GT(i, precedente) << rayon.toStdString();
        precedente = i;
    }
    const qsizetype epicerie = ligneAvec(lignes, u"ÉPICERIE"_s, figures + 1);
    // Allumettes comes before Lait although it was given after it. With a stock of 0 it keeps its
    // purchase price, and its values are 0 F.
    EXPECT_EQ(compactes(lignes.mid(epicerie + 1, 4)),
              compactes({u"Produit Quantité Prix d'achat Valeur achat Valeur vente"_s, u"Allumettes 0 25 F 0 F 0 F"_s,
                           u"Lait 4 250 F 1 000 F 1 200 F"_s, u"Total du rayon 4 1 000 F 1 200 F"_s}));
    const qsizetype epices = ligneAvec(lignes, u"EPICES"_s, epicerie + 1);
    // The 2 skips the heading and the column titles. The negative quantity stays visible in the
    // row and in the total, while both values are held at 0 F.
    EXPECT_EQ(compactes(lignes.mid(epices + 2, 2)), compactes({u"Sucre -2 100 F 0 F 0 F"_s, u"Total du rayon -2 0 F 0 F"_s}));
    EXPECT_NE(ligneAvec(lignes, u"VALEUR DU STOCK (PRIX D'ACHAT) 601 500 F"_s), -1);
    EXPECT_NE(ligneAvec(lignes, u"Page 1 / 1"_s), -1);
    // Stocks of 0 and -2 are tinted.
    EXPECT_EQ(bandesTeintees(pdf), 2);
    EXPECT_EQ(infoPdf(pdf, u"Title"_s), u"État du stock"_s);
}

TEST(DocumentsStock, EmptyStockStatus)
{
    const QByteArray pdf = Testing::await(genererEtatStockPdf(stock({})));
    const QStringList lignes = lignesPdf(pdf);
    const qsizetype figures = ligneAvec(lignes, u"ARTICLES EN RAYON"_s);
    ASSERT_NE(figures, -1);
    EXPECT_EQ(compactes({lignes.value(figures + 1)}), compactes({u"0 0 0 F 0 F"_s}));
    // The overall total directly follows the figures, which shows that no category table stands
    // between them.
    EXPECT_EQ(compactes({lignes.value(figures + 2)}), compactes({u"VALEUR DU STOCK (PRIX D'ACHAT) 0 F"_s}));
    EXPECT_EQ(ligneAvec(lignes, u"Produit"_s), -1);
    EXPECT_EQ(ligneAvec(lignes, u"Total du rayon"_s), -1);
}

TEST(DocumentsStock, LongStockStatusNumbersItsPages)
{
    std::vector<LigneEtatStock> lignes;
    // The numbers are padded to three digits, so the order of the names is the order of the
    // numbers. Whole division gives three categories of 30 products, Rayon 0 to Rayon 2.
    for (int i = 0; i < 90; ++i)
        lignes.push_back({u"Produit %1"_s.arg(i, 3, 10, QChar(u'0')), u"Rayon %1"_s.arg(i / 30), i, 100, 150});
    const QByteArray pdf = Testing::await(genererEtatStockPdf(stock(std::move(lignes))));
    ASSERT_EQ(nombrePagesPdf(pdf), 3);
    // The text has a form feed at the end of each page, so page 1 is at index 0.
    const QStringList pages = texteDuPdf(pdf).split(u'\f');
    for (int page = 1; page <= 3; ++page) {
        // value() gives an empty text for a page that is missing, and the checks then fail without
        // stopping the program.
        const QStringList texte = lignesDe(pages.value(page - 1));
        EXPECT_NE(ligneAvec(texte, u"Page %1 / 3"_s.arg(page)), -1) << page;
        EXPECT_NE(ligneAvec(texte, u"Document établi avec Kovalu"_s), -1) << page;
    }
}

// The sheet is filled in by hand, so the quantities in stock, such as the 4 of Lait, must not show
// beside the products.
TEST(DocumentsStock, CountingSheet)
{
    const QByteArray pdf = Testing::await(genererFicheComptagePdf(stock({
        {u"Lait"_s, u"Épicerie"_s, 4, 250, 300, u"0012345"_s},
        {u"Bic"_s, kSansRayon, 10, 50, 100},
        {u"Allumettes"_s, u"Épicerie"_s, 0, 25, 50},
    })));
    capturePdf(pdf, u"fiche_comptage"_s);
    const QStringList lignes = lignesPdf(pdf);
    EXPECT_NE(ligneAvec(lignes, u"FICHE DE COMPTAGE"_s), -1);
    EXPECT_NE(ligneAvec(lignes, u"Imprimée le 31/12/2026"_s), -1);
    EXPECT_NE(ligneAvec(lignes, u"Compté par : .............................. Date : ......./......./..........."_s), -1);
    const qsizetype epicerie = ligneAvec(lignes, u"ÉPICERIE"_s);
    ASSERT_NE(epicerie, -1);
    // The lines are compared with their spaces, as they hold no amounts. Allumettes has no barcode
    // and prints its name alone, and the next category follows at once, without a total.
    EXPECT_EQ(lignes.mid(epicerie + 1, 4), (QStringList{u"Produit Code-barres Compté Remarque"_s, u"Allumettes"_s,
                                                        u"Lait 0012345"_s, u"SANS RAYON"_s}));
    EXPECT_NE(ligneAvec(lignes, u"Page 1 / 1"_s), -1);
    // Unlike the count report and the stock status, the sheet has page numbers but not this footer
    // text.
    EXPECT_EQ(ligneAvec(lignes, u"Document établi avec Kovalu"_s), -1);
    EXPECT_EQ(infoPdf(pdf, u"Title"_s), u"Fiche de comptage"_s);
}
