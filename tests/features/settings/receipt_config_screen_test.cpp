// The receipt configuration screen over the application's real receipt settings (a database file
// of its own) and a shop profile the test hands in when it likes, driven with clicks and typing.
#include "features/settings/receipt_config_screen.h"

#include "features/sync/sync_fixture.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/dialogue.h"
#include "shared/images/media_url.h"
#include "support/captures.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace Kovalu;
using namespace Kovalu::Testing;
using Kovalu::Models::ReceiptConfig;
using Kovalu::Settings::ReceiptConfigScreen;

namespace {

// Drives the receipt settings screen with clicks and keystrokes, then compares its fields, its
// preview and the settings read back through the provider. The fixture rebuilds the provider
// container so that the shop profile comes from a coroutine the test controls; a test sets profil,
// profilPret or stored settings first and then opens the screen. Saves finish later than the
// click, so the tests wait for a toast before they read the result. That toast is shared by the
// whole application, which is why it is cleared before a new wait for the same text.
QString texteToastRecu()
{
    QWidget *toast = Shared::AppSnackbar::courant();
    auto *label = toast ? toast->findChild<QLabel *>(QStringLiteral("messageToast")) : nullptr;
    return label ? label->text() : QString();
}

class ReceiptConfigScreenTest : public SyncFixture {
protected:
    // Read at the moment the overridden provider completes, so a test can change or empty it
    // before it opens the screen.
    std::optional<Models::BoutiqueModel> profil = Models::BoutiqueModel{
        .id = QStringLiteral("b1"), .nom = QStringLiteral("Chez Awa"), .adresse = QStringLiteral("Cocody, Abidjan"),
        .telephone = QStringLiteral("+225 07 00 00 00")};
    // While false, the profile stays pending; setting it back to true releases the profile to a
    // screen that is already open.
    bool profilPret = true;

    ReceiptConfigScreenTest()
    {
        auto liste = overrides();
        // The lambda captures the fixture, not a copy of the profile, so it sees the values a test
        // sets after this constructor has run.
        liste.push_back(Auth::boutiqueInfoProvider.overrideWith(
            [this](State::Ref &) -> QCoro::Task<std::optional<Models::BoutiqueModel>> {
                // Polls with a short delay instead of blocking, so the event loop keeps running
                // and the screen can be used while the profile is pending.
                while (!profilPret) {
                    auto pause = Async::delay(std::chrono::milliseconds(5));
                    co_await std::move(pause);
                }
                co_return profil;
            }));
        liste.push_back(Shared::Images::apiOriginProvider.overrideWithValue(QStringLiteral("http://127.0.0.1:1")));
        // Destroys the base fixture's container before the new one is built. With the assignment
        // alone, the new container would be constructed while the old one still existed.
        container.reset();
        container = std::make_unique<State::ProviderContainer>(liste);
        // A toast left by an earlier test could satisfy a wait for the same message.
        Shared::AppSnackbar::masquer();
    }

    // Waits for the save bar, which shows once the settings are loaded; the profile may still be
    // pending then. The bar stays hidden when the settings cannot be read, so this helper does not
    // suit that case.
    std::unique_ptr<ReceiptConfigScreen> ouvrir(int largeur = 420)
    {
        auto ecran = std::make_unique<ReceiptConfigScreen>(*container);
        ecran->resize(largeur, 900);
        ecran->show();
        EXPECT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(QStringLiteral("barreEnregistrer"))->isVisible(); }));
        return ecran;
    }

    // Reads the settings through the provider and not from the form, so a value that was typed but
    // not saved does not show up here. The subscription is held until the function returns. The
    // final dereference needs a loaded value, so the database must still be readable.
    ReceiptConfig enregistres()
    {
        auto abonnement = container->listen(Sync::receiptConfigProvider, [](const auto &) {});
        waitUntil([this] { return container->read(Sync::receiptConfigProvider).hasValue(); });
        return *container->read(Sync::receiptConfigProvider).valueOrNull();
    }

    // Puts settings in place before the screen opens. It waits for the provider's first value,
    // then blocks until the save is done, so the screen starts from what was stored.
    void sauverAvant(ReceiptConfig r)
    {
        auto abonnement = container->listen(Sync::receiptConfigProvider, [](const auto &) {});
        waitUntil([this] { return container->read(Sync::receiptConfigProvider).hasValue(); });
        await(container->read(Sync::receiptConfigProvider.notifier()).save(std::move(r)));
    }

    static QLineEdit *champ(QWidget *e, const char *nom) { return e->findChild<QLineEdit *>(QString::fromLatin1(nom)); }
    // A missing label and an empty one both give an empty string; tests that care about absence
    // call findChild themselves.
    static QString apercu(QWidget *e, const char *nom)
    {
        auto *l = e->findChild<QLabel *>(QString::fromLatin1(nom));
        return l ? l->text() : QString();
    }
    // Goes through key events because setText would not emit textEdited as typing does. With an
    // empty text the Delete key alone leaves the field blank.
    static void remplacer(QLineEdit *c, const QString &texte)
    {
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, texte);
    }
    void enregistrer(QWidget *e)
    {
        // Two saves in a row show the same message, so without this the second wait would end at
        // once on the first save's toast.
        Shared::AppSnackbar::masquer();
        QTest::mouseClick(e->findChild<Shared::AppButton *>(QStringLiteral("enregistrer")), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([] { return texteToastRecu() == QStringLiteral("Ticket enregistré."); })) << texteToastRecu().toStdString();
    }
};

} // namespace

