// The receipt a sale leaves: the amounts derived from its summary, the invoice data, the payment
// wording, the WhatsApp text and the roll-ticket PDF (read back through its text).
#include "features/caisse/recu/recu_vente.h"

#include "features/caisse/recu_fixture.h"
#include "support/captures.h"
#include "support/fake_clock.h"
#include "support/fake_server.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Makes the ticket, reads its text back from the PDF and turns the no-break spaces into plain
// ones, so that the expected rows can be typed with ordinary spaces.
QString texte(const VenteResume &v)
{
    return espacesSimples(texteDuPdf(await(genererTicketPdf(v))));
}

// Encodes a plain image of the given size in memory. The buffer writes straight into octets, and
// has to be opened for writing before the image is saved to it.
QByteArray pngUni(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(QColor(0x1B, 0x6B, 0x2F));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

} // namespace

TEST(RecuVente, AmountPaidAndGlobalDiscountAmount)
{
    struct Cas {
        const char *mode;
        double total, acompte, avoir, paye;
    };
    // On credit the amount paid is the deposit, held to the total: 12 000 on 10 000 counts as 10
    // 000. For the other modes it is the total less the voucher, with 0 as the floor: 10 000 - 12
    // 000 gives 0.
    for (const Cas &c : std::vector<Cas>{{"CREDIT", 10000, 3000, 0, 3000},
                                         {"CREDIT", 10000, 12000, 0, 10000},
                                         {"CREDIT", 10000, 0, 0, 0},
                                         {"ESPECES", 10000, 0, 4000, 6000},
                                         {"ESPECES", 10000, 0, 12000, 0},
                                         {"MOBILE_MONEY", 2500, 0, 0, 2500}}) {
        const VenteResume v{.total = c.total, .modePaiement = QString::fromLatin1(c.mode), .avoir = c.avoir, .acompte = c.acompte};
        EXPECT_DOUBLE_EQ(v.montantPaye(), c.paye) << c.mode << " " << c.acompte << " " << c.avoir;
    }
    // The discount is what the subtotal, the total and the reward leave unexplained: 11 000 - 9
    // 000 - 500 = 1 500. A reward larger than the gap would give -500, which is brought back to 0.
    EXPECT_DOUBLE_EQ((VenteResume{.sousTotal = 11000, .total = 9000, .fidelite = 500}).montantRemiseGlobale(), 1500);
    // The loyalty reward accounts for the whole difference: no discount left.
    EXPECT_DOUBLE_EQ((VenteResume{.sousTotal = 11000, .total = 9000, .fidelite = 2000}).montantRemiseGlobale(), 0);
    EXPECT_DOUBLE_EQ((VenteResume{.sousTotal = 11000, .total = 9000, .fidelite = 2500}).montantRemiseGlobale(), 0);
}

