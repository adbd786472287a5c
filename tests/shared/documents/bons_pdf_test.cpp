// The delivery note and the purchase order, read back through the text of the PDF they make, with
// their pages rendered for a person to look at (KOVALU_SCREENSHOTS).
#include "shared/documents/bon_commande_pdf.h"
#include "core/utils/arrondi.h"
#include "shared/documents/blocs_documents.h"
#include "shared/documents/bon_livraison_pdf.h"
#include "shared/documents/montants_imprimes.h"
#include "support/captures.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

using namespace Kovalu;
using namespace Kovalu::Shared::Documents;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

// The header shared by the invoices and the order of this file. Its name is also the Author that
// the delivery note's PDF properties are checked against.
EnteteBoutique boutique()
{
    return {.nom = u"Chez Awa"_s, .adresse = u"Cocody, Abidjan"_s, .telephone = u"+225 07 00 00 00"_s};
}

// Invoice 42 of 9 March: rice by the carton, a bundle reduction, loose soap, oil by the piece and
// another carton written in lower case.
FactureDonnees facture()
{
    FactureDonnees f;
    f.numero = 42;
    f.date = QDateTime(QDate(2025, 3, 9), QTime(14, 5));
    f.boutique = boutique();
    // The amounts add up to the total: 25000 - 500 + 751.5 + 5000 + 9000 + 0 = 39251.5. A change
    // to one of them has to be carried into f.total and into the texts the PDF test expects.
    f.lignes = {
        {.designation = u"Riz parfumé (Carton)"_s, .quantite = 2, .prixUnitaire = 12500, .montant = 25000,
         .conditionnementNom = u"Carton"_s, .unite = u"kg"_s, .facteur = 10},
        {.designation = u"Prix groupé « Promo »"_s, .montant = -500, .negatif = true},
        {.designation = u"Savon"_s, .quantite = 3, .prixUnitaire = 250.5, .montant = 751.5},
        {.designation = u"Huile 1 L"_s, .quantite = 5, .prixUnitaire = 1000, .montant = 5000, .unite = u"pièce"_s},
        {.designation = u"Sucre (carton)"_s, .quantite = 1, .prixUnitaire = 9000, .montant = 9000,
         .conditionnementNom = u"carton"_s, .unite = u"kg"_s, .facteur = 1},
        {.designation = u"Ligne vide"_s, .quantite = 0, .montant = 0},
    };
    // The half franc is wanted: the total prints as 39 252 F, which shows that rounding takes
    // place at printing.
    f.total = 39251.5;
    // The spaces around the name have to be gone from the delivery note, which expects "Koffi
    // Yao".
    f.clientNom = u"  Koffi Yao "_s;
    f.clientTelephone = u"0102030405"_s;
    return f;
}

// The date of the note itself, kept apart from the invoice's 9 March because the PDF prints both:
// "Date : 12/03/2025" and "du 09/03/2025".
const QDateTime kLendemain(QDate(2025, 3, 12), QTime(9, 30));

} // namespace