TEST_F(ReceiptConfigScreenTest, FieldsFollowTheProfileAndOnlyOverridesAreStored)
{
    auto ecran = ouvrir();
    EXPECT_EQ(champ(ecran.get(), "nom")->text(), QStringLiteral("Chez Awa"));
    EXPECT_EQ(champ(ecran.get(), "adresse")->text(), QStringLiteral("Cocody, Abidjan"));
    EXPECT_EQ(champ(ecran.get(), "telephone")->text(), QStringLiteral("+225 07 00 00 00"));
    EXPECT_EQ(ecran->findChild<QPlainTextEdit *>(QStringLiteral("message"))->toPlainText(), QStringLiteral("Merci pour votre achat !"));
    // Saves the untouched form: the fields show the profile's values, yet the stored ones stay
    // empty, which means "follow the profile".
    enregistrer(ecran.get());
    ReceiptConfig r = enregistres();
    EXPECT_EQ(r.nomBoutique, QString());
    EXPECT_EQ(r.adresse, QString());
    EXPECT_EQ(r.telephone, QString());

    struct Cas {
        QString tape;
        QString stocke;
    };
    // Text is trimmed, then compared with the profile. "   Chez Awa  " becomes the profile's own
    // name and is stored as empty, while " Chez Awa Plus " is kept as "Chez Awa Plus". The empty
    // case comes last so that it has a stored name to clear.
    for (const Cas &c : {Cas{QStringLiteral("   Chez Awa  "), QString()}, Cas{QStringLiteral(" Chez Awa Plus "), QStringLiteral("Chez Awa Plus")},
                         Cas{QString(), QString()}}) {
        remplacer(champ(ecran.get(), "nom"), c.tape);
        enregistrer(ecran.get());
        EXPECT_EQ(enregistres().nomBoutique, c.stocke) << c.tape.toStdString();
    }
    remplacer(champ(ecran.get(), "adresse"), QStringLiteral("  Rue 12, Plateau "));
    enregistrer(ecran.get());
    EXPECT_EQ(enregistres().adresse, QStringLiteral("Rue 12, Plateau"));

    // The emptied name shows the profile's again at the next visit.
    ecran.reset();
    ecran = ouvrir();
    EXPECT_EQ(champ(ecran.get(), "nom")->text(), QStringLiteral("Chez Awa"));
    EXPECT_EQ(champ(ecran.get(), "adresse")->text(), QStringLiteral("Rue 12, Plateau"));
}

TEST_F(ReceiptConfigScreenTest, ALateProfileFillsOnlyBlankFields)
{
    sauverAvant({.adresse = QStringLiteral("Rue 12")});
    // Must come before the screen opens, otherwise the name could already be filled at the first
    // check.
    profilPret = false;
    auto ecran = ouvrir();
    EXPECT_EQ(champ(ecran.get(), "nom")->text(), QString());
    EXPECT_EQ(champ(ecran.get(), "adresse")->text(), QStringLiteral("Rue 12"));
    QTest::keyClicks(champ(ecran.get(), "telephone"), QStringLiteral("0101"));
    profilPret = true;
    // The name appearing is the sign that the profile has arrived; only after that do the next
    // checks prove that the stored address and the typed phone were left alone.
    ASSERT_TRUE(waitUntil([&] { return champ(ecran.get(), "nom")->text() == QStringLiteral("Chez Awa"); }));
    EXPECT_EQ(champ(ecran.get(), "adresse")->text(), QStringLiteral("Rue 12"));
    EXPECT_EQ(champ(ecran.get(), "telephone")->text(), QStringLiteral("0101")) << "what the owner typed stays";
    EXPECT_EQ(apercu(ecran.get(), "apercuNom"), QStringLiteral("CHEZ AWA"));
}

