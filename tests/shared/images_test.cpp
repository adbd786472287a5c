/*
 * Exercises the path of a picture from a chosen file to the server and back to the screen: address
 * resolution, resizing, cropping, upload, the image cache, and the widgets that show the result.
 * Pictures are painted in memory by a helper, written to a temporary folder when a path is needed,
 * and sent through a signed-in client to a loopback server that records its requests. Asynchronous
 * steps are driven by awaiting a task or by running the event loop until a condition holds. The
 * image cache and the snackbar are reached through static calls, so tests that use them reset or
 * hide them to stay independent.
 */
#include "core/errors/app_exception.h"
#include "core/network/api_client.h"
#include "core/storage/secure_storage_service.h"
#include "data/remote/image_upload_api.h"
#include "shared/app_snackbar.h"
#include "shared/images/cache_images.h"
#include "shared/images/image_crop_screen.h"
#include "shared/images/image_picker_field.h"
#include "shared/images/image_pipeline.h"
#include "shared/images/media_url.h"
#include "shared/images/photos_peintes.h"
#include "support/fake_secure_storage.h"
#include "support/fake_server.h"
#include "support/suivi.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Images;
using Kovalu::Remote::ImageUploadApi;
using Kovalu::Testing::FakeServer;
using Kovalu::Testing::TempDir;

namespace {

// Paints a centred block of half the width and height over a plain background, so the picture is
// not uniform. The painter is ended before the save, so the drawing is complete when the image is
// encoded. The default PNG keeps width and height exact, which the size checks below depend on.
QByteArray imageEnOctets(int largeur, int hauteur, const char *format = "PNG")
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(0x1B6B2F));
    p.fillRect(QRect(largeur / 4, hauteur / 4, largeur / 2, hauteur / 2), QColor(0xF5A623));
    p.end();
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, format);
    return octets;
}

// The returned path can be read at once: the local QFile is closed, and its buffer flushed, when
// the function returns. The folder object must outlive any use of the path.
QString ecrire(const TempDir &dossier, const QString &nom, const QByteArray &octets)
{
    QFile f(dossier.filePath(nom));
    f.open(QIODevice::WriteOnly);
    f.write(octets);
    return f.fileName();
}

// Answers the open dialog with a preset path, without showing a window. While `choix` is unset the
// answer is nullopt, which stands for a user who cancels.
class DialoguesScriptes final : public Platform::FileDialogs {
public:
    std::optional<QString> openFile(QWidget *, const QString &, const QStringList &) override { return choix; }
    std::optional<QString> saveFile(QWidget *, const QString &, const QString &, const QStringList &) override
    {
        return std::nullopt;
    }
    std::optional<QString> choix;
};

// The application's own shared client, signed in, over the test's loopback server.
struct Client {
    explicit Client(FakeServer &serveur)
    {
        // Awaited before the HTTP client is created, so the session is already in the store when
        // the first request needs its token.
        Testing::await(store->saveSession("B1", "Awa", std::nullopt, "OWNER", "jeton-test"));
        // The lambda captures `this` and reads the flag when it is called, so a test may change
        // `enFormation` after construction. It also means this object must stay at its address for
        // as long as `http` is used.
        http = Core::ApiClient::create(store, [this] { return enFormation; }, []() -> QCoro::Task<void> { co_return; },
                                       serveur.baseUrl().toString());
    }
    ImageUploadApi api() const { return ImageUploadApi(http); }

    std::shared_ptr<Testing::FakeSecureStorage> stockage = std::make_shared<Testing::FakeSecureStorage>();
    // Built from `stockage`, so it must stay declared after it: members are initialised in
    // declaration order, whatever the constructor body does.
    std::shared_ptr<Core::SecureStorageService> store = std::make_shared<Core::SecureStorageService>(stockage);
    bool enFormation = false;
    std::shared_ptr<Http::HttpClient> http;
};

} // namespace

