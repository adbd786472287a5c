// Watch queries: one emission per committed write on their tables, none for others or for a rollback.
// "None" is shown by ordering: the worker runs calls and deliveries in order, so once the emission
// of a later write has arrived, an emission for the earlier one would already be there.
#include "sql_fixture.h"

#include "framework/sql/watch_stream.h"
#include "framework/state/state.h"

#include <sqlite3.h>

using namespace Kovalu;
using Kovalu::Testing::await;
using Kovalu::Testing::waitUntil;

namespace {

class SqlWatch : public Testing::SqlTest {
protected:
    // Follows SELECT count(*) of `table`, recording every emission.
    struct Follower {
        // Declared before the subscription, so it is destroyed after it: the callback writes here
        // for as long as the subscription lives.
        std::vector<qint64> values;
        Async::Subscription subscription;
    };

    // The follower lives on the heap because the callback keeps its address, which must not change
    // when the follower is returned to the test.
    std::unique_ptr<Follower> follow(Sql::Database &db, const QString &table)
    {
        auto follower = std::make_unique<Follower>();
        auto query = db.watchQuery({table}, [table](Sql::Connection &c) {
            return c.selectSingle(QStringLiteral("SELECT count(*) AS n FROM ") + table, {},
                                  [](const Sql::Row &r) { return r.integer("n"); });
        });
        follower->subscription = query.subscribe([raw = follower.get()](const qint64 &n) { raw->values.push_back(n); });
        // Waits for the initial result, so that a write made by the test afterwards cannot be
        // mixed up with it. ASSERT_TRUE cannot be used here, as it returns no value and this
        // function must return one.
        EXPECT_TRUE(waitUntil([&] { return follower->values.size() == 1; }));
        return follower;
    }

    // Accepts more emissions than asked for, so a surplus one does not hide behind a timeout; the
    // tests then compare the whole list of values, where it shows.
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
        // The follower must go from 0 straight to 3. A 1 or a 2 among its values would mean an
        // emission per statement, or a read of uncommitted rows.
        for (const char *id : {"a", "b", "c"})
            c.execute(kInsertItem, {id});
    }));
    ASSERT_TRUE(reaches(*items, 2));

    // A WITHOUT ROWID table is seen as well; the items follower stays quiet.
    await(db->execute(kInsertMark, {QStringLiteral("m1")}));
    ASSERT_TRUE(reaches(*marks, 2));

    await(db->execute(kInsertItem, {QStringLiteral("d")}));
    ASSERT_TRUE(reaches(*items, 3));
    // Had the insert into "marques" reached this follower, a second 3 would stand before the 4.
    EXPECT_EQ(items->values, (std::vector<qint64>{0, 3, 4}));
    EXPECT_EQ(marks->values, (std::vector<qint64>{0, 1}));
}

// Four writes that must stay silent for "items" or roll back, then one that is announced. The
// follower starts at 1, for the row "a".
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
    // This deletes the row without a word, and the effect shows only in the next emission.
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
        // The exception caught above undid the savepoint alone, so this insert is committed with
        // the outer transaction.
        c.execute(kInsertItem, {QStringLiteral("c")});
    }));
    ASSERT_TRUE(reaches(*items, 2));
    // The second 1 is the row "c" after "a" has gone. An emission for the silent delete would have
    // put a 0 between them. The value is sent although it equals the one before: this query
    // reports writes, not differences.
    EXPECT_EQ(items->values, (std::vector<qint64>{1, 1}));
}

TEST_F(SqlWatch, DeclaredWritesAnnounceOnce)
{
    auto db = open();
    for (const char *id : {"a", "b"})
        await(db->execute(kInsertItem, {id}));
    auto items = follow(*db, QStringLiteral("items"));
    // A hand-written statement announces nothing by itself; the tables it declares, once.
    await(db->run([](Sql::Connection &c) {
        c.customStatement(QStringLiteral("DELETE FROM items WHERE id = 'a'"));
        // The name is given in capitals on purpose: SQLite ignores the case of table names, and
        // the match with the watched "items" must do so too.
        c.markWritten({QStringLiteral("ITEMS")});
    }));
    ASSERT_TRUE(reaches(*items, 2));
    await(db->execute(kInsertItem, {QStringLiteral("c")}));
    ASSERT_TRUE(reaches(*items, 3));
    // Two rows, one after the delete, two after the insert. If the statement had also been
    // announced by itself, the 1 would appear twice.
    EXPECT_EQ(items->values, (std::vector<qint64>{2, 1, 2}));
}