TEST_F(ReceiptConfigScreenTest, PreviewFollowsTheFormAndTheSwitches)
{
    // Set before opening, since the profile is handed over once the provider completes.
    profil->logoUrl = QStringLiteral("/media/logo.png");
    auto ecran = ouvrir();
    // Only the end is compared, because the date in front of it changes from run to run.
    EXPECT_TRUE(apercu(ecran.get(), "apercuDate").endsWith(QStringLiteral(" · Caissier")));
    EXPECT_NE(ecran->findChild<QWidget *>(QStringLiteral("logoApercu")), nullptr);
    EXPECT_EQ(apercu(ecran.get(), "apercuTelephone"), QStringLiteral("Tél : +225 07 00 00 00"));
    QTest::keyClicks(ecran->findChild<QPlainTextEdit *>(QStringLiteral("entete")), QStringLiteral("RCCM 1234"));
    EXPECT_TRUE(ecran->findChild<QWidget *>(QStringLiteral("apercu"))->findChildren<QLabel *>().size() > 0);
    bool slogan = false;
    for (QLabel *l : ecran->findChild<QWidget *>(QStringLiteral("apercu"))->findChildren<QLabel *>())
        slogan = slogan || l->text() == QStringLiteral("RCCM 1234");
    EXPECT_TRUE(slogan) << "each keystroke reaches the preview";

    ecran->findChild<QCheckBox *>(QStringLiteral("vendeur"))->click();
    EXPECT_FALSE(apercu(ecran.get(), "apercuDate").contains(QStringLiteral("Caissier")));
    ecran->findChild<QCheckBox *>(QStringLiteral("logo"))->click();
    // findChild also returns hidden widgets, so null means the logo has left the preview and is
    // not just invisible.
    EXPECT_EQ(ecran->findChild<QWidget *>(QStringLiteral("logoApercu")), nullptr);
    enregistrer(ecran.get());
    EXPECT_FALSE(enregistres().afficherLogo);
    EXPECT_FALSE(enregistres().afficherVendeur);
    EXPECT_EQ(enregistres().entete, QStringLiteral("RCCM 1234"));

    capture(*ecran, QStringLiteral("reglage_ticket_etroit"));
    // Captures the scroll area's inner widget, so the parts of the form below the visible area are
    // in the picture too.
    capture(*ecran->findChild<QScrollArea *>()->widget(), QStringLiteral("reglage_ticket_formulaire_entier"));
    ecran->resize(1280, 900);
    capture(*ecran, QStringLiteral("reglage_ticket_bureau"));
}

TEST_F(ReceiptConfigScreenTest, WithoutProfileThePreviewSaysMaBoutique)
{
    profil.reset();
    auto ecran = ouvrir();
    EXPECT_EQ(champ(ecran.get(), "nom")->text(), QString());
    // The fallback name belongs to the preview alone: the field above stays empty, so it cannot be
    // saved as the shop's name by mistake.
    EXPECT_EQ(apercu(ecran.get(), "apercuNom"), QStringLiteral("MA BOUTIQUE"));
    // Address and phone lines are left out altogether instead of being shown blank, hence the null
    // checks.
    EXPECT_EQ(ecran->findChild<QLabel *>(QStringLiteral("apercuAdresse")), nullptr);
    EXPECT_EQ(ecran->findChild<QLabel *>(QStringLiteral("apercuTelephone")), nullptr);
}