TEST(RecuVente, InvoiceDataOfTheSale)
{
    // The customer and the deposit come from aCredit, and the fields changed below are those the
    // invoice has to carry over or transform.
    VenteResume v = aCredit(venteSimple(), 1000);
    // A bundle of both lines sold 3 000 instead of 3 500.
    v.lignes = {dansLot(simple("Riz", 1500, 2), "l1", 3000), dansLot(simple("Savon", 500), "l1", 3000)};
    v.remiseGlobale = 10;
    v.fidelite = 200;
    v.avoir = 300;
    v.vendeur = u"Awa"_s;
    v.logoUrl = u"https://cdn.example/logo.png"_s;
    v.entete = u" RCCM 1 \n\n Ouvert 7j/7 "_s;

    const auto f = factureDeVente(v, 42);
    EXPECT_EQ(f.numero, 42);
    EXPECT_EQ(f.date, v.date);
    EXPECT_EQ(f.boutique.nom, u"Chez Awa"_s);
    EXPECT_EQ(f.boutique.adresse, v.adresse);
    EXPECT_EQ(f.boutique.telephone, v.telephone);
    // The header text is cut at its line breaks, each piece is trimmed and the blank ones are
    // dropped: four lines go in, two come out.
    EXPECT_EQ(f.boutique.enteteLignes, (QStringList{u"RCCM 1"_s, u"Ouvert 7j/7"_s}));
    EXPECT_EQ(f.boutique.logoUrl, std::nullopt) << "the logo is hidden in this sale's settings";
    EXPECT_EQ(f.boutique.piedMessage, u"Merci pour votre achat !"_s);
    EXPECT_FALSE(f.boutique.couleurPrincipale || f.boutique.couleurSecondaire);
    // Two articles and one adjustment. Both lines carry the same bundle l1 and its whole price, so
    // 3 000 is counted once: 3 000 - 3 500 = -500 on a line of its own.
    ASSERT_EQ(f.lignes.size(), 3);
    EXPECT_EQ(f.lignes[0].designation, u"Riz"_s);
    EXPECT_EQ(f.lignes[0].quantite, 2);
    EXPECT_EQ(f.lignes[0].prixUnitaire, 1500);
    EXPECT_TRUE(f.lignes[2].negatif);
    EXPECT_DOUBLE_EQ(f.lignes[2].montant, -500);
    // The subtotal follows the invoice's lines, 3 000 + 500 - 500, and not the 3 500 held by the
    // summary, while the total is taken over from the summary unchanged.
    EXPECT_DOUBLE_EQ(f.sousTotal, 3000) << "the bundle line lowers the subtotal";
    EXPECT_DOUBLE_EQ(f.total, v.total);
    EXPECT_EQ(f.modePaiement, u"CREDIT"_s);
    EXPECT_EQ(f.clientNom, u"Koffi"_s);
    EXPECT_EQ(f.clientTelephone, u"07 08 09 10 11"_s);
    EXPECT_EQ(f.vendeur, u"Awa"_s);
    EXPECT_FALSE(f.dateValidite);
    EXPECT_DOUBLE_EQ(f.remisePourcent, 10);
    EXPECT_DOUBLE_EQ(f.fidelite, 200);
    EXPECT_DOUBLE_EQ(f.avoir, 300);
    EXPECT_DOUBLE_EQ(f.acompte, 1000);
    EXPECT_FALSE(f.note);
    EXPECT_EQ(f.nomFichier(), u"Facture-000042.pdf"_s);
    EXPECT_TRUE(f.estCredit());

    // The address of the logo is the same as before; the setting alone decides whether it reaches
    // the invoice.
    v.afficherLogo = true;
    EXPECT_EQ(factureDeVente(v, 1).boutique.logoUrl, u"https://cdn.example/logo.png"_s);
}

TEST(RecuVente, PaymentWording)
{
    // A mode is cut at the plus signs and each known part is recognised whatever its case and
    // outer spaces. An unknown part is kept exactly as stored, so " bon " keeps its spaces and the
    // result has two of them after the plus sign. MIXTE has a wording of its own, which differs
    // from the one put together for ESPECES+MOBILE_MONEY.
    const std::vector<std::pair<QString, QString>> cas = {
        {u"ESPECES"_s, u"Espèces"_s},
        {u"MOBILE_MONEY"_s, u"Par téléphone"_s},
        {u"MIXTE"_s, u"Espèces + téléphone"_s},
        {u"CREDIT"_s, u"À crédit"_s},
        {u"ESPECES+MOBILE_MONEY"_s, u"Espèces + Par téléphone"_s},
        {u" especes + credit"_s, u"Espèces + À crédit"_s},
        {u"CHEQUE"_s, u"CHEQUE"_s},
        {u"ESPECES+ bon "_s, u"Espèces +  bon "_s},
    };
    for (const auto &[mode, attendu] : cas)
        EXPECT_EQ(libellePaiement(mode), attendu) << mode.toStdString();
}

TEST(RecuVente, WhatsAppTextOfAPlainSale)
{
    // This sale has no number, so the text falls back on a reference made of the first eight
    // characters of venteId in capitals: 3f2a9c1b becomes 3F2A9C1B.
    const VenteResume v = venteSimple();
    const QString attendu = u"*Chez Awa*\n"_s + dateLocale(v) + u" · Réf. 3F2A9C1B\n"_s
        + u"\n"_s
        + u"Riz : 2 x 1 500 F = 3 000 F\n"_s
        + u"Savon : 1 x 500 F = 500 F\n"_s
        + u"\n"_s
        + u"*TOTAL : 3 500 F*\n"_s
        + u"Paiement : Espèces\n"_s
        + u"\n"_s
        + u"Merci pour votre achat !"_s;
    EXPECT_EQ(espacesSimples(texteTicketWhatsApp(v)), attendu);
    // Checked on the raw text, because espacesSimples also replaces the narrow no-break space and
    // would hide it.
    EXPECT_FALSE(texteTicketWhatsApp(v).contains(QChar(0x202F)));
}

