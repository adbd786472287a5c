// What every document shares: the amount texts, the shop header built from the receipt settings
// and the shop record, the logo's colours and their cache, the colours and logo of a document
// (what is downloaded, what is printed, a download that hangs), the footer and the layout's pages.
#include "shared/documents/blocs_documents.h"
#include "shared/documents/entete_boutique.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/mise_en_page.h"
#include "shared/documents/palette_document.h"
#include "shared/documents/theme_pdf.h"
#include "support/fake_clock.h"
#include "support/fake_server.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Documents;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// U+00A0, the no-break space that the expected amounts carry between their digit groups and before
// the F.
constexpr QChar kInsecable(0x00A0);

// Takes its text by value because QString::replace edits in place, so the caller's string stays as
// typed. With it, "1 235 F" becomes the same text with both spaces turned into U+00A0.
QString nb(QString texte)
{
    return texte.replace(u' ', kInsecable);
}

// Encodes a one-colour PNG in memory, so the tests need no image file. The default, 0x1F5FA8, is
// the number the colour checks below compare with, and a uniform picture holds no second colour
// that could be picked instead.
QByteArray pngColore(int largeur, int hauteur, QColor couleur = QColor(0x1F, 0x5F, 0xA8))
{
    QImage image(largeur, hauteur, QImage::Format_ARGB32);
    image.fill(couleur);
    QByteArray octets;
    QBuffer tampon(&octets);
    // QImage::save needs a device already open for writing. The buffer writes into octets, which
    // is declared before it and so outlives it.
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

} // namespace

TEST(FondationPdf, AmountTexts)
{
    // Amounts round to whole francs, with halves away from zero: 1234.5 must give 1 235, where
    // rounding halves to even would give 1 234. The case of -0.4 rounds to zero and has to lose
    // its minus sign.
    const std::vector<std::pair<double, QString>> montants{
        {1234.5, nb(u"1 235 F"_s)}, {-0.4, u"0"_s + kInsecable + u"F"_s}, {1234567.5, nb(u"1 234 568 F"_s)},
        {-1500, nb(u"-1 500 F"_s)}, {0, nb(u"0 F"_s)}};
    for (const auto &[montant, attendu] : montants) {
        SCOPED_TRACE(montant);
        EXPECT_EQ(montantPdf(montant), attendu);
        // U+202F, the narrow no-break space, is what some French locale data puts between
        // thousands, and an ordinary space would let a line break inside the amount. Neither may
        // get through.
        EXPECT_FALSE(montantPdf(montant).contains(QChar(0x202F)));
        EXPECT_FALSE(montantPdf(montant).contains(u' '));
    }
    // Unit prices show two decimals only when centimes remain after rounding: 0.5 prints 0,50
    // while 1250.004 rounds to 1250.00 and prints none. An absent price gives an empty text, not a
    // zero.
    const std::vector<std::pair<std::optional<double>, QString>> prix{
        {1250.5, nb(u"1 250,50"_s) + u" F"_s}, {1250.004, nb(u"1 250 F"_s)}, {0.5, u"0,50 F"_s},
        {333.33, u"333,33 F"_s}, {1250, nb(u"1 250 F"_s)}, {std::nullopt, QString()}};
    for (const auto &[valeur, attendu] : prix) {
        // An absent price has no number to trace, so -1 marks it; none of the real prices here is
        // negative.
        SCOPED_TRACE(valeur.value_or(-1));
        EXPECT_EQ(prixUnitairePdf(valeur), attendu);
    }
    // Percentages keep one decimal at most, after a comma, and a whole number has none.
    EXPECT_EQ(formatPourcent(10), u"10"_s);
    EXPECT_EQ(formatPourcent(2.5), u"2,5"_s);
    EXPECT_EQ(formatPourcent(12.345), u"12,3"_s);
}