TEST(MediaUrl, FullAddresses)
{
    const QString origine = "https://api.kovalu.app";
    // A relative path is joined with exactly one slash whether or not it brings its own; addresses
    // that already have a scheme, data URIs included, pass through. Blank and absent paths both
    // give an empty string, while an empty origin still yields a path with a leading slash.
    const std::tuple<QString, std::optional<QString>, QString> cas[] = {
        {origine, "media/p/1.jpg", "https://api.kovalu.app/media/p/1.jpg"},
        {origine, "/media/p/1.jpg", "https://api.kovalu.app/media/p/1.jpg"},
        {origine, "https://cdn.example.com/x.png", "https://cdn.example.com/x.png"},
        {origine, "data:image/png;base64,AAAA", "data:image/png;base64,AAAA"},
        {origine, "   ", ""},
        {origine, std::nullopt, ""},
        {"", "media/1.jpg", "/media/1.jpg"},
    };
    for (const auto &[o, chemin, attendu] : cas)
        EXPECT_EQ(absoluteMediaUrl(o, chemin), attendu) << chemin.value_or("(absent)").toStdString();
    // The path is dropped and an explicit port is kept. A base without a scheme has no usable
    // origin, so the second argument is returned instead.
    EXPECT_EQ(originForBase("https://api.kovalu.app/api/v1", ""), "https://api.kovalu.app");
    EXPECT_EQ(originForBase("http://127.0.0.1:8080/api/v1", ""), "http://127.0.0.1:8080");
    EXPECT_EQ(originForBase("api.kovalu.app/api/v1", "repli"), "repli");
}

TEST(ImagePipeline, LargeImageIsResizedSquaredAndCompressed)
{
    const QByteArray grande = imageEnOctets(3000, 2000);
    const QByteArray limitee = ImagePipeline::limiter(grande);
    QImage lue = QImage::fromData(limitee);
    // The longer side is brought down to 2000 and the other follows the ratio: 2000 * 2000 / 3000
    // = 1333.3, giving 1333.
    EXPECT_EQ(lue.size(), QSize(2000, 1333));

    const QByteArray carree = ImagePipeline::compressSquare(grande);
    const QImage finale = QImage::fromData(carree);
    EXPECT_EQ(finale.size(), QSize(ImagePipeline::kCoteEnvoi, ImagePipeline::kCoteEnvoi));
    EXPECT_TRUE(carree.startsWith("\xFF\xD8")); // JPEG
    EXPECT_LT(carree.size(), grande.size());

    // A small image stays at its size, only squared.
    const QImage petite = QImage::fromData(ImagePipeline::compressSquare(imageEnOctets(300, 200)));
    // The side of the square is the shorter side, 200, since nothing is enlarged to reach the
    // upload size.
    EXPECT_EQ(petite.size(), QSize(200, 200));
    // Bytes that are no image come back unchanged: compression is never an error.
    EXPECT_EQ(ImagePipeline::compressSquare("pas une image"), QByteArray("pas une image"));
}

TEST(ImagePipeline, CropCutsTheChosenSquare)
{
    const QByteArray octets = imageEnOctets(400, 300);
    // The rectangle is in image pixels: it spans 50 to 250 across and 20 to 220 down, wholly
    // inside 400 x 300, so the result keeps the full 200 x 200.
    const auto coupe = ImagePipeline::recadrer(octets, QRect(50, 20, 200, 200));
    ASSERT_TRUE(coupe);
    EXPECT_EQ(QImage::fromData(*coupe).size(), QSize(200, 200));
    // This rectangle starts beyond both edges of the 400 x 300 image, so there is nothing to cut
    // and the result is empty rather than a blank picture.
    EXPECT_FALSE(ImagePipeline::recadrer(octets, QRect(500, 500, 10, 10)));

    ImageCropScreen page(octets, nullptr);
    page.resize(800, 600);
    page.show();
    // Lets the pending show and resize events be handled before the crop zone is read from the
    // editor.
    QCoreApplication::processEvents();
    const QRect zone = page.editeur()->zoneImage();
    EXPECT_EQ(zone.width(), zone.height());
    EXPECT_EQ(zone.height(), 300); // the largest square that fits
    // Confirmed without moving the zone, so the output must measure the same 300 x 300 as the zone
    // just checked.
    page.valider();
    ASSERT_TRUE(page.resultat());
    EXPECT_EQ(QImage::fromData(*page.resultat()).size(), QSize(300, 300));
}

TEST(ImageUpload, SendsOneMultipartFormAndReadsTheAddress)
{
    FakeServer serveur;
    serveur.on("POST", "/api/v1/uploads/image", [](const FakeServer::Request &) {
        return FakeServer::json(200, QJsonObject{{"url", "https://cdn.kovalu.app/produits/abc.jpg"}});
    });
    Client client(serveur);
    auto api = client.api();
    const QByteArray jpeg = ImagePipeline::compressSquare(imageEnOctets(64, 64));
    EXPECT_EQ(Testing::await(api.uploadImage(jpeg, ImageUploadApi::kProduits)), "https://cdn.kovalu.app/produits/abc.jpg");

    const auto requetes = serveur.requests("POST", "/api/v1/uploads/image");
    ASSERT_EQ(requetes.size(), 1);
    const auto &r = requetes.first();
    EXPECT_EQ(r.query.queryItemValue("kind"), "produits");
    EXPECT_EQ(r.header("Authorization"), "Bearer jeton-test");
    EXPECT_TRUE(r.header("Content-Type").startsWith("multipart/form-data"));
    // Compares the whole target, which pins `kind` to the query string; the single part checked
    // next shows that it is not sent again as a form field.
    EXPECT_EQ(r.target, "/api/v1/uploads/image?kind=produits");
    ASSERT_EQ(r.parts.size(), 1);
    EXPECT_EQ(r.parts.first().name, "file");
    EXPECT_EQ(r.parts.first().fileName, "image.jpg");
    EXPECT_EQ(r.parts.first().contentType, "image/jpeg");
    // Byte equality shows that the upload sends the JPEG as given, without encoding it a second
    // time.
    EXPECT_EQ(r.parts.first().content, jpeg);
}

