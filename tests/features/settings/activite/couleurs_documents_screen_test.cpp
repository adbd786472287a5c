// "Couleurs des documents" over the shop's real receipt settings (a database file of its own) and
// a logo served on loopback, made in the test and decoded for real: what the screen opens on, what
// it stores, the swatch panels and their code fields, and logo colours that come late.
#include "support/caisse_base_fixture.h"
#include "features/settings/activite/couleurs_documents_screen.h"
#include "features/sync/sync.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/images/media_url.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Settings::CouleursDocumentsScreen;
using Settings::Nuance;
using Settings::Nuancier;

// Follows the document colours from the stored codes and the shop's logo to the choice, the swatch
// panels, the preview and back to storage. Each scenario starts with a new provider container,
// stores settings or puts a logo on the fake server, and then opens the screen, which reads both
// through that container. Logo and settings must therefore be in place before ouvrir(). Clicks and
// typed keys go to the real widgets, after which the tests wait for the application to be idle
// before reading colours.
constexpr Settings::Couleur kBleu = 0x1F5FA8;   // also a named swatch
constexpr Settings::Couleur kOrange = 0xB45309; // also a named swatch

// A logo whose main colour is blue and second orange, as PNG bytes.
QByteArray logoPng()
{
    // 70 pixels in three bands: four blue rows (40 pixels), two orange (20) and one near black
    // (10). The clear gap between the counts fixes which colour is first and which second; near
    // black, the rarest, is expected in neither place.
    QImage image(10, 7, QImage::Format_RGB32);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, 0xFF000000u | (y < 4 ? kBleu : y < 6 ? kOrange : 0x101010u));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    // PNG loses nothing, so the colours decoded by the screen can be compared exactly with the two
    // constants.
    image.save(&tampon, "PNG");
    return octets;
}

