// The one-off form of work put off to the next turn: it runs once per call, after the code that
// asked for it has returned, and never once its owner is gone. A call that must not run is shown
// by one asked after it, on an owner that stays: the loop runs them in order.
#include "framework/ui/next_turn.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kovalu::Testing::waitUntil;
using Kovalu::Ui::onNextTurn;

namespace {

TEST(OnNextTurn, RunsEachCallOnceOnTheNextTurnAndNeverWithoutItsOwner)
{
    enum class Owner { Kept, DeletedBeforeTheTurn, Null };
    struct Case {
        const char *name;
        Owner owner;
        int calls;
        int runs;
    };
    const Case cases[] = {
        {"one call", Owner::Kept, 1, 1},
        {"three calls, not merged into one", Owner::Kept, 3, 3},
        {"an owner deleted before the turn", Owner::DeletedBeforeTheTurn, 2, 0},
        {"no owner", Owner::Null, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> runs;
        auto captured = std::make_shared<int>(0);
        auto owner = std::make_unique<QObject>();
        QObject *context = c.owner == Owner::Null ? nullptr : owner.get();
        for (int call = 0; call < c.calls; ++call)
            onNextTurn(context, [&runs, call, captured] { runs.push_back(call); });
        EXPECT_TRUE(runs.empty()) << "ran before the turn";
        if (c.owner == Owner::DeletedBeforeTheTurn) {
            owner.reset();
            EXPECT_EQ(captured.use_count(), 1) << "the work outlives its owner";
        }

        QObject witness;
        bool turned = false;
        onNextTurn(&witness, [&turned] { turned = true; });
        ASSERT_TRUE(waitUntil([&] { return turned; }));
        std::vector<int> expected;
        for (int run = 0; run < c.runs; ++run)
            expected.push_back(run);
        EXPECT_EQ(runs, expected);
    }
}

} // namespace
