/*
 * Drives toasts, dialogs, sheets, keyboard helpers and the PIN pad through clicks and keys, mostly
 * on a shown window owned by the Comportement fixture. Dialog tests share one path: start the
 * coroutine and keep its task, find the dialog with dialogueOuvert, act on it, then await the task
 * for its value. Awaiting before acting would wait for a choice nobody has made. The current toast
 * and the reduced-motion override outlive a single test, so the fixture resets both in TearDown.
 */
#include "shared/app_snackbar.h"
#include "shared/clavier.h"
#include "shared/clavier_pin.h"
#include "shared/confirmation.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/motion.h"
#include "shared/theme/colors.h"
#include "support/captures.h"
#include "support/suivi.h"
#include "support/test_app.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoroSignal>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace Kovalu;
using namespace Kovalu::Shared;
using Kovalu::Testing::await;
using Kovalu::Testing::waitUntil;
namespace Icones = Kovalu::Shared::Icones;

namespace {

// Animations off, so every element reaches its end state at once.
class Comportement : public ::testing::Test {
protected:
    void SetUp() override
    {
        Theme::AppMotion::forcerReduit(true);
        fenetre.resize(800, 600);
        fenetre.show();
        // Focus and clicks need a window that is really on screen, so a test stops here if it
        // never gets exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    }
    void TearDown() override
    {
        // Runs before the fixture's window is destroyed, so no toast is left to the next test.
        AppSnackbar::masquer();
        // An empty optional lifts the override, including one set to false by a test that wanted
        // animations.
        Theme::AppMotion::forcerReduit(std::nullopt);
    }

    QWidget fenetre;
};

// Gives an empty string both when no toast is up and when the toast has no message label, so
// callers need no null check.
QString texteToast()
{
    QWidget *toast = AppSnackbar::courant();
    auto *label = toast ? toast->findChild<QLabel *>(QStringLiteral("messageToast")) : nullptr;
    return label ? label->text() : QString();
}

// Waits for a visible dialog that holds no result yet. The result test matters with animations on:
// a dialog closed with a value may still be visible while it fades, and must not be mistaken for
// the one just opened. Returns null if none appears before the wait gives up.
Dialogue *dialogueOuvert()
{
    Dialogue *trouve = nullptr;
    waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<Dialogue *>(w); d && d->isVisible() && !d->resultat())
                trouve = d;
        }
        return trouve != nullptr;
    });
    return trouve;
}

} // namespace

TEST_F(Comportement, ANewToastReplacesTheCurrentOneAndItsTimer)
{
    constexpr std::chrono::milliseconds kPremier(30);
    AppSnackbar::show(&fenetre, "premier", Icones::info, {.duration = kPremier});
    // Due once the first toast's timer is: Qt may fire that coarse timer up to 5% late.
    QTimer echeancePremier;
    echeancePremier.setTimerType(Qt::PreciseTimer);
    echeancePremier.setSingleShot(true);
    // 30 ms * 105 / 100 gives 31 ms in whole milliseconds, and the added one makes 32, just past
    // the 31.5 ms at which the first toast's timer may still fire.
    echeancePremier.start(kPremier * 105 / 100 + std::chrono::milliseconds(1));
    EXPECT_EQ(texteToast(), "premier");
    // Sixty seconds keeps the second toast's own timer out of the test: if it disappears, the
    // first one's timer removed it.
    AppSnackbar::show(&fenetre, "second", Icones::info, {.duration = std::chrono::seconds(60)});
    EXPECT_EQ(texteToast(), "second");
    ASSERT_TRUE(waitUntil([&] { return !echeancePremier.isActive(); }));
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_EQ(texteToast(), "second");
    // Looks at direct children of the window, so a replaced toast still attached to it would make
    // the count 2.
    EXPECT_EQ(fenetre.findChildren<QWidget *>(QStringLiteral("AppToast"), Qt::FindDirectChildrenOnly).size(), 1);

    AppSnackbar::show(&fenetre, "bref", Icones::info, {.duration = std::chrono::milliseconds(10)});
    EXPECT_TRUE(waitUntil([] { return AppSnackbar::courant() == nullptr; }));
}

