// The application's page transition as its router and its shell play it: which page slides,
// fades or stays still for each change, and that the page shown takes the clicks at once, while
// the pictures of the change still move over it.
#include "app/app_router.h"
#include "framework/router/router.h"
#include "shared/theme/motion.h"
#include "support/test_app.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace Kovalu::App {
namespace {

using Testing::waitUntil;

// A page holding one button, counting its clicks.
class PageBouton : public QWidget {
public:
    explicit PageBouton(const QString &nom)
    {
        setObjectName(nom);
        // A child widget doesn't fill its own background by default; filling it makes the page
        // opaque over what lies below.
        setAutoFillBackground(true);
        auto *colonne = new QVBoxLayout(this);
        bouton = new QPushButton(nom, this);
        colonne->addWidget(bouton);
        colonne->addStretch();
        QObject::connect(bouton, &QPushButton::clicked, [this] { ++clics; });
    }
    QPushButton *bouton;
    int clics = 0;
};

// Builds a router with one shell around two pages, and reads the transition from outside: the
// pictures are labels found by name under the stack, and the animation is found under the top
// picture.
class TransitionsPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the motion setting so that the result doesn't depend on the machine; TearDown
        // lifts the override, which is static and would reach the next tests.
        Theme::AppMotion::forcerReduit(false);
        Router::RouterConfig config;
        // Makes a route's builder for one page. It notes the page it builds, so after a page is
        // built again `pages` holds the newest one.
        const auto page = [this](const char *nom) {
            return [this, nom](const Router::RouteState &) -> QWidget * {
                auto *p = new PageBouton(QString::fromLatin1(nom));
                pages[QString::fromLatin1(nom)] = p;
                return p;
            };
        };
        config.routes.emplace_back(Router::ShellRoute{
            .builder = [this](Router::Router &, QStackedWidget *p) -> QWidget * {
                pile = p;
                auto *cadre = new QWidget;
                (new QVBoxLayout(cadre))->addWidget(p);
                cadre->layout()->setContentsMargins(0, 0, 0, 0);
                return cadre;
            },
            .routes = {{.path = "/a", .builder = page("a")}, {.path = "/b", .builder = page("b")}}});
        config.initialLocation = "/a";
        config.transition = changerDePage;
        router = std::make_unique<Router::Router>(std::move(config));
        auto *colonne = new QVBoxLayout(&fenetre);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->addWidget(router->view());
    }
    void TearDown() override { Theme::AppMotion::forcerReduit(std::nullopt); }

    void montrer(int largeur)
    {
        fenetre.resize(largeur, 700);
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    }
    QLabel *cliche(const char *nom) const { return pile->findChild<QLabel *>(QString::fromLatin1(nom), Qt::FindDirectChildrenOnly); }
    QAbstractAnimation *animation() const
    {
        auto *dessus = cliche("clicheDessus");
        return dessus ? dessus->findChild<QAbstractAnimation *>() : nullptr;
    }
    // The move of `cible`'s picture, when one moves it.
    QPropertyAnimation *mouvement(QLabel *cible) const
    {
        // Needs a top picture, so callers check for it first. A fade moves no picture and gives
        // null, which is how the tests tell it from a slide.
        for (auto *a : cliche("clicheDessus")->findChildren<QPropertyAnimation *>())
            if (a->targetObject() == cible)
                return a;
        return nullptr;
    }
    bool finie() const { return !cliche("clicheDessus") && !cliche("clicheDessous"); }

    QWidget fenetre;
    std::unique_ptr<Router::Router> router;
    QStackedWidget *pile = nullptr;
    // Weak pointers: an entry turns null when its page is destroyed.
    QHash<QString, QPointer<PageBouton>> pages;
};

// A tap on the new page while its picture still slides over it reaches the page's button.
TEST_F(TransitionsPages, UnClicPendantLeGlissementAtteintLaNouvellePage)
{
    // At 420 wide a pushed page slides, so there is a moment in which to click.
    montrer(420);
    router->push("/b");
    ASSERT_EQ(pile->currentWidget(), pages["b"]);
    ASSERT_NE(animation(), nullptr);
    ASSERT_EQ(animation()->state(), QAbstractAnimation::Running);
    auto *bouton = pages["b"]->bouton;
    // The click goes to the window at the button's position, not to the button itself, so Qt picks
    // the widget under the point; a picture that took the mouse would swallow it and `clics` would
    // stay 0.
    QTest::mouseClick(fenetre.windowHandle(), Qt::LeftButton, {}, bouton->mapTo(&fenetre, bouton->rect().center()));
    EXPECT_EQ(pages["b"]->clics, 1);
    EXPECT_EQ(animation()->state(), QAbstractAnimation::Running) << "the click came during the transition";
    EXPECT_FALSE(QApplication::focusWidget() && QApplication::focusWidget()->objectName().startsWith("cliche"));
    EXPECT_TRUE(waitUntil([&] { return finie(); }));
}