TEST_F(ReceiptConfigScreenTest, ColoursSurviveSaveAndResetWhichIsOffWhileSaving)
{
    sauverAvant({.nomBoutique = QStringLiteral("Awa Déco"), .piedMessage = QStringLiteral("À bientôt"),
                 .afficherVendeur = false, .couleurPrincipale = QStringLiteral("#1F5FA8"),
                 .couleurSecondaire = QStringLiteral("#B45309")});
    auto ecran = ouvrir();
    EXPECT_EQ(champ(ecran.get(), "nom")->text(), QStringLiteral("Awa Déco"));
    auto *reinitialiser = ecran->findChild<Shared::AppButton *>(QStringLiteral("reinitialiser"));
    // Clicked directly because enregistrer() returns after the save has ended, too late to see the
    // reset button disabled.
    QTest::mouseClick(ecran->findChild<Shared::AppButton *>(QStringLiteral("enregistrer")), Qt::LeftButton);
    EXPECT_TRUE(ecran->enregistrementEnCours());
    EXPECT_FALSE(reinitialiser->isEnabled()) << "no reset while a save runs";
    ASSERT_TRUE(waitUntil([] { return texteToastRecu() == QStringLiteral("Ticket enregistré."); }));
    EXPECT_TRUE(reinitialiser->isEnabled());
    // The test touches no colour, so the save has to carry the stored ones through unchanged.
    EXPECT_EQ(enregistres().couleurPrincipale, QStringLiteral("#1F5FA8"));
    EXPECT_EQ(enregistres().couleurSecondaire, QStringLiteral("#B45309"));

    QTest::mouseClick(reinitialiser, Qt::LeftButton);
    Shared::Dialogue *question = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The question is a top-level window that may open after the click, so it is searched for
        // again at each try.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible())
                question = d;
        return question != nullptr;
    }));
    EXPECT_EQ(question->findChild<QLabel *>(QStringLiteral("titre"))->text(), QStringLiteral("Revenir au ticket de base ?"));
    auto *confirmer = question->findChild<QPushButton *>(QStringLiteral("confirmer"));
    ASSERT_NE(confirmer, nullptr);
    EXPECT_EQ(confirmer->text(), QStringLiteral("Revenir au ticket de base"));
    QTest::mouseClick(confirmer, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return texteToastRecu() == QStringLiteral("Personnalisation réinitialisée."); }));
    const ReceiptConfig apres = enregistres();
    // Name, footer and seller switch go back to their defaults; the two colours are the only
    // values that outlive the reset.
    EXPECT_EQ(apres, ReceiptConfig{}.copyWith(QStringLiteral("#1F5FA8"), QStringLiteral("#B45309")));
    EXPECT_EQ(champ(ecran.get(), "nom")->text(), QStringLiteral("Chez Awa")) << "the profile's name shows again";
    EXPECT_EQ(ecran->findChild<QPlainTextEdit *>(QStringLiteral("message"))->toPlainText(), QStringLiteral("Merci pour votre achat !"));
    EXPECT_TRUE(ecran->findChild<QCheckBox *>(QStringLiteral("vendeur"))->isChecked());
}

TEST_F(ReceiptConfigScreenTest, AFailedSaveKeepsTheForm)
{
    auto ecran = ouvrir();
    remplacer(champ(ecran.get(), "nom"), QStringLiteral("Nouveau nom"));
    // Closed after the screen has loaded, so the reading succeeds and it is the save that fails.
    db()->close();
    QTest::mouseClick(ecran->findChild<Shared::AppButton *>(QStringLiteral("enregistrer")), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([] { return texteToastRecu() == QStringLiteral("Échec de l'enregistrement."); })) << texteToastRecu().toStdString();
    EXPECT_EQ(champ(ecran.get(), "nom")->text(), QStringLiteral("Nouveau nom"));
    // The saving flag must drop after a failure as well, or the form would stay locked in its
    // saving state.
    EXPECT_FALSE(ecran->enregistrementEnCours());
}

TEST_F(ReceiptConfigScreenTest, SettingsThatCannotBeReadShowTheErrorStateWithoutSaveButton)
{
    // Closed before the screen exists, so its first read of the settings fails.
    db()->close();
    ReceiptConfigScreen ecran(*container);
    ecran.resize(420, 800);
    ecran.show();
    ASSERT_TRUE(waitUntil([&] {
        for (QLabel *l : ecran.findChildren<QLabel *>())
            if (l->isVisible() && l->text() == QStringLiteral("Le réglage du ticket n’a pas pu s’afficher"))
                return true;
        return false;
    }));
    // The bar is still in the widget tree and is dereferenced here; it is hidden, not absent.
    EXPECT_FALSE(ecran.findChild<QWidget *>(QStringLiteral("barreEnregistrer"))->isVisible());
}
