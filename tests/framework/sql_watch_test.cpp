// Watch queries: one emission per committed write on their tables, none for others or for a rollback.
// "None" is shown by ordering: the worker runs calls and deliveries in order, so once the emission
// of a later write has arrived, an emission for the earlier one would already be there.
#include "sql_fixture.h"

using namespace Kovalu;
using Kovalu::Testing::await;
using Kovalu::Testing::waitUntil;

namespace {

class SqlWatch : public Testing::SqlTest {
protected:
    // Follows SELECT count(*) of `table`, recording every emission.
    struct Follower {
        std::vector<qint64> values;
        Sql::Subscription subscription;
    };

    std::unique_ptr<Follower> follow(Sql::Database &db, const QString &table)
    {
        auto follower = std::make_unique<Follower>();
        auto query = db.watchQuery({table}, [table](Sql::Connection &c) {
            return c.selectSingle(QStringLiteral("SELECT count(*) AS n FROM ") + table, {},
                                  [](const Sql::Row &r) { return r.integer("n"); });
        });
        follower->subscription = query.subscribe([raw = follower.get()](const qint64 &n) { raw->values.push_back(n); });
        EXPECT_TRUE(waitUntil([&] { return follower->values.size() == 1; }));
        return follower;
    }

    static bool reaches(const Follower &follower, size_t emissions)
    {
        return waitUntil([&] { return follower.values.size() >= emissions; });
    }
};

const QString kInsertItem = QStringLiteral("INSERT INTO items (id, nom) VALUES (?, 'n')");
const QString kInsertMark = QStringLiteral("INSERT INTO marques (a, b) VALUES (?, 'b')");

TEST_F(SqlWatch, EmitsOncePerCommitAndOnlyForItsTables)
{
    auto db = open();
    auto items = follow(*db, QStringLiteral("items"));
    auto marks = follow(*db, QStringLiteral("marques"));
    EXPECT_EQ(items->values, std::vector<qint64>{0});

    // Three statements in one transaction: one emission, after the commit.
    await(db->transaction([](Sql::Connection &c) {
        for (const char *id : {"a", "b", "c"})
            c.execute(kInsertItem, {id});
    }));
    ASSERT_TRUE(reaches(*items, 2));

    // A WITHOUT ROWID table is seen as well; the items follower stays quiet.
    await(db->execute(kInsertMark, {QStringLiteral("m1")}));
    ASSERT_TRUE(reaches(*marks, 2));

    await(db->execute(kInsertItem, {QStringLiteral("d")}));
    ASSERT_TRUE(reaches(*items, 3));
    EXPECT_EQ(items->values, (std::vector<qint64>{0, 3, 4}));
    EXPECT_EQ(marks->values, (std::vector<qint64>{0, 1}));
}

TEST_F(SqlWatch, RollbacksNoOpsAndCustomStatementsAnnounceNothing)
{
    auto db = open();
    await(db->execute(kInsertItem, {QStringLiteral("a")}));
    auto items = follow(*db, QStringLiteral("items"));

    EXPECT_THROW(await(db->transaction([](Sql::Connection &c) {
                     c.execute(kInsertItem, {QStringLiteral("b")});
                     throw std::runtime_error("abandon");
                 })),
                 std::runtime_error);
    EXPECT_EQ(await(db->execute(QStringLiteral("UPDATE items SET qte = 1 WHERE id = 'absent'"))), 0);
    await(db->customStatement(QStringLiteral("DELETE FROM items WHERE id = 'a'")));
    // A caught savepoint failure inside a committed transaction is not news either... but the
    // transaction's own write is.
    await(db->transaction([](Sql::Connection &c) {
        try {
            c.transaction([](Sql::Connection &inner) {
                inner.execute(kInsertMark, {QStringLiteral("x")});
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error &) {
        }
        c.execute(kInsertItem, {QStringLiteral("c")});
    }));
    ASSERT_TRUE(reaches(*items, 2));
    EXPECT_EQ(items->values, (std::vector<qint64>{1, 1}));
}

TEST_F(SqlWatch, BatchesAndDeclaredWritesAnnounceOnce)
{
    auto db = open();
    auto items = follow(*db, QStringLiteral("items"));
    Sql::Batch batch;
    for (int i = 0; i < 50; ++i)
        batch.insert(Testing::kItems, Testing::ItemsCompanion{.id = QString::number(i), .nom = QStringLiteral("n")}.columns());
    batch.update(Testing::kItems, Testing::ItemsCompanion{.qte = 2}.columns());
    await(db->batch(std::move(batch)));
    ASSERT_TRUE(reaches(*items, 2));

    await(db->run([](Sql::Connection &c) {
        c.customStatement(QStringLiteral("DELETE FROM items WHERE id = '0'"));
        c.markWritten({QStringLiteral("ITEMS")});
    }));
    ASSERT_TRUE(reaches(*items, 3));
    EXPECT_EQ(items->values, (std::vector<qint64>{0, 50, 49}));
}

TEST_F(SqlWatch, StopsWhenTheSubscriptionGoes)
{
    auto db = open();
    auto gone = follow(*db, QStringLiteral("items"));
    auto probe = follow(*db, QStringLiteral("items"));
    gone->subscription = {};
    await(db->execute(kInsertItem, {QStringLiteral("a")}));
    ASSERT_TRUE(reaches(*probe, 2));
    EXPECT_EQ(gone->values, std::vector<qint64>{0});
}

TEST_F(SqlWatch, MappedRowsAndQueryErrorsReachTheSubscriber)
{
    auto db = open();
    await(db->execute(kInsertItem, {QStringLiteral("a")}));
    std::vector<std::vector<QString>> seen;
    auto live = db->watch(QStringLiteral("SELECT id FROM items ORDER BY id"), {}, {QStringLiteral("items")},
                          [](const Sql::Row &r) { return r.text("id"); });
    auto subscription = live.subscribe([&](const std::vector<QString> &ids) { seen.push_back(ids); });
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    await(db->execute(kInsertItem, {QStringLiteral("b")}));
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen.back(), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));

    std::exception_ptr failure;
    auto broken = db->watch(QStringLiteral("SELECT * FROM nulle_part"), {}, {QStringLiteral("items")},
                            [](const Sql::Row &r) { return r.text("id"); });
    auto brokenSubscription = broken.subscribe([](const auto &) {}, [&](std::exception_ptr error) { failure = error; });
    ASSERT_TRUE(waitUntil([&] { return failure != nullptr; }));
    EXPECT_THROW(std::rethrow_exception(failure), Sql::Error);
}

} // namespace
