/*
 * Exercises the widget that cross-fades between loading, error and data contents, from the choice
 * of a key up to a live watched value. cleFondu turns an AsyncValue into one of three keys;
 * afficher fades when the key changes and swaps in place when it stays the same; quandFondu joins
 * the two to builders called from a Watcher. The fades take real time, so the tests wait on
 * enTransition before they check what is left. The reduced-motion override is static state, set
 * before each fixture test and cleared after it.
 */
#include "core/errors/app_exception.h"
#include "shared/animations.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/theme/motion.h"
#include "support/captures.h"
#include "support/test_app.h"

#include <QLabel>
#include <QPointer>

#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Kovalu;
using namespace Kovalu::Shared;
using Kovalu::State::AsyncValue;
using Kovalu::Testing::waitUntil;

namespace {

// Makes the exception pointer without throwing. Its Network kind is what the last test looks for
// again in the message on screen.
std::exception_ptr panne()
{
    return std::make_exception_ptr(Core::AppException(Core::AppException::Kind::Network));
}

class Fondu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With reduced motion, afficher changes at once, and the tests that expect a running
        // transition would fail.
        Theme::AppMotion::forcerReduit(false);
        fondu.resize(300, 200);
        fondu.show();
    }
    // The override is static: left set, it would carry over into later tests of the same process.
    void TearDown() override { Theme::AppMotion::forcerReduit(std::nullopt); }

    FonduEnchaine fondu;
};

} // namespace