TEST(ImageUpload, RefusedInTrainingModeLikeEveryCall)
{
    FakeServer serveur;
    // The route would answer normally, so a failure below cannot be blamed on a missing one, and a
    // request that did leave would show in the recorded list.
    serveur.on("POST", "/api/v1/uploads/image",
               [](const FakeServer::Request &) { return FakeServer::json(200, QJsonObject{{"url", "u"}}); });
    Client client(serveur);
    client.enFormation = true;
    auto api = client.api();
    EXPECT_ANY_THROW(Testing::await(api.uploadImage("x", ImageUploadApi::kProduits)));
    EXPECT_TRUE(serveur.requests().isEmpty());
}

TEST(ImageUpload, AnswerWithoutAddressIsAFailure)
{
    FakeServer serveur;
    // The status is 200 but `url` is a number, so success depends on the body holding a string and
    // not on the status alone.
    serveur.on("POST", "/api/v1/uploads/image",
               [](const FakeServer::Request &) { return FakeServer::json(200, QJsonObject{{"url", 12}}); });
    Client client(serveur);
    auto api = client.api();
    EXPECT_THROW(Testing::await(api.uploadImage("x", ImageUploadApi::kLogos)), Core::AppException);
}

// A logo straight from the disk, as a settings screen sends it: read, squared, compressed, sent.
QCoro::Task<QString> envoyerFichier(ImageUploadApi &api, QString chemin, QString kind)
{
    // compressSquare returns unreadable bytes unchanged, so the refusal of a non-image has to come
    // from lireFichier, before anything is sent. `api` is held by reference and must outlive the
    // task, while the two strings are copied into the coroutine.
    const QByteArray octets = ImagePipeline::compressSquare(ImagePipeline::lireFichier(chemin));
    co_return co_await api.uploadImage(octets, kind);
}

TEST(ImageUpload, FileThatIsNoImageGivesAFrenchErrorAndSendsNothing)
{
    FakeServer serveur;
    serveur.on("POST", "/api/v1/uploads/image",
               [](const FakeServer::Request &) { return FakeServer::json(200, QJsonObject{{"url", "u"}}); });
    Client client(serveur);
    auto api = client.api();
    TempDir dossier;
    const QString texte = ecrire(dossier, "facture.pdf", "%PDF-1.4 pas une photo");
    try {
        Testing::await(envoyerFichier(api, texte, ImageUploadApi::kLogos));
        // Reached when no exception was thrown; FAIL then returns from the test, so the checks
        // after the catch are not run on a wrong state.
        FAIL() << "a file that is no image was accepted";
    } catch (const Core::AppException &erreur) {
        EXPECT_EQ(erreur.message(), QString::fromUtf8(ImagePipeline::kMessageNonImage));
    }
    EXPECT_TRUE(serveur.requests().isEmpty());

    // A real photo of the same road goes through, squared and compressed.
    const QString photo = ecrire(dossier, "logo.png", imageEnOctets(2400, 1800));
    EXPECT_EQ(Testing::await(envoyerFichier(api, photo, ImageUploadApi::kLogos)), "u");
    // One request in total, counted over both attempts on the same server, so the refused file
    // added none.
    ASSERT_EQ(serveur.requests().size(), 1);
    EXPECT_EQ(serveur.requests().first().query.queryItemValue("kind"), "logos");
}

