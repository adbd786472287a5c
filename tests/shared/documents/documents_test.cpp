// The PDF foundation: document numbers, labels, the theme, images and the logo with its time
// limit, the one-column page, invoice data, and handing a document to the share sheet.
#include "core/errors/app_exception.h"
#include "shared/documents/facture_donnees.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/logo_pdf.h"
#include "shared/documents/page_colonne.h"
#include "shared/documents/partage_pdf.h"
#include "shared/documents/theme_pdf.h"
#include "shared/app_snackbar.h"
#include "shared/icone.h"
#include "shared/images/telecharger_image.h"
#include "support/fake_clock.h"
#include "support/fake_server.h"
#include "shared/documents/impression_pdf.h"
#include "support/fake_pdf_printer.h"
#include "support/fake_share.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"
#include "support/fake_url_launcher.h"

#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Documents;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Encodes a plain image of the given size as real PNG bytes, so each image test can choose its own
// width and height without files on disk.
QByteArray png(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray octets;
    // The buffer writes straight into octets, so the array has to live as long as the buffer does
    // and holds the PNG once save has run.
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// Reads the dimensions back from encoded bytes. QImageReader takes them from the image header, and
// bytes it cannot read give an invalid size, which fails any comparison with an expected one.
QSize tailleImage(const QByteArray &octets)
{
    QBuffer tampon;
    tampon.setData(octets);
    return QImageReader(&tampon).size();
}

} // namespace

TEST(Documents, NumbersLabelsAndOptionalTexts)
{
    // Numbers are padded with zeros to six digits, zero included, but never cut: 1234567 keeps its
    // seven digits.
    EXPECT_EQ(numeroFacture(0), u"000000"_s);
    EXPECT_EQ(numeroFacture(42), u"000042"_s);
    EXPECT_EQ(numeroFacture(123456), u"123456"_s);
    EXPECT_EQ(numeroFacture(1234567), u"1234567"_s);

    // Newlines, tabs and runs of spaces each become one space, and both ends are trimmed.
    EXPECT_EQ(designationPdf(u"  Riz   parfumé\n5\tkg  "_s), u"Riz parfumé 5 kg"_s);
    // The input is a space, 99 letters, a space, then 149 letters: 249 characters once trimmed,
    // which is over the limit. The bound below allows 200 characters plus one inserted space for
    // each full 40, so 205.
    const QString long_ = designationPdf(QString(250, u'a').replace(0, 1, u' ').replace(100, 1, u' '));
    EXPECT_LE(long_.size(), 200 + 200 / 40);
    EXPECT_TRUE(long_.endsWith(QChar(0x2026)));
    EXPECT_EQ(designationPdf(QString(40, u'x')), QString(40, u'x')) << "a word of exactly 40 stays whole";
    // A longer word is broken by a space after every 40 characters: 45 gives 40 + 5, and 81 gives
    // 40 + 40 + 1.
    EXPECT_EQ(designationPdf(QString(45, u'x')), QString(40, u'x') + u' ' + QString(5, u'x'));
    EXPECT_EQ(designationPdf(QString(81, u'x')), QString(40, u'x') + u' ' + QString(40, u'x') + u' ' + u'x');
    // The ellipsis counts toward the limit: with 6, five characters of the text are kept and the
    // sixth is the ellipsis.
    const QString coupe = designationPdf(u"abc defgh"_s, 6);
    EXPECT_EQ(coupe, u"abc d"_s + QChar(0x2026));
    // The spaces collapse first, giving "abc defgh". The limit of 5 then leaves "abc " before the
    // ellipsis, and its trailing space is dropped, so the result has only four characters.
    EXPECT_EQ(designationPdf(u"abc    defgh"_s, 5), u"abc"_s + QChar(0x2026)) << "trimmed before the ellipsis";

    // An absent text and a blank one both come back as nullopt, so a caller has one case to test;
    // any other text comes back trimmed.
    EXPECT_EQ(nonVide(std::nullopt), std::nullopt);
    EXPECT_EQ(nonVide(u"   "_s), std::nullopt);
    EXPECT_EQ(nonVide(u" Abidjan "_s), u"Abidjan"_s);
}