TEST(RecuVente, WhatsAppTextOfACreditSaleWithBundleDiscountAndReward)
{
    VenteResume v = aCredit(venteSimple(), 1000);
    // Both lines repeat the bundle's price of 3 000, which is for the two together. The articles
    // print at their own prices, 3 000 and 500, and a single row takes off 500.
    v.lignes = {dansLot(simple("Riz", 1500, 2), "l1", 3000, "Duo"), dansLot(simple("Savon", 500), "l1", 3000, "Duo")};
    // The amounts follow one another: 3 000 after the bundle, less 10 % (300), less the reward
    // (100), gives 2 600; the deposit of 1 000 then leaves 1 600 to pay. The voucher set below
    // plays no part in that remainder.
    v.sousTotal = 3000;
    v.remiseGlobale = 10;
    v.fidelite = 100;
    v.total = 2600;
    // A sale with a number shows it padded to six digits, in place of the reference.
    v.numero = 7;
    v.piedMessage = u"   "_s;
    v.avoir = 50;
    v.vendeur = u"Awa"_s;
    const QString attendu = u"*Chez Awa*\n"_s + dateLocale(v) + u" · Ticket N° 000007\n"_s
        + u"\n"_s
        + u"Riz : 2 x 1 500 F = 3 000 F\n"_s
        + u"Savon : 1 x 500 F = 500 F\n"_s
        + u"Prix groupé « Duo » : -500 F\n"_s
        + u"Remise 10 % : -300 F\n"_s
        + u"Fidélité : -100 F\n"_s
        + u"\n"_s
        + u"*TOTAL : 2 600 F*\n"_s
        + u"Paiement : À crédit\n"_s
        + u"Déjà payé : 1 000 F\n"_s
        + u"*Reste à payer : 1 600 F*"_s;
    EXPECT_EQ(espacesSimples(texteTicketWhatsApp(v)), attendu)
        << "no address, customer, seller, exchange credit, change nor blank footer";
}

// Amounts taken off that round to nothing print as the rounding rule says, "0 F", and never "-0 F";
// one that rounds to a franc keeps its sign. (The discount and the loyalty reduction are rounded
// within the running sum of the lines: together they stay below half a franc here.)
TEST(RecuVente, DeductionsThatRoundToNothingHaveNoSign)
{
    VenteResume v = venteSimple();
    v.sousTotal = 3500;
    v.remiseGlobale = 0.01;
    v.fidelite = 0.2;
    v.avoir = 0.6;
    // Through montantRemiseGlobale the discount is 3 500 - 3 499.6 - 0.2 = 0.2, so with the reward
    // 0.4 F comes off. The voucher of 0.6 rounds to 1 and is the one that must keep its minus
    // sign.
    v.total = 3499.6;
    const QString whatsApp = espacesSimples(texteTicketWhatsApp(v));
    EXPECT_TRUE(whatsApp.contains(u"Remise 0 % : 0 F\n"_s)) << whatsApp.toStdString();
    EXPECT_TRUE(whatsApp.contains(u"Fidélité : 0 F\n"_s)) << whatsApp.toStdString();
    EXPECT_FALSE(whatsApp.contains(u"-0 F"_s)) << whatsApp.toStdString();

    // The PDF's text loses some spaces: read it without them.
    const QStringList pdf = lignesDe(texte(v).remove(u' '));
    EXPECT_TRUE(pdf.contains(u"Fidélité0F"_s)) << pdf.join(u'|').toStdString();
    EXPECT_TRUE(pdf.contains(u"Bond'échange-1F"_s)) << pdf.join(u'|').toStdString();
    EXPECT_FALSE(pdf.join(u'|').contains(u"-0F"_s)) << pdf.join(u'|').toStdString();
}