TEST(ImagePipeline, PickingStopsOnCancelAndOnFilesThatAreNoImage)
{
    TempDir dossier;
    DialoguesScriptes dialogues;
    QWidget ecran;
    ecran.resize(400, 600);
    ecran.show();
    // No path has been set yet, so the dialog reports a cancel and the task ends with an empty
    // result.
    EXPECT_FALSE(Testing::await(ImagePipeline::pickCropCompress(&ecran, SourceImage::galerie, dialogues)));
    dialogues.choix = ecrire(dossier, "notes.txt", "bonjour");
    EXPECT_FALSE(Testing::await(ImagePipeline::pickCropCompress(&ecran, SourceImage::galerie, dialogues)));
    // A refused file gives the same empty result as a cancel; the message on screen is what tells
    // the two apart.
    ASSERT_TRUE(Shared::AppSnackbar::courant());
    // The current snackbar is reached statically, so it is hidden here rather than left showing
    // for a later test.
    Shared::AppSnackbar::masquer();
}

TEST(ImagePipeline, APhotoCroppedAsTheUserDoesComesBackToThePicker)
{
    TempDir dossier;
    DialoguesScriptes dialogues;
    dialogues.choix = ecrire(dossier, "logo.png", imageEnOctets(400, 300));
    QWidget ecran;
    ecran.resize(400, 600);
    ecran.show();
    // Started but not awaited: the task cannot finish until the crop page is confirmed, and
    // awaiting it here would block before the click below.
    const Testing::Suivi suivi(ImagePipeline::pickCropCompress(&ecran, SourceImage::galerie, dialogues));
    // Looked up with no wait in between, so the page must already exist as a descendant of `ecran`
    // when the call returns. The QPointer turns null when the page is destroyed, which the last
    // check relies on.
    QPointer<ImageCropScreen> page = ecran.findChild<ImageCropScreen *>();
    ASSERT_TRUE(page);
    // The zone is empty until the editor has been laid out, and confirming before that would leave
    // nothing to crop.
    ASSERT_TRUE(Testing::waitUntil([&page] { return !page->editeur()->zoneImage().isEmpty(); }));
    // From the event loop, as the click comes in the application.
    QMetaObject::invokeMethod(qApp, [&page] { page->findChild<QToolButton *>("Valider")->click(); }, Qt::QueuedConnection);
    ASSERT_TRUE(Testing::waitUntil([&suivi] { return suivi.fini(); }));
    ASSERT_TRUE(suivi.valeur());
    const QImage carre = QImage::fromData(*suivi.valeur());
    EXPECT_FALSE(carre.isNull());
    EXPECT_EQ(carre.width(), carre.height());
    // The page may outlive the result by some event loop turns, so its destruction is waited for
    // instead of checked at once.
    EXPECT_TRUE(Testing::waitUntil([&page] { return page.isNull(); }));
}

TEST(CacheImages, ShowsOnlyHttpAddressesAndKeepsThem)
{
    TempDir dossier;
    // The cache is a single shared instance: a fresh folder and an emptied memory keep pictures
    // loaded by another test from hiding a request to the server.
    CacheImages::instance().setDossier(dossier.filePath("cache"));
    CacheImages::instance().viderMemoire();
    FakeServer serveur;
    int appels = 0;
    const QByteArray png = imageEnOctets(40, 30);
    serveur.on("GET", "/media/p.png", [&](const FakeServer::Request &) {
        ++appels;
        return FakeServer::text(200, png, "image/png");
    });
    serveur.on("GET", "/media/casse.png", [](const FakeServer::Request &) { return FakeServer::text(200, "???", "image/png"); });

    QObject contexte;
    std::optional<QPixmap> recue;
    CacheImages::instance().charger(serveur.url("/media/p.png").toString(), &contexte, [&](const QPixmap &i) { recue = i; });
    ASSERT_TRUE(Testing::waitUntil([&] { return recue.has_value(); }));
    EXPECT_EQ(recue->size(), QSize(40, 30));
    recue.reset();
    CacheImages::instance().charger(serveur.url("/media/p.png").toString(), &contexte, [&](const QPixmap &i) { recue = i; });
    // No event loop runs between the call and this check, so the callback must have been invoked
    // inside `charger` itself.
    ASSERT_TRUE(recue); // from memory, at once
    EXPECT_EQ(appels, 1);

    // Four ways to fail: a served body that is no image, two schemes other than HTTP, and a
    // Windows path. Each must still call back, with a null pixmap, so that a caller is not left
    // waiting.
    for (const QString &adresse : {serveur.url("/media/casse.png").toString(), QStringLiteral("file:///etc/passwd"),
                                   QStringLiteral("ftp://exemple.ci/a.png"), QStringLiteral("C:\\photos\\a.jpg")}) {
        // Cleared on each turn, otherwise the wait would succeed on the answer to the previous
        // address.
        recue.reset();
        CacheImages::instance().charger(adresse, &contexte, [&](const QPixmap &i) { recue = i; });
        ASSERT_TRUE(Testing::waitUntil([&] { return recue.has_value(); })) << adresse.toStdString();
        EXPECT_TRUE(recue->isNull()) << adresse.toStdString();
    }
}

