// The paste page: the instruction copied, the clipboard pasted, and the button that follows the
// field.
#include "features/importation/coller_texte_screen.h"
#include "features/importation/texte_colle.h"

#include "core/presse_papiers.h"
#include "support/captures.h"
#include "support/fake_clipboard.h"
#include "support/reduced_motion.h"
#include "support/suivi.h"
#include "support/test_app.h"

#include "shared/app_button.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {
namespace {

class CollerTexte : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the dialogs close while the clipboard
    // still exists.
    void TearDown() override { Testing::fermerLesDialogues(); }

    // The page shares the fixture's clipboard, so a test can change what it holds after the page
    // is built. The page is shown here because isVisible() on a child is false while its window is
    // hidden.
    std::unique_ptr<CollerTexteScreen> page(bool produits = true, int largeur = 420)
    {
        auto p = std::make_unique<CollerTexteScreen>(produits, presse);
        p->resize(largeur, 900);
        p->show();
        return p;
    }

    Testing::ReducedMotion _motion;
    // Scripted by the tests: `contenu` is what a paste reads, `echec` makes the reading fail, and
    // `textes` records what was copied.
    std::shared_ptr<Testing::FakeClipboard> presse = std::make_shared<Testing::FakeClipboard>();
};

TEST_F(CollerTexte, TheCheckButtonFollowsTheFieldAndClosesWithTheTextUntrimmed)
{
    auto p = page();
    auto *verifier = p->findChild<Shared::AppButton *>(u"VerifierListe"_s);
    auto *champ = p->findChild<QPlainTextEdit *>(u"ChampColle"_s);
    auto *effacer = p->findChild<QToolButton *>(u"Effacer"_s);
    EXPECT_FALSE(verifier->isEnabled());
    EXPECT_FALSE(effacer->isVisible());
    // Spaces on two lines are still a blank text: the button must stay disabled until a visible
    // character is typed.
    QTest::keyClicks(champ, u"  "_s);
    QTest::keyClick(champ, Qt::Key_Return);
    QTest::keyClicks(champ, u" "_s);
    EXPECT_FALSE(verifier->isEnabled());
    QTest::keyClicks(champ, u"Coca 500 F "_s);
    EXPECT_TRUE(verifier->isEnabled());
    EXPECT_TRUE(effacer->isVisible());
    EXPECT_EQ(effacer->toolTip(), u"Effacer"_s);
    verifier->click();
    // The exact keystrokes come back: two spaces, the Return as a newline, one space, then the
    // text with its trailing space.
    EXPECT_EQ(p->texte(), u"  \n Coca 500 F "_s);
    EXPECT_EQ(p->result(), QDialog::Accepted);
}

// Three pastes in a row on one page: a blank clipboard leaves the field alone, a text replaces it
// whole, and a failed reading is reported with a message of its own.
TEST_F(CollerTexte, PasteReplacesTheFieldOrSaysThereIsNothingToPaste)
{
    auto p = page();
    auto *champ = p->findChild<QPlainTextEdit *>(u"ChampColle"_s);
    auto *coller = p->findChild<QPushButton *>(u"Coller"_s);
    QTest::keyClicks(champ, u"ancien"_s);
    presse->contenu = u"  \n"_s;
    coller->click();
    EXPECT_EQ(Testing::toast(), u"Rien à coller pour l’instant."_s);
    EXPECT_EQ(champ->toPlainText(), u"ancien"_s);
    presse->contenu = u"| Nom | Prix |\n| Coca | 500 |"_s;
    coller->click();
    EXPECT_EQ(champ->toPlainText(), presse->contenu);
    // The cursor ends after the last character pasted. Its position can be compared with the
    // string's size because a line break counts for one in both.
    EXPECT_EQ(champ->textCursor().position(), presse->contenu.size());
    presse->echec = true;
    coller->click();
    EXPECT_EQ(Testing::toast(), u"Le presse-papiers n’a pas pu être lu."_s);
}