// Checks what depuisFacture() makes of each invoice line, then the texts derived from the note,
// then how avec() merges the fields typed in the form.
TEST(BonLivraison, LinesFromTheInvoice)
{
    const BonLivraisonDonnees bon = BonLivraisonDonnees::depuisFacture(facture(), kLendemain);
    ASSERT_EQ(bon.lignes.size(), 4) << "the bundle reduction and the empty line are not delivered";
    // The whole line is compared, so a field that is lost or altered in the conversion fails here.
    // The "(Carton)" suffix leaves the designation because it repeats the packaging name, which
    // has its own field.
    EXPECT_EQ(bon.lignes[0], (LigneLivraison{.designation = u"Riz parfumé"_s, .quantite = 2, .conditionnement = u"Carton"_s,
                                             .unite = u"kg"_s, .facteur = 10, .prixUnitaire = 12500, .montant = 25000}));
    EXPECT_EQ(bon.lignes[2].designation, u"Huile 1 L"_s);
    // The suffix "(carton)" is removed in lower case too, as the packaging name of this line is
    // written the same way.
    EXPECT_EQ(bon.lignes[3].designation, u"Sucre"_s);
    EXPECT_EQ(bon.clientNom, u"Koffi Yao"_s);
    // Packaged lines count by their packaging and not by their unit: 2 Carton and 1 carton make 3
    // cartons, and no kg appears. The soap has neither packaging nor unit and counts as articles,
    // while the oil counts by its unit, pièce.
    EXPECT_EQ(bon.totalLivre(), u"3 cartons, 3 articles, 5 pièces"_s) << "cartons first, names compared without case";
    EXPECT_EQ(bon.numeroAffiche(), u"BL-000042"_s);
    EXPECT_EQ(bon.referenceFacture(), u"Facture N° 000042"_s);
    EXPECT_EQ(bon.nomFichier(), u"Bon-de-livraison-BL-000042.pdf"_s);
    EXPECT_EQ(bon.colonnes(), (QStringList{u"N°"_s, u"Désignation"_s, u"Quantité"_s}));
    // avec() returns a new note and leaves this one as it was. The two price columns come on top
    // of the three above.
    EXPECT_EQ(bon.avec({.afficherPrix = true}).colonnes().size(), 5);
    EXPECT_EQ(BonLivraisonDonnees{}.totalLivre(), QString());

    // A label that is only the suffix keeps it; a label without it stays whole.
    const auto seul = LigneLivraison::depuisFacture({.designation = u" (Sac)"_s, .quantite = 1, .conditionnementNom = u"Sac"_s});
    // Removing the suffix here would leave a line without any name. The space in front is still
    // trimmed.
    EXPECT_EQ(seul->designation, u"(Sac)"_s);
    const auto facteurNul = LigneLivraison::depuisFacture({.designation = u"X"_s, .quantite = 1, .facteur = 0});
    // A factor of 0 would make the contents of a package nothing, so it is raised to 1.
    EXPECT_EQ(facteurNul->facteur, 1);

    // Blank texts typed in the form become absent; a given value replaces, others are kept.
    const BonLivraisonDonnees rempli = bon.avec({.lieuLivraison = u"  Yopougon  "_s, .observations = u"Fragile"_s});
    EXPECT_EQ(rempli.lieuLivraison, u"Yopougon"_s);
    const BonLivraisonDonnees vide = rempli.avec({.lieuLivraison = u"   "_s});
    // A blank text erases the place given before, while the observations, not mentioned in this
    // call, keep "Fragile". A form field that is left out and one that is emptied therefore mean
    // different things.
    EXPECT_EQ(vide.lieuLivraison, std::nullopt);
    EXPECT_EQ(vide.observations, u"Fragile"_s);
}