TEST(FondationPdf, ShopHeaderFromSettingsOverTheShopRecord)
{
    const QString origine = u"https://api.kovalu.test"_s;
    // The padded texts test the trimming, the blank phone tests what counts as missing, and the
    // relative logo path has to be completed with the origin.
    Models::BoutiqueModel awa{.nom = u" Boutique Awa "_s, .adresse = u" Cocody "_s, .telephone = u"  "_s, .logoUrl = u"media/logo.png"_s};

    const EnteteBoutique parDefaut = enteteDepuis(Models::ReceiptConfig{}, awa, origine);
    EXPECT_EQ(parDefaut.nom, u"Boutique Awa"_s);
    EXPECT_EQ(parDefaut.adresse, u"Cocody"_s);
    EXPECT_EQ(parDefaut.telephone, std::nullopt) << "blank in both";
    EXPECT_EQ(parDefaut.logoUrl, u"https://api.kovalu.test/media/logo.png"_s);
    // logoUrl is the logo to print and logoMarque the one its colours are read from. They are the
    // same until the settings hide the logo.
    EXPECT_EQ(parDefaut.logoMarque, parDefaut.logoUrl);
    EXPECT_EQ(parDefaut.piedMessage, u"Merci pour votre achat !"_s);
    EXPECT_EQ(parDefaut.couleurPrincipale, std::nullopt);

    // The address is left out on purpose, so that it has to come from the shop record while the
    // other texts come from the settings.
    Models::ReceiptConfig reglages{.nomBoutique = u"  Chez Awa "_s,
                                   .telephone = u" 0707 "_s,
                                   .entete = u"  RCCM 123  \n\n   \n NCC 456 "_s,
                                   .piedMessage = u"  À bientôt  "_s,
                                   .afficherLogo = false,
                                   .couleurPrincipale = u" #1f5fa8 "_s,
                                   .couleurSecondaire = u"#B4530"_s};
    const EnteteBoutique configure = enteteDepuis(reglages, awa, origine);
    EXPECT_EQ(configure.nom, u"Chez Awa"_s);
    EXPECT_EQ(configure.adresse, u"Cocody"_s) << "the record's when the settings leave it blank";
    EXPECT_EQ(configure.telephone, u"0707"_s);
    // The header text splits at its line breaks into four parts. The empty one and the blank one
    // are dropped, and the other two are trimmed.
    EXPECT_EQ(configure.enteteLignes, (QStringList{u"RCCM 123"_s, u"NCC 456"_s}));
    EXPECT_EQ(configure.piedMessage, u"  À bientôt  "_s) << "the footer message unchanged";
    EXPECT_EQ(configure.logoUrl, std::nullopt) << "hidden logo";
    EXPECT_EQ(configure.logoMarque, u"https://api.kovalu.test/media/logo.png"_s) << "still the colours' source";
    EXPECT_EQ(configure.couleurPrincipale, 0x1F5FA8u);
    EXPECT_EQ(configure.couleurSecondaire, std::nullopt) << "five digits are no colour";

    Models::ReceiptConfig espaces{.nomBoutique = u"   "_s};
    // The name falls back in order from the settings to the record, then to the fixed "Kovalu". A
    // name made of spaces counts as missing at both levels.
    EXPECT_EQ(enteteDepuis(espaces, std::nullopt, origine).nom, u"Kovalu"_s);
    EXPECT_EQ(enteteDepuis(espaces, Models::BoutiqueModel{.nom = u" "_s}, origine).nom, u"Kovalu"_s);
    const EnteteBoutique sansLogo = enteteDepuis(Models::ReceiptConfig{}, std::nullopt, origine);
    EXPECT_EQ(sansLogo.logoUrl, std::nullopt);
    EXPECT_EQ(sansLogo.logoMarque, std::nullopt);
    // An address that is already absolute must pass through without the origin in front of it.
    awa.logoUrl = u"https://cdn.test/l.png"_s;
    EXPECT_EQ(enteteDepuis(Models::ReceiptConfig{}, awa, origine).logoUrl, u"https://cdn.test/l.png"_s);

    // The two colours are replaced even by an absent value, while the logo source changes only
    // when one is given. So passing nullopt as the main colour clears the 0x1F5FA8 that configure
    // holds, as the last check shows.
    const EnteteBoutique marque = configure.avecMarque(0x112233, std::nullopt, std::nullopt);
    EXPECT_EQ(marque.couleurPrincipale, 0x112233u);
    EXPECT_EQ(marque.couleurSecondaire, std::nullopt);
    EXPECT_EQ(marque.logoMarque, configure.logoMarque) << "an absent source keeps the header's";
    EXPECT_EQ(configure.avecMarque(std::nullopt, 0x445566, u"x"_s).logoMarque, u"x"_s);
    EXPECT_EQ(configure.avecMarque(std::nullopt, 0x445566, u"x"_s).couleurPrincipale, std::nullopt);
}