TEST_F(SqlWatch, StopsWhenTheSubscriptionGoes)
{
    auto db = open();
    auto gone = follow(*db, QStringLiteral("items"));
    // Watches the same table as the follower about to stop. Once it has its second value, the
    // write has been delivered, and the other one's silence means something.
    auto probe = follow(*db, QStringLiteral("items"));
    // Assigning an empty subscription ends the old one, while the follower itself stays alive so
    // that its values can still be read.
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
    // The subscription is declared after the vector its callback fills, so it ends first.
    auto subscription = live.subscribe([&](const std::vector<QString> &ids) { seen.push_back(ids); });
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    await(db->execute(kInsertItem, {QStringLiteral("b")}));
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen.back(), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));

    std::exception_ptr failure;
    // The table does not exist, so the very first run fails; no write is needed to bring the error
    // to the subscriber.
    auto broken = db->watch(QStringLiteral("SELECT * FROM nulle_part"), {}, {QStringLiteral("items")},
                            [](const Sql::Row &r) { return r.text("id"); });
    auto brokenSubscription = broken.subscribe([](const auto &) {}, [&](std::exception_ptr error) { failure = error; });
    ASSERT_TRUE(waitUntil([&] { return failure != nullptr; }));
    EXPECT_THROW(std::rethrow_exception(failure), Sql::Error);
}

// A row of a watched list that counts its copies.
struct Compte {
    static inline int copies = 0;
    qint64 n = 0;
    explicit Compte(qint64 v) : n(v) {}
    Compte(const Compte &o) : n(o.n) { ++copies; }
    // The noexcept matters: a vector that grows moves its elements only if the move cannot throw,
    // and copies them otherwise. Without it, filling the list would already raise the counter.
    Compte(Compte &&) noexcept = default;
    Compte &operator=(const Compte &o)
    {
        n = o.n;
        ++copies;
        return *this;
    }
    Compte &operator=(Compte &&) noexcept = default;
    // Compares n alone, since a static member takes no part in a defaulted comparison.
    bool operator==(const Compte &) const = default;
};

// A result is built on the worker and nobody else holds it: it reaches a stream provider, and
// the widgets that read it, without a copy, however large the list.
TEST_F(SqlWatch, AResultIsHandedOverToItsProviderWithoutACopy)
{
    using Liste = std::vector<Compte>;
    auto db = open();
    // The provider below is static and its lambda captures nothing, so it reaches the database of
    // this test through a static pointer, set before the provider is first used.
    static Sql::Database *base = nullptr;
    base = db.get();
    static const State::StreamProvider<Liste> liste{[](State::Ref &) {
        return Sql::toStream(base->watchQuery({QStringLiteral("items")}, [](Sql::Connection &c) {
            Liste l;
            c.forEach(QStringLiteral("SELECT rowid AS n FROM items"), {}, [&](const Sql::Row &r) { l.emplace_back(r.integer("n")); });
            return l;
        }));
    }};
    State::ProviderContainer container;
    size_t vus = 0;
    // Loading and error states count as 0 rows, so the wait below ends only on a real list.
    auto ecoute = container.listen(liste, [&](const State::AsyncValue<Liste> &v) { vus = v.hasValue() ? v.requireValue().size() : 0; });
    Compte::copies = 0;
    for (const char *id : {"a", "b", "c"})
        await(db->execute(kInsertItem, {id}));
    ASSERT_TRUE(waitUntil([&] { return vus == 3; }));
    EXPECT_EQ(container.read(liste).requireValue().size(), 3u);
    // Checked after the read above, so neither the deliveries nor reading the provider may copy a
    // row.
    EXPECT_EQ(Compte::copies, 0);
}