TEST(BonLivraison, PdfWithAndWithoutPrices)
{
    const BonLivraisonDonnees bon = BonLivraisonDonnees::depuisFacture(facture(), kLendemain);
    // The texts to find are whole printed rows, with the cells of a row in column order. The
    // absent ones are short fragments, so that any trace of them fails the case.
    struct Cas {
        const char *nom;
        BonLivraisonDonnees donnees;
        QStringList attendus;
        QStringList absents;
    };
    // The rice shows its contents, 2 cartons of 10 kg giving "soit 20 kg". The sugar has a factor
    // of 1, where the line would only repeat the quantity, so "soit 1 kg" must be absent. With
    // prices, the soap keeps its unit price of 250,50 F but its amount of 751.5 prints as 752 F,
    // and the total of 39251.5 as 39 252 F.
    const std::vector<Cas> cas{
        {"sans prix", bon,
         {u"Bon de livraison"_s, u"N° BL-000042"_s, u"Date : 12/03/2025"_s, u"Facture N° 000042 du 09/03/2025"_s,
          u"N° Désignation Quantité"_s, u"1 Riz parfumé 2 cartons"_s, u"soit 20 kg"_s, u"2 Savon 3"_s,
          u"3 Huile 1 L 5 pièces"_s, u"4 Sucre 1 carton"_s, u"Total livré : 3 cartons, 3 articles, 5 pièces"_s,
          u"Koffi Yao"_s, u"Tél. 0102030405"_s, u"Observations"_s, u"Livré par Reçu par"_s, u"Date de réception"_s,
          u"Signature Signature et cachet"_s,
          u"Vérifiez la marchandise à la réception et notez toute réserve sur ce bon avant de signer."_s,
          u"Document établi avec Kovalu"_s},
         {u"Prix unit."_s, u"Montant"_s, u"Total de la facture"_s, u"Promo"_s, u"Ligne vide"_s, u"soit 1 kg"_s,
          u"Client comptant"_s}},
        {"avec prix", bon.avec({.lieuLivraison = u"Yopougon Maroc, près de la pharmacie"_s,
                                .observations = u"Livrer avant 12 h"_s, .afficherPrix = true}),
         {u"N° Désignation Quantité Prix unit. Montant"_s, u"1 Riz parfumé 2 cartons 12 500 F 25 000 F"_s,
          u"2 Savon 3 250,50 F 752 F"_s, u"Total de la facture 39 252 F"_s, u"Yopougon Maroc, près de la pharmacie"_s,
          u"Livrer avant 12 h"_s},
         {}},
    };
    for (const Cas &c : cas) {
        const QByteArray pdf = await(genererBonLivraisonPdf(c.donnees));
        const QString texte = lignesDe(texteDuPdf(pdf)).join(u'\n');
        for (const QString &attendu : c.attendus)
            EXPECT_TRUE(contient(texte, attendu)) << c.nom << ": " << attendu.toStdString() << "\n" << texte.toStdString();
        for (const QString &absent : c.absents)
            EXPECT_FALSE(texte.contains(absent)) << c.nom << ": " << absent.toStdString();
        // The document properties are the same with and without prices.
        EXPECT_EQ(infoPdf(pdf, u"Title"_s), u"Bon de livraison BL-000042"_s);
        EXPECT_EQ(infoPdf(pdf, u"Author"_s), u"Chez Awa"_s);
        // The case name becomes part of the capture's name, as in bon_livraison_sans_prix, so two
        // cases need different names.
        capturePdf(pdf, u"bon_livraison_"_s + QString::fromLatin1(c.nom).replace(u' ', u'_'));
    }
}

// With the prices shown, the note leads from its lines to the invoice's total through what the
// invoice took off: bundle prices, the discount and the loyalty reduction.
TEST(BonLivraison, PricedNoteAddsUpToTheInvoiceTotal)
{
    FactureDonnees f;
    f.numero = 43;
    f.date = QDateTime(QDate(2025, 3, 9), QTime(14, 5));
    f.boutique = boutique();
    // The second bundle costs more than its articles: its amount is positive and it isn't marked
    // negative. It must still become an adjustment and not a delivered line, which leaves 25000 +
    // 5000 = 30000 for the lines.
    f.lignes = {
        {.designation = u"Riz parfumé (Carton)"_s, .quantite = 2, .prixUnitaire = 12500, .montant = 25000,
         .conditionnementNom = u"Carton"_s, .unite = u"kg"_s, .facteur = 10},
        {.designation = u"Prix groupé « Promo »"_s, .montant = -500, .negatif = true},
        {.designation = u"Huile 1 L"_s, .quantite = 5, .prixUnitaire = 1000, .montant = 5000, .unite = u"pièce"_s},
        {.designation = u"Prix groupé « Lot cher »"_s, .montant = 200},
    };
    // The sum of the four lines above, bundle prices included: 25000 - 500 + 5000 + 200.
    f.sousTotal = 29700;
    f.remisePourcent = 10;
    f.fidelite = 550;
    f.total = 26200; // 29 700 less a 2 950 F discount and 550 F of loyalty

    const BonLivraisonDonnees bon = BonLivraisonDonnees::depuisFacture(f, kLendemain).avec({.afficherPrix = true});
    // Bundle prices come first, in the order of the invoice, then the discount, then the loyalty.
    // The discount is the amount that closes the gap to the total, 29700 - 550 - 26200 = 2950, and
    // not 10 % of the subtotal, which would be 2970 and would leave the note 20 F away from the
    // invoice.
    EXPECT_EQ(bon.ajustements, (QList<AjustementLivraison>{{u"Prix groupé « Promo »"_s, -500},
                                                            {u"Prix groupé « Lot cher »"_s, 200},
                                                            {u"Remise 10 %"_s, -2950},
                                                            {u"Fidélité"_s, -550}}));
    // The lines and the adjustments lead to the invoice's total with nothing left for rounding to absorb.
    const MontantsImprimes montants = bon.montantsImprimes();
    // Traced through: 30000 - 500 + 200 - 2950 - 550 = 26200.
    EXPECT_DOUBLE_EQ(montants.totalLignes, 30000);
    EXPECT_EQ(montants.ajustements, (std::vector<double>{-500, 200, -2950, -550}));
    EXPECT_DOUBLE_EQ(montants.total, bon.totalFacture);

    const QByteArray pdf = await(genererBonLivraisonPdf(bon));
    capturePdf(pdf, u"bon_livraison_reductions"_s);
    const QString texte = lignesDe(texteDuPdf(pdf)).join(u'\n');
    // These rows are the same adjustments as printed, between the total of the articles and the
    // total of the invoice.
    for (const QString &attendu : {u"Total des articles 30 000 F"_s, u"Prix groupé « Promo » -500 F"_s,
                                   u"Prix groupé « Lot cher » 200 F"_s, u"Remise 10 % -2 950 F"_s, u"Fidélité -550 F"_s,
                                   u"Total de la facture 26 200 F"_s})
        EXPECT_TRUE(contient(texte, attendu)) << attendu.toStdString() << "\n" << texte.toStdString();

    // Without prices the note shows none of it.
    const QString sansPrix =
        lignesDe(texteDuPdf(await(genererBonLivraisonPdf(bon.avec({.afficherPrix = false}))))).join(u'\n');
    for (const QString &absent : {u"Total des articles"_s, u"Promo"_s, u"Remise"_s, u"Fidélité"_s})
        EXPECT_FALSE(sansPrix.contains(absent)) << absent.toStdString();
}

