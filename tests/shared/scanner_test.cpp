/*
 * Checks barcode reading from the picture to the code handed to the caller. Codes are drawn in
 * memory with zint and libqrencode, then decoded from clean and noisy images, so the decoding
 * tests need no camera. The agreement between successive frames is tested on hand-made reads,
 * apart from the decoder. The screen tests feed reports and camera failures straight to the page,
 * or type into its field, and look at its result; the last one goes through the opener and needs
 * the event loop to run.
 */
#include "shared/scanner/barcode_scanner_screen.h"
#include "shared/scanner/decodeur_codes.h"
#include "support/suivi.h"
#include "support/test_app.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <qrencode.h>
#include <zint.h>

using namespace Kovalu::Shared::Scanner;

namespace {

// Codes drawn by the same encoders the application prints with.
class Encodeurs {
public:

    // A linear code drawn by zint, with a white quiet zone around it.
    QImage lineaire(int symbologie, const QByteArray &donnees) const
    {
        // The symbol owns the bitmap that zint draws, so it must outlive every read of that bitmap
        // and be deleted on the failure path as well.
        zint_symbol *symbole = ZBarcode_Create();
        symbole->symbology = symbologie;
        symbole->scale = 2;
        symbole->show_hrt = 0;
        QImage image;
        // Zint's warnings are below ZINT_ERROR and still leave a usable bitmap. On an error the
        // image stays null, which callers check before decoding.
        if (ZBarcode_Encode_and_Buffer(symbole, reinterpret_cast<const unsigned char *>(donnees.constData()), int(donnees.size()), 0) < ZINT_ERROR) {
            // This image only wraps zint's buffer. The bytes per line are given because the rows
            // are packed at 3 bytes a pixel, while QImage would otherwise expect each row to start
            // on a 4-byte boundary.
            QImage brute(reinterpret_cast<const uchar *>(symbole->bitmap), symbole->bitmap_width, symbole->bitmap_height,
                         symbole->bitmap_width * 3, QImage::Format_RGB888);
            image = avecMarge(brute.copy(), 40);
        }
        // Deleting the symbol frees its bitmap; by now the pixels have been drawn into an image
        // with its own memory.
        ZBarcode_Delete(symbole);
        return image;
    }