TEST_F(Comportement, ToastWithoutWindowDoesNothingAndOnlyFullActionsGetAButton)
{
    AppSnackbar::error(nullptr, "rien");
    EXPECT_EQ(AppSnackbar::courant(), nullptr);

    // A label with no callback is not a full action: no button appears, and the toast lets mouse
    // events through to the page below.
    AppSnackbar::show(&fenetre, "sans action", Icones::info, {.actionLabel = "Annuler"});
    EXPECT_EQ(AppSnackbar::courant()->findChild<QPushButton *>(), nullptr);
    EXPECT_TRUE(AppSnackbar::courant()->testAttribute(Qt::WA_TransparentForMouseEvents));

    int actions = 0;
    bool toastDejaParti = false;
    AppSnackbar::avecAction(&fenetre, "Produit supprimé", "Annuler", Icones::info, [&] {
        ++actions;
        // Read inside the callback to check the order: the toast is already gone when the action
        // runs.
        toastDejaParti = AppSnackbar::courant() == nullptr;
    });
    auto *bouton = AppSnackbar::courant()->findChild<QPushButton *>(QStringLiteral("actionToast"));
    ASSERT_NE(bouton, nullptr);
    bouton->click();
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(toastDejaParti);
}

TEST_F(Comportement, ToastIconColourFollowsTheAccentLuminance)
{
    // Two dark accents, which must not colour the icon, followed by two light ones, which may.
    EXPECT_FALSE(AppSnackbar::iconeEnAccent(QColor::fromRgb(0xC6, 0x28, 0x28)));
    EXPECT_FALSE(AppSnackbar::iconeEnAccent(QColor::fromRgb(0x1B, 0x6B, 0x2F)));
    EXPECT_TRUE(AppSnackbar::iconeEnAccent(QColor::fromRgb(0xA9, 0xC9, 0xB1)));
    EXPECT_TRUE(AppSnackbar::iconeEnAccent(QColor::fromRgb(0xF5, 0xA6, 0x23)));
}

TEST_F(Comportement, ConfirmationReturnsWhatTheUserChose)
{
    struct Cas {
        const char *geste;
        bool attendu;
    };
    for (const Cas &c : {Cas{"confirmer", true}, Cas{"annuler", false}, Cas{"echap", false}, Cas{"dehors", false}}) {
        // The task is kept, not awaited, because the dialog has to be answered first.
        auto tache = confirmer(&fenetre, "Supprimer", "Supprimer ce produit ?");
        Dialogue *d = dialogueOuvert();
        ASSERT_NE(d, nullptr) << c.geste;
        // "confirmer" and "annuler" are also the object names of the two buttons, so the last
        // branch finds its button with the case's own string. For "dehors" the click lands at (5,
        // 5) of the dialog, in the corner outside the card.
        const QString geste = QString::fromLatin1(c.geste);
        if (geste == "echap")
            QTest::keyClick(d, Qt::Key_Escape);
        else if (geste == "dehors")
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
        else
            d->findChild<QPushButton *>(geste)->click();
        EXPECT_EQ(await(std::move(tache)), c.attendu) << c.geste;
    }
}

// Without a compositor a translucent layer shows black: the page must stay drawn behind the card,
// dimmed inside the window itself, in the layer and in the window alike, and undimmed once closed.
TEST_F(Comportement, DialogLayerShowsThePageDimmedBehindItsCard)
{
    const QColor page(220, 40, 40);
    QPalette palette = fenetre.palette();
    palette.setColor(QPalette::Window, page);
    fenetre.setPalette(palette);
    fenetre.setAutoFillBackground(true);
    const QColor voile = QColor::fromRgba(Theme::Couleurs::voile);
    // Expected colour of the page under the scrim, channel by channel: page * (1 - a) + scrim * a,
    // with 3 levels of slack for rounding. With a black scrim at a = 0.5, for example, the page's
    // red of 220 would become 110, and 107 to 113 would pass.
    const auto fondu = [&](int rouge, int vert, int bleu) {
        const qreal a = voile.alphaF();
        return std::abs(rouge - (page.red() * (1 - a) + voile.red() * a)) <= 3 &&
               std::abs(vert - (page.green() * (1 - a) + voile.green() * a)) <= 3 &&
               std::abs(bleu - (page.blue() * (1 - a) + voile.blue() * a)) <= 3;
    };
    // Samples the corner, away from the card. Alpha must be 255, since a translucent pixel could
    // have the right colour and still depend on what lies behind it.
    const auto assombri = [&](const QImage &image) {
        const QColor p = image.pixelColor(5, 5);
        return p.alpha() == 255 && fondu(p.red(), p.green(), p.blue());
    };
    std::unique_ptr<Dialogue> d(creerConfirmation(&fenetre, "Supprimer", "Supprimer ce produit ?"));
    // Shown directly rather than through confirmer, so that the test holds the dialog and decides
    // when it closes.
    d->show();
    ASSERT_TRUE(waitUntil([&] { return d->isVisible(); }));
    const QImage couche = d->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(assombri(couche)) << "layer: " << couche.pixelColor(5, 5).name(QColor::HexArgb).toStdString();
    // The window is grabbed on its own as well, to prove that the dimming is drawn in it and not
    // just in the dialog's layer.
    const QImage dessous = fenetre.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(assombri(dessous)) << "window: " << dessous.pixelColor(5, 5).name(QColor::HexArgb).toStdString();
    Testing::capture(d->grab(), "dialogue_sur_page");

    // A dialog over a dialog draws both beneath it, dimmed twice.
    std::unique_ptr<Dialogue> dessus(creerConfirmation(d->contenu(), "Oui", "Vraiment ?"));
    // Declared after the first dialog, so it is destroyed before the one it was opened from.
    dessus->show();
    ASSERT_TRUE(waitUntil([&] { return dessus->isVisible(); }));
    const QColor deuxFois = dessus->grab().toImage().pixelColor(5, 5);
    EXPECT_EQ(deuxFois.alpha(), 255);
    // The gap of 20 in red is well above rounding noise, so it shows a second dimming and not the
    // first one again.
    EXPECT_LT(deuxFois.red(), couche.pixelColor(5, 5).red() - 20) << deuxFois.name().toStdString();
    dessus->hide();
    d->hide();
    // No slack this time: once both dialogs are hidden, the page must have its exact colour back.
    EXPECT_EQ(fenetre.grab().toImage().pixelColor(5, 5), page);
}

