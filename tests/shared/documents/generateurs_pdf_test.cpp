// The invoice or quote, the payment receipt and the return note, read back through the text of
// the PDF they make (what a customer or an accountant would copy out of it), with a few pages
// rendered for a person to look at (KOVALU_SCREENSHOTS).
#include "shared/app_snackbar.h"
#include "shared/documents/bon_retour_pdf.h"
#include "shared/documents/facture_pdf.h"
#include "shared/documents/montrer_facture.h"
#include "shared/documents/recu_paiement_pdf.h"
#include "support/captures.h"
#include "support/fake_pdf_printer.h"
#include "support/fake_server.h"
#include "support/fake_share.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace Kovalu;
using namespace Kovalu::Shared::Documents;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

// Keeps one printed line per text line, so a table row can be searched as its cells in order. A
// sentence that may wrap has to be searched in lines joined by spaces instead, as the checks of
// the amounts in words do.
QString lignesJointes(const QByteArray &pdf)
{
    return lignesDe(texteDuPdf(pdf)).join(u'\n');
}

// Leaves the logo and both colours unset. A test that needs them sets them on its own copy, as the
// brand test does.
EnteteBoutique boutiqueGenerateurs()
{
    return {.nom = u"Chez Awa"_s,
            .adresse = u"Cocody, Abidjan"_s,
            .telephone = u"+225 07 00 00 00"_s,
            .enteteLignes = {u"RCCM CI-ABJ-2024-B-123"_s},
            .piedMessage = u"Merci pour votre achat !"_s};
}

// The base sale is consistent: 2 x 4 500 + 1 000 = 10 000, and the total equals the subtotal, so
// there is nothing to deduct. Nothing is recalculated when a test changes a field, so each test
// must set every figure that its case depends on.
FactureDonnees venteComptant()
{
    FactureDonnees f;
    f.numero = 42;
    f.date = QDateTime(QDate(2025, 3, 9), QTime(14, 5));
    f.boutique = boutiqueGenerateurs();
    f.lignes = {{.designation = u"Riz parfumé 5 kg"_s, .quantite = 2, .prixUnitaire = 4500, .montant = 9000},
                {.designation = u"Huile 1 L"_s, .quantite = 1, .prixUnitaire = 1000, .montant = 1000}};
    f.sousTotal = 10000;
    f.total = 10000;
    f.modePaiement = u"ESPECES"_s;
    return f;
}

// One case of the invoice table: an edit made to a fresh base sale, then the texts that must and
// must not be printed.
struct CasFacture {
    const char *nom;
    std::function<void(FactureDonnees &)> preparer;
    QStringList attendus;
    // Searched with a plain contains, so a short entry such as "Remise" rules out every line that
    // holds the word, whatever amount follows it.
    QStringList absents;
};

} // namespace