TEST(FonduCle, LoadingErrorOrDataAndRefreshesKeepWhatWasShown)
{
    const auto donnees = AsyncValue<int>::data(3);
    const auto erreur = AsyncValue<int>::error(panne());
    struct Cas {
        const char *nom;
        AsyncValue<int> valeur;
        bool sauterChargement;
        QString cle;
    };
    // asLoading keeps the earlier data or error. With the flag true that earlier state still
    // decides the key, so a refresh does not bring the indicator back; with false the key is
    // "chargement". A first load has nothing earlier, so it gives "chargement" even with true. In
    // the last case the error wins over the data it carries.
    const QList<Cas> cas{
        {"first load", AsyncValue<int>::loading(), true, "chargement"},
        {"data", donnees, true, "contenu"},
        {"error", erreur, true, "erreur"},
        {"data refreshing", donnees.asLoading(), true, "contenu"},
        {"data refreshing, loading shown", donnees.asLoading(), false, "chargement"},
        {"error refreshing", erreur.asLoading(), true, "erreur"},
        {"error refreshing, loading shown", erreur.asLoading(), false, "chargement"},
        {"error after data", erreur.withPrevious(donnees), true, "erreur"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(cleFondu(c.valeur, c.sauterChargement), c.cle) << c.nom;
}

TEST_F(Fondu, ANewKeyCrossFadesAndTheSameKeyReplacesInPlace)
{
    auto *chargement = new QLabel("…");
    fondu.afficher("chargement", chargement);
    EXPECT_FALSE(fondu.enTransition()); // nothing to fade from
    EXPECT_EQ(fondu.contenu(), chargement);

    // A QPointer turns null when its widget is destroyed, so the deletion can be checked without
    // touching a dangling pointer.
    QPointer<QLabel> ancien = chargement;
    auto *liste = new QLabel("liste");
    fondu.afficher("contenu", liste);
    EXPECT_TRUE(fondu.enTransition());
    EXPECT_EQ(fondu.sortant(), chargement); // both stacked while fading
    Kovalu::Testing::capture(fondu, QStringLiteral("fondu_debut"));
    EXPECT_EQ(liste->geometry(), fondu.rect());
    EXPECT_EQ(chargement->geometry(), fondu.rect());
    ASSERT_TRUE(waitUntil([&] { return !fondu.enTransition(); }));
    // The outgoing widget lives until the fade ends, which is why its geometry could still be read
    // above, and is deleted then. The one that stays must also have lost its opacity or other
    // effect.
    EXPECT_TRUE(ancien.isNull());
    EXPECT_EQ(liste->graphicsEffect(), nullptr);

    QPointer<QLabel> premier = liste;
    auto *autre = new QLabel("liste 2");
    fondu.afficher("contenu", autre);
    EXPECT_FALSE(fondu.enTransition());
    // Checked with no event processed since afficher: with an unchanged key the old widget is
    // deleted before the call returns, not later.
    EXPECT_TRUE(premier.isNull());
    EXPECT_EQ(fondu.contenu(), autre);

    fondu.afficher("contenu", autre); // the same widget again: kept as it is
    EXPECT_EQ(fondu.contenu(), autre);
    EXPECT_FALSE(fondu.enTransition());
}

TEST_F(Fondu, ReducedMotionChangesAtOnceAndAContentCanComeBackMidFade)
{
    auto *a = new QLabel("a");
    auto *b = new QLabel("b");
    fondu.afficher("chargement", a);
    fondu.afficher("contenu", b);
    ASSERT_TRUE(fondu.enTransition());
    fondu.afficher("chargement", a); // back before it faded out: not deleted
    ASSERT_TRUE(waitUntil([&] { return !fondu.enTransition(); }));
    EXPECT_EQ(fondu.contenu(), a);
    EXPECT_EQ(a->parentWidget(), &fondu);

    // Same path as a new key with motion, but the old content is already gone when afficher
    // returns.
    Theme::AppMotion::forcerReduit(true);
    QPointer<QLabel> garde = a;
    fondu.afficher("erreur", new QLabel("erreur"));
    EXPECT_FALSE(fondu.enTransition());
    EXPECT_TRUE(garde.isNull());
}

TEST_F(Fondu, AWatchedValueFadesFromLoadingToDataOnceThenUpdatesInPlace)
{
    static const State::StateProvider<AsyncValue<int>> valeurProvider{
        [](State::Ref &) { return AsyncValue<int>::loading(); }};
    State::ProviderContainer container;
    int chargements = 0;
    int erreurs = 0;
    // If the label is destroyed with its content, this goes null and the next data builds a new
    // one instead of writing to a dead widget.
    QPointer<QLabel> liste;
    // The callback names suivi itself, so it may run only once the constructor has returned;
    // refresh comes after. It also holds the counters and the label by reference, so they are
    // declared first and outlive it.
    Ui::Watcher suivi{&fondu, container, [&] {
                          quandFondu(
                              &fondu, suivi(valeurProvider),
                              [&](int n) {
                                  // Handing back the same living label makes afficher keep it, so
                                  // a new value only changes its text.
                                  if (!liste)
                                      liste = new QLabel;
                                  liste->setText(QString::number(n));
                                  return liste.data();
                              },
                              [&](std::exception_ptr e) {
                                  ++erreurs;
                                  return new EtatErreur("Chargement impossible", {.echec = e});
                              },
                              [&] {
                                  ++chargements;
                                  return new ChargementDiscret;
                              });
                      }};
    suivi.refresh();
    EXPECT_EQ(fondu.cle(), "chargement");
    // Loading set over loading must not build a second indicator, hence the count still at 1 once
    // events have run.
    container.read(valeurProvider.notifier()).set(AsyncValue<int>::loading());
    QCoreApplication::processEvents();
    EXPECT_EQ(chargements, 1); // the indicator keeps its own timing

    container.read(valeurProvider.notifier()).set(AsyncValue<int>::data(4));
    ASSERT_TRUE(waitUntil([&] { return fondu.cle() == "contenu"; }));
    EXPECT_TRUE(fondu.enTransition());
    ASSERT_TRUE(waitUntil([&] { return !fondu.enTransition(); }));
    QLabel *premier = liste;
    EXPECT_EQ(liste->text(), "4");

    // Two values in a row, a refresh carrying 5 and then 6: neither may bring back the indicator,
    // start a fade or replace the label.
    container.read(valeurProvider.notifier()).set(AsyncValue<int>::data(5).asLoading());
    container.read(valeurProvider.notifier()).set(AsyncValue<int>::data(6));
    ASSERT_TRUE(waitUntil([&] { return liste && liste->text() == "6"; }));
    EXPECT_EQ(liste.data(), premier);
    EXPECT_FALSE(fondu.enTransition());
    EXPECT_EQ(chargements, 1);

    container.read(valeurProvider.notifier()).set(AsyncValue<int>::error(panne()));
    ASSERT_TRUE(waitUntil([&] { return fondu.cle() == "erreur"; }));
    EXPECT_EQ(erreurs, 1);
    // The default text of the Network kind shows that the exception went through the provider and
    // the error builder unchanged.
    auto *message = fondu.contenu()->findChild<QLabel *>(QStringLiteral("message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), Core::AppException::defaultMessage(Core::AppException::Kind::Network));
    ASSERT_TRUE(waitUntil([&] { return !fondu.enTransition(); }));
    Kovalu::Testing::capture(fondu, QStringLiteral("fondu_erreur"));
}