TEST_F(Comportement, ConfirmationButtonsSideBySideUpToTwelveCharacters)
{
    // The limit holds for both labels: a 13-character cancel label stacks the buttons even next to
    // a short "Oui".
    const QList<std::tuple<QString, QString, bool>> cas{
        {"Supprimer", "Annuler", true},
        {"Douze chiffr", "Annuler", true},     // 12
        {"Treize chiffr", "Annuler", false},   // 13
        {"Oui", "Treize chiffr", false},
    };
    for (const auto &[oui, non, cote] : cas) {
        std::unique_ptr<Dialogue> d(creerConfirmation(&fenetre, oui, "Titre", {.retour = non}));
        // The layout choice is read from a property, so the dialog never has to be shown.
        EXPECT_EQ(d->contenu()->property("coteACote").toBool(), cote) << oui.toStdString();
    }
}

TEST_F(Comportement, DangerousConfirmationFocusesCancelSoEnterCancels)
{
    auto tache = confirmer(&fenetre, "Supprimer", "Supprimer ?", {.danger = true});
    Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    auto *annuler = d->findChild<QPushButton *>("annuler");
    // Meeting this wait is the focus check itself; the key press after it then activates the
    // button that holds the focus.
    ASSERT_TRUE(waitUntil([&] { return annuler->hasFocus(); }));
    QTest::keyClick(annuler, Qt::Key_Space);
    EXPECT_FALSE(await(std::move(tache)));
}

TEST_F(Comportement, InputDialogReturnsTheTextAsTypedOrNothing)
{
    {
        auto tache = demanderTexte(&fenetre, "Nom du rayon", {.valeurInitiale = "Boissons"});
        Dialogue *d = dialogueOuvert();
        auto *champ = d->findChild<QLineEdit *>("saisie");
        ASSERT_TRUE(waitUntil([&] { return champ->hasFocus(); }));
        // The initial text starts out selected, so the first key typed replaces "Boissons" instead
        // of adding to it. The spaces around "Jus" must come back untrimmed.
        EXPECT_EQ(champ->selectedText(), "Boissons");
        QTest::keyClicks(champ, "  Jus ");
        QTest::keyClick(champ, Qt::Key_Return);
        EXPECT_EQ(await(std::move(tache)), std::optional<QString>("  Jus "));
    }
    {
        auto tache = demanderTexte(&fenetre, "Nom");
        dialogueOuvert()->findChild<QPushButton *>("valider")->click();
        // Confirming an empty field returns an empty string, which callers can tell apart from the
        // empty optional of a cancelled or dismissed dialog.
        EXPECT_EQ(await(std::move(tache)), std::optional<QString>(""));
    }
    {
        auto tache = demanderTexte(&fenetre, "Nom", {.valeurInitiale = "x"});
        dialogueOuvert()->findChild<QPushButton *>("annuler")->click();
        EXPECT_EQ(await(std::move(tache)), std::nullopt);
    }
    {
        auto tache = demanderTexte(&fenetre, "Nom");
        QTest::keyClick(dialogueOuvert(), Qt::Key_Escape);
        EXPECT_EQ(await(std::move(tache)), std::nullopt);
    }
    {
        auto tache = demanderTexte(&fenetre, "Quantité", {.nombre = true});
        Dialogue *d = dialogueOuvert();
        auto *champ = d->findChild<QLineEdit *>("saisie");
        // Text goes in by two routes, an insertion and key presses, and both must drop what is not
        // a digit: "12a3" leaves 123, then " 4,5" adds 45, giving 12345.
        champ->insert("12a3");
        QTest::keyClicks(champ, " 4,5");
        EXPECT_EQ(champ->text(), "12345");
        d->findChild<QPushButton *>("valider")->click();
        EXPECT_EQ(await(std::move(tache)), std::optional<QString>("12345"));
    }
}