// Replaces the base fixture's providers with a shop record whose logo path the tests control and
// an image origin pointing at the fake server. The screen holds on to the container, so it is
// always dropped before the container is.
class CouleursDocumentsTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    std::optional<QString> logo; // the shop record's logo path
    std::unique_ptr<CouleursDocumentsScreen> ecran;

    // A virtual call made while the base class is being constructed does not reach the overrides()
    // below, so the container is built again here, once this class's version applies.
    CouleursDocumentsTest() { recommencer(); }
    ~CouleursDocumentsTest() override
    {
        Shared::AppSnackbar::masquer();
        ecran.reset();
    }

    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        // Captures the fixture and reads logo when the provider runs, so a path set after the
        // container was built still counts, provided nothing has read the shop yet.
        liste.push_back(Auth::boutiqueInfoProvider.overrideWith([this](State::Ref &) -> QCoro::Task<std::optional<Models::BoutiqueModel>> {
            Models::BoutiqueModel b;
            b.id = u"b1"_s;
            b.nom = u"Chez Awa"_s;
            b.logoUrl = logo;
            co_return b;
        }));
        // The logo's address is a bare path; this origin sends its download to the fake server.
        liste.push_back(Shared::Images::apiOriginProvider.overrideWithValue(serveur.http().baseUrl().toString()));
        return liste;
    }
    void recommencer()
    {
        // Screen first, since it refers to the container, then the old container, and then a new
        // one with nothing cached from the previous scenario.
        ecran.reset();
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
    }

    // The logo at a path of its own: the colours of an address are remembered for the process.
    void servirLogo(bool retenu = false)
    {
        static int numero = 0;
        const QString chemin = u"/media/logo-%1.png"_s.arg(++numero);
        const auto reponse = FakeServer::text(200, logoPng(), "image/png");
        // With retenu, the answer is held back until releaseHeld(), which lets a test act while
        // the logo is still loading.
        serveur.http().on(u"GET"_s, chemin, [reponse, retenu](const FakeServer::Request &) {
            return retenu ? FakeServer::held(reponse) : reponse;
        });
        logo = chemin;
    }

    // Saves a whole new configuration, so a colour given as nullopt replaces one stored earlier.
    void stocker(std::optional<QString> principale, std::optional<QString> seconde)
    {
        Models::ReceiptConfig reglages;
        reglages.couleurPrincipale = std::move(principale);
        reglages.couleurSecondaire = std::move(seconde);
        await(container->read(Sync::receiptConfigProvider.notifier()).save(reglages));
    }
    Models::ReceiptConfig stockes()
    {
        // Needs settings that are already loaded; the tests call it after awaiting a save.
        return container->read(Sync::receiptConfigProvider).requireValue();
    }

    void ouvrir(int largeur = 420)
    {
        ecran = std::make_unique<CouleursDocumentsScreen>(*container);
        ecran->resize(largeur, 1400);
        ecran->show();
        // The options are not assumed to be there when show() returns, so their appearance is
        // awaited first and then any work left over.
        ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"couleurs-logo"_s) != nullptr; }));
        ASSERT_TRUE(waitUntilIdle());
    }
    // A button that does not exist reads as not chosen, so the same call works while the panels
    // are closed.
    bool choisie(const QString &cle) const
    {
        auto *b = ecran->findChild<QAbstractButton *>(cle);
        return b && b->isChecked();
    }
    void cliquer(const QString &cle)
    {
        auto *b = ecran->findChild<QAbstractButton *>(cle);
        ASSERT_TRUE(b) << cle.toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        ASSERT_TRUE(waitUntilIdle());
    }
    QString texte(const QString &option, const char *champ) const
    {
        return ecran->findChild<QWidget *>(option)->findChild<QLabel *>(QString::fromLatin1(champ))->text();
    }
    // Null as long as the panel is not on screen; the tests rely on that to tell whether the
    // user's own colours are in use.
    Nuancier *nuancier(const QString &id) const { return ecran->findChild<Nuancier *>(id); }
    // The swatches of a panel in the order they are shown: key and name.
    QList<std::pair<QString, QString>> nuances(const QString &id) const
    {
        // Needs an open panel, since its "nuances" container is used without a check.
        QList<std::pair<QString, QString>> liste;
        for (auto *n : nuancier(id)->findChild<QWidget *>(u"nuances"_s)->findChildren<Nuance *>())
            liste << std::pair(n->objectName(), n->nom());
        return liste;
    }
    void taper(const QString &id, const QString &code)
    {
        QLineEdit *champ = nuancier(id)->champ();
        // Selecting everything makes the first key replace the old code; an empty code is one
        // Backspace on that selection. Keys arrive one by one, so the screen also sees every
        // unfinished code on the way.
        champ->selectAll();
        if (code.isEmpty())
            QTest::keyClick(champ, Qt::Key_Backspace);
        else
            QTest::keyClicks(champ, code);
        ASSERT_TRUE(waitUntilIdle());
    }
    QString toast() const
    {
        QWidget *t = Shared::AppSnackbar::courant();
        auto *label = t ? t->findChild<QLabel *>(u"messageToast"_s) : nullptr;
        return label ? label->text() : QString();
    }
};

