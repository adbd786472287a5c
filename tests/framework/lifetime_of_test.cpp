// The lifetime of an object a task does not own: its token fires when the object goes, at once for
// no object, never while it lives, and no longer listens once the lifetime itself is gone.
#include "framework/async/task.h"
#include "framework/ui/lifetime_of.h"
#include "support/test_app.h"

#include <QCoroSignal>
#include <QWidget>
#include <gtest/gtest.h>

using Kovalu::Async::StopToken;
using Kovalu::Testing::waitUntil;
using Kovalu::Ui::LifetimeOf;

namespace {

TEST(LifetimeOf, FiresWhenTheObjectIsDestroyedAndOnlyThen)
{
    auto *parent = new QWidget;
    auto *child = new QWidget(parent);
    const LifetimeOf ofParent(parent);
    const LifetimeOf ofChild(child);
    const StopToken parentToken = ofParent.token();
    const StopToken childToken = ofChild.token();
    EXPECT_FALSE(parentToken.stopRequested());
    EXPECT_FALSE(childToken.stopRequested());
    delete parent; // takes its child with it
    EXPECT_TRUE(parentToken.stopRequested());
    EXPECT_TRUE(childToken.stopRequested());

    const LifetimeOf ofNothing(nullptr);
    EXPECT_TRUE(ofNothing.token().stopRequested());
}

TEST(LifetimeOf, StopsListeningWhenItGoesBeforeTheObject)
{
    auto object = std::make_unique<QObject>();
    StopToken token;
    {
        const LifetimeOf lifetime(object.get());
        token = lifetime.token();
    }
    object.reset();
    EXPECT_FALSE(token.stopRequested());
}

TEST(LifetimeOf, ATaskResumedAfterTheObjectWentSeesTheStop)
{
    QObject reveil;
    auto *contexte = new QWidget;
    std::optional<bool> arrete;
    auto tache = [](QWidget *contexte, QObject &reveil, std::optional<bool> &arrete) -> QCoro::Task<> {
        const LifetimeOf vie(contexte);
        const StopToken stop = vie.token();
        co_await qCoro(&reveil, &QObject::objectNameChanged);
        arrete = stop.stopRequested();
    };
    Kovalu::Async::launch(tache(contexte, reveil, arrete));
    delete contexte;
    reveil.setObjectName(QStringLiteral("reveil"));
    ASSERT_TRUE(waitUntil([&] { return arrete.has_value(); }));
    EXPECT_TRUE(*arrete);
}

} // namespace