TEST(Documents, ThemeIsInterAndStaysSoFromOneDocumentToTheNext)
{
    // Several themes are made in a row because a font that loads for the first document could
    // still be missing for a later one.
    for (int i = 0; i < 4; ++i) {
        const ThemePdf theme = await(themePdfInter());
        // QFontInfo describes the font that was actually matched, not the one asked for, so a
        // silent replacement by a system font fails here.
        EXPECT_EQ(QFontInfo(theme.police(9)).family(), u"Inter"_s) << "call " << i;
        EXPECT_TRUE(QFontInfo(theme.police(11, true)).bold());
    }
}

TEST(Documents, InvoiceDataGetters)
{
    // The discount leaves out the loyalty part: 11000 - 9000 = 2000 taken off in all, less 500 of
    // loyalty, gives 1500.
    FactureDonnees facture{.numero = 42, .sousTotal = 11000, .total = 9000, .modePaiement = u"credit"_s, .fidelite = 500};
    EXPECT_EQ(facture.numeroAffiche(), u"000042"_s);
    EXPECT_EQ(facture.nomFichier(), u"Facture-000042.pdf"_s);
    EXPECT_DOUBLE_EQ(facture.montantRemise(), 1500);
    EXPECT_TRUE(facture.estCredit());
    // The validity date is what turns the same structure into a quote: the number gains the DV-
    // prefix and the file name begins with Devis.
    FactureDonnees devis{.numero = 7, .dateValidite = QDateTime(QDate(2024, 4, 1), QTime(0, 0))};
    EXPECT_EQ(devis.numeroAffiche(), u"DV-000007"_s);
    EXPECT_EQ(devis.nomFichier(), u"Devis-DV-000007.pdf"_s);
    EXPECT_DOUBLE_EQ(devis.montantRemise(), 0);
    // The result is a separate invoice with another shop; the amounts are carried over.
    const auto autre = facture.avecBoutique({.nom = u"Chez Awa"_s, .couleurPrincipale = 0x1B6B2F});
    EXPECT_EQ(autre.boutique.nom, u"Chez Awa"_s);
    EXPECT_EQ(autre.total, facture.total);
}

TEST(Documents, ImagesAreReducedOnlyWhenWiderThanTheirLimit)
{
    // An empty result means that there is nothing to replace and the original bytes stay in use.
    // This holds below the limit and exactly on it.
    EXPECT_FALSE(reduireImagePng(png(300, 100), 400)) << "embedded as downloaded";
    EXPECT_FALSE(reduireImagePng(png(400, 100), 400));
    const auto reduite = reduireImagePng(png(1200, 600), 400);
    // The result is dereferenced just below, so the test has to stop here if it is empty.
    ASSERT_TRUE(reduite);
    // The height follows the width: 1200 to 400 is a third, so 600 becomes 200.
    EXPECT_EQ(tailleImage(*reduite), QSize(400, 200));
    // Keeping the proportions gives 1 × 240 / 1000 = 0.24 pixel of height, which would round to an
    // image with no rows.
    EXPECT_EQ(tailleImage(*reduireImagePng(png(1000, 1), 240)), QSize(240, 1)) << "never below one pixel";
    // Bytes that do not decode give the same empty result as an image that is already small
    // enough, with no exception.
    EXPECT_FALSE(reduireImagePng("pas une image", 400));
}

