// Failures that nobody awaits (a widget's refresh, the step after a task) reach the unexpected-error
// handler, never the Qt event loop.
#include "framework/async/task.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "support/test_app.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::State;
using Kovalu::Testing::waitUntil;

namespace {

class RefusNonTraite : public std::runtime_error {
public:
    explicit RefusNonTraite(const char *what = "refusé") : std::runtime_error(what) {}
};

struct CatchUnhandled {
    QStringList seen;
    Async::ErrorHandler previous;
    CatchUnhandled()
    {
        previous = Async::setUnhandledHandler([this](std::exception_ptr e) { seen << Async::describe(e); });
    }
    ~CatchUnhandled() { Async::setUnhandledHandler(previous); }
};

inline const StateProvider<int> divisorProvider{[](Ref &) { return 0; }, {.name = "divisor"}};
inline const Provider<int> shareProvider{[](Ref &ref) {
    const int divisor = ref.watch(divisorProvider);
    if (divisor == 0)
        throw RefusNonTraite("division par zéro");
    return 100 / divisor;
}};

// Shows a share of 100; its own refresh can be told to fail.
class ShareLabel : public QLabel {
public:
    ShareLabel(ProviderContainer &container, bool failing)
        : _failing(failing), _watch(this, container, [this] { refresh(); })
    {
        _watch.refresh();
    }
    void refresh()
    {
        const int share = _watch(shareProvider);
        if (std::exchange(_failing, false))
            throw RefusNonTraite("rafraîchissement impossible");
        setText(QString::number(share));
    }
    void failNext() { _failing = true; }

private:
    bool _failing;
    Ui::Watcher _watch;
};

TEST(Unhandled, AFailingRefreshOrProviderReadGoesToTheHandlerAndTheWidgetRecovers)
{
    struct Case {
        const char *name;
        bool refreshFails;
        int divisor; // 0: the provider read in the refresh fails
        const char *message;
    };
    const std::vector<Case> cases = {
        {"the refresh throws", true, 4, "rafraîchissement impossible"},
        {"a provider build read in the refresh throws", false, 0, "division par zéro"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CatchUnhandled unhandled;
        ProviderContainer container({divisorProvider.overrideWithValue(c.divisor)});
        ShareLabel label(container, c.refreshFails); // the first refresh, from the constructor
        ASSERT_EQ(unhandled.seen.size(), 1);
        EXPECT_TRUE(unhandled.seen[0].endsWith(c.message)) << unhandled.seen[0].toStdString();

        // What the failed refresh read is still followed: a change brings a refresh, on the event
        // loop, that works.
        container.read(divisorProvider.notifier()).set(5);
        QCoreApplication::processEvents();
        EXPECT_EQ(label.text(), "20");
        EXPECT_EQ(unhandled.seen.size(), 1);

        // A refresh run by the event loop that throws is reported as well, and the loop goes on.
        label.failNext();
        container.read(divisorProvider.notifier()).set(10);
        QCoreApplication::processEvents();
        ASSERT_EQ(unhandled.seen.size(), 2);
        EXPECT_TRUE(unhandled.seen[1].endsWith("rafraîchissement impossible"));
        EXPECT_EQ(label.text(), "20");
    }
}

TEST(Unhandled, AsyncConnectReportsTheTaskAndTheStepAfterItAndSkipsTheStepWhenItsContextIsGone)
{
    CatchUnhandled unhandled;
    auto failing = []() -> Async::Task<int> {
        co_await Async::delay(std::chrono::milliseconds(1));
        throw RefusNonTraite("la tâche a échoué");
    };
    auto giving = [](int n) -> Async::Task<int> {
        co_await Async::delay(std::chrono::milliseconds(1));
        co_return n;
    };
    QObject context;
    auto gone = std::make_unique<QObject>();
    std::vector<int> received;
    Async::connect(failing(), &context, [&](int n) { received.push_back(n); });
    Async::connect(giving(1), &context, [&](int n) {
        received.push_back(n);
        throw RefusNonTraite("l'étape a échoué");
    });
    Async::connect(giving(2), gone.get(), [&](int n) { received.push_back(n); });
    Async::connect(giving(3), &context, [&] { received.push_back(-3); }); // a step that ignores the value
    gone.reset();
    ASSERT_TRUE(waitUntil([&] { return unhandled.seen.size() == 2 && received.size() == 2; }));
    EXPECT_EQ(received, (std::vector<int>{1, -3}));
    EXPECT_TRUE(unhandled.seen.filter("la tâche a échoué").size() == 1);
    EXPECT_TRUE(unhandled.seen.filter("l'étape a échoué").size() == 1);
}

} // namespace