TEST(FondationPdf, LogoPixelsAndTheirCache)
{
    // 640 x 320 is scaled by 64 / 640 to 64 x 32, at four bytes a pixel: 8192 bytes.
    const auto pixels = pixelsRgba(pngColore(640, 320));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->size(), 64 * 32 * 4) << "the longest side brought down to 64";
    EXPECT_EQ(pixelsRgba(pngColore(10, 5))->size(), 10 * 5 * 4) << "never scaled up";
    EXPECT_FALSE(pixelsRgba("pas une image"));

    const CouleursLogo bleu = await(couleursDuLogoOctets(pngColore(20, 20), u"https://cdn.test/bleu.png"_s));
    EXPECT_EQ(bleu.principale, 0x1F5FA8u);
    // The second picture is red under the same address. Getting blue back shows that the cache is
    // keyed by address and that the new bytes were not read.
    EXPECT_EQ(await(couleursDuLogoOctets(pngColore(20, 20, Qt::red), u"https://cdn.test/bleu.png"_s)), bleu)
        << "the address's colours are remembered";
    EXPECT_TRUE(await(couleursDuLogoOctets("illisible", u"https://cdn.test/illisible.png"_s)).estVide());
    EXPECT_TRUE(await(couleursDuLogoOctets(pngColore(20, 20), u"https://cdn.test/illisible.png"_s)).estVide())
        << "an undecodable logo's empty value is kept";

    FakeServer serveur;
    // The route captures this flag by reference, so changing it switches the server's answer
    // without registering the route again.
    bool enPanne = true;
    serveur.on(u"GET"_s, u"/logo.png"_s, [&enPanne](const auto &) {
        return enPanne ? FakeServer::json(500, QJsonObject{}) : FakeServer::text(200, pngColore(20, 20), "image/png");
    });
    const QString adresse = serveur.url(u"/logo.png"_s).toString();
    // A 500 answer must leave nothing in the cache, unlike the undecodable bytes above, whose
    // empty result stays.
    EXPECT_TRUE(await(couleursDuLogoUrl(adresse)).estVide());
    enPanne = false;
    EXPECT_EQ(await(couleursDuLogoUrl(adresse)).principale, 0x1F5FA8u) << "a failed download is tried again";
    // Counted after the successful download. The colour alone could not tell a cached answer from
    // a second download of the same picture.
    const auto requetes = serveur.requests().size();
    EXPECT_EQ(await(couleursDuLogoUrl(adresse)).principale, 0x1F5FA8u);
    EXPECT_EQ(serveur.requests().size(), requetes) << "then remembered";
}

TEST(FondationPdf, DocumentResourcesDownloadOnlyWhatTheyNeed)
{
    FakeServer serveur;
    serveur.on(u"GET"_s, u"/grand.png"_s, [](const auto &) { return FakeServer::text(200, pngColore(1200, 600), "image/png"); });
    serveur.on(u"GET"_s, u"/petit.png"_s, [](const auto &) { return FakeServer::text(200, pngColore(300, 100), "image/png"); });
    serveur.on(u"GET"_s, u"/marque.png"_s,
               [](const auto &) { return FakeServer::text(200, pngColore(40, 40, QColor(0xB4, 0x53, 0x09)), "image/png"); });
    serveur.on(u"GET"_s, u"/lent.png"_s, [](const auto &) { return FakeServer::never(); });
    const auto vert = CouleursPdf::depuis(PaletteDocument::kovalu());

    // A chosen colour and a hidden logo: nothing is downloaded.
    const RessourcesDocument choisie = await(ressourcesDocument(
        {.nom = u"A"_s, .couleurPrincipale = 0x1F5FA8, .logoMarque = serveur.url(u"/marque.png"_s).toString()}));
    EXPECT_TRUE(serveur.requests().isEmpty());
    EXPECT_FALSE(choisie.logo);
    EXPECT_EQ(choisie.c.principale, QColor(0x1F, 0x5F, 0xA8));

    // No colour and a hidden logo: downloaded for its colours, not printed.
    const RessourcesDocument duLogo =
        await(ressourcesDocument({.nom = u"A"_s, .logoMarque = serveur.url(u"/marque.png"_s).toString()}));
    // The count runs over the whole test: the first case added nothing, so this is the first
    // request.
    EXPECT_EQ(serveur.requests().size(), 1);
    EXPECT_FALSE(duLogo.logo);
    EXPECT_EQ(duLogo.c.principale, QColor(0xB4, 0x53, 0x09));

    // A printed logo: reduced to 400 wide, or embedded as it came.
    const auto grand = await(ressourcesDocument({.nom = u"A"_s, .logoUrl = serveur.url(u"/grand.png"_s).toString(),
                                                 .couleurPrincipale = 0x1B6B2F}));
    ASSERT_TRUE(grand.logo);
    // 1200 x 600 is scaled by 400 / 1200, which keeps its proportions. The next logo, 300 wide, is
    // under the limit and keeps its size.
    EXPECT_EQ(grand.logo->size(), QSize(400, 200));
    const auto petit = await(ressourcesDocument({.nom = u"A"_s, .logoUrl = serveur.url(u"/petit.png"_s).toString(),
                                                 .couleurPrincipale = 0x1B6B2F}));
    ASSERT_TRUE(petit.logo);
    EXPECT_EQ(petit.logo->size(), QSize(300, 100));

    // A download that hangs: the document goes on without logo after 6 s of the clock.
    FakeClock horloge;
    // Stays empty until the callback runs, which lets the test check both that the document is
    // still waiting and that it has finished.
    std::optional<RessourcesDocument> lent;
    const auto avant = serveur.requests().size();
    // The task is started without waiting for it. An await here would hold the test before it
    // could move the clock that ends the wait.
    Async::connect(ressourcesDocument({.nom = u"A"_s, .logoUrl = serveur.url(u"/lent.png"_s).toString()}, horloge), qApp,
                   [&lent](RessourcesDocument r) { lent = std::move(r); });
    // The request has to reach the server before the clock moves, so that the test measures a
    // download already under way.
    ASSERT_TRUE(waitUntil([&] { return serveur.requests().size() == avant + 1; }));
    // The two steps, 5,999 ms and then 1 ms, fix the limit from both sides. Events are processed
    // in between so that a document finished too early would be noticed.
    horloge.advance(5'999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(lent);
    horloge.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return lent.has_value(); }));
    EXPECT_FALSE(lent->logo);
    EXPECT_EQ(lent->c.principale, vert.principale) << "then the default green";
}