TEST(Documents, ImageDownloadAndLogo)
{
    FakeServer serveur;
    // Five routes cover the outcomes: an image to reduce, one to keep, a success whose body is no
    // image, a 404, and a request that is never answered.
    serveur.on(u"GET"_s, u"/logo.png"_s, [](const auto &) { return FakeServer::text(200, png(1200, 600), "image/png"); });
    serveur.on(u"GET"_s, u"/petit.png"_s, [](const auto &) { return FakeServer::text(200, png(100, 50), "image/png"); });
    serveur.on(u"GET"_s, u"/casse.png"_s, [](const auto &) { return FakeServer::text(200, "pas une image", "image/png"); });
    serveur.on(u"GET"_s, u"/absent.png"_s, [](const auto &) { return FakeServer::json(404, QJsonObject{}); });
    serveur.on(u"GET"_s, u"/lent.png"_s, [](const auto &) { return FakeServer::never(); });

    EXPECT_EQ(await(Shared::Images::telechargerImage(serveur.url(u"/petit.png"_s).toString())), png(100, 50));
    // An image address can point to any host, so the session's authorization header must not go
    // out with the request.
    EXPECT_TRUE(serveur.requests().constLast().header(u"authorization"_s).isEmpty());
    EXPECT_THROW(await(Shared::Images::telechargerImage(serveur.url(u"/absent.png"_s).toString())), Core::AppException);
    // A local path is refused with the same exception type as a failed download.
    EXPECT_THROW(await(Shared::Images::telechargerImage(u"file:///etc/passwd"_s)), Core::AppException);
    // The client is looked up by object name among the application's direct children. A second one
    // would mean that a download had made its own instead of sharing it.
    EXPECT_EQ(QCoreApplication::instance()->findChildren<QObject *>(QString::fromLatin1(Shared::Images::kClientImages),
                                                                     Qt::FindDirectChildrenOnly).size(), 1)
        << "every download through one client";

    // The default limit is 400 wide, so 1200 × 600 becomes 400 × 200. The value_or turns a missing
    // logo into a size mismatch instead of a read of an empty optional.
    EXPECT_EQ(await(logoPdf(serveur.url(u"/logo.png"_s).toString())).value_or(QImage()).size(), QSize(400, 200));
    EXPECT_EQ(await(logoPdf(serveur.url(u"/logo.png"_s).toString(), 240)).value_or(QImage()).size(), QSize(240, 120));
    // Spaces around the address are trimmed before the request, and 100 pixels is under the limit,
    // so the size is unchanged.
    EXPECT_EQ(await(logoPdf(u"  "_s + serveur.url(u"/petit.png"_s).toString() + u" "_s)).value_or(QImage()).size(), QSize(100, 50));
    // Where telechargerImage throws, logoPdf gives an empty result: a document is still made when
    // its logo cannot be had.
    EXPECT_FALSE(await(logoPdf(serveur.url(u"/casse.png"_s).toString())));
    EXPECT_FALSE(await(logoPdf(serveur.url(u"/absent.png"_s).toString())));
    // This count is also the base for the two hanging downloads below, which wait for one and then
    // two requests more.
    const auto avant = serveur.requests().size();
    EXPECT_FALSE(await(logoPdf(std::nullopt)));
    EXPECT_FALSE(await(logoPdf(u"  "_s)));
    EXPECT_EQ(serveur.requests().size(), avant) << "no address, no request";

    // A download that hangs: the error comes at 6 s of the clock, not before.
    FakeClock horloge;
    // Empty means that no error has come yet, which the check just before the limit depends on.
    std::optional<QString> erreur;
    // The download is launched and not awaited, because the test must move the clock while it is
    // pending. The address is passed by value and so lives in the coroutine's frame; the clock is
    // passed by reference and has to outlive the task.
    Async::launch(
        [](QString adresse, Async::Clock &h) -> Async::Task<> {
            auto tache = Shared::Images::telechargerImage(std::move(adresse), h);
            co_await std::move(tache);
        }(serveur.url(u"/lent.png"_s).toString(), horloge),
        [&erreur](std::exception_ptr e) {
            // Rethrowing sorts the error by type: anything but a timeout is recorded as "autre"
            // and fails the message check below.
            try {
                std::rethrow_exception(e);
            } catch (const Core::TimeoutException &t) {
                erreur = t.message();
            } catch (...) {
                erreur = u"autre"_s;
            }
        });
    // The clock is moved only once the server has the request, so that the download is really
    // under way when its time runs.
    ASSERT_TRUE(waitUntil([&] { return serveur.requests().size() == avant + 1; }));
    horloge.advance(5'999ms);
    // Gives an error that came too early the chance to be delivered; without it the next check
    // could pass only because nothing had run yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(erreur);
    horloge.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return erreur.has_value(); }));
    EXPECT_EQ(*erreur, u"L'image n'est pas arrivée à temps."_s);

    // The outer optional says whether logoPdf has finished, the inner one whether it gave a logo.
    // A single level could not tell "still waiting" from "finished without a logo".
    std::optional<std::optional<QImage>> logo;
    Async::connect(logoPdf(serveur.url(u"/lent.png"_s).toString(), 400, horloge), qApp,
                   [&logo](std::optional<QImage> image) { logo = std::move(image); });
    ASSERT_TRUE(waitUntil([&] { return serveur.requests().size() == avant + 2; }));
    horloge.advance(6s);
    ASSERT_TRUE(waitUntil([&] { return logo.has_value(); }));
    EXPECT_FALSE(*logo) << "a late logo is left out, never an error";
}