TEST(RecuVente, RollTicketOfAPlainSale)
{
    const VenteResume v = venteSimple();
    const QByteArray pdf = await(genererTicketPdf(v));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(nombrePagesPdf(pdf), 1);
    const QStringList lignes = lignesDe(espacesSimples(texteDuPdf(pdf)));
    // The whole list is compared, so an extra row fails as much as a missing one. The cash given
    // equals the total here, which is why no row for money given or returned appears between the
    // mode and the footer.
    const QStringList attendues = {u"Chez Awa"_s,
                                   u"RCCM CI-ABJ-2024"_s,
                                   u"Cocody, Abidjan"_s,
                                   u"Tél : 07 01 02 03 04"_s,
                                   dateLocale(v),
                                   u"Réf. 3F2A9C1B"_s,
                                   u"Riz 3 000 F"_s,
                                   u"2 x 1 500 F"_s,
                                   u"Savon 500 F"_s,
                                   u"1 x 500 F"_s,
                                   u"TOTAL 3 500 F"_s,
                                   u"Mode Espèces"_s,
                                   u"Merci pour votre achat !"_s};
    EXPECT_EQ(lignes, attendues);

    // A line's detail is indented under its label.
    const QString boites = QString::fromUtf8(executerOutilPdf(u"pdftotext"_s, {u"-bbox"_s, u"-"_s, u"-"_s}, pdf));
    // Gives the left edge of the first word that is exactly mot, or -1 when there is none, which
    // the assertion on Riz below would catch. The word goes into the pattern as it stands, so it
    // must hold no character special to regular expressions.
    const auto gauche = [&boites](const QString &mot) {
        const auto trouve = QRegularExpression(u"<word xMin=\"([0-9.]+)\"[^>]*>"_s + mot + u"</word>"_s).match(boites);
        return trouve.hasMatch() ? trouve.captured(1).toDouble() : -1.0;
    };
    ASSERT_GT(gauche(u"Riz"_s), 0) << boites.toStdString();
    EXPECT_GT(gauche(u"2"_s), gauche(u"Riz"_s) + 2);
    capture(QPixmap::fromImage(pageDuPdf(pdf)), u"ticket_pdf_simple"_s);
}

// A restaurant's quick sale carries its order: the PDF, the WhatsApp text and the screen's ticket
// show it under the date, with the delivery when there is one.
TEST(RecuVente, AQuickSaleOrderFollowsTheDate)
{
    VenteResume v = venteSimple();
    EXPECT_EQ(texteCommande(v), std::nullopt);
    EXPECT_FALSE(texte(v).contains(u"Commande"_s));
    v.numeroCommande = 18;
    v.service = u"EMPORTER"_s;
    EXPECT_EQ(texteCommande(v), u"Commande N° 18 · À emporter"_s);
    v.service = u"LIVRAISON"_s;
    v.livraison = u"0707070707 · Cocody"_s;
    const QStringList pdf = lignesDe(texte(v));
    // The order's rows are located from the reference, the last row of the date block: the two
    // lines right after it must be the order and its delivery, with nothing in between.
    const qsizetype reference = pdf.indexOf(u"Réf. 3F2A9C1B"_s);
    ASSERT_GE(reference, 0) << pdf.join(u'\n').toStdString();
    EXPECT_EQ(pdf.mid(reference + 1, 2), (QStringList{u"Commande N° 18 · Livraison"_s, u"0707070707 · Cocody"_s}));
    // The line breaks in the expected text make sure that the order and the delivery each fill a
    // whole line.
    EXPECT_TRUE(texteTicketWhatsApp(v).contains(u"\n*Commande N° 18 · Livraison*\n0707070707 · Cocody\n"_s));
}