// A painted list asks for each photo once, paints again when it arrives, and does not ask again
// for an address that failed, however often its rows are painted.
TEST(PhotosPeintes, AskedOnceRepaintedOnArrivalAndAFailureIsNotAskedAgain)
{
    TempDir dossier;
    CacheImages::instance().setDossier(dossier.filePath("cache"));
    CacheImages::instance().viderMemoire();
    FakeServer serveur;
    QHash<QString, int> appels;
    const QByteArray png = imageEnOctets(40, 30);
    serveur.on("GET", "/media/p.png", [&](const FakeServer::Request &) {
        ++appels[QStringLiteral("p")];
        return FakeServer::text(200, png, "image/png");
    });
    serveur.on("GET", "/media/casse.png", [&](const FakeServer::Request &) {
        ++appels[QStringLiteral("casse")];
        return FakeServer::text(200, "???", "image/png");
    });
    const QString bonne = serveur.url("/media/p.png").toString();
    const QString casse = serveur.url("/media/casse.png").toString();

    QListView vue;
    vue.resize(200, 100);
    vue.show();
    struct Peintures : QObject {
        int nombre = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // Adds one for a paint event and zero for others. Returning false lets the event
            // continue, so the view still paints normally.
            nombre += e->type() == QEvent::Paint;
            return false;
        }
    } compteur;
    // Installed on the viewport because a scroll area such as QListView receives the paint events
    // of its content there, not on the outer widget.
    vue.viewport()->installEventFilter(&compteur);
    const int &peintures = compteur.nombre;
    // Lets the paints caused by showing the view finish, so they are not mistaken for the repaint
    // expected after a photo's arrival.
    Testing::waitUntilIdle();
    PhotosPeintes photos;
    EXPECT_TRUE(photos.photo(casse, &vue).isNull());
    EXPECT_TRUE(photos.photo(casse, &vue).isNull()) << "still on its way";
    // Taken after both requests for the broken photo and before the event loop runs again, so a
    // higher count means a repaint that came later.
    const int avant = peintures;
    ASSERT_TRUE(Testing::waitUntil([&] { return peintures > avant; })) << "painted again once it failed";
    EXPECT_TRUE(photos.photo(casse, &vue).isNull());

    EXPECT_TRUE(photos.photo(bonne, &vue).isNull());
    // Each poll calls `photo` again while the download is pending, so the single request counted
    // below also covers repeated asking.
    ASSERT_TRUE(Testing::waitUntil([&] { return !photos.photo(bonne, &vue).isNull(); }));
    EXPECT_EQ(photos.photo(bonne, &vue).size(), QSize(40, 30));
    EXPECT_EQ(appels.value(QStringLiteral("p")), 1);
    // Three calls were made for this address, two while it was loading and one after it failed,
    // yet the server saw one request.
    EXPECT_EQ(appels.value(QStringLiteral("casse")), 1);
}

TEST(ImagePickerField, WhatTheSquareShows)
{
    const QByteArray octets = imageEnOctets(80, 80);
    // Both sources are given to show which wins: the bytes are displayed and the address is not
    // waited for.
    ImagePickerField avecOctets({.adresse = QStringLiteral("https://cdn.exemple.ci/a.jpg"), .octets = octets});
    EXPECT_EQ(avecOctets.affichage(), ImagePickerField::Affichage::octets);
    EXPECT_TRUE(avecOctets.aUneImage());

    // An address made of spaces counts as no address, so the field goes straight to the
    // placeholder without a loading state.
    ImagePickerField blanc({.adresse = QStringLiteral("   ")});
    EXPECT_EQ(blanc.affichage(), ImagePickerField::Affichage::placeholder);
    EXPECT_FALSE(blanc.aUneImage());

    ImagePickerField illisible({.adresse = QStringLiteral("ftp://exemple.ci/a.jpg")});
    // The address is not blank, so the field first shows loading; the refusal of its scheme
    // arrives through the event loop and then turns it into the placeholder.
    EXPECT_EQ(illisible.affichage(), ImagePickerField::Affichage::chargement);
    EXPECT_TRUE(Testing::waitUntil([&] { return illisible.affichage() == ImagePickerField::Affichage::placeholder; }));

    int retraits = 0;
    ImagePickerField champ({.adresse = QStringLiteral("/media/a.jpg"), .onRetiree = [&] { ++retraits; }});
    // Removal is reported through the callback, and the count of one rules out a second
    // notification for the same call.
    champ.retirer();
    EXPECT_EQ(retraits, 1);
}