// A keyed list must always equal what the plain query gives at that moment, whatever the writes,
// while mapping again only the rows that changed.
TEST_F(SqlWatch, AKeyedListEqualsAFreshReadAndMapsOnlyTheChangedRows)
{
    struct Item {
        QString id;
        QString nom;
        qint64 qte;
        bool operator==(const Item &) const = default;
    };
    auto db = open();
    await(db->run([](Sql::Connection &c) {
        c.transaction([](Sql::Connection &t) {
            for (int i = 0; i < 40; ++i)
                t.execute(QStringLiteral("INSERT INTO items (id, nom, qte) VALUES (?, ?, ?)"),
                          {QStringLiteral("p%1").arg(i), QStringLiteral("nom %1").arg(i % 7), i});
        });
    }));
    // Shared, because the mapping function is copied into the query: each copy must add to the
    // same counter.
    auto mapped = std::make_shared<int>(0);
    auto map = [mapped](const Sql::Row &r) {
        ++*mapped;
        return Item{r.text("id"), r.text("nom"), r.integer("qte")};
    };
    // "nom" has just seven values for forty rows, so rowid settles the ties. Without it two
    // correct reads could differ in order and the comparisons would fail at random.
    const QString order = QStringLiteral(" FROM items WHERE qte >= ? ORDER BY nom, rowid");
    // Three forms of one query: the full rows, their keys alone in the same order, and one row by
    // its key. The first two must keep the same filter and the same parameters, or the keys would
    // not describe the list.
    auto live = db->watchKeyed(QStringLiteral("items"), QStringLiteral("SELECT rowid AS row_key, *") + order,
                               QStringLiteral("SELECT rowid AS row_key") + order,
                               QStringLiteral("SELECT rowid AS row_key, * FROM items WHERE rowid = ?"), {5}, map);
    std::vector<std::vector<Item>> seen;
    auto subscription = live.subscribe([&](const Sql::ChunkedList<Item> &items) { seen.emplace_back(items.begin(), items.end()); });
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    // Maps with its own lambda and not with the counting one, so that checking a result does not
    // add to the count under test.
    auto fresh = [&] {
        return await(db->customSelect(QStringLiteral("SELECT *") + order, {5}, [](const Sql::Row &r) {
            return Item{r.text("id"), r.text("nom"), r.integer("qte")};
        }));
    };
    EXPECT_EQ(seen.back(), fresh());
    // The quantities run from 0 to 39, and the filter keeps 5 to 39, which makes 35 rows.
    EXPECT_EQ(*mapped, 35);

    struct Step {
        const char *what;
        std::function<void(Sql::Connection &)> write;
        // An upper bound: mapping fewer rows is fine as long as the list is right.
        int mappedAtMost; // rows mapped again for this step
    };
    // The bounds follow the rows touched. "p9" is mapped once; "p30" too, although "aaa" moves it
    // to the front; "p12" falls below 5 and "p20" is deleted, so neither has anything to map.
    const Step steps[] = {
        {"one row updated", [](Sql::Connection &c) { c.execute(QStringLiteral("UPDATE items SET qte = qte + 1 WHERE id = 'p9'")); }, 1},
        {"a row renamed to another place",
         [](Sql::Connection &c) { c.execute(QStringLiteral("UPDATE items SET nom = 'aaa' WHERE id = 'p30'")); }, 1},
        {"a row leaves the result", [](Sql::Connection &c) { c.execute(QStringLiteral("UPDATE items SET qte = 0 WHERE id = 'p12'")); }, 0},
        {"a row deleted", [](Sql::Connection &c) { c.execute(QStringLiteral("DELETE FROM items WHERE id = 'p20'")); }, 0},
        {"a row inserted", [](Sql::Connection &c) { c.execute(QStringLiteral("INSERT INTO items (id, nom, qte) VALUES ('n1', 'nom 3', 50)")); }, 1},
        {"a change no one announced, then one that is",
         [](Sql::Connection &c) {
             // Not announced, so it sends nothing by itself, yet the list sent for the next
             // statement must contain it. Both rows are mapped, hence the bound of 2.
             c.customStatement(QStringLiteral("UPDATE items SET qte = 99 WHERE id = 'p33'"));
             c.execute(QStringLiteral("UPDATE items SET qte = 98 WHERE id = 'p34'"));
         }, 2},
        {"a rolled-back change, then another",
         [](Sql::Connection &c) {
             try {
                 c.transaction([](Sql::Connection &t) {
                     // The row ends as it was, but it may be mapped again because it was written
                     // before the rollback: 2 with the row that follows.
                     t.execute(QStringLiteral("UPDATE items SET nom = 'zzz' WHERE id = 'p35'"));
                     throw std::runtime_error("abandon");
                 });
             } catch (const std::runtime_error &) {
             }
             c.execute(QStringLiteral("UPDATE items SET qte = 97 WHERE id = 'p36'"));
         }, 2},
        {"a script", [](Sql::Connection &c) {
             // After a script the whole list may be read again. It has 34 rows by now (35, less
             // two, plus one), within the bound of 40.
             c.executeScript(QStringLiteral("UPDATE items SET qte = qte + 1 WHERE id = 'p37';"));
             c.execute(QStringLiteral("UPDATE items SET qte = 96 WHERE id = 'p38'"));
         }, 40},
        {"the whole table emptied, then rows back",
         [](Sql::Connection &c) {
             c.execute(QStringLiteral("DELETE FROM items"));
             c.execute(QStringLiteral("INSERT INTO items (id, nom, qte) VALUES ('p1', 'nom 1', 10), ('p2', 'nom 0', 11)"));
         }, 40},
    };
    for (const Step &step : steps) {
        const size_t before = seen.size();
        *mapped = 0;
        await(db->run(step.write));
        ASSERT_TRUE(waitUntil([&] { return seen.size() > before; })) << step.what;
        // A step with several statements may bring more than one emission, so the wait is for the
        // right content and not for a number of lists.
        ASSERT_TRUE(waitUntil([&] { return seen.back() == fresh(); })) << step.what;
        EXPECT_LE(*mapped, step.mappedAtMost) << step.what;
    }

    // Another connection's commit is not reported row by row: everything is read again.
    {
        // Opened outside the database object, so nothing tells it which row this commit changes.
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "UPDATE items SET nom = 'autre' WHERE id = 'p2'", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close_v2(other);
    }
    const size_t before = seen.size();
    // Touches "p1" alone, but the list it brings must also show the other connection's change to
    // "p2".
    await(db->execute(QStringLiteral("UPDATE items SET qte = 12 WHERE id = 'p1'")));
    ASSERT_TRUE(waitUntil([&] { return seen.size() > before; }));
    EXPECT_EQ(seen.back(), fresh());
    // "autre" sorts before "nom 1", so "p2" must be both renamed and first.
    EXPECT_EQ(seen.back().front().nom, QStringLiteral("autre"));
}

