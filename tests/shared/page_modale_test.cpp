// Waiting for a page: the opener resumes however the page goes, closed from the event loop as the
// user closes it (and deleted on closing), or deleted with its window before it was closed.
#include "shared/navigation.h"
#include "shared/page_modale.h"

#include "support/suivi.h"
#include "support/test_app.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace Kovalu::Shared {
namespace {

using Testing::Suivi;
using Testing::waitUntil;

// Run from the event loop, as a click is in the application: there, a page deleted on closing goes
// before anything it posted to itself, whereas under a test's direct call it would linger.
void depuisLaBoucle(std::function<void()> geste)
{
    QMetaObject::invokeMethod(qApp, std::move(geste), Qt::QueuedConnection);
}

TEST(AttendreFin, ResumesWithTheResultHoweverTheDialogGoes)
{
    struct Cas {
        const char *nom;
        bool supprimeeALaFermeture;
        std::function<void(QDialog *, std::unique_ptr<QWidget> &)> geste;
        std::optional<int> attendu;
    };
    const Cas cas[] = {
        {"accepted, deleted on close", true, [](QDialog *d, auto &) { d->accept(); }, QDialog::Accepted},
        {"rejected, deleted on close", true, [](QDialog *d, auto &) { d->reject(); }, QDialog::Rejected},
        {"done with a code, kept", false, [](QDialog *d, auto &) { d->done(7); }, 7},
        {"deleted with its window", false, [](QDialog *, auto &fenetre) { fenetre.reset(); }, std::nullopt},
        {"deleted later, never closed", false, [](QDialog *d, auto &) { d->deleteLater(); }, std::nullopt},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        auto fenetre = std::make_unique<QWidget>();
        fenetre->show();
        auto *dialogue = new QDialog(fenetre.get());
        dialogue->setAttribute(Qt::WA_DeleteOnClose, c.supprimeeALaFermeture);
        dialogue->show();
        Suivi suivi(attendreFin(dialogue));
        depuisLaBoucle([&c, dialogue, &fenetre] { c.geste(dialogue, fenetre); });
        ASSERT_TRUE(waitUntil([&suivi] { return suivi.fini(); }));
        EXPECT_EQ(suivi.valeur(), c.attendu);
    }
}

TEST(AttendreFin, ADialogAlreadyClosedOrNullEndsAtOnce)
{
    QDialog dialogue;
    dialogue.show();
    dialogue.reject();
    const Suivi ferme(attendreFin(&dialogue));
    EXPECT_TRUE(ferme.fini());
    EXPECT_EQ(ferme.valeur(), QDialog::Rejected);
    const Suivi nul(attendreFin(nullptr));
    EXPECT_TRUE(nul.fini());
    EXPECT_EQ(nul.valeur(), std::nullopt);
}

TEST(AttendreDestruction, EndsOnceTheObjectIsDeletedHoweverItGoes)
{
    for (const bool plusTard : {false, true}) {
        SCOPED_TRACE(plusTard);
        auto *page = new QWidget;
        page->show();
        const Suivi suivi(attendreDestruction(page));
        depuisLaBoucle([page, plusTard] { plusTard ? page->deleteLater() : delete page; });
        EXPECT_TRUE(waitUntil([&suivi] { return suivi.fini(); }));
    }
    EXPECT_TRUE(Suivi(attendreDestruction(nullptr)).fini());
}

// An opener as the application writes them: the page's value is read once it has finished.
QCoro::Task<QString> ouvrirPage(QWidget *fenetre, QPointer<QDialog> &ouverte)
{
    const PageModale<QDialog> page(new QDialog(fenetre), QSize(320, 240));
    ouverte = page.get();
    co_await page.fin();
    co_return page ? page->property("choix").toString() : u"(supprimée)"_s;
}

TEST(PageModale, CoversItsWindowIsReadOnceFinishedAndGoesWithItsOpener)
{
    QWidget fenetre;
    fenetre.setGeometry(40, 30, 600, 500);
    fenetre.show();
    QPointer<QDialog> ouverte;
    const Suivi suivi(ouvrirPage(&fenetre, ouverte));
    ASSERT_TRUE(ouverte);
    EXPECT_TRUE(ouverte->isVisible());
    EXPECT_TRUE(ouverte->isModal());
    EXPECT_EQ(ouverte->geometry(), fenetre.geometry());
    depuisLaBoucle([page = ouverte.data()] {
        page->setProperty("choix", u"Sauce piment"_s);
        page->accept();
    });
    ASSERT_TRUE(waitUntil([&suivi] { return suivi.fini(); }));
    EXPECT_EQ(suivi.valeur(), u"Sauce piment"_s);
    EXPECT_TRUE(waitUntil([&ouverte] { return ouverte.isNull(); }));

    QPointer<QDialog> seule;
    const Suivi sansFenetre(ouvrirPage(nullptr, seule));
    ASSERT_TRUE(seule);
    EXPECT_EQ(seule->size(), QSize(320, 240));
    depuisLaBoucle([page = seule.data()] { delete page; });
    ASSERT_TRUE(waitUntil([&sansFenetre] { return sansFenetre.fini(); }));
    EXPECT_EQ(sansFenetre.valeur(), u"(supprimée)"_s);
}

TEST(OuvrirEtAttendre, EndsWhenThePageIsDestroyedWithOrWithoutTheShellsHook)
{
    QPointer<QWidget> poussee;
    State::ProviderContainer coque({navigationProvider.overrideWithValue(Navigation{
        .ouvrirPage = [&poussee](QWidget *, QWidget *page) { poussee = page; }})});
    State::ProviderContainer seule;
    QWidget fenetre;
    fenetre.resize(500, 400);
    fenetre.show();
    for (State::ProviderContainer *container : {&coque, &seule}) {
        auto *page = new QWidget;
        const Suivi suivi(ouvrirEtAttendre(*container, &fenetre, page));
        if (container == &coque)
            EXPECT_EQ(poussee, page);
        else
            EXPECT_EQ(page->size(), fenetre.size());
        EXPECT_FALSE(suivi.fini());
        // Pushed, the shell deletes it on going back; alone, it is deleted on closing.
        depuisLaBoucle([page, container, &coque] { container == &coque ? page->deleteLater() : void(page->close()); });
        EXPECT_TRUE(waitUntil([&suivi] { return suivi.fini(); }));
    }
}

} // namespace
} // namespace Kovalu::Shared