TEST(GenerateursPdf, InvoiceTotalsFollowTheSale)
{
    // The cases cover the rows that come and go in the totals. One without an edit block of its
    // own uses a voucher of 12 000 on a sale of 10 000: the paid amount must stop at 0 F and not
    // go down to -2 000 F.
    const std::vector<CasFacture> cas{
        {"comptant sans client", [](FactureDonnees &) {},
         {u"Facturé à"_s, u"Client comptant"_s, u"TOTAL À PAYER 10 000 F"_s, u"Payé par : Espèces"_s,
          u"N° 000042"_s, u"09/03/2025 à 14:05"_s, u"Riz parfumé 5 kg 2 4 500 F 9 000 F"_s, u"Tél. +225 07 00 00 00"_s,
          u"RCCM CI-ABJ-2024-B-123"_s, u"Merci pour votre achat !"_s, u"Document établi avec Kovalu"_s},
         {u"Avant réduction"_s, u"Remise"_s, u"Reste à payer"_s, u"Fidélité"_s, u"Vendeur"_s}},
        {"remise de 10 %",
         [](FactureDonnees &f) {
             // 15 000 less 10 % is 13 500, hence a discount of 1 500. The two lines still add up
             // to 10 000, so the printed 15 000 shows that the totals come from these fields and
             // not from the lines.
             f.sousTotal = 15000;
             f.total = 13500;
             f.remisePourcent = 10;
             // The name, phone and seller are padded to check their trimming. Once there is a
             // name, "Client comptant" must go.
             f.clientNom = u"  Koffi Yao "_s;
             f.clientTelephone = u" 0102030405 "_s;
             f.vendeur = u" Awa "_s;
         },
         {u"Avant réduction 15 000 F"_s, u"Remise 10 % -1 500 F"_s, u"TOTAL À PAYER 13 500 F"_s,
          u"Koffi Yao"_s, u"Tél. 0102030405"_s, u"Vendeur : Awa"_s},
         {u"Client comptant"_s}},
        {"remise de 2,5 %",
         [](FactureDonnees &f) {
             // 2.5 % of 10 000 is 250, which leaves 9 750. The percentage is printed with a comma.
             f.total = 9750;
             f.remisePourcent = 2.5;
         },
         {u"Remise 2,5 % -250 F"_s, u"TOTAL À PAYER 9 750 F"_s},
         {}},
        {"remise de moins d'un franc",
         [](FactureDonnees &f) {
             // The gap between subtotal and total is 0.4, which rounds to 0 F. Although the
             // percentage is above zero, neither the discount nor the amount before it may be
             // printed.
             f.sousTotal = 10000.4;
             f.remisePourcent = 0.004;
         },
         {u"TOTAL À PAYER 10 000 F"_s},
         {u"Remise"_s, u"Avant réduction"_s}},
        {"fidélité seule",
         [](FactureDonnees &f) {
             // The 500 between subtotal and total is wholly explained by the loyalty deduction, so
             // no discount row may claim it a second time.
             f.total = 9500;
             f.fidelite = 500;
         },
         {u"Avant réduction 10 000 F"_s, u"Fidélité -500 F"_s, u"TOTAL À PAYER 9 500 F"_s},
         {u"Remise"_s}},
        {"crédit avec acompte",
         [](FactureDonnees &f) {
             // On credit the total loses its "À PAYER", and the rest is 10 000 - 4 000 = 6 000.
             // The next case has no deposit: the "Déjà payé" row disappears and the whole 10 000
             // remains due.
             f.modePaiement = u"CREDIT"_s;
             f.acompte = 4000;
         },
         {u"TOTAL 10 000 F"_s, u"Déjà payé 4 000 F"_s, u"Reste à payer 6 000 F"_s, u"Payé par : À crédit"_s},
         {u"TOTAL À PAYER"_s}},
        {"crédit sans acompte", [](FactureDonnees &f) { f.modePaiement = u"CREDIT"_s; },
         {u"TOTAL 10 000 F"_s, u"Reste à payer 10 000 F"_s},
         {u"Déjà payé"_s, u"TOTAL À PAYER"_s}},
        {"déductions de moins d'un franc",
         [](FactureDonnees &f) {
             // Three deductions of 0.4 each round to zero. Their rows are still printed, unlike a
             // discount of that size, but as "0 F" and never as "-0 F".
             f.lignes.append({.designation = u"Prix groupé « Lot »"_s, .montant = -0.4, .negatif = true});
             f.total = 9999.2;
             f.fidelite = 0.4;
             f.avoir = 0.4;
         },
         {u"Prix groupé « Lot » 0 F"_s, u"Fidélité 0 F"_s, u"Bon d'échange 0 F"_s},
         {u"-0 F"_s}},
        {"bon d'échange plus grand que le total", [](FactureDonnees &f) { f.avoir = 12000; },
         {u"Bon d'échange -12 000 F"_s, u"Payé 0 F"_s},
         {}},
        {"prix groupé",
         [](FactureDonnees &f) {
             // A group price is a negative line of the table, without quantity or unit price. The
             // subtotal already includes it, 10 000 - 500 = 9 500, so it equals the total.
             f.lignes.append({.designation = u"Prix groupé « Lot rentrée »"_s, .montant = -500, .negatif = true});
             f.sousTotal = 9500;
             f.total = 9500;
         },
         {u"Prix groupé « Lot rentrée » -500 F"_s},
         {}},
        {"prix unitaire à centimes",
         [](FactureDonnees &f) {
             // 3 x 333.33 = 999.99. The unit price keeps its centimes while the line's amount is
             // rounded to 1 000 F.
             f.lignes = {{.designation = u"Tissu"_s, .quantite = 3, .prixUnitaire = 333.33, .montant = 999.99}};
             f.sousTotal = 999.99;
             f.total = 1000;
             f.modePaiement = u"MOBILE_MONEY"_s;
         },
         {u"Tissu 3 333,33 F "_s + u"1 000 F"_s, u"Payé par : Par téléphone"_s},
         {}},
    };
    for (const CasFacture &c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from a new base sale, so an edit made by one cannot leak into the next.
        FactureDonnees f = venteComptant();
        c.preparer(f);
        const QByteArray pdf = await(genererFacturePdf(f));
        const QString texte = lignesJointes(pdf);
        for (const QString &attendu : c.attendus)
            EXPECT_TRUE(contient(texte, attendu)) << attendu.toStdString() << "\n---\n" << texte.toStdString();
        for (const QString &absent : c.absents)
            EXPECT_FALSE(texte.contains(absent)) << absent.toStdString();
        EXPECT_FALSE(texte.contains(QChar(0x202F))) << "no narrow no-break space in a document";
        EXPECT_EQ(nombrePagesPdf(pdf), 1);
    }
}