TEST_F(CouleursDocumentsTest, TheStoredChoiceOpensTheScreenOnItsColours)
{
    struct Cas {
        const char *nom;
        // The main colour decides. A readable one is enough to open on the user's own colours, and
        // an unreadable second just becomes none; an unreadable main colour discards the pair,
        // even if the second is fine.
        std::optional<QString> principale, seconde;
        bool propres;
        Settings::Couleur couleur;
        std::optional<Settings::Couleur> deuxieme;
        QString champ;
    };
    const std::vector<Cas> cas{
        {"both readable", u"#1F5FA8"_s, u"#B45309"_s, true, kBleu, kOrange, u"#1F5FA8"_s},
        {"lower case, no second", u"1f5fa8"_s, std::nullopt, true, kBleu, std::nullopt, u"#1F5FA8"_s},
        {"unreadable second", u"#1F5FA8"_s, u"#B4530"_s, true, kBleu, std::nullopt, u"#1F5FA8"_s},
        {"five digits", u"#1F5FA"_s, u"#B45309"_s, false, Settings::kVertKovalu, std::nullopt, {}},
        {"nothing stored", std::nullopt, std::nullopt, false, Settings::kVertKovalu, std::nullopt, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        recommencer();
        stocker(c.principale, c.seconde);
        ouvrir();
        EXPECT_EQ(ecran->couleursPropres(), c.propres);
        EXPECT_EQ(choisie(u"couleurs-choisies"_s), c.propres);
        EXPECT_EQ(choisie(u"couleurs-logo"_s), !c.propres);
        EXPECT_EQ(ecran->principale(), c.couleur);
        EXPECT_EQ(ecran->seconde(), c.deuxieme);
        // The panels exist exactly when the user's own colours are in use.
        EXPECT_EQ(nuancier(u"principale"_s) != nullptr, c.propres);
        if (c.propres)
            EXPECT_EQ(nuancier(u"principale"_s)->champ()->text(), c.champ);
        // No logo: the house green, said so.
        EXPECT_EQ(texte(u"couleurs-logo"_s, "titre"), u"Vert Kovalu"_s);
        EXPECT_EQ(texte(u"couleurs-logo"_s, "sousTitre"), u"Pas de logo : ajoutez-le dans Ma boutique, ou choisissez vos couleurs."_s);
    }
    // Taken on the last case, where nothing is stored and the house green applies.
    capture(*ecran, u"couleurs_documents_vert_etroit"_s);
}

TEST_F(CouleursDocumentsTest, SavingStoresUpperCaseCodesForOwnColoursAndClearsBothForTheLogosChoice)
{
    ouvrir();
    cliquer(u"couleurs-choisies"_s);
    cliquer(u"principale-#B3261E"_s);
    // Typed in lower case on purpose: the swatch that lights up and the stored code are both in
    // upper case.
    taper(u"seconde"_s, u"#546e7a"_s);
    EXPECT_EQ(ecran->seconde(), 0x546E7Au);
    // This code belongs to a named swatch, so that one is ticked; a code outside the list would
    // get a swatch of its own.
    EXPECT_TRUE(choisie(u"seconde-#546E7A"_s));
    // The preview follows at once.
    EXPECT_EQ(ecran->findChild<Settings::ApercuDocument *>()->paletteAffichee(),
              Shared::Documents::PaletteDocument::de(0xB3261E, 0x546E7A));
    capture(*ecran, u"couleurs_documents_choisies_etroit"_s);
    await(ecran->enregistrer());
    EXPECT_EQ(stockes().couleurPrincipale, u"#B3261E"_s);
    EXPECT_EQ(stockes().couleurSecondaire, u"#546E7A"_s);
    EXPECT_EQ(toast(), u"Couleurs enregistrées."_s);
    EXPECT_FALSE(ecran->enregistrementEnCours());

    // Back to the logo's colours: nothing stored, whatever was picked.
    cliquer(u"couleurs-logo"_s);
    // Choosing the logo's colours takes the panels away, while the storage changes at the save
    // that follows.
    EXPECT_EQ(nuancier(u"principale"_s), nullptr);
    await(ecran->enregistrer());
    EXPECT_EQ(stockes().couleurPrincipale, std::nullopt);
    EXPECT_EQ(stockes().couleurSecondaire, std::nullopt);
}

TEST_F(CouleursDocumentsTest, ACodeTypedOutsideTheSwatchesAddsItsOwnAndEmptyingTheFieldsKeepsOrClears)
{
    stocker(u"#1F5FA8"_s, u"#B45309"_s);
    ouvrir();
    // Six digits are needed. The typing also passes through "#12a", so a three-digit prefix must
    // not be taken for a colour either.
    taper(u"principale"_s, u"#12ab3"_s);
    EXPECT_EQ(ecran->principale(), kBleu) << "an unfinished code changes nothing";
    taper(u"principale"_s, u"#12ab34"_s);
    EXPECT_EQ(ecran->principale(), 0x12AB34u);
    const auto liste = nuances(u"principale"_s);
    ASSERT_FALSE(liste.isEmpty());
    // The extra swatch comes after the named ones, under a fixed key that does not contain the
    // code.
    EXPECT_EQ(liste.last(), std::pair(u"principale-code"_s, u"Code tapé"_s));
    EXPECT_TRUE(choisie(u"principale-code"_s));
    EXPECT_EQ(nuancier(u"principale"_s)->champ()->text(), u"#12ab34"_s) << "a field that reads as the colour is left as typed";
    EXPECT_EQ(ecran->findChild<Settings::ApercuDocument *>()->paletteAffichee().principale, 0x12AB34u);

    taper(u"principale"_s, QString());
    EXPECT_EQ(ecran->principale(), 0x12AB34u) << "the main colour cannot be none";
    // Unlike the main colour, the second may be absent: emptying its field ticks the "none"
    // swatch.
    taper(u"seconde"_s, QString());
    EXPECT_EQ(ecran->seconde(), std::nullopt);
    EXPECT_TRUE(choisie(u"seconde-aucune"_s));

    // A swatch writes its code into the field.
    cliquer(u"principale-#6A3D9A"_s);
    EXPECT_EQ(nuancier(u"principale"_s)->champ()->text(), u"#6A3D9A"_s);
    // The last of the named swatches is at the end again.
    EXPECT_EQ(nuances(u"principale"_s).last().first, u"principale-#546E7A"_s) << "the typed code's swatch went";
}

TEST_F(CouleursDocumentsTest, TheLogosColoursAreOfferedFirstEachOnceAndTheSecondPanelOffersTheSecondFirst)
{
    // Must come before ouvrir(), since the path is read when the screen asks for the shop.
    servirLogo();
    ouvrir(1280);
    // The download and the reading of the image finish after the screen has opened, so the
    // subtitle is awaited instead of read at once.
    ASSERT_TRUE(waitUntil([&] { return texte(u"couleurs-logo"_s, "sousTitre") == u"Tirées de votre logo, automatiquement."_s; }));
    EXPECT_EQ(texte(u"couleurs-logo"_s, "titre"), u"Celles du logo"_s);
    EXPECT_EQ(ecran->findChild<Settings::ApercuDocument *>()->paletteAffichee(), Shared::Documents::PaletteDocument::de(kBleu, kOrange));
    capture(*ecran, u"couleurs_documents_logo_bureau"_s);

    cliquer(u"couleurs-choisies"_s);
    EXPECT_EQ(ecran->principale(), kBleu) << "the panels open on the logo's colours";
    EXPECT_EQ(ecran->seconde(), kOrange);
    const auto principale = nuances(u"principale"_s);
    // Both logo colours are also named swatches. They move to the front and are left out further
    // down, so there are 12 entries, not 14.
    ASSERT_EQ(principale.size(), 12);
    EXPECT_EQ(principale.at(0), std::pair(u"principale-#1F5FA8"_s, u"Du logo"_s));
    EXPECT_EQ(principale.at(1), std::pair(u"principale-#B45309"_s, u"Du logo"_s));
    EXPECT_EQ(principale.at(2), std::pair(u"principale-#1B6B2F"_s, u"Vert"_s));
    const auto seconde = nuances(u"seconde"_s);
    // The same 12 plus the "none" entry, which stays ahead of the logo's colours.
    ASSERT_EQ(seconde.size(), 13);
    EXPECT_EQ(seconde.at(0).first, u"seconde-aucune"_s);
    EXPECT_EQ(seconde.at(1), std::pair(u"seconde-#B45309"_s, u"Du logo"_s));
    EXPECT_EQ(seconde.at(2), std::pair(u"seconde-#1F5FA8"_s, u"Du logo"_s));
    capture(*ecran, u"couleurs_documents_panneaux_bureau"_s);
}

TEST_F(CouleursDocumentsTest, LogoColoursThatArriveAfterATapChangeNothingAndBeforeItSetThePanels)
{
    // The same late logo, without and with a tap before it arrives: the tap is what settles
    // whether its colours may still change the screen.
    for (const bool touche : {false, true}) {
        SCOPED_TRACE(touche ? "after a tap" : "untouched");
        recommencer();
        servirLogo(true);
        ouvrir();
        // Makes sure that the download has started and is being held; releasing earlier would let
        // nothing go.
        ASSERT_TRUE(waitUntil([&] { return serveur.http().heldNow() >= 1; }));
        EXPECT_EQ(texte(u"couleurs-logo"_s, "sousTitre"), u"Lecture du logo…"_s);
        if (touche)
            cliquer(u"couleurs-choisies"_s);
        serveur.http().releaseHeld();
        // The colours must really have arrived before the checks. Without this wait, the tapped
        // round would pass simply because nothing had come yet.
        ASSERT_TRUE(waitUntil([&] { return container->read(Settings::couleursDuLogoProvider).hasValue(); }));
        ASSERT_TRUE(waitUntilIdle());
        // Untouched, the screen takes the logo's blue and orange. After the tap it keeps the green
        // it was showing, with no second colour.
        EXPECT_EQ(ecran->principale(), touche ? Settings::kVertKovalu : kBleu);
        EXPECT_EQ(ecran->seconde(), touche ? std::nullopt : std::optional(kOrange));
        if (touche)
            EXPECT_EQ(nuancier(u"principale"_s)->champ()->text(), u"#1B6B2F"_s);
    }
}

} // namespace
} // namespace Kovalu::Testing