// A write that leaves a keyed list as it was (a pull rewriting rows with their own values) sends
// nothing: the list is compared on the worker, and the interface thread neither compares nor frees
// it. A write that changes it sends it once, to every subscription.
TEST_F(SqlWatch, AKeyedListIsSentOnlyWhenARewriteChangesIt)
{
    struct Item {
        QString id;
        qint64 qte;
        bool operator==(const Item &) const = default;
    };
    auto db = open();
    await(db->run([](Sql::Connection &c) {
        c.transaction([](Sql::Connection &t) {
            for (int i = 0; i < 40; ++i)
                t.execute(QStringLiteral("INSERT INTO items (id, nom, qte) VALUES (?, ?, ?)"),
                          {QStringLiteral("p%1").arg(i), QStringLiteral("nom %1").arg(i % 7), i});
        });
    }));
    const QString order = QStringLiteral(" FROM items WHERE qte >= ? ORDER BY nom, rowid");
    // Leaves out "nom", so two items are equal when id and quantity are, even though "nom" decides
    // their order. There is no count here, so the fresh read can use it too.
    auto map = [](const Sql::Row &r) { return Item{r.text("id"), r.integer("qte")}; };
    auto live = db->watchKeyed(QStringLiteral("items"), QStringLiteral("SELECT rowid AS row_key, *") + order,
                               QStringLiteral("SELECT rowid AS row_key") + order,
                               QStringLiteral("SELECT rowid AS row_key, * FROM items WHERE rowid = ?"), {5}, map);
    auto fresh = [&] { return await(db->customSelect(QStringLiteral("SELECT *") + order, {5}, map)); };
    std::vector<std::vector<Item>> seen, other;
    auto subscription = live.subscribe([&](const Sql::ChunkedList<Item> &items) { seen.emplace_back(items.begin(), items.end()); });
    auto otherSubscription =
        live.subscribe([&](const Sql::ChunkedList<Item> &items) { other.emplace_back(items.begin(), items.end()); });
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1 && other.size() == 1; }));

    struct Step {
        const char *what;
        QString unchanged; // leaves the list as it was
    };
    // None of these changes the list: "p1" goes from 1 to 2 and the new row has 0, both below the
    // filter's 5, and the others write back the values already there.
    const Step steps[] = {
        {"a row rewritten with its own values", QStringLiteral("UPDATE items SET qte = qte WHERE id = 'p9'")},
        {"every row rewritten (the whole list read again)", QStringLiteral("UPDATE items SET nom = nom")},
        {"a row outside the list changed", QStringLiteral("UPDATE items SET qte = qte + 1 WHERE id = 'p1'")},
        {"a row inserted outside the list", QStringLiteral("INSERT INTO items (id, nom, qte) VALUES ('x', 'n', 0)")},
        {"a script that cannot be told row by row", QStringLiteral("UPDATE items SET qte = qte WHERE id = 'p20';")},
    };
    // Each step is followed by a real change to a row of its own, "p30" to "p34". None of them is
    // touched by the steps, and all are inside the list.
    int next = 30;
    for (const Step &step : steps) {
        const size_t before = seen.size();
        // A final semicolon marks the statement to run as a script, the path where changes are not
        // known row by row.
        if (step.unchanged.endsWith(u';'))
            await(db->run([sql = step.unchanged](Sql::Connection &c) { c.executeScript(sql); }));
        else
            await(db->execute(step.unchanged));
        // The change that must be sent. Calls and deliveries keep their order, so a list sent for
        // the silent write would have arrived before this one.
        await(db->execute(QStringLiteral("UPDATE items SET qte = qte + 100 WHERE id = ?"), {QStringLiteral("p%1").arg(next++)}));
        ASSERT_TRUE(waitUntil([&] { return seen.size() > before && other.size() > before; })) << step.what;
        // Exactly one more: two would mean that the rewrite was sent as well.
        EXPECT_EQ(seen.size(), before + 1) << step.what;
        EXPECT_EQ(other.size(), before + 1) << step.what;
        EXPECT_EQ(seen.back(), fresh()) << step.what;
        EXPECT_EQ(other.back(), seen.back()) << step.what;
    }

    // A subscription made after the changes still receives the list at once.
    std::vector<std::vector<Item>> late;
    // No write follows, so the list must come from the subscription itself, although the query
    // sends nothing for an unchanged result.
    auto lateSubscription = live.subscribe([&](const Sql::ChunkedList<Item> &items) { late.emplace_back(items.begin(), items.end()); });
    ASSERT_TRUE(waitUntil([&] { return late.size() == 1; }));
    EXPECT_EQ(late.front(), fresh());
}