// Line amounts with half francs, each rounded on its own, would print a franc more than the total
// they lead to: the note rounds them as a running sum.
TEST(BonLivraison, PrintedAmountsAddUpToThePrintedTotals)
{
    // The first three amounts are what the invoice holds, and the last two lists are the whole
    // francs expected on paper.
    struct Cas {
        const char *nom;
        std::vector<double> montants; // of lines of 1 item
        std::vector<double> reductions; // bundle prices, as the invoice lists them
        double total;
        QList<double> lignes;
        QList<double> ajustements;
    };
    // Three halves: the running sums 1000.5, 2001 and 3001.5 round to 1001, 2001 and 3002, and
    // each line prints the step from one to the next, 1001, 1000 and 1001. With the bundle price
    // the sums 250.5, 501 and 400.5 round to 251, 501 and 401, so the reduction prints as -100. In
    // the last case 999.6 prints as 1000 and the total 999.2 as 999, and the franc between them
    // needs a line of its own, -1.
    const std::vector<Cas> cas{
        {"three halves", {1000.5, 1000.5, 1000.5}, {}, 3001.5, {1001, 1000, 1001}, {}},
        {"halves and a bundle price", {250.5, 250.5}, {-100.5}, 400.5, {251, 250}, {-100}},
        {"whole francs stay as they are", {1500, 2500}, {-500}, 3500, {1500, 2500}, {-500}},
        {"a sub-franc between the lines and the total, printed as the discount", {999.6}, {}, 999.2, {1000}, {-1}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The common invoice supplies the header and the customer. Its lines and its total are
        // replaced, as its own amounts would upset the sums.
        FactureDonnees f = facture();
        f.lignes.clear();
        for (const double m : c.montants)
            f.lignes.push_back({.designation = u"Savon"_s, .quantite = 1, .prixUnitaire = m, .montant = m});
        for (const double r : c.reductions)
            f.lignes.push_back({.designation = u"Prix groupé"_s, .montant = r, .negatif = true});
        f.total = c.total;
        const BonLivraisonDonnees bon = BonLivraisonDonnees::depuisFacture(f, kLendemain).avec({.afficherPrix = true});
        const MontantsImprimes m = bon.montantsImprimes();
        // The printed amounts are vectors and the table holds lists, hence the conversion before
        // comparing.
        EXPECT_EQ(m.lignes, std::vector<double>(c.lignes.begin(), c.lignes.end()));
        EXPECT_EQ(m.ajustements, std::vector<double>(c.ajustements.begin(), c.ajustements.end()));
        // Exact equality is fine for these doubles: the printed amounts are whole francs, which
        // add without error.
        EXPECT_EQ(std::accumulate(m.lignes.begin(), m.lignes.end(), 0.0), m.totalLignes);
        // The sum starts from the total of the lines, so it follows the path a reader takes down
        // the page.
        EXPECT_EQ(std::accumulate(m.ajustements.begin(), m.ajustements.end(), m.totalLignes), m.total);
        // Rounding as a running sum must end on the invoice's total rounded once, whatever the
        // number of lines.
        EXPECT_EQ(m.total, Core::arrondir(c.total));

        const QString texte = lignesDe(texteDuPdf(await(genererBonLivraisonPdf(bon)))).join(u'\n');
        for (qsizetype i = 0; i < m.lignes.size(); ++i) {
            // Number, name, quantity, unit price and amount. The unit price comes from the
            // unrounded input and the amount from the running sum, so the second of three equal
            // lines has the same price as the first but a franc less as its amount.
            QString rangee = QString::number(i + 1) + u" Savon 1 "_s + prixUnitairePdf(c.montants.at(i)) + u' '
                             + montantPdf(m.lignes.at(i));
            // Non-breaking spaces, ordinary (U+00A0) and narrow (U+202F), become plain ones, as in
            // the other expected texts of this file.
            rangee.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
            EXPECT_TRUE(contient(texte, rangee)) << rangee.toStdString() << "\n" << texte.toStdString();
        }
        QString total = u"Total de la facture "_s + montantPdf(m.total);
        total.replace(QChar(0x00A0), u' ');
        EXPECT_TRUE(contient(texte, total)) << texte.toStdString();
    }
}

TEST(BonLivraison, CashCustomerAndLinesToFillByHand)
{
    FactureDonnees f = facture();
    // A name made of spaces has to count as no name, which brings up "Client comptant".
    f.clientNom = u"   "_s;
    f.clientTelephone.reset();
    f.lignes = {{.designation = u"Savon"_s, .quantite = 2, .montant = 500}};
    const BonLivraisonDonnees bon = BonLivraisonDonnees::depuisFacture(f, kLendemain).avec({.lieuLivraison = u" "_s});
    const QByteArray pdf = await(genererBonLivraisonPdf(bon));
    const QString texte = lignesDe(texteDuPdf(pdf)).join(u'\n');
    EXPECT_TRUE(texte.contains(u"Client comptant"_s)) << texte.toStdString();
    // The first digits of the usual customer's number are part of the search, so a phone number
    // printed for the shop can't make it fail.
    EXPECT_FALSE(texte.contains(u"Tél. 01"_s));
    // A line without unit or packaging is counted in articles.
    EXPECT_TRUE(texte.contains(u"Total livré : 2 articles"_s));
    // The place box's line and the remarks box's two lines to fill: three horizontal rules in the
    // light frame colour between the header rule and the signatures, wider than a signature field.
    const QImage page = pageDuPdf(pdf, 72);
    // A null image has a height of 0, and the loop would then report missing rules instead of a
    // page that was not rendered.
    ASSERT_FALSE(page.isNull());
    int regles = 0;
    // The scan covers the upper half of the page.
    for (int y = 0; y < page.height() / 2; ++y) {
        int gris = 0;
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            // Each comparison adds 1 when the three channels are all within 9 of the colour
            // 0xE5E7EB, which allows for smoothing at the edge of a rule.
            gris += qAbs(qRed(p) - 0xE5) < 10 && qAbs(qGreen(p) - 0xE7) < 10 && qAbs(qBlue(p) - 0xEB) < 10;
        }
        // This counts rows of pixels and not rules: one drawn over two rows adds 2, so the check
        // below is a minimum. The third of the page width leaves out short grey strokes.
        regles += gris > page.width() / 3;
    }
    EXPECT_GE(regles, 3) << "lines to fill by hand";
    capturePdf(pdf, u"bon_livraison_a_remplir"_s);
}