    QImage qr(const QByteArray &texte) const
    {
        // Version 0 lets the library pick the smallest size that fits, and the final 1 keeps upper
        // and lower case distinct.
        QRcode *code = QRcode_encodeString(texte.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
        constexpr int kModule = 6;
        QImage image(code->width * kModule, code->width * kModule, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // The library gives one byte per module, row by row, and only its lowest bit says whether
        // the module is dark; the other bits must be masked off.
        for (int y = 0; y < code->width; ++y)
            for (int x = 0; x < code->width; ++x)
                if (code->data[y * code->width + x] & 1)
                    p.fillRect(x * kModule, y * kModule, kModule, kModule, Qt::black);
        p.end();
        QRcode_free(code);
        // Four modules of white, here 24 pixels, is the quiet zone the QR standard asks for around
        // a symbol.
        return avecMarge(image, 4 * kModule);
    }

private:
    // Readers need blank space around a code to find its edges, so the image is centred on a
    // larger white one.
    static QImage avecMarge(const QImage &image, int marge)
    {
        QImage grande(image.width() + 2 * marge, image.height() + 2 * marge, QImage::Format_RGB32);
        grande.fill(Qt::white);
        QPainter p(&grande);
        p.drawImage(marge, marge, image);
        return grande;
    }
};

} // namespace

TEST(DecodeurCodes, ReadsGeneratedEan13Code128AndQr)
{
    Encodeurs encodeurs;
    // The last digit follows from the others: 6+9+2+4+6+8 is 35, three times 1+1+3+5+7+9 is 78,
    // and 7 brings their sum of 113 up to 120.
    const QImage ean = encodeurs.lineaire(BARCODE_EANX, "6191234567897"); // check digit included
    ASSERT_FALSE(ean.isNull());
    EXPECT_EQ(lireCodes(ean), QStringList{"6191234567897"});

    const QImage code128 = encodeurs.lineaire(BARCODE_CODE128, "IMEI-356938035643809");
    ASSERT_FALSE(code128.isNull());
    EXPECT_EQ(lireCodes(code128), QStringList{"IMEI-356938035643809"});

    const QImage qr = encodeurs.qr("kovalu:bon:TR-2026-0042");
    EXPECT_EQ(lireCodes(qr), QStringList{"kovalu:bon:TR-2026-0042"});

    // A camera frame is rarely this clean: the same QR, smaller, grey and off-centre in a larger frame.
    QImage cadre(640, 480, QImage::Format_RGB32);
    cadre.fill(QColor(0x808080));
    QPainter p(&cadre);
    p.drawImage(QRect(380, 40, 200, 200), qr);
    p.end();
    EXPECT_EQ(lireCodes(cadre), QStringList{"kovalu:bon:TR-2026-0042"});

    QImage blanc(320, 240, QImage::Format_RGB32);
    blanc.fill(Qt::white);
    // A picture without a code and a null picture both give an empty list, not an error.
    EXPECT_TRUE(lireCodes(blanc).isEmpty());
    EXPECT_TRUE(lireCodes(QImage()).isEmpty());
}

// The same code twice in one frame (two packets of one product on a shelf, one of them lying on
// its side), grey, with speckle noise: the library used to compare two multi-line reads of it
// and abort the whole application.
TEST(DecodeurCodes, EachCodeSaysWhetherItIsLinear)
{
    // The linear flag decides whether AccordDesImages takes a code at once or waits for a second
    // frame.
    Encodeurs encodeurs;
    EXPECT_EQ(lireCodesLus(encodeurs.lineaire(BARCODE_EANX, "6191234567897")), (QList<CodeLu>{{"6191234567897", true}}));
    EXPECT_EQ(lireCodesLus(encodeurs.qr("kovalu:bon:TR-2026-0042")), (QList<CodeLu>{{"kovalu:bon:TR-2026-0042", false}}));
}

// A noisy frame may read a wrong but valid EAN-13: a linear code from the live camera is taken only
// once two decoded frames agree; a matrix code at once.
TEST(AccordDesImages, ALinearCodeOnceTwoFramesAgree)
{
    const CodeLu ean{"6191234567897", true};
    // Also a valid EAN-13 (35 + 75 = 110, check digit 0), so the check digit alone cannot tell it
    // from the right one.
    const CodeLu autre{"6191234567880", true};
    const CodeLu qr{"kovalu:bon:TR-2026-0042", false};
    struct Cas {
        const char *nom;
        QList<QList<CodeLu>> images;
        QList<QStringList> attendu;
    };
    // Each inner list is one frame, and the expected lists give what is reported after each frame.
    // An empty frame does not break an agreement, but a different read does: after ean, autre, ean
    // nothing has been confirmed. In the last case the QR is reported at once and the linear code
    // beside it is held back.
    const std::vector<Cas> cas{
        {"deux images d'accord", {{ean}, {ean}}, {{}, {"6191234567897"}}},
        {"une image bruitée seule", {{autre}, {ean}, {ean}}, {{}, {}, {"6191234567897"}}},
        {"une image floue entre deux", {{ean}, {}, {ean}}, {{}, {}, {"6191234567897"}}},
        {"deux lectures qui diffèrent", {{ean}, {autre}, {ean}}, {{}, {}, {}}},
        {"un QR à la première image", {{qr, ean}}, {{"kovalu:bon:TR-2026-0042"}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new object for each case, since it remembers reads from one frame to the next.
        AccordDesImages accord;
        QList<QStringList> rapports;
        for (const QList<CodeLu> &image : c.images)
            rapports.append(accord.retenir(image));
        EXPECT_EQ(rapports, c.attendu);
    }
}

TEST(DecodeurCodes, TheSameLinearCodeTwiceInANoisyFrameIsReadOnce)
{
    Encodeurs encodeurs;
    const struct {
        int symbologie;
        QByteArray donnees;
    } cas[] = {{BARCODE_CODE128, "IMEI-356938035643809"}, {BARCODE_EANX, "6191234567897"}};
    for (const auto &c : cas) {
        const QImage bande = encodeurs.lineaire(c.symbologie, c.donnees);
        ASSERT_FALSE(bande.isNull());
        for (const bool couchee : {false, true}) {
            QImage cadre(1280, 960, QImage::Format_RGB32);
            cadre.fill(QColor(0xb0b0b0));
            QPainter p(&cadre);
            p.drawImage(20, 20, bande);
            if (couchee) {
                // After the quarter turn the strip's length runs down the frame and its height
                // runs to the left, so the origin is set near the right edge.
                p.translate(1260, 500);
                p.rotate(90);
                p.drawImage(0, 0, bande);
            } else {
                p.drawImage(20, 560, bande);
            }
            p.end();
            // A fixed seed gives the same specks on every run, so a failure can be reproduced. The
            // unsigned arithmetic wraps around, and different bits of each value choose the
            // column, the row and black or white.
            quint32 graine = 12345;
            for (int i = 0; i < 4000; ++i) {
                graine = graine * 1664525u + 1013904223u;
                cadre.setPixel(int(graine % 1280), int((graine >> 12) % 960), (graine >> 8) & 1 ? 0xff000000 : 0xffffffff);
            }
            // One entry is expected although the code is drawn twice: equal reads within a frame
            // are merged.
            EXPECT_EQ(lireCodes(cadre), QStringList{QString::fromLatin1(c.donnees)}) << c.donnees.toStdString() << couchee;
        }
    }
}

TEST(BarcodeScannerScreen, FirstNonBlankCodeOfTheFirstReportWins)
{
    BarcodeScannerScreen page("Scanner le code", nullptr, false);
    int fins = 0;
    QObject::connect(&page, &QDialog::finished, [&] { ++fins; });
    // An empty report leaves the page open. The first accepted code is trimmed and closes the
    // page, and later reports change neither the code nor the result, so finished is emitted once.
    page.traiterDetection({});
    page.traiterDetection({"   ", "6191234567891"}); // blank first code: the report is ignored
    EXPECT_FALSE(page.code());
    page.traiterDetection({"  6191234567891\n"});
    page.traiterDetection({"9999999999999"});
    EXPECT_EQ(page.code(), "6191234567891");
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(page.result(), QDialog::Accepted);
}

TEST(BarcodeScannerScreen, CameraFailuresAndTypingWithoutCamera)
{
    struct Cas {
        CameraScanner::Echec raison;
        QString titre;
        bool reglages;
        bool saisie;
    };
    const Cas cas[] = {
        {CameraScanner::Echec::permissionRefusee, "Kovalu n’a pas accès à la caméra.", true, false},
        {CameraScanner::Echec::autre, "La caméra ne peut pas démarrer.", false, false},
        {CameraScanner::Echec::aucuneCamera, "Aucune caméra n’est branchée sur cet ordinateur.", false, true},
    };
    for (const Cas &c : cas) {
        BarcodeScannerScreen page("Scanner le bon", nullptr, false);
        page.resize(420, 700);
        // isVisible() is true only when the ancestors are shown too, so without this the
        // visibility checks below would fail for the widgets expected to be visible.
        page.show();
        page.afficherEchec(c.raison);
        QCoreApplication::processEvents();
        EXPECT_EQ(page.titreErreur(), c.titre);
        QPushButton *reglages = nullptr;
        // The search also finds hidden buttons: the settings button exists for every failure and
        // is merely shown or hidden.
        for (auto *b : page.findChildren<QPushButton *>())
            if (b->text() == "Ouvrir les réglages")
                reglages = b;
        ASSERT_TRUE(reglages);
        EXPECT_EQ(reglages->isVisible(), c.reglages) << c.titre.toStdString();
        auto *champ = page.findChild<QLineEdit *>("ChampCode");
        EXPECT_EQ(champ->isVisible(), c.saisie) << c.titre.toStdString();
    }

    // With no camera the code can be typed instead: Return submits it, trimmed like a scanned one.
    BarcodeScannerScreen page("Scanner un produit", nullptr, false);
    page.show();
    page.afficherEchec(CameraScanner::Echec::aucuneCamera);
    auto *champ = page.findChild<QLineEdit *>("ChampCode");
    QTest::keyClicks(champ, "  3017620422003 ");
    QTest::keyClick(champ, Qt::Key_Return);
    EXPECT_EQ(page.code(), "3017620422003");

    BarcodeScannerScreen retour("Scanner IMEI", nullptr, false);
    retour.show();
    retour.afficherEchec(CameraScanner::Echec::autre);
    for (auto *b : retour.findChildren<QPushButton *>())
        if (b->text() == "Retour")
            b->click();
    // Leaving through the button rejects the dialog and leaves the code empty, which is how a
    // caller tells it from a read.
    EXPECT_EQ(retour.result(), QDialog::Rejected);
    EXPECT_FALSE(retour.code());
}

namespace {

// The opener as a user ends it, from the event loop: the page goes once closed, and the opener
// gives what it read, or nothing when left or deleted with its window.
TEST(BarcodeScannerScreen, TheOpenerGivesTheCodeHoweverThePageEnds)
{
    struct Cas {
        const char *nom;
        std::function<void(BarcodeScannerScreen *, std::unique_ptr<QWidget> &)> geste;
        std::optional<QString> attendu;
    };
    const Cas cas[] = {
        {"typed", [](BarcodeScannerScreen *page, auto &) {
             QTest::keyClicks(page->findChild<QLineEdit *>("ChampCode"), " 3017620422003 ");
             page->findChild<QPushButton *>("ValiderCode")->click();
         }, QStringLiteral("3017620422003")},
        {"left", [](BarcodeScannerScreen *page, auto &) { page->reject(); }, std::nullopt},
        {"window closed", [](BarcodeScannerScreen *, auto &fenetre) { fenetre.reset(); }, std::nullopt},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        auto fenetre = std::make_unique<QWidget>();
        fenetre->resize(420, 700);
        fenetre->show();
        const Kovalu::Testing::Suivi suivi(openBarcodeScanner(fenetre.get(), QStringLiteral("Scanner le code")));
        // The page already exists when the opener's call returns, as a child of the window. The
        // QPointer turns null once it is deleted, which the last check waits for.
        QPointer<BarcodeScannerScreen> page = fenetre->findChild<BarcodeScannerScreen *>();
        ASSERT_TRUE(page);
        page->afficherEchec(CameraScanner::Echec::aucuneCamera); // whether or not this machine has one
        // Queued so that it runs inside waitUntil, with the opener already waiting. The captured
        // references stay valid because the wait takes place within the same turn of the loop.
        QMetaObject::invokeMethod(qApp, [&c, &page, &fenetre] { c.geste(page, fenetre); }, Qt::QueuedConnection);
        ASSERT_TRUE(Kovalu::Testing::waitUntil([&suivi] { return suivi.fini(); }));
        EXPECT_EQ(suivi.valeur(), c.attendu);
        EXPECT_TRUE(Kovalu::Testing::waitUntil([&page] { return page.isNull(); }));
    }
}

} // namespace