// Enter confirms what the field holds wherever the focus stands, except on "Annuler".
TEST_F(Comportement, InputDialogConfirmsOnEnterWithoutFocusingItsField)
{
    {
        auto tache = demanderTexte(&fenetre, "Refuser ?", {.autofocus = false, .destructif = true});
        Dialogue *d = dialogueOuvert();
        ASSERT_NE(d, nullptr);
        // Sent to the dialog itself, since with autofocus off the field does not hold the focus.
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_EQ(await(std::move(tache)), std::optional<QString>(""));
    }
    {
        auto tache = demanderTexte(&fenetre, "Refuser ?", {.autofocus = false});
        Dialogue *d = dialogueOuvert();
        auto *champ = d->findChild<QLineEdit *>("saisie");
        champ->insert("recompter");
        // The keypad's Enter is a different key code from Return, so it gets its own case.
        QTest::keyClick(d, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(await(std::move(tache)), std::optional<QString>("recompter"));
    }
    {
        auto tache = demanderTexte(&fenetre, "Refuser ?", {.autofocus = false});
        Dialogue *d = dialogueOuvert();
        auto *annuler = d->findChild<QPushButton *>("annuler");
        // With the focus on the cancel button, Enter activates that button and must not confirm
        // the field.
        annuler->setFocus();
        QTest::keyClick(annuler, Qt::Key_Return);
        EXPECT_EQ(await(std::move(tache)), std::nullopt);
    }
}

// While a dialog fades out with its value, a dismissal arriving late leaves that value.
TEST_F(Comportement, ALateDismissalKeepsTheValueADialogClosedWith)
{
    // Turns animations back on: the late dismissal matters during the fade, between closing with a
    // value and disappearing. TearDown lifts this override.
    Theme::AppMotion::forcerReduit(false);
    {
        auto tache = demanderTexte(&fenetre, "Nom");
        Dialogue *d = dialogueOuvert();
        ASSERT_NE(d, nullptr);
        auto *champ = d->findChild<QLineEdit *>("saisie");
        ASSERT_TRUE(waitUntil([&] { return champ->hasFocus(); }));
        QTest::keyClicks(champ, "Boissons");
        QTest::keyClick(champ, Qt::Key_Return); // the field's Enter goes on to the dialog too
        EXPECT_EQ(await(std::move(tache)), std::optional<QString>("Boissons"));
    }
    {
        auto tache = afficherDialogue(&fenetre, [](Dialogue &) { return new QLabel("contenu"); });
        Dialogue *d = dialogueOuvert();
        ASSERT_NE(d, nullptr);
        d->fermerAvec(42);
        // Arrives after the dialog already has its value; if it took effect, the wait would end
        // with an empty optional instead of 42.
        d->reject();
        EXPECT_EQ(await(std::move(tache)), std::optional<QVariant>(42));
    }
}

// A click on the page right after a dialog closes reaches the page: the dialog leaves the
// window's input at once, and only its picture fades out with the scrim.
TEST_F(Comportement, LePremierClicApresLaFermetureDUnDialogueAtteintLaPage)
{
    Theme::AppMotion::forcerReduit(false);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    // A child of the window placed where the dialog's layer covers it, so a click can reach it
    // once that layer stops taking input.
    auto *onglet = new QPushButton("Ventes", &fenetre);
    onglet->setGeometry(10, 10, 120, 40);
    onglet->show();
    int clics = 0;
    QObject::connect(onglet, &QPushButton::clicked, [&] { ++clics; });
    auto tache = afficherDialogue(&fenetre, [](Dialogue &) { return new QLabel("contenu"); });
    Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    // Lets the opening settle, so that the click below meets a closing dialog and not one still
    // appearing.
    ASSERT_TRUE(Testing::waitUntilIdle());
    // Starts the fade without waiting for it; the click must follow at once for the test to mean
    // anything.
    d->fermerAvec(1);
    // Through the window system, as the user's click comes: a modal dialog still shown takes it.
    QTest::mouseClick(fenetre.windowHandle(), Qt::LeftButton, {}, onglet->geometry().center());
    EXPECT_EQ(clics, 1) << "the click while the dialog fades out";
    EXPECT_EQ(await(std::move(tache)), std::optional<QVariant>(1));
    // Checked last because the scrim may outlive both the click and the result while it fades.
    EXPECT_TRUE(waitUntil([&] { return !fenetre.findChild<QWidget *>("voileDialogue"); })) << "the scrim goes";
}

// The wait on a kit dialog ends however the dialog goes: with the value it closed with, or with
// none, also when it is deleted before it finished (with its window, or by whoever holds it).
TEST_F(Comportement, AKitDialogsWaitEndsHoweverTheDialogGoes)
{
    struct Cas {
        const char *nom;
        // The window is passed as a reference to its owning pointer, so that a case can destroy it
        // and take the dialog along.
        std::function<void(Dialogue *, std::unique_ptr<QWidget> &)> geste;
        std::optional<QVariant> attendu;
    };
    const Cas cas[] = {
        {"closed with a value", [](Dialogue *d, auto &) { d->fermerAvec(42); }, QVariant(42)},
        {"dismissed", [](Dialogue *d, auto &) { d->reject(); }, std::nullopt},
        {"deleted with its window", [](Dialogue *, auto &parent) { parent.reset(); }, std::nullopt},
        {"deleted before it closed", [](Dialogue *d, auto &) { delete d; }, std::nullopt},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        auto parent = std::make_unique<QWidget>(); // a window of its own
        parent->resize(400, 300);
        parent->show();
        // Held by a raw pointer because the window owns it as its Qt parent. A unique_ptr here
        // would delete it a second time in the two cases that destroy it.
        auto *dialogue = new Dialogue(parent.get(), {});
        dialogue->construire([](Dialogue &) { return new QLabel("contenu"); });
        // Follows the wait without blocking, which lets the gesture run from the event loop while
        // the test watches for the end.
        Testing::Suivi suivi(executerDialogue(dialogue));
        // From the event loop, as a click or a closing window is.
        QMetaObject::invokeMethod(
            qApp, [&c, dialogue, &parent] { c.geste(dialogue, parent); }, Qt::QueuedConnection);
        ASSERT_TRUE(waitUntil([&suivi] { return suivi.fini(); }));
        // Reads the outcome from the follower alone: after the last two cases the dialog pointer
        // no longer points to anything.
        EXPECT_EQ(suivi.valeur(), c.attendu);
    }
}

TEST_F(Comportement, SheetIsABottomSheetBelowNinetyAndAWindowFrom)
{
    // Resizes the window before creating the sheet, because the window's width decides between the
    // two forms: 899 gives the bottom sheet, 900 the window.
    const auto ouvrir = [&](int largeur, OptionsFeuille options) {
        fenetre.resize(largeur, 600);
        return std::unique_ptr<Dialogue>(creerFeuille([](Dialogue &) { return new QLabel("contenu"); }, &fenetre, options));
    };
    EXPECT_EQ(ouvrir(899, {})->objectName(), "FeuilleBas");
    auto fenetreFeuille = ouvrir(900, {});
    EXPECT_EQ(fenetreFeuille->objectName(), "FenetreFeuille");
    EXPECT_NE(fenetreFeuille->findChild<QWidget *>("fermer"), nullptr);
    // A sheet that cannot be dismissed loses its close button as well as its fermable state.
    auto fixe = ouvrir(900, {.isDismissible = false});
    EXPECT_EQ(fixe->findChild<QWidget *>("fermer"), nullptr);
    EXPECT_FALSE(fixe->fermable());

    fenetre.resize(1000, 600);
    // The content receives its dialog by reference so that it can close it with a value, which the
    // task then returns.
    auto tache = afficherFeuille([](Dialogue &d) {
        auto *b = new QPushButton("Choisir");
        b->setObjectName("choisir");
        QObject::connect(b, &QPushButton::clicked, &d, [&d] { d.fermerAvec(42); });
        return b;
    }, &fenetre);
    Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    // The card stops at 560 although the window is 1000 wide.
    EXPECT_LE(d->carte()->width(), 560);
    d->findChild<QPushButton *>("choisir")->click();
    EXPECT_EQ(await(std::move(tache)), std::optional<QVariant>(42));

    // A tall content: the window keeps to 0.88 of the window's height, and 20 from each edge.
    for (const int hauteur : {600, 200}) {
        // Each height makes a different limit win. At 600, 0.88 gives 528, less than the 560 left
        // by two margins of 20. At 200, 0.88 gives 176, but the margins leave 160.
        fenetre.resize(1000, hauteur);
        std::unique_ptr<Dialogue> haute(creerFeuille(
            [](Dialogue &) {
                auto *w = new QWidget;
                w->setMinimumHeight(2000);
                return w;
            },
            &fenetre));
        haute->show();
        // Lets pending layout events run before the card's geometry is read.
        QCoreApplication::processEvents();
        const QRect carte = haute->carte()->geometry();
        EXPECT_LE(carte.height(), int(haute->height() * 0.88)) << hauteur;
        EXPECT_GE(carte.top(), 20) << hauteur;
        EXPECT_LE(carte.bottom(), haute->height() - 20) << hauteur;
        // A lower bound, so that a card much too small cannot pass the limits above. One pixel is
        // allowed for rounding.
        EXPECT_GE(carte.height(), std::min(int(haute->height() * 0.88), haute->height() - 40) - 1) << hauteur;
        haute->hide();
    }
}

namespace {
// Builds a key event with a chosen scan code and repeat flag. The returned pointer is a temporary
// that lives to the end of the calling expression, so passing its get() to the tested function is
// valid.
std::unique_ptr<QKeyEvent> touche(int key, const QString &texte, quint32 scan = 0, Qt::KeyboardModifiers mods = Qt::NoModifier,
                 QEvent::Type type = QEvent::KeyPress, bool repetition = false)
{
    return std::make_unique<QKeyEvent>(type, key, mods, scan, 0, 0, texte, repetition);
}
} // namespace

TEST(Clavier, KeyTests)
{
    // A French keyboard's top-row "&" is the digit 1; keypad keys count with Num Lock on or off.
    EXPECT_EQ(chiffreTape(touche(Qt::Key_Ampersand, "&", 10).get()), "1");
    EXPECT_EQ(chiffreTape(touche(Qt::Key_7, "7").get()), "7");
    EXPECT_EQ(chiffreTape(touche(Qt::Key_5, "5", 0, Qt::KeypadModifier).get()), "5");
    // With Num Lock off, the keypad's 1 arrives as End and without text, so the digit must come
    // from the key and the keypad modifier.
    EXPECT_EQ(chiffreTape(touche(Qt::Key_End, "", 0, Qt::KeypadModifier).get()), "1");
    EXPECT_FALSE(chiffreTape(touche(Qt::Key_A, "a", 38).get()));
    // A digit with Control held is a shortcut, and a key release would count the same press twice.
    EXPECT_FALSE(chiffreTape(touche(Qt::Key_1, "1", 10, Qt::ControlModifier).get()));
    EXPECT_FALSE(chiffreTape(touche(Qt::Key_1, "1", 10, Qt::NoModifier, QEvent::KeyRelease).get()));

    EXPECT_TRUE(toucheEffacer(touche(Qt::Key_Backspace, "").get()));
    // Auto-repeat is accepted for erasing, so holding the key clears several characters.
    EXPECT_TRUE(toucheEffacer(touche(Qt::Key_Delete, "", 0, Qt::NoModifier, QEvent::KeyPress, true).get()));
    EXPECT_FALSE(toucheEffacer(touche(Qt::Key_Backspace, "", 0, Qt::NoModifier, QEvent::KeyRelease).get()));
    EXPECT_TRUE(toucheEntree(touche(Qt::Key_Enter, "", 0, Qt::KeypadModifier).get()));
    // Auto-repeat is refused for Enter, so holding the key confirms once.
    EXPECT_FALSE(toucheEntree(touche(Qt::Key_Return, "", 0, Qt::NoModifier, QEvent::KeyPress, true).get()));
}

TEST_F(Comportement, TypingOutsideAFieldGoesToTheSearchOnTheDesktop)
{
    // Wide enough for the desktop layout, in which the screen forwards stray typing to the search
    // field.
    fenetre.resize(1200, 700);
    auto *ecran = new QWidget(&fenetre);
    ecran->setFocusPolicy(Qt::StrongFocus);
    auto *recherche = new QLineEdit(ecran);
    auto *bouton = new QPushButton("Valider", ecran);
    auto *autreChamp = new QLineEdit(ecran);
    ecran->setGeometry(0, 0, 1200, 700);
    ecran->show();
    QStringList validations;
    new SaisieHorsChamp(ecran, recherche, [&](const QString &t) { validations << t; });
    // Qt gives keyboard focus to widgets of the active window, so the focus checks below depend on
    // this.
    QApplication::setActiveWindow(&fenetre);

    recherche->setText("ri");
    bouton->setFocus();
    ASSERT_TRUE(waitUntil([&] { return bouton->hasFocus(); }));
    // Typed on a button, the letter is added to the search text, "ri" becoming "riz". The focus
    // moves along and the cursor ends at 3, so the next letter carries on from there.
    QTest::keyClick(bouton, Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(recherche->text(), "riz");
    EXPECT_TRUE(recherche->hasFocus());
    EXPECT_EQ(recherche->cursorPosition(), 3);

    bouton->setFocus();
    // Control+C is a command, not text, so it must not reach the search.
    QTest::keyClick(bouton, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(recherche->text(), "riz");

    autreChamp->setFocus();
    // Another text field keeps what is typed into it.
    QTest::keyClick(autreChamp, Qt::Key_X);
    EXPECT_EQ(recherche->text(), "riz");
    EXPECT_EQ(autreChamp->text(), "x");

    // Enter on the screen itself validates the current search. The same key inside the search
    // field must not call the callback again, hence the unchanged list afterwards.
    ecran->setFocus();
    QTest::keyClick(ecran, Qt::Key_Return);
    EXPECT_EQ(validations, QStringList{"riz"});
    recherche->setFocus();
    QTest::keyClick(recherche, Qt::Key_Return);
    EXPECT_EQ(validations, QStringList{"riz"});

    fenetre.resize(800, 700); // narrow layout: the screen's handler stands aside
    bouton->setFocus();
    QTest::keyClick(bouton, Qt::Key_A);
    EXPECT_EQ(recherche->text(), "riz");
}

namespace {
// A scripted PIN check that notes the codes it receives and can accept, refuse, fail or stay
// pending. Its completion captures this object, so it must outlive the pads; the tests declare it
// before them.
struct Verificateur {
    QStringList codes;
    std::function<bool(const QString &)> verdict = [](const QString &) { return true; };
    bool lever = false;
    bool attendre = false;
    QTimer liberation; // the verdict arrives when it fires

    ClavierPin::Completion completion()
    {
        // Takes the code by value, so the coroutine keeps its own copy while suspended. The code
        // is noted before any wait, which makes a pending check visible in codes.
        return [this](QString code) -> QCoro::Task<bool> {
            codes << code;
            if (attendre)
                co_await qCoro(&liberation, &QTimer::timeout);
            if (lever)
                throw std::runtime_error("base verrouillée");
            co_return verdict(code);
        };
    }
};

void cliquerTouche(ClavierPin &pad, const QString &libelle)
{
    // Keys are laid out 1-9, then an empty place, 0 and erase.
    const int index = libelle == "0" ? 10 : libelle == "effacer" ? 11 : libelle.toInt() - 1;
    // Three keys of 72 and two gaps of 20 make a block of 256, centred in the pad. Columns are 92
    // apart and rows 84, starting at 48, and 36 reaches a key's centre. For "5", index 4 is column
    // 1, row 1: x is x0 + 128, y is 48 + 84 + 36 = 168.
    const qreal x0 = (pad.width() - (3 * 72 + 2 * 20)) / 2.0;
    const QPoint centre(int(x0 + (index % 3) * 92 + 36), int(48 + (index / 3) * 84 + 36));
    QTest::mouseClick(&pad, Qt::LeftButton, {}, centre);
}
} // namespace

TEST_F(Comportement, PinPadTakesFourDigitsFromClicksAndKeysAndReportsOnce)
{
    Verificateur v;
    ClavierPin pad(v.completion(), &fenetre);
    // Gives the pad its preferred size before any click is aimed at a computed position.
    pad.resize(pad.sizeHint());
    pad.show();
    cliquerTouche(pad, "1");
    cliquerTouche(pad, "2");
    cliquerTouche(pad, "effacer");
    EXPECT_EQ(pad.code(), "1");
    pad.setFocus();
    QTest::keyClick(&pad, Qt::Key_Eacute, Qt::NoModifier); // "é" without a scan code: not a digit
    // Built by hand because keyClick has no parameter for a scan code, and the scan code is what
    // makes this "&" a 1.
    QKeyEvent amp(QEvent::KeyPress, Qt::Key_Ampersand, Qt::NoModifier, 10, 0, 0, "&");
    QApplication::sendEvent(&pad, &amp);
    EXPECT_EQ(pad.code(), "11");
    QTest::keyClick(&pad, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(&pad, Qt::Key_0);
    QTest::keyClick(&pad, Qt::Key_9); // a fifth digit
    // The ninth key press does not start a second check: the code was full at four digits and
    // reported once.
    EXPECT_EQ(v.codes, QStringList{"1150"});
    EXPECT_EQ(pad.code(), "1150");
    QTest::keyClick(&pad, Qt::Key_Backspace);
    // An accepted code stays in the pad and can still be erased digit by digit.
    EXPECT_EQ(pad.code(), "115");

    QKeyEvent lettre(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0, 0, "a");
    QApplication::sendEvent(&pad, &lettre);
    // Left unaccepted, so a key the pad has no use for can go on to its parent.
    EXPECT_FALSE(lettre.isAccepted());
}

TEST_F(Comportement, PinPadDotsFillAndEmptyOver150ms)
{
    Theme::AppMotion::forcerReduit(false);
    Verificateur v;
    ClavierPin pad(v.completion(), &fenetre);
    pad.show();
    pad.taper("1");
    // Read straight after typing, before the animation can have finished.
    EXPECT_LT(pad.remplissagePoint(0), 1.0) << "the first dot starts to fill";
    EXPECT_EQ(pad.remplissagePoint(1), 0.0);
    ASSERT_TRUE(waitUntil([&] { return pad.remplissagePoint(0) == 1.0; }, std::chrono::milliseconds(1000)));
    pad.effacer();
    // Erasing is animated as well, so the dot still holds some fill right after the call.
    EXPECT_GT(pad.remplissagePoint(0), 0.0) << "and empties the same way";
    ASSERT_TRUE(waitUntil([&] { return pad.remplissagePoint(0) == 0.0; }, std::chrono::milliseconds(1000)));

    Theme::AppMotion::forcerReduit(true);
    pad.taper("2");
    EXPECT_EQ(pad.remplissagePoint(0), 1.0) << "at once under reduced motion";
    Theme::AppMotion::forcerReduit(std::nullopt);
}

TEST_F(Comportement, PinPadRefusalClearsAndAFailingCheckIsARefusal)
{
    Verificateur v;
    v.verdict = [](const QString &code) { return code == "0000"; };
    ClavierPin pad(v.completion(), &fenetre);
    pad.show();
    pad.setFocus();
    QList<bool> verdicts;
    // Verdicts arrive by signal once the check has finished, so the test counts them instead of
    // reading the pad right after the last digit.
    QObject::connect(&pad, &ClavierPin::verdict, [&](bool b) { verdicts << b; });
    QTest::keyClicks(&pad, "1234");
    ASSERT_TRUE(waitUntil([&] { return verdicts.size() == 1; }));
    EXPECT_EQ(verdicts.last(), false);
    EXPECT_EQ(pad.code(), "");
    EXPECT_FALSE(pad.busy());

    // Uses the code that would be accepted, so this refusal can come from the exception alone.
    v.lever = true;
    QTest::keyClicks(&pad, "0000");
    ASSERT_TRUE(waitUntil([&] { return verdicts.size() == 2; }));
    EXPECT_EQ(verdicts.last(), false);
    EXPECT_FALSE(pad.busy());
    EXPECT_EQ(pad.code(), "");
    // The pad takes digits again after a failure, starting from an empty code.
    QTest::keyClicks(&pad, "7");
    EXPECT_EQ(pad.code(), "7");
}

TEST_F(Comportement, PinPadIgnoresKeysWhileBusyOrDisabled)
{
    Verificateur v;
    v.attendre = true;
    ClavierPin pad(v.completion(), &fenetre);
    pad.show();
    pad.setFocus();
    v.liberation.setSingleShot(true);
    QTest::keyClicks(&pad, "4321");
    // The check is suspended on the timer, so the pad stays busy until the test starts that timer.
    ASSERT_TRUE(pad.busy());
    QTest::keyClick(&pad, Qt::Key_Backspace);
    QTest::keyClick(&pad, Qt::Key_8);
    // Neither the erasing nor the extra digit may alter a code that is being checked.
    EXPECT_EQ(pad.code(), "4321");
    v.liberation.start(0);
    ASSERT_TRUE(waitUntil([&] { return !pad.busy(); }));
    EXPECT_EQ(v.codes, QStringList{"4321"});

    // A pad removed while its verdict is pending: the verdict arrives to nobody.
    auto *retire = new ClavierPin(v.completion(), &fenetre);
    retire->show();
    retire->setFocus();
    QTest::keyClicks(retire, "9999");
    // Confirms that the check is pending, so that the deletion below falls in the middle of it.
    ASSERT_TRUE(retire->busy());
    delete retire;
    v.liberation.start(0);
    EXPECT_TRUE(waitUntil([&] { return v.codes.size() == 2; }));
    ASSERT_TRUE(Testing::waitUntilIdle());

    ClavierPin inactif(v.completion(), &fenetre);
    // A disabled pad drops digits even when it holds the focus, so its code stays empty.
    inactif.setEnabledPad(false);
    inactif.show();
    inactif.setFocus();
    QTest::keyClicks(&inactif, "12");
    EXPECT_EQ(inactif.code(), "");
}