namespace {

// An order with every optional part filled in. The phone and the note have spaces around them,
// which must not reach the printed text.
BonCommandeDonnees commande()
{
    return {.reference = u"BC-000012"_s,
            .date = QDateTime(QDate(2025, 3, 10), QTime(8, 0)),
            .boutique = boutique(),
            .fournisseurNom = u"Sodeci Distribution"_s,
            .fournisseurTelephone = u"  +225 27 20 00 00  "_s,
            .livraisonPrevue = QDateTime(QDate(2025, 3, 17), QTime(8, 0)),
            .note = u"  Livrer à l'entrepôt de Yopougon  "_s,
            .lignes = {{u"Riz parfumé (sac de 25)"_s, 3, 1250.5}, {u"Huile 1 L"_s, 10, 900}}};
}

} // namespace

TEST(BonCommande, PdfOfAnOrder)
{
    const BonCommandeDonnees bon = commande();
    EXPECT_EQ(bon.nomFichier(), u"Bon-de-commande-BC-000012.pdf"_s);
    // 3751.5 + 9000 = 12751.5. total() keeps the half franc, and the page prints 12 752 F.
    EXPECT_DOUBLE_EQ(bon.total(), 3 * 1250.5 + 9000) << "unrounded";

    struct Cas {
        const char *nom;
        // Changes a fresh copy of the full order, so each case states just what it takes away.
        std::function<void(BonCommandeDonnees &)> preparer;
        QStringList attendus;
        QStringList absents;
    };
    // Without a delivery date its heading goes too, whereas the supplier's heading and the table's
    // column titles stay even when they have nothing under them. The absent phone is searched with
    // its first digits, +225 27, since the shop's own number starts with +225 07.
    const std::vector<Cas> cas{
        {"complet", [](BonCommandeDonnees &) {},
         {u"Bon de commande"_s, u"BC-000012"_s, u"Du 10/03/2025"_s, u"Fournisseur Livraison souhaitée"_s,
          u"Sodeci Distribution 17/03/2025"_s, u"Tél. +225 27 20 00 00"_s, u"Désignation Qté Prix unit. Montant"_s,
          u"Riz parfumé (sac de 25) 3 1 250,50 F 3 752 F"_s, u"Huile 1 L 10 900 F 9 000 F"_s,
          u"TOTAL ESTIMÉ 12 752 F"_s, u"Remarque : Livrer à l'entrepôt de Yopougon"_s, u"Document établi avec Kovalu"_s},
         {}},
        {"sans date ni fournisseur ni ligne ni note",
         [](BonCommandeDonnees &b) {
             b.livraisonPrevue.reset();
             b.fournisseurNom.clear();
             // Spaces and not an empty text, so that the test also covers trimming before the
             // phone is judged absent. The note below does the same.
             b.fournisseurTelephone = u"  "_s;
             b.lignes.clear();
             b.note = u"   "_s;
         },
         {u"Fournisseur"_s, u"Désignation Qté Prix unit. Montant"_s, u"TOTAL ESTIMÉ 0 F"_s},
         {u"Livraison souhaitée"_s, u"Tél. +225 27"_s, u"Remarque"_s, u"Sodeci"_s}},
    };
    for (const Cas &c : cas) {
        BonCommandeDonnees d = commande();
        c.preparer(d);
        const QByteArray pdf = await(genererBonCommandePdf(d));
        const QString texte = lignesDe(texteDuPdf(pdf)).join(u'\n');
        for (const QString &attendu : c.attendus)
            EXPECT_TRUE(contient(texte, attendu)) << c.nom << ": " << attendu.toStdString() << "\n" << texte.toStdString();
        for (const QString &absent : c.absents)
            EXPECT_FALSE(texte.contains(absent)) << c.nom << ": " << absent.toStdString() << "\n" << texte.toStdString();
        EXPECT_EQ(infoPdf(pdf, u"Title"_s), u"Bon de commande BC-000012"_s);
        // The first seven letters name the capture: "complet", and "sans_da" for the second case.
        // A new case needs a different beginning to have a capture of its own.
        capturePdf(pdf, u"bon_commande_"_s + QString::fromLatin1(c.nom).left(7).trimmed().replace(u' ', u'_'));
    }
}