TEST(GenerateursPdf, InvoiceSaysItsTotalInWordsAndCarriesItsMetadata)
{
    FactureDonnees f = venteComptant();
    // Only the total changes, while the lines still add up to 10 000. The words must therefore be
    // taken from the total.
    f.total = 12500;
    const QByteArray pdf = await(genererFacturePdf(f));
    // The sentence can wrap on the page, so the lines are joined by spaces before it is searched.
    const QString texte = lignesDe(texteDuPdf(pdf)).join(u' ');
    EXPECT_TRUE(texte.contains(u"Arrêtée la présente facture à la somme de : Douze mille cinq cents francs CFA."_s)) << texte.toStdString();
    EXPECT_EQ(infoPdf(pdf, u"Title"_s), u"Facture 000042"_s);
    EXPECT_EQ(infoPdf(pdf, u"Author"_s), u"Chez Awa"_s);
    // A4 in points, rounded to whole numbers.
    EXPECT_EQ(taillePagePdf(pdf).toSize(), QSize(595, 842));
    const QString polices = policesPdf(pdf);
    EXPECT_TRUE(polices.contains(u"Inter-Regular"_s)) << polices.toStdString();
    EXPECT_TRUE(polices.contains(u"Inter-Bold"_s)) << polices.toStdString();
    // The first two lines of the listing are headings, then comes one font per line. The expected
    // text includes the padding between two columns, so its run of spaces has to stay exactly as
    // it is.
    for (const QString &ligne : polices.split(u'\n').mid(2))
        if (!ligne.trimmed().isEmpty())
            EXPECT_TRUE(ligne.contains(u"Identity-H       yes"_s)) << "every font embedded: " << ligne.toStdString();
    capturePdf(pdf, u"facture_comptant"_s);
}

TEST(GenerateursPdf, QuoteDiffersFromTheInvoiceByItsValidityDate)
{
    FactureDonnees d = venteComptant();
    d.numero = 7;
    d.modePaiement.clear();
    // The validity date is what makes this a quote: number 7 becomes DV-000007, the labels change
    // and the invoice's own message gives way to the quote's.
    d.dateValidite = QDateTime(QDate(2025, 4, 8), QTime(12, 0));
    // The run of three spaces must come out as a single one.
    d.note = u"Livraison   sous 48 h"_s;
    // Without a customer a quote prints no customer block at all, whereas an invoice falls back on
    // "Client comptant".
    const QByteArray sansClient = await(genererFacturePdf(d));
    const QString texte = lignesJointes(sansClient);
    for (const QString &attendu : {u"Devis"_s, u"N° DV-000007"_s, u"Valable jusqu'au 08/04/2025"_s, u"Devis (facture proforma)"_s,
                                   u"TOTAL 10 000 F"_s, u"Remarque : Livraison sous 48 h"_s,
                                   u"Merci de votre confiance. Ce devis ne vaut pas facture."_s})
        EXPECT_TRUE(contient(texte, attendu)) << attendu.toStdString() << "\n---\n" << texte.toStdString();
    for (const QString &absent : {u"Établi pour"_s, u"Facturé à"_s, u"Client comptant"_s, u"Payé par"_s,
                                  u"Merci pour votre achat !"_s, u"TOTAL À PAYER"_s})
        EXPECT_FALSE(texte.contains(absent)) << absent.toStdString();
    // The sentence agrees with the document's gender: "Arrêté le présent devis" here, "Arrêtée la
    // présente facture" on an invoice.
    EXPECT_TRUE(lignesDe(texteDuPdf(sansClient)).join(u' ').contains(u"Arrêté le présent devis à la somme de : Dix mille francs CFA."_s));
    EXPECT_EQ(d.nomFichier(), u"Devis-DV-000007.pdf"_s);
    EXPECT_EQ(infoPdf(sansClient, u"Title"_s), u"Devis DV-000007"_s);

    // Only the name is added to the same quote, so the block that now appears is due to it alone.
    d.clientNom = u"Koffi"_s;
    const QString avecClient = lignesJointes(await(genererFacturePdf(d)));
    EXPECT_TRUE(avecClient.contains(u"Établi pour"_s));
    EXPECT_TRUE(avecClient.contains(u"Koffi"_s));
    capturePdf(await(genererFacturePdf(d)), u"devis_client"_s);
}