// A keyed list is held once: every subscription and the provider that shows it read the very list
// the query keeps. A subscriber that keeps a result while the next arrives keeps its own rows.
TEST_F(SqlWatch, AKeyedListIsSharedAndAKeptResultStaysAsItWasReceived)
{
    struct Item {
        QString id;
        qint64 qte;
        bool operator==(const Item &) const = default;
    };
    using Liste = Sql::ChunkedList<Item>;
    // Copies the rows out, so that they can be compared with a fresh read and kept apart from the
    // list under test.
    const auto records = [](const Liste &liste) { return std::vector<Item>(liste.begin(), liste.end()); };
    auto db = open();
    await(db->run([](Sql::Connection &c) {
        for (int i = 0; i < 10; ++i)
            c.execute(QStringLiteral("INSERT INTO items (id, nom, qte) VALUES (?, 'n', ?)"), {QStringLiteral("p%1").arg(i), i});
    }));
    const QString order = QStringLiteral(" FROM items ORDER BY nom, rowid");
    auto map = [](const Sql::Row &r) { return Item{r.text("id"), r.integer("qte")}; };
    // Static for the sake of the provider's lambda, which captures nothing; optional, so that it
    // can be filled here and emptied at the end of the test.
    static std::optional<Sql::WatchQuery<Liste>> live;
    live = db->watchKeyed(QStringLiteral("items"), QStringLiteral("SELECT rowid AS row_key, *") + order,
                          QStringLiteral("SELECT rowid AS row_key") + order,
                          QStringLiteral("SELECT rowid AS row_key, * FROM items WHERE rowid = ?"), {}, map);
    auto fresh = [&] { return await(db->customSelect(QStringLiteral("SELECT *") + order, {}, map)); };
    static const State::StreamProvider<Liste> liste{[](State::Ref &) { return Sql::toStream(*live); }};
    State::ProviderContainer container;
    auto ecoute = container.listen(liste, [](const State::AsyncValue<Liste> &) {});

    // Holds on to every result received, so that each older list can be checked again after newer
    // ones have come.
    std::vector<Async::Shared<Liste>> seen;
    auto subscription = live->subscribeShared([&](Async::Shared<Liste> rows) { seen.push_back(std::move(rows)); });
    // The subscription and the provider receive the list separately, so both are awaited before
    // they are compared.
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1 && container.read(liste).hasValue(); }));
    const Liste first = **seen.front();
    const std::vector<Item> firstRecords = records(first);
    EXPECT_EQ(firstRecords, fresh());
    // Compares addresses, not rows: an equal copy held by the provider would fail here.
    EXPECT_EQ(container.read(liste).sharedValue().get(), &**seen.front());

    struct Step {
        const char *what;
        QString write;
    };
    const Step steps[] = {
        {"a row changed", QStringLiteral("UPDATE items SET qte = 50 WHERE id = 'p3'")},
        {"a row deleted", QStringLiteral("DELETE FROM items WHERE id = 'p4'")},
        {"a row inserted", QStringLiteral("INSERT INTO items (id, nom, qte) VALUES ('a', 'a', 1)")},
        {"every row changed", QStringLiteral("UPDATE items SET qte = qte + 1")},
    };
    for (const Step &step : steps) {
        const size_t before = seen.size();
        // Copied before the write: were the kept list changed in place, comparing it with itself
        // would show nothing.
        const std::vector<Item> previous = records(**seen.back());
        await(db->execute(step.write));
        ASSERT_TRUE(waitUntil([&] { return seen.size() > before; })) << step.what;
        // The provider may take the new list a little later than the subscription; the wait ends
        // when both hold the same object.
        ASSERT_TRUE(waitUntil([&] { return container.read(liste).sharedValue().get() == &**seen.back(); })) << step.what;
        EXPECT_EQ(records(**seen.back()), fresh()) << step.what;
        EXPECT_EQ(records(**seen[before - 1]), previous) << step.what;
        // The first result is checked after every step, so a change that reaches back over several
        // results is found too.
        EXPECT_EQ(records(**seen.front()), firstRecords) << step.what;
    }
    // The static query would otherwise outlive the database, which is local to this test.
    live.reset();
}