TEST(Documents, OneColumnPageFollowsItsContent)
{
    const ThemePdf theme = await(themePdfInter());
    PageColonne courte(theme, 164.409, 11.339);
    courte.texte(u"Chez Awa"_s, 14, true, Qt::AlignHCenter);
    courte.rangee(u"TOTAL"_s, u"3 500 F"_s, 11, true, true);
    PageColonne longue(theme, 164.409, 11.339);
    longue.texte(u"Chez Awa"_s, 14, true, Qt::AlignHCenter);
    // Rows are numbered 0 to 39, so "Article 39", looked for at the end, is the last one.
    for (int i = 0; i < 40; ++i)
        longue.rangee(u"Article %1"_s.arg(i), u"100 F"_s, 9, false, true);
    longue.filet();
    longue.espace(50);
    const QSizeF petite = taillePagePdf(courte.pdf(u"Ticket"_s, u"Chez Awa"_s));
    const QSizeF grande = taillePagePdf(longue.pdf(u"Ticket"_s, u"Chez Awa"_s));
    EXPECT_NEAR(petite.width(), 164.409, 0.6);
    EXPECT_LT(petite.height(), 80);
    // Each of the 40 rows must add at least 10 points and the explicit gap adds 50, so the long
    // page is more than 450 points taller than the short one.
    EXPECT_GT(grande.height(), petite.height() + 40 * 10 + 50);
    // The same page object is rendered again for the size, the page count and the text, so pdf()
    // must leave its content in place.
    EXPECT_EQ(nombrePagesPdf(longue.pdf(u"Ticket"_s, u"Chez Awa"_s)), 1);
    const QString texte = texteDuPdf(longue.pdf(u"Ticket"_s, u"Chez Awa"_s));
    EXPECT_TRUE(texte.contains(u"Article 39"_s));
}