TEST(GenerateursPdf, LongInvoiceFlowsOntoFurtherPagesWithTheFooterOnEach)
{
    FactureDonnees f = venteComptant();
    // The lines are replaced but the totals stay at 10 000. This test looks at how the pages flow,
    // not at the figures.
    f.lignes.clear();
    for (int i = 1; i <= 120; ++i)
        f.lignes.append({.designation = u"Article numéro %1 avec un libellé assez long pour tenir la ligne"_s.arg(i),
                         .quantite = i,
                         .prixUnitaire = 250,
                         .montant = 250.0 * i});
    // 230 letters without a space offer no place to break, so the layout has to cut inside the
    // word.
    f.lignes.append({.designation = QString(230, u'x'), .quantite = 1, .prixUnitaire = 1, .montant = 1});
    const QByteArray pdf = await(genererFacturePdf(f));
    const int pages = nombrePagesPdf(pdf);
    EXPECT_GE(pages, 3);
    const QStringList textesPages = texteDuPdf(pdf).split(u'\f', Qt::SkipEmptyParts);
    // The loop below indexes the texts by page number, so the two counts must agree before it
    // runs.
    ASSERT_EQ(textesPages.size(), pages);
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p + 1);
        // The count must be exactly one, which catches a footer printed twice as well as one left
        // out.
        EXPECT_EQ(textesPages[p].count(u"Document établi avec Kovalu"_s), 1);
        EXPECT_EQ(textesPages[p].count(u"Merci pour votre achat !"_s), 1);
        EXPECT_EQ(textesPages[p].count(u"Désignation"_s), p == 0 ? 1 : 0) << "the header row on the first page only";
    }
    const QString tout = lignesJointes(pdf);
    // The space after the number matters: without it, "Article numéro 1" would also be found in
    // "Article numéro 12" and a lost row could go unnoticed.
    for (int i = 1; i <= 120; ++i)
        EXPECT_TRUE(tout.contains(u"Article numéro %1 "_s.arg(i))) << "line " << i << " printed";
    // The word is spread over several printed lines, so only a run of 40 letters is searched and
    // not the whole 230.
    EXPECT_TRUE(tout.contains(QString(40, u'x'))) << "a long word is cut to wrap, not lost";
    capturePdf(pdf, u"facture_longue_page1"_s);
}