TEST(FondationPdf, FooterAndPagesOfTheLayout)
{
    const ThemePdf theme = await(themePdfInter());
    // A null message and one of spaces must both leave the fixed line alone in the footer.
    for (const QString &message : {QString(), u"   "_s}) {
        DocumentPdf doc(theme, FormatPage::a5());
        doc.ajouter(paragraphe(u"Corps"_s));
        doc.piedDePage([message](int, int) { return pied(message); });
        const QStringList lignes = texteDuPdf(doc.pdf(u"T"_s, u"A"_s)).split(u'\n', Qt::SkipEmptyParts);
        // Blank lines and form feeds come from the text extraction, so they are dropped. The rest
        // is compared as a whole list, so one extra printed text fails the test.
        QStringList propres;
        for (const QString &l : lignes)
            if (!l.trimmed().isEmpty() && l.trimmed() != u"\f"_s)
                propres << l.trimmed();
        EXPECT_EQ(propres, (QStringList{u"Corps"_s, u"Document établi avec Kovalu"_s}));
    }

    // "Page x / y" needs the total: the footer is given it on every page.
    DocumentPdf doc(theme, FormatPage::a5());
    auto tableau = std::make_shared<Tableau>(std::vector<ColonneTableau>{{u"Libellé"_s}, {u"Qté"_s, Largeur::fixe(40), Qt::AlignRight}},
                                             StyleTableau{});
    // Ninety rows are meant to overflow one A5 page, and the colour on odd rows runs the table
    // with and without a row background.
    for (int i = 0; i < 90; ++i)
        tableau->ligne({{u"Ligne %1"_s.arg(i)}, {QString::number(i)}}, i % 2 ? std::optional<QColor>(Qt::lightGray) : std::nullopt);
    doc.ajouter(tableau);
    doc.piedDePage([](int page, int total) { return paragraphe(u"Page %1 / %2"_s.arg(page).arg(total)); });
    const QByteArray pdf = doc.pdf(u"T"_s, u"A"_s);
    const int pages = nombrePagesPdf(pdf);
    // On a single page the check of "x / y" would prove little, so the test stops here.
    ASSERT_GE(pages, 2);
    // The extracted text ends each page with a form feed, so entry p holds page p + 1.
    const QStringList textes = texteDuPdf(pdf).split(u'\f', Qt::SkipEmptyParts);
    for (int p = 0; p < pages; ++p)
        EXPECT_TRUE(textes[p].contains(u"Page %1 / %2"_s.arg(p + 1).arg(pages))) << textes[p].toStdString();
    // Row 89 is the last one added; finding it on the last page shows that the table's end was not
    // lost.
    EXPECT_TRUE(textes.constLast().contains(u"Ligne 89"_s));
}