TEST(Documents, ShareWritesTheFileThenHandsItOver)
{
    auto partage = std::make_shared<FakeShare>();
    await(partagerPdf(partage, "%PDF-1.4 un", u"Bonjour"_s, u"ticket_20240315_0900.pdf"_s, u"Reçu"_s));
    await(partagerPdf(partage, "%PDF-1.4 deux", u""_s, u"ticket_20240315_0900.pdf"_s, u"Reçu"_s));
    // Names that climb out of the folder, hold either kind of separator or are empty are refused
    // on every platform, before anything is shared: the count below is still 2.
    for (const QString &nom : {u"../../ticket.pdf"_s, u"a/b.pdf"_s, u"a\\b.pdf"_s, u".."_s, u""_s}) {
        try {
            await(partagerPdf(partage, "%PDF", {}, nom, {}));
            ADD_FAILURE() << "a name that is not plain must be refused: " << nom.toStdString();
        } catch (const Core::AppException &e) {
            EXPECT_EQ(e.message(), u"Nom de document invalide."_s);
        }
    }
    ASSERT_EQ(partage->partages.size(), 2);
    // This reference points into the list of shares, which grows at the next share, so it is read
    // only before then.
    const auto &premier = partage->partages[0];
    ASSERT_EQ(premier.fichiers.size(), 1);
    EXPECT_EQ(premier.fichiers[0].path, QDir(dossierDocuments()).filePath(u"ticket_20240315_0900.pdf"_s));
    EXPECT_EQ(QDir(dossierDocuments()).absolutePath(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(u"Kovalu"_s))
        << "kept in the user's documents, where they find it again";
    EXPECT_EQ(premier.fichiers[0].mimeType, u"application/pdf"_s);
    // The fake keeps the bytes as they were at the time of the share. The second share has since
    // replaced the file on disk, yet the first record still reads "un".
    EXPECT_EQ(premier.contenus[0], QByteArray("%PDF-1.4 un"));
    EXPECT_EQ(premier.texte, u"Bonjour"_s);
    EXPECT_EQ(premier.sujet, u"Reçu"_s);
    EXPECT_EQ(partage->partages[1].fichiers[0].path, premier.fichiers[0].path)
        << "the same file, replaced";
    EXPECT_EQ(partage->partages[1].contenus[0], QByteArray("%PDF-1.4 deux"));

    // A file that is not a PDF takes its type from its name here, keeps its line endings, and is
    // shared with an empty text.
    await(partagerFichier(partage, "a;b\r\n", u"stock.csv"_s, u"Stock"_s));
    ASSERT_EQ(partage->partages.size(), 3);
    EXPECT_EQ(partage->partages[2].fichiers[0].mimeType, u"text/csv"_s);
    EXPECT_EQ(partage->partages[2].contenus[0], QByteArray("a;b\r\n"));
    EXPECT_TRUE(partage->partages[2].texte.isEmpty());
    EXPECT_EQ(partage->partages[2].sujet, u"Stock"_s);

    // A missing share sheet and one that fails give two different messages, so the user can tell a
    // computer without sharing from a share that went wrong.
    try {
        await(partagerPdf(nullptr, "%PDF", {}, u"a.pdf"_s, {}));
        ADD_FAILURE() << "no share sheet must fail";
    } catch (const Core::AppException &e) {
        EXPECT_EQ(e.message(), u"Le partage n'est pas disponible sur cet ordinateur."_s);
    }
    partage->echec = true;
    try {
        await(partagerPdf(partage, "%PDF", {}, u"a.pdf"_s, {}));
        ADD_FAILURE() << "a failing share sheet must fail";
    } catch (const Core::AppException &e) {
        EXPECT_EQ(e.message(), u"Le document n'a pas pu être partagé."_s);
    }

    // No program opens the file: the user is told where it was saved.
    partage->echec = false;
    partage->aucunLecteur = true;
    // Each case pairs the function to call with the word that opens its message: "PDF" for
    // partagerPdf, "Fichier" for partagerFichier.
    const std::pair<bool, QString> cas[] = {{true, u"PDF"_s}, {false, u"Fichier"_s}};
    for (const auto &[pdf, genre] : cas) {
        const QString nom = pdf ? u"Facture-000042.pdf"_s : u"stock.csv"_s;
        const QString chemin = QDir(dossierDocuments()).filePath(nom);
        try {
            if (pdf)
                await(partagerPdf(partage, "%PDF-1.4 facture", {}, nom, {}));
            else
                await(partagerFichier(partage, "a;b\r\n", nom, {}));
            ADD_FAILURE() << "nothing opened the file: the user must hear of it";
        } catch (const DocumentNonOuvertException &e) {
            EXPECT_EQ(e.message(), genre + u" « "_s + nom + u" » enregistré dans "_s
                                       + QDir::toNativeSeparators(u"Documents/Kovalu"_s) + u'.')
                << "the folder under the user's home, not the whole path";
            // The message shows the short folder, while the exception carries the full path for
            // code that needs to find the file.
            EXPECT_EQ(e.chemin(), chemin);
        }
        // The exception reports only that nothing opened the file: the file itself must be on disk
        // with its full content.
        QFile fichier(chemin);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly)) << chemin.toStdString();
        EXPECT_EQ(fichier.readAll(), pdf ? QByteArray("%PDF-1.4 facture") : QByteArray("a;b\r\n"));
    }
}

TEST(Documents, UnCheminSousLeDossierPersonnelSeDitDepuisLui)
{
    const QString maison = QDir::homePath();
    // The second case shows that ".." is resolved before the path is shortened. In the third, the
    // folder's name merely begins like the home folder's, so a plain prefix test would shorten it
    // wrongly. A path outside the home folder stays whole.
    const struct {
        QString chemin;
        QString court;
    } cas[] = {
        {maison + u"/Documents/Kovalu"_s, u"Documents/Kovalu"_s},
        {maison + u"/Documents/../Bureau/a.pdf"_s, u"Bureau/a.pdf"_s},
        {maison + u"-autre/Documents"_s, maison + u"-autre/Documents"_s},
        {u"/srv/partage/a.pdf"_s, u"/srv/partage/a.pdf"_s},
    };
    for (const auto &c : cas)
        EXPECT_EQ(cheminCourt(c.chemin), QDir::toNativeSeparators(c.court)) << c.chemin.toStdString();
}