// A keyed list shares with the result before it every chunk of records that no change reached: a
// write to one row makes one chunk anew, and the list received before keeps its own records.
TEST_F(SqlWatch, AKeyedListSharesTheChunksThatNoChangeReached)
{
    struct Item {
        QString id;
        qint64 qte;
        bool operator==(const Item &) const = default;
    };
    using Liste = Sql::ChunkedList<Item>;
    // Three full chunks and a half-full one, so four in all.
    constexpr int kRows = int(3 * Liste::kChunkSize + Liste::kChunkSize / 2);
    auto db = open();
    await(db->run([](Sql::Connection &c) {
        c.transaction([](Sql::Connection &t) {
            // The numbers in "nom" are padded to four digits so that text order equals number
            // order: row i stands at position i, and a step can choose the chunk it touches.
            for (int i = 0; i < kRows; ++i)
                t.execute(QStringLiteral("INSERT INTO items (id, nom, qte) VALUES (?, ?, ?)"),
                          {QStringLiteral("p%1").arg(i), QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')), i});
        });
    }));
    const QString order = QStringLiteral(" FROM items ORDER BY nom, rowid");
    auto map = [](const Sql::Row &r) { return Item{r.text("id"), r.integer("qte")}; };
    auto live = db->watchKeyed(QStringLiteral("items"), QStringLiteral("SELECT rowid AS row_key, *") + order,
                               QStringLiteral("SELECT rowid AS row_key") + order,
                               QStringLiteral("SELECT rowid AS row_key, * FROM items WHERE rowid = ?"), {}, map);
    auto fresh = [&] { return await(db->customSelect(QStringLiteral("SELECT *") + order, {}, map)); };
    std::vector<Async::Shared<Liste>> seen;
    auto subscription = live.subscribeShared([&](Async::Shared<Liste> rows) { seen.push_back(std::move(rows)); });
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    ASSERT_EQ((**seen.back()).chunkCount(), 4u);

    struct Step {
        const char *what;
        QString write;
        // Counted against the earlier list, so a chunk that is new in the next list does not enter
        // into it.
        size_t remade; // chunks of the list before that the next one does not share
    };
    // The positions suit a chunk size from 201 to 300: "p300" then falls in the second chunk,
    // "n0600a", which sorts just after "n0600", in the third, and "p700" exists. Another size
    // would need other rows. In the last step the comparison adds 1 to "p700" and 0 to "p5", so
    // the first chunk stays shared although one of its rows was written.
    const Step steps[] = {
        {"a row changed inside the second chunk", QStringLiteral("UPDATE items SET qte = -1 WHERE id = 'p300'"), 1},
        {"a row inserted inside the third chunk", QStringLiteral("INSERT INTO items (id, nom, qte) VALUES ('x', 'n0600a', 1)"), 1},
        {"a row deleted inside the first chunk", QStringLiteral("DELETE FROM items WHERE id = 'p10'"), 1},
        // A row at the end makes a short chunk there, which the next one joins.
        {"a row moved from the first chunk to the end", QStringLiteral("UPDATE items SET nom = 'n9999' WHERE id = 'p20'"), 1},
        {"another moved to the end", QStringLiteral("UPDATE items SET nom = 'n9999b' WHERE id = 'p30'"), 2},
        {"a row rewritten with its own values and another changed",
         QStringLiteral("UPDATE items SET qte = qte + (id = 'p700') WHERE id IN ('p5', 'p700')"), 1},
    };
    for (const Step &step : steps) {
        const size_t before = seen.size();
        const Liste previous = **seen.back();
        const std::vector<Item> previousRecords(previous.begin(), previous.end());
        await(db->execute(step.write));
        ASSERT_TRUE(waitUntil([&] { return seen.size() > before; })) << step.what;
        const Liste &next = **seen.back();
        EXPECT_EQ(std::vector<Item>(next.begin(), next.end()), fresh()) << step.what;
        EXPECT_EQ(std::vector<Item>(previous.begin(), previous.end()), previousRecords) << step.what;
        // Every pair is compared, as a chunk may stand at another position in the next list.
        size_t shared = 0;
        for (size_t j = 0; j < next.chunkCount(); ++j)
            for (size_t i = 0; i < previous.chunkCount(); ++i)
                shared += next.chunk(j) == previous.chunk(i);
        // Moving "p20" to the end remakes the first of four chunks and adds a fifth: 4 - 1 = 3 are
        // shared. Moving "p30" then remakes the first and the short last one: 5 - 2 = 3.
        EXPECT_EQ(shared, previous.chunkCount() - step.remade) << step.what;
    }
}

} // namespace