// What a reader copies or searches is the text as typed: an ordinary space reads as a space, and
// spaces that open a paragraph indent it, where those that a wrap leaves at a line's start do not.
TEST(FondationPdf, TextLayerReadsAsTypedAndOpeningSpacesIndent)
{
    const ThemePdf theme = await(themePdfInter());
    DocumentPdf doc(theme, FormatPage{164.409, 0, 11.339});
    doc.ajouter(paragraphe(u"Awa Koné"_s, {.taille = 8}));
    doc.ajouter(paragraphe(u"  Retrait"_s, {.taille = 8}));
    doc.ajouter(paragraphe(u"Premier\n  Second"_s, {.taille = 8}));
    QStringList mots;
    // Zero-padded names, m01 to m30, have equal lengths, so a search for one word cannot match
    // another.
    for (int i = 1; i <= 30; ++i)
        mots << u"m%1"_s.arg(i, 2, 10, QChar(u'0'));
    doc.ajouter(paragraphe(u"  "_s + mots.join(u' '), {.taille = 8}));
    const QByteArray pdf = doc.pdf(u"T"_s, u"A"_s);

    // The maps from the fonts' glyphs back to text, as a viewer copies it.
    QStringList cartes;
    // Latin-1 turns each byte into one character, so binary parts of the PDF cannot disturb the
    // positions found below.
    const QString brut = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch &m : QRegularExpression(u"/ToUnicode (\\d+) 0 R"_s).globalMatch(brut)) {
        // The reference gives an object number, and the map is the stream that follows that
        // object's heading. The leading line break keeps object 12 from being found inside "112 0
        // obj".
        const qsizetype objet = brut.indexOf(u"\n"_s + m.captured(1) + u" 0 obj"_s);
        const qsizetype debut = brut.indexOf(u"stream\n"_s, objet);
        cartes << brut.mid(debut, brut.indexOf(u"endstream"_s, debut) - debut);
    }
    ASSERT_FALSE(cartes.isEmpty());
    for (const QString &carte : cartes) {
        // 0020 is the space and 0009 the tab. A map that sent the space's glyph to a tab would put
        // tabs into copied text.
        EXPECT_TRUE(carte.contains(u"<0020>"_s)) << carte.toStdString();
        EXPECT_FALSE(carte.contains(u"<0009>"_s)) << carte.toStdString();
    }
    const QString lu = QString::fromUtf8(executerOutilPdf(u"pdftotext"_s, {u"-raw"_s, u"-"_s, u"-"_s}, pdf));
    EXPECT_TRUE(lu.contains(u"Awa Koné"_s)) << lu.toStdString();

    // Each word's left edge, as the viewer places it.
    const QString boites = QString::fromUtf8(executerOutilPdf(u"pdftotext"_s, {u"-bbox"_s, u"-"_s, u"-"_s}, pdf));
    // Returns -1 for a word that is not found, which is below any real position. A missing word
    // therefore fails the checks that use it instead of passing unnoticed.
    const auto gauche = [&boites](const QString &mot) {
        const auto trouve = QRegularExpression(u"<word xMin=\"([0-9.]+)\"[^>]*>"_s + mot + u"</word>"_s).match(boites);
        return trouve.hasMatch() ? trouve.captured(1).toDouble() : -1.0;
    };
    // "Awa" opens a paragraph without leading spaces, so its left edge is the margin the others
    // are measured against.
    const double marge = gauche(u"Awa"_s);
    ASSERT_GT(marge, 0) << boites.toStdString();
    EXPECT_NEAR(gauche(u"Premier"_s), marge, 0.5);
    EXPECT_GT(gauche(u"Retrait"_s), marge + 2) << "two spaces open the paragraph";
    EXPECT_GT(gauche(u"Second"_s), marge + 2) << "and a line after a line break";
    EXPECT_GT(gauche(mots[0]), marge + 2);
    // m01 is left out because the opening spaces indent it. The smallest edge among the others
    // belongs to a word that starts a wrapped line; without any wrap it would lie to the right of
    // m01 and fail.
    double plusAGauche = 1e9;
    for (qsizetype i = 1; i < mots.size(); ++i)
        plusAGauche = std::min(plusAGauche, gauche(mots[i]));
    EXPECT_NEAR(plusAGauche, marge, 0.5) << "a wrapped line starts at the margin";
}