TEST(Documents, UnDocumentEnregistreSAnnonceEnSuccesEtOffreSonDossier)
{
    QWidget fenetre;
    fenetre.resize(420, 700);
    fenetre.show();
    const QString chemin = QDir(dossierDocuments()).filePath(u"Facture-000042.pdf"_s);
    const DocumentNonOuvertException enregistre(u"PDF « Facture-000042.pdf » enregistré dans Documents/Kovalu."_s, chemin);
    auto liens = std::make_shared<Kovalu::Testing::FakeUrlLauncher>();
    // The first pass has a launcher that opens the folder, the second one that refuses.
    for (const bool reussit : {true, false}) {
        liens->reussit = reussit;
        signalerEnregistrement(&fenetre, enregistre, liens);
        QWidget *vue = Shared::AppSnackbar::courant();
        ASSERT_TRUE(vue);
        EXPECT_EQ(vue->findChild<QLabel *>(u"messageToast"_s)->text(), enregistre.message());
        auto *icone = vue->findChild<Shared::Icone *>();
        ASSERT_TRUE(icone);
        EXPECT_EQ(icone->codePoint(), Shared::Icones::succes) << "a saved document is a success";
        auto *action = vue->findChild<QPushButton *>(u"actionToast"_s);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->text(), u"Ouvrir le dossier"_s);
        action->click();
        ASSERT_FALSE(liens->ouverts.isEmpty());
        // The button opens the folder that holds the document, not the document, since no program
        // could open that.
        EXPECT_EQ(liens->ouverts.last(), QUrl::fromLocalFile(dossierDocuments()));
        // A successful click leaves no toast behind; a refused one replaces it with an error
        // naming the folder. The widgets found above are not read after the click.
        EXPECT_EQ(toast(), reussit ? QString() : u"Le dossier n'a pas pu être ouvert : "_s
                                                    + QDir::toNativeSeparators(u"Documents/Kovalu"_s) + u'.');
    }

    signalerEnregistrement(&fenetre, enregistre, nullptr);
    ASSERT_TRUE(Shared::AppSnackbar::courant());
    EXPECT_FALSE(Shared::AppSnackbar::courant()->findChild<QPushButton *>(u"actionToast"_s)) << "no launcher, no offer";
    // The current toast is shared by the whole program, so it is taken down before the window goes
    // and the next test starts.
    Shared::AppSnackbar::masquer();
}

TEST(Documents, PrintHandsTheBytesOverUnchanged)
{
    auto imprimante = std::make_shared<FakePdfPrinter>();
    await(imprimerPdf(imprimante, nullptr, "%PDF-1.4 facture", u"Facture-000042.pdf"_s));
    ASSERT_EQ(imprimante->impressions.size(), 1);
    EXPECT_EQ(imprimante->impressions[0].pdf, QByteArray("%PDF-1.4 facture"));
    EXPECT_EQ(imprimante->impressions[0].nom, u"Facture-000042.pdf"_s) << "the job is named after the file";

    // As with sharing, a printer that fails and a printer that is absent have separate messages,
    // and the cause of the failure is replaced by a text meant for the user.
    imprimante->echec = true;
    try {
        await(imprimerPdf(imprimante, nullptr, "%PDF", u"a.pdf"_s));
        ADD_FAILURE() << "a failing printer must fail";
    } catch (const Core::AppException &e) {
        EXPECT_EQ(e.message(), u"Le document n'a pas pu être imprimé."_s);
    }
    try {
        await(imprimerPdf(nullptr, nullptr, "%PDF", u"a.pdf"_s));
        ADD_FAILURE() << "no print dialog must fail";
    } catch (const Core::AppException &e) {
        EXPECT_EQ(e.message(), u"L'impression n'est pas disponible sur cet ordinateur."_s);
    }
}