TEST(GenerateursPdf, PaymentReceiptAndVoucher)
{
    // A shop with a name alone, and neither a reason nor an author, so that the optional lines
    // have to be left out.
    RecuPaiementDonnees d{.boutique = {.nom = u"Chez Awa"_s},
                          .nom = u"Koffi"_s,
                          .estClient = true,
                          .montant = 5000,
                          .reste = 7000,
                          .date = QDateTime(QDate(2025, 3, 9), QTime(9, 5))};
    const QByteArray recu = await(genererRecuPaiementPdf(d));
    const QStringList lignes = lignesDe(texteDuPdf(recu));
    const QString texte = lignes.join(u'\n');
    for (const QString &attendu : {u"REÇU DE PAIEMENT"_s, u"09/03/2025 à 09:05"_s, u"Reçu de Koffi"_s,
                                   u"Montant 5 000 F"_s, u"Reste à payer 7 000 F"_s,
                                   u"Soit cinq mille francs CFA."_s, u"Merci pour votre paiement."_s})
        EXPECT_TRUE(contient(texte, attendu)) << attendu.toStdString() << "\n---\n" << texte.toStdString();
    EXPECT_FALSE(texte.contains(u"Motif"_s));
    EXPECT_FALSE(texte.contains(u"Enregistré par"_s));
    EXPECT_EQ(lignes.first(), u"Chez Awa"_s) << "a shop block of the name alone";
    // Counting from "Reçu de", the amount is one line further, the rest two and the words three.
    // An empty row for the missing reason or author would make the gap larger than 3.
    EXPECT_EQ(lignes.indexOf(u"Soit cinq mille francs CFA."_s) - lignes.indexOf(u"Reçu de Koffi"_s), 3)
        << "three rows in the box";
    EXPECT_EQ(nombrePagesPdf(recu), 1);
    // A5 in points, rounded to whole numbers.
    EXPECT_EQ(taillePagePdf(recu).toSize(), QSize(420, 595));
    // The name is built from the date and time, 9 March 2025 at 09:05, with the month, day and
    // hour padded to two digits.
    EXPECT_EQ(d.nomFichier(), u"Recu-paiement-20250309-0905.pdf"_s);
    capturePdf(recu, u"recu_paiement"_s);

    // A very long name wraps beside its label instead of squeezing it.
    RecuPaiementDonnees longNom = d;
    // The last word, Treichville, shows that the end of the name is printed, and "Reçu de" found
    // in one piece shows that its label was not broken.
    longNom.nom = u"Établissements Koffi Yao et Frères, commerce général de Treichville"_s;
    const QString texteLong = lignesJointes(await(genererRecuPaiementPdf(longNom)));
    EXPECT_TRUE(texteLong.contains(u"Reçu de"_s)) << texteLong.toStdString();
    EXPECT_TRUE(texteLong.contains(u"Treichville"_s));
    capturePdf(await(genererRecuPaiementPdf(longNom)), u"recu_paiement_long_nom"_s);

    // This flag turns the receipt into a voucher for money paid out: another title, "Versé à" for
    // "Reçu de", "Reste à verser" for "Reste à payer", and no thanks at the end.
    d.estClient = false;
    // A rest of zero is printed as the word "Soldé" and not as 0 F.
    d.reste = 0;
    // The reason and the author are trimmed, and each adds a row that the receipt above did not
    // have.
    d.motif = u" Facture de janvier "_s;
    d.auteur = u" Awa "_s;
    const QByteArray bon = await(genererRecuPaiementPdf(d));
    const QString texteBon = lignesJointes(bon);
    for (const QString &attendu : {u"BON DE PAIEMENT"_s, u"Versé à Koffi"_s, u"Reste à verser Soldé"_s,
                                   u"Motif Facture de janvier"_s, u"Enregistré par Awa"_s})
        EXPECT_TRUE(contient(texteBon, attendu)) << attendu.toStdString() << "\n---\n" << texteBon.toStdString();
    EXPECT_FALSE(texteBon.contains(u"Merci pour votre paiement."_s));
    EXPECT_TRUE(texteBon.contains(u"Document établi avec Kovalu"_s));
    EXPECT_EQ(infoPdf(bon, u"Title"_s), u"BON DE PAIEMENT"_s);
    capturePdf(bon, u"bon_paiement"_s);
}