TEST(RecuVente, RollTicketRowsFollowThePayment)
{
    struct Cas {
        const char *nom;
        VenteResume vente;
        QStringList presentes;  // in this order
        QStringList absentes;
    };
    VenteResume rendu = venteSimple();
    // 5 000 given for 3 500 returns 1 500. The next sale is given 4 000 but keeps its change at 0:
    // the row for money returned follows that field and is not worked out from the amount given.
    rendu.montantRecu = 5000;
    rendu.monnaie = 1500;
    VenteResume sansMonnaie = venteSimple();
    sansMonnaie.montantRecu = 4000;
    VenteResume avecClient = venteSimple();
    avecClient.clientNom = u"Awa"_s;
    // A phone made of spaces counts as no phone, so its row must be absent.
    avecClient.clientTelephone = u"  "_s;
    avecClient.vendeur = u"Fatou"_s;
    avecClient.avoir = 1000;
    VenteResume remise = venteSimple();
    // The rows are 10 % of 4 000, that is 400, then the reward of 100, which leaves the 3 500 of
    // the total.
    remise.sousTotal = 4000;
    remise.remiseGlobale = 10;
    remise.fidelite = 100;
    remise.total = 3500;
    VenteResume lot = venteSimple();
    lot.lignes = {dansLot(simple("Riz", 1500, 2), "l1", 3000, "Duo"), dansLot(simple("Savon", 500), "l1", 3000, "Duo")};
    VenteResume piedVide = venteSimple();
    piedVide.piedMessage = u" \n "_s;
    const std::vector<Cas> cas = {
        {"rendu", rendu, {u"TOTAL 3 500 F"_s, u"Mode Espèces"_s, u"Donné 5 000 F"_s, u"Rendu 1 500 F"_s}, {}},
        {"donné sans monnaie", sansMonnaie, {u"Donné 4 000 F"_s}, {u"Rendu"_s}},
        {"payé juste", venteSimple(), {u"Mode Espèces"_s}, {u"Donné"_s, u"Rendu"_s, u"Remise"_s, u"Fidélité"_s, u"Client"_s, u"Vendeur"_s}},
        {"crédit sans acompte", aCredit(venteSimple(), 0),
         {u"Client Koffi"_s, u"Tél. client 07 08 09 10 11"_s, u"Mode À crédit"_s, u"Reste à payer 3 500 F"_s},
         {u"Déjà payé"_s}},
        {"crédit avec acompte", aCredit(venteSimple(), 1000),
         {u"Mode À crédit"_s, u"Déjà payé 1 000 F"_s, u"Reste à payer 2 500 F"_s}, {u"Donné"_s}},
        {"client, vendeur, bon", avecClient,
         {u"Vendeur : Fatou"_s, u"Client Awa"_s, u"Mode Espèces"_s, u"Bon d'échange -1 000 F"_s}, {u"Tél. client"_s}},
        {"remise et fidélité", remise, {u"Remise 10 % -400 F"_s, u"Fidélité -100 F"_s, u"TOTAL 3 500 F"_s}, {}},
        {"lot moins cher", lot, {u"Riz 3 000 F"_s, u"Prix groupé « Duo » -500 F"_s, u"Le tout pour 3 000 F"_s}, {}},
        {"message vide", piedVide, {u"Mode Espèces"_s}, {u"Merci"_s}},
    };
    for (const Cas &c : cas) {
        const QStringList lignes = lignesDe(texte(c.vente));
        // Holds the place of the last row found. The next search starts after it, so the rows must
        // come in the order listed; a row not found gives -1, which fails the check but leaves
        // depuis in place for the rows that follow.
        qsizetype depuis = -1;
        for (const QString &attendue : c.presentes) {
            const qsizetype trouve = lignes.indexOf(attendue, depuis + 1);
            EXPECT_GT(trouve, depuis) << c.nom << ": " << attendue.toStdString() << " in\n"
                                      << lignes.join(u'\n').toStdString();
            depuis = std::max(depuis, trouve);
        }
        // Absent wording is looked for inside the joined text, whatever amount might follow it,
        // whereas an expected row has to match a whole line.
        for (const QString &absente : c.absentes)
            EXPECT_FALSE(lignes.join(u'\n').contains(absente)) << c.nom << ": " << absente.toStdString();
    }
    EXPECT_EQ(lignesDe(texte(piedVide)).constLast(), u"Mode Espèces"_s) << "the last rule ends the ticket";
    capture(QPixmap::fromImage(pageDuPdf(await(genererTicketPdf(aCredit(lot, 1000))))), u"ticket_pdf_credit_lot"_s);
    capture(QPixmap::fromImage(pageDuPdf(await(genererTicketPdf(remise)))), u"ticket_pdf_remise"_s);
}

