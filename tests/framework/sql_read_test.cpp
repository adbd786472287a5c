// The read connection: it sees what has committed, never waits behind the writer, and opens,
// fails and closes with the file.
#include "sql_fixture.h"

#include <sqlite3.h>

#include <semaphore>
#include <thread>

using namespace Kovalu;
using Kovalu::Testing::await;

namespace {

class SqlRead : public Testing::SqlTest {
protected:
    static qint64 countOn(Sql::Connection &c)
    {
        return c.selectSingle(QStringLiteral("SELECT count(*) AS n FROM items"), {}, [](const Sql::Row &r) { return r.integer("n"); });
    }
    qint64 readCount(Sql::Database &db)
    {
        return await(db.read([](Sql::Connection &c) { return countOn(c); }));
    }
};

const QString kInsertLecture = QStringLiteral("INSERT INTO items (id, nom) VALUES (?, 'n')");

TEST_F(SqlRead, SeesCommittedDataOnlyAndIsNotBlockedByAnOpenWriteTransaction)
{
    auto db = open();
    await(db->execute(kInsertLecture, {QStringLiteral("a")}));

    std::binary_semaphore inserted(0), release(0);
    auto writing = db->transaction([&](Sql::Connection &c) {
        for (int i = 0; i < 100; ++i)
            c.execute(kInsertLecture, {QStringLiteral("t%1").arg(i)});
        inserted.release();
        // Holds the write lock until the test has read.
        if (!release.try_acquire_for(std::chrono::seconds(10)))
            throw std::runtime_error("never released");
    });
    ASSERT_TRUE(inserted.try_acquire_for(std::chrono::seconds(5)));
    // The writer is in the middle of its transaction: a read goes through at once and sees none of it.
    EXPECT_EQ(readCount(*db), 1);
    const auto ids = await(db->select(QStringLiteral("SELECT id FROM items ORDER BY id"), {}, [](const Sql::Row &r) { return r.text("id"); }));
    EXPECT_EQ(ids, std::vector<QString>{QStringLiteral("a")});
    release.release();
    await(std::move(writing));
    // Once the write has been awaited, every read sees it.
    EXPECT_EQ(readCount(*db), 101);
    const auto one = await(db->selectOptional(QStringLiteral("SELECT nom FROM items WHERE id = ?"), {QStringLiteral("t42")},
                                              [](const Sql::Row &r) { return r.text("nom"); }));
    EXPECT_EQ(one, std::optional(QStringLiteral("n")));
}

TEST_F(SqlRead, AReadSeesOneStateOfTheFileFromItsFirstStatementToItsLast)
{
    auto db = open();
    await(db->execute(kInsertLecture, {QStringLiteral("a")}));
    std::binary_semaphore firstRead(0), written(0);
    // Another program commits between the two statements of the read.
    std::thread other([&] {
        if (!firstRead.try_acquire_for(std::chrono::seconds(5)))
            return;
        sqlite3 *c = nullptr;
        sqlite3_open_v2(file().toUtf8().constData(), &c, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(c, 5000);
        sqlite3_exec(c, "INSERT INTO items (id, nom) VALUES ('b', 'n')", nullptr, nullptr, nullptr);
        sqlite3_close_v2(c);
        written.release();
    });
    const auto counts = await(db->read([&](Sql::Connection &c) {
        const qint64 before = countOn(c);
        firstRead.release();
        EXPECT_TRUE(written.try_acquire_for(std::chrono::seconds(5)));
        return std::pair(before, countOn(c));
    }));
    other.join();
    EXPECT_EQ(counts, std::pair(qint64(1), qint64(1)));
    EXPECT_EQ(readCount(*db), 2);
}

TEST_F(SqlRead, RefusesWrites)
{
    auto db = open();
    EXPECT_THROW(await(db->read([](Sql::Connection &c) { c.execute(kInsertLecture, {QStringLiteral("x")}); })), Sql::Error);
    EXPECT_THROW(await(db->read([](Sql::Connection &c) {
                     c.transaction([](Sql::Connection &t) { t.execute(QStringLiteral("DELETE FROM items")); });
                 })),
                 Sql::Error);
    EXPECT_EQ(count(*db, QStringLiteral("items")), 0);
    EXPECT_EQ(readCount(*db), 0); // and goes on reading
}

TEST_F(SqlRead, AFirstCallThatReadsFindsTheFileCreated)
{
    auto db = open();
    EXPECT_EQ(readCount(*db), 0);
    await(db->execute(kInsertLecture, {QStringLiteral("a")}));
    EXPECT_EQ(readCount(*db), 1);
}

TEST_F(SqlRead, FailsAsTheWriterDidAndAfterTheClose)
{
    {
        auto db = open();
        await(db->run([](Sql::Connection &c) { c.setUserVersion(7); }));
    }
    {
        auto db = open(); // a file of a newer build: the writer refuses it, the reader with it
        for (int call = 0; call < 2; ++call)
            EXPECT_THROW(readCount(*db), Sql::NewerFileError);
        EXPECT_THROW(await(db->execute(QStringLiteral("SELECT 1"))), Sql::NewerFileError);
    }
    QFile::remove(file());
    auto db = open();
    EXPECT_EQ(readCount(*db), 0);
    await(db->close());
    EXPECT_THROW(readCount(*db), Sql::Error);
    auto closed = open();
    await(closed->close()); // closed before any read: the reader never opens
    EXPECT_THROW(readCount(*closed), Sql::Error);
}

} // namespace