TEST(GenerateursPdf, ReturnNoteOfEachKindOfReturn)
{
    struct Cas {
        const char *nom;
        bool echange;
        bool aCredit;
        // Absent and zero are different inputs for this amount: an exchange leaves it out, while a
        // return wholly deducted from the debt sets it to 0.
        std::optional<double> rendu;
        std::optional<double> dette;
        QStringList attendus;
        QStringList absents;
    };
    // When both figures are given they share out the 3 000 of goods, as in 1 000 handed back and 2
    // 000 off the debt. With 0 handed back the money row disappears. The last case sets both
    // flags, and the exchange wins: no debt line is printed.
    const std::vector<Cas> cas{
        {"comptant", false, false, 3000, std::nullopt,
         {u"BON DE RETOUR"_s, u"ARGENT RENDU 3 000 F"_s},
         {u"Avoir à présenter"_s, u"Dette réduite"_s}},
        {"échange", true, false, std::nullopt, std::nullopt,
         {u"BON D'ÉCHANGE"_s, u"À PRENDRE EN ARTICLES 3 000 F"_s,
          u"Avoir à présenter en caisse lors de votre prochain achat."_s},
         {u"ARGENT RENDU"_s}},
        {"crédit remboursé en partie", false, true, 1000, 2000,
         {u"Dette réduite de 2 000 F"_s, u"RENDU AU CLIENT 1 000 F"_s},
         {u"ARGENT RENDU"_s}},
        {"crédit déduit de la dette", false, true, 0, 3000,
         {u"Dette réduite de 3 000 F"_s},
         {u"RENDU AU CLIENT"_s}},
        {"échange d'une vente à crédit", true, true, std::nullopt, std::nullopt,
         {u"À PRENDRE EN ARTICLES 3 000 F"_s},
         {u"Dette réduite"_s}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The lines hold unit prices, and the note prints quantity times price: 2 x 500 gives 1
        // 000 F. With the cloth at 2 000 that makes the 3 000 of montant, which the test sets
        // itself.
        BonRetourDonnees bon{.boutique = boutiqueGenerateurs(),
                             .date = QDateTime(QDate(2025, 3, 9), QTime(16, 30)),
                             .detteReduite = c.dette,
                             .rendu = c.rendu,
                             .echange = c.echange,
                             .montant = 3000,
                             .lignes = {{u"Savon de Marseille"_s, 2, 500}, {u"Pagne wax"_s, 1, 2000}},
                             .aCredit = c.aCredit,
                             .numeroVente = u"000123"_s,
                             .clientNom = u"Koffi"_s,
                             .auteur = u"Awa"_s};
        const QByteArray pdf = await(genererBonRetourPdf(bon));
        const QString texte = lignesJointes(pdf);
        // The texts that every kind of return must print are added to those of the case, so they
        // are checked five times.
        for (const QString &attendu : c.attendus + QStringList{u"Vente N° 000123"_s, u"09/03/2025 à 16:30"_s,
                                                               u"Savon de Marseille 2 1 000 F"_s, u"Pagne wax 1 2 000 F"_s,
                                                               u"Client Koffi"_s, u"Enregistré par Awa"_s})
            EXPECT_TRUE(contient(texte, attendu)) << attendu.toStdString() << "\n---\n" << texte.toStdString();
        for (const QString &absent : c.absents)
            EXPECT_FALSE(texte.contains(absent)) << absent.toStdString();
        EXPECT_EQ(taillePagePdf(pdf).toSize(), QSize(420, 595));
        // The two conditions each pick out one case: the exchange of a credit sale, and the credit
        // return with money handed back. The return with 0 handed back is excluded by the test on
        // its amount.
        if (c.echange && c.aCredit)
            capturePdf(pdf, u"bon_echange_credit"_s);
        if (!c.echange && c.aCredit && c.rendu.value_or(0) > 0)
            capturePdf(pdf, u"bon_retour_credit"_s);
    }
    // The money handed back is left out here too, and the note then prints the value of the goods,
    // 500 F.
    BonRetourDonnees sansNoms{.boutique = boutiqueGenerateurs(), .montant = 500, .lignes = {{u"Savon"_s, 1, 500}}};
    const QString texte = lignesJointes(await(genererBonRetourPdf(sansNoms)));
    EXPECT_FALSE(texte.contains(u"Client"_s));
    EXPECT_FALSE(texte.contains(u"Enregistré par"_s));
    EXPECT_TRUE(texte.contains(u"ARGENT RENDU 500 F"_s));
}

TEST(GenerateursPdf, BrandColoursAndLogoReachTheInvoice)
{
    QImage logo(600, 300, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before the disc is drawn. The
    // transparent surroundings leave the disc as the logo's only colour.
    logo.fill(Qt::transparent);
    QPainter peintre(&logo);
    peintre.setBrush(QColor(0xB4, 0x53, 0x09));
    peintre.setPen(Qt::NoPen);
    peintre.drawEllipse(QRect(150, 0, 300, 300));
    // The painter must let go of the image before it is saved.
    peintre.end();
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    logo.save(&tampon, "PNG");
    FakeServer serveur;
    // The route keeps its own copy of the bytes, captured by value, and does not depend on the
    // local variable.
    serveur.on(u"GET"_s, u"/logo.png"_s, [png](const auto &) { return FakeServer::text(200, png, "image/png"); });

    FactureDonnees f = venteComptant();
    f.boutique.logoUrl = serveur.url(u"/logo.png"_s).toString();
    // Both colours are chosen, so the logo is needed for printing only, and the single request
    // counted below is that download.
    f.boutique.couleurPrincipale = 0x1F5FA8;
    f.boutique.couleurSecondaire = 0xB45309;
    f.clientNom = u"Koffi Yao"_s;
    const QByteArray pdf = await(genererFacturePdf(f));
    EXPECT_EQ(serveur.requests().size(), 1);
    // At 72 dots per inch one pixel is one point, so the page comes out at about 595 x 842 pixels.
    const QImage page = pageDuPdf(pdf, 72);
    ASSERT_FALSE(page.isNull());
    // The table's header row is painted in the chosen colour, the rule under the header in the second.
    int bleus = 0;
    int orange = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            // Each comparison adds 0 or 1 to its count. A difference below 6 on each channel
            // allows for small shifts from rendering, so 0x1F accepts 26 to 36.
            bleus += qAbs(qRed(p) - 0x1F) < 6 && qAbs(qGreen(p) - 0x5F) < 6 && qAbs(qBlue(p) - 0xA8) < 6;
            orange += qAbs(qRed(p) - 0xB4) < 6 && qAbs(qGreen(p) - 0x53) < 6 && qAbs(qBlue(p) - 0x09) < 6;
        }
    EXPECT_GT(bleus, 500);
    // The logo's disc was drawn in the same colour as the second brand colour, so this count takes
    // in both.
    EXPECT_GT(orange, 300) << "the rule and the logo";
    capturePdf(pdf, u"facture_logo_couleurs"_s);
}

TEST(GenerateursPdf, InvoiceSheetMakesThePdfOnceWithTheShopsBrand)
{
    auto partage = std::make_shared<FakeShare>();
    auto imprimante = std::make_shared<FakePdfPrinter>();
    int marques = 0;
    // The header is taken by value, so the coroutine keeps its own copy while it runs. The counter
    // is captured by reference, and such captures live in the lambda and not in the coroutine, so
    // the lambda has to outlast the task.
    ServicesDocument services{partage, imprimante, [&marques](EnteteBoutique e) -> Async::Task<EnteteBoutique> {
                                  ++marques;
                                  co_return e.avecMarque(0x1F5FA8, std::nullopt, std::nullopt);
                              }};
    FeuilleDocument feuille(contenuFacture(venteComptant(), services), services);
    feuille.resize(420, 220);
    feuille.show();
    capture(feuille, u"feuille_facture"_s);
    // Each action is awaited before the next starts, so the sending comes after the printing has
    // obtained its PDF and can use the same one.
    await(feuille.actions()->lancer(ActionsDocument::Action::imprimer));
    await(feuille.actions()->lancer(ActionsDocument::Action::envoyer));
    // The checks below read the first entry of each list, so an empty list has to stop the test
    // here.
    ASSERT_EQ(imprimante->impressions.size(), 1);
    ASSERT_EQ(partage->partages.size(), 1);
    EXPECT_EQ(imprimante->impressions[0].nom, u"Facture-000042.pdf"_s);
    EXPECT_EQ(partage->partages[0].contenus[0], imprimante->impressions[0].pdf) << "one PDF for both actions";
    EXPECT_EQ(partage->partages[0].sujet, u"Facture N° 000042 — Chez Awa"_s);
    // The brand is fetched once for the two actions, which confirms that the second did not
    // prepare the document again.
    EXPECT_EQ(marques, 1);
    const QImage page = pageDuPdf(imprimante->impressions[0].pdf, 36);
    bool bleu = false;
    // The search stops at the first pixel of exactly the brand's blue. Without any tolerance it
    // relies on a solid area of that colour, where no edge is blended.
    for (int y = 0; y < page.height() && !bleu; ++y)
        for (int x = 0; x < page.width() && !bleu; ++x)
            bleu = page.pixel(x, y) == qRgb(0x1F, 0x5F, 0xA8);
    EXPECT_TRUE(bleu) << "the brand refresh reaches the document";

    // From here on the fake printer reports a failure, while the sheet and its earlier PDF stay as
    // they were.
    imprimante->echec = true;
    await(feuille.actions()->lancer(ActionsDocument::Action::imprimer));
    // The message can appear after the action has ended, so it is polled for. Until then there may
    // be no toast or no label, and both null checks make the test wait on instead of crashing.
    EXPECT_TRUE(waitUntil([] {
        QWidget *toast = Shared::AppSnackbar::courant();
        auto *label = toast ? toast->findChild<QLabel *>(u"messageToast"_s) : nullptr;
        return label && label->text() == u"Le document n'a pas pu être préparé. Réessayez."_s;
    })) << "a failure reaches the user in French";
}