TEST_F(TransitionsPages, GlisseOuFondSelonLaLargeurLeMouvementLaPremierePageEtLaFermeture)
{
    enum class Pas { push, go, pop };
    struct Cas {
        const char *nom;
        int largeur;
        bool reduit;
        Pas pas;
        bool glisse;       // the top picture slides (else it fades)
        bool dessousBouge; // the picture below moves a third of the width
    };
    // A slide needs a narrow window, full motion and a page pushed or closed; changing any one of
    // them gives a fade, in which the lower picture stays still.
    const Cas cas[] = {
        {"étroit, page poussée", 420, false, Pas::push, true, true},
        {"étroit, première page", 420, false, Pas::go, false, false},
        {"bureau, page poussée", 1280, false, Pas::push, false, false},
        {"mouvement réduit, page poussée", 420, true, Pas::push, false, false},
        {"étroit, fermeture", 420, false, Pas::pop, true, true},
        {"bureau, fermeture", 1280, false, Pas::pop, false, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share one router, so each starts from /a again. Closing needs a page on top,
        // hence the push beforehand.
        router->go("/a");
        if (c.pas == Pas::pop)
            router->push("/b");
        montrer(c.largeur);
        // The changes made to set up the case play too; their pictures must be gone, or the checks
        // could read them instead of the step's own.
        ASSERT_TRUE(waitUntil([&] { return finie(); }));
        Theme::AppMotion::forcerReduit(c.reduit);
        switch (c.pas) {
        case Pas::push: router->push("/b"); break;
        case Pas::go: router->go("/b"); break;
        case Pas::pop: router->pop(); break;
        }
        const bool retour = c.pas == Pas::pop;
        EXPECT_EQ(pile->currentWidget(), pages[retour ? "a" : "b"]) << "the real page is current at once";
        auto *dessus = cliche("clicheDessus");
        auto *dessous = cliche("clicheDessous");
        ASSERT_TRUE(dessus && dessous);
        EXPECT_TRUE(dessus->testAttribute(Qt::WA_TransparentForMouseEvents));
        const QPropertyAnimation *glisse = mouvement(dessus);
        EXPECT_EQ(glisse != nullptr, c.glisse);
        if (glisse) {
            // One full width to the right: with a stack 420 wide, a push runs from (420, 0) to (0,
            // 0) and a close runs back.
            const QPoint dehors(pile->width(), 0);
            EXPECT_EQ(glisse->startValue().toPoint(), retour ? QPoint(0, 0) : dehors);
            EXPECT_EQ(glisse->endValue().toPoint(), retour ? dehors : QPoint(0, 0));
        }
        const QPropertyAnimation *recule = mouvement(dessous);
        EXPECT_EQ(recule != nullptr, c.dessousBouge);
        // A close brings the lower page back from a third of the width to the left, -420 / 3 =
        // -140, while a push starts it at 0.
        if (recule)
            EXPECT_EQ(recule->startValue().toPoint(), retour ? QPoint(-pile->width() / 3, 0) : QPoint(0, 0));
        auto *fondu = qobject_cast<QGraphicsOpacityEffect *>(dessus->graphicsEffect());
        EXPECT_EQ(fondu != nullptr, !c.glisse);
        // Read before the event loop runs again, so the value is still the one the fade starts
        // from.
        if (fondu)
            EXPECT_EQ(fondu->opacity(), retour ? 1.0 : 0.0) << "fades in, or out when closing";
        EXPECT_TRUE(waitUntil([&] { return finie(); })) << "the pictures go once it has played";
        Theme::AppMotion::forcerReduit(false);
    }
}

// A change while another plays starts from what is shown: no picture of the first stays.
TEST_F(TransitionsPages, UnChangementPendantUnAutreNeLaissePasDImage)
{
    montrer(420);
    router->push("/b");
    ASSERT_NE(animation(), nullptr);
    router->pop();
    // Counts the pictures instead of finding one, and before events are processed again: one from
    // the first change that was only scheduled for deletion would still be a child and make two.
    EXPECT_EQ(pile->findChildren<QLabel *>("clicheDessus", Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(pile->currentWidget(), pages["a"]);
    EXPECT_TRUE(waitUntil([&] { return finie(); }));
    EXPECT_TRUE(pages["a"]->isVisible());
}

} // namespace
} // namespace Kovalu::App