TEST_F(CollerTexte, TheInstructionIsCopiedAndUnfolds)
{
    auto p = page(false);
    p->findChild<Shared::AppButton *>(u"CopierConsigne"_s)->click();
    // Comparing the whole list also proves that one click copies once.
    EXPECT_EQ(presse->textes, QStringList{consigne(false)});
    EXPECT_EQ(Testing::toast(), u"Consigne copiée. Collez-la dans votre IA."_s);

    auto *cadre = p->findChild<QWidget *>(u"CadreConsigne"_s);
    auto *basculer = p->findChild<QPushButton *>(u"BasculerConsigne"_s);
    // Measured before unfolding: both waits below compare with this height, and the second
    // requires the page to fold back to exactly the same one.
    const int replie = cadre->height();
    EXPECT_EQ(basculer->text(), u"Lire toute la consigne"_s);
    basculer->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return cadre->height() > replie; }));
    EXPECT_EQ(basculer->text(), u"Réduire"_s);
    EXPECT_TRUE(p->consigneDepliee());
    basculer->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return cadre->height() == replie; }));
    EXPECT_EQ(basculer->text(), u"Lire toute la consigne"_s);
}

// A null clipboard is a supported state of the page: both buttons stay clickable and answer with
// the same message.
TEST_F(CollerTexte, WithoutAClipboardCopyAndPasteSaySo)
{
    CollerTexteScreen p(true, nullptr);
    p.show();
    p.findChild<Shared::AppButton *>(u"CopierConsigne"_s)->click();
    EXPECT_EQ(Testing::toast(), u"Le presse-papiers n’est pas disponible."_s);
    p.findChild<QPushButton *>(u"Coller"_s)->click();
    EXPECT_EQ(Testing::toast(), u"Le presse-papiers n’est pas disponible."_s);
}

TEST_F(CollerTexte, OpenedOverAWindowItGivesTheTextOrNothingByTheBackArrow)
{
    // The opener takes its clipboard from the container, not from a constructor argument. The
    // pointer is converted to the interface type so that the value has the type written for the
    // override.
    State::ProviderContainer container({Core::clipboardProvider.overrideWithValue(std::shared_ptr<Platform::Clipboard>(presse))});
    QWidget fenetre;
    fenetre.resize(1100, 800);
    fenetre.show();
    // Two openings over the same window: the first ends with the text typed, the second with no
    // value, which the caller can tell from an empty text.
    for (const bool valider : {true, false}) {
        SCOPED_TRACE(valider);
        auto tache = ouvrirCollerTexte(&fenetre, container, false);
        ASSERT_TRUE(Testing::waitUntil([] { return Testing::visible(u"ChampColle"_s) != nullptr; }));
        if (valider) {
            QTest::keyClicks(Testing::visible<QPlainTextEdit>(u"ChampColle"_s), u"Awa 0701020304"_s);
            Testing::capture(*Testing::visible(u"CollerTexteScreen"_s), u"coller_liste_bureau"_s);
            Testing::visible<Shared::AppButton>(u"VerifierListe"_s)->click();
            EXPECT_EQ(Testing::await(std::move(tache)), u"Awa 0701020304"_s);
        } else {
            Testing::visible<QToolButton>(u"Retour"_s)->click();
            EXPECT_EQ(Testing::await(std::move(tache)), std::nullopt);
        }
    }
    // No expectation follows: this page exists for its picture at a narrow width.
    auto etroite = page(true, 380);
    Testing::capture(*etroite, u"coller_liste_etroit"_s);
}

TEST_F(CollerTexte, ClosedFromTheEventLoopItStillGivesTheText)
{
    State::ProviderContainer container({Core::clipboardProvider.overrideWithValue(std::shared_ptr<Platform::Clipboard>(presse))});
    QWidget fenetre;
    fenetre.resize(1100, 800);
    fenetre.show();
    // Follows the task without blocking on it, since the click that ends it is still to be queued.
    const Testing::Suivi suivi(ouvrirCollerTexte(&fenetre, container, true));
    // Becomes null by itself when the page is deleted, which the last wait relies on.
    QPointer<CollerTexteScreen> page = fenetre.findChild<CollerTexteScreen *>();
    ASSERT_TRUE(page);
    page->findChild<QPlainTextEdit *>(u"ChampColle"_s)->setPlainText(u"Riz parfumé 5 kg"_s);
    // A click in the application comes from the event loop, where the closed page is deleted first.
    QMetaObject::invokeMethod(qApp, [&page] { page->findChild<Shared::AppButton *>(u"VerifierListe"_s)->click(); },
                              Qt::QueuedConnection);
    // This wait lets the queued click run. The lambda refers to the local `page`, so the wait has
    // to happen before the test returns.
    ASSERT_TRUE(Testing::waitUntil([&suivi] { return suivi.fini(); }));
    EXPECT_EQ(suivi.valeur(), u"Riz parfumé 5 kg"_s);
    EXPECT_TRUE(Testing::waitUntil([&page] { return page.isNull(); }));
}

} // namespace
} // namespace Kovalu::Importation