TEST(RecuVente, RollTicketIsOneColumnAsLongAsItsContent)
{
    VenteResume longue = venteSimple();
    for (int i = 0; i < 30; ++i)
        longue.lignes.append(simple("Article", 100));
    const QSizeF court = taillePagePdf(await(genererTicketPdf(venteSimple())));
    const QSizeF long_ = taillePagePdf(await(genererTicketPdf(longue)));
    // The width is the same for 2 lines and for 32: the content changes the length of the paper
    // alone.
    EXPECT_NEAR(court.width(), 164.409, 0.6);
    EXPECT_NEAR(long_.width(), 164.409, 0.6);
    EXPECT_GT(long_.height(), court.height() + 30 * 15) << "each line adds its height";
    EXPECT_EQ(nombrePagesPdf(await(genererTicketPdf(longue))), 1);

    // A label longer than the paper wraps instead of running under the amount.
    VenteResume etiquette = venteSimple();
    etiquette.lignes = {simple("Riz parfumé de Thaïlande en sac de vingt-cinq kilos, qualité supérieure", 15000)};
    const QString t = texte(etiquette);
    EXPECT_TRUE(t.contains(u"15 000 F"_s));
    // The label may be broken between any two words; simplified() turns the line break into a
    // space so that the words can still be found side by side.
    EXPECT_TRUE(t.simplified().contains(u"Riz parfumé"_s));
}

TEST(RecuVente, RollTicketLogoIsFetchedOnlyWhenShownAndSkippedWhenLate)
{
    FakeServer serveur;
    const QByteArray logo = pngUni(600, 300);
    serveur.on(u"GET"_s, u"/logo.png"_s, [logo](const auto &) { return FakeServer::text(200, logo, "image/png"); });
    // This route receives the request and never answers, which leaves the clock as the only way
    // out of the wait.
    serveur.on(u"GET"_s, u"/lent.png"_s, [](const auto &) { return FakeServer::never(); });

    VenteResume v = venteSimple();
    v.logoUrl = serveur.url(u"/logo.png"_s).toString();
    v.afficherLogo = false;
    const QByteArray sansLogo = await(genererTicketPdf(v));
    EXPECT_TRUE(serveur.requests().isEmpty()) << "a hidden logo is not fetched";

    v.afficherLogo = true;
    const QByteArray avecLogo = await(genererTicketPdf(v));
    // The server has seen one request in all, so the earlier ticket with its hidden logo added
    // none.
    EXPECT_EQ(serveur.requests().size(), 1);
    EXPECT_GT(taillePagePdf(avecLogo).height(), taillePagePdf(sansLogo).height() + 60);
    capture(QPixmap::fromImage(pageDuPdf(avecLogo)), u"ticket_pdf_logo"_s);

    FakeClock horloge;
    v.logoUrl = serveur.url(u"/lent.png"_s).toString();
    std::optional<QByteArray> resultat;
    // The task is started without waiting for it: its time limit runs on the fake clock, which
    // moves only when the test advances it further down.
    Async::connect(genererTicketPdf(v, horloge), qApp, [&resultat](QByteArray pdf) { resultat = std::move(pdf); });
    // The clock may move only once the request for the slow logo, the second in all, has reached
    // the server; otherwise the time would pass before the wait for the logo is under way.
    ASSERT_TRUE(waitUntil([&] { return serveur.requests().size() == 2; }));
    // 5.9 s is just under the limit and the 200 ms that follow lead to 6.1 s, just over it. The
    // events are processed in between so that a ticket finished too early would have reached
    // resultat.
    horloge.advance(5'900ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(resultat) << "still waiting for the logo before 6 s";
    horloge.advance(200ms);
    ASSERT_TRUE(waitUntil([&] { return resultat.has_value(); }));
    EXPECT_NEAR(taillePagePdf(*resultat).height(), taillePagePdf(sansLogo).height(), 0.5) << "made without the logo";
}
