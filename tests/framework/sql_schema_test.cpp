// Creation and step-by-step upgrades driven by the stored user_version.
#include "sql_fixture.h"

#include <QFile>

#include <sqlite3.h>

using namespace Kovalu;
using Kovalu::Testing::await;

namespace {

// The table as version 3 has it, used both to create a new file and to add single columns to an
// old one. SQLite adds a NOT NULL column to an existing table only with a non-null default, hence
// the "0" of "lu"; "poids" may be null and needs none.
const Sql::Table kNotes{QStringLiteral("notes"),
                        {
                            {.name = QStringLiteral("id"), .field = QStringLiteral("id"), .type = Sql::ColumnType::Text},
                            {.name = QStringLiteral("texte"), .field = QStringLiteral("texte"), .type = Sql::ColumnType::Text},
                            {.name = QStringLiteral("lu"), .field = QStringLiteral("lu"), .type = Sql::ColumnType::Boolean,
                             .defaultSql = QStringLiteral("0")},
                            {.name = QStringLiteral("poids"), .field = QStringLiteral("poids"), .type = Sql::ColumnType::Real,
                             .nullable = true},
                        },
                        {QStringLiteral("id")}};

// Version 1 had the first two columns; 2 adds "lu", 3 adds "poids" and the table "tags".
struct Versions {
    // What ran, in order: 0 for the creation, 2 or 3 for the step of that number. The lambdas of
    // the schema capture this object, so it must outlive every database opened with them.
    std::vector<int> ran;

    Sql::Schema schema(int version)
    {
        Sql::Schema schema;
        schema.version = version;
        schema.create = [this, version](Sql::Connection &c) {
            ran.push_back(0);
            if (version == 1)
                c.executeScript(QStringLiteral("CREATE TABLE notes (\"id\" TEXT NOT NULL, \"texte\" TEXT NOT NULL, PRIMARY KEY (\"id\"))"));
            else
                c.executeScript(kNotes.createSql());
            if (version >= 3)
                c.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS tags (nom TEXT)"));
        };
        // Step 3 stands before step 2 on purpose: a file at version 1 must still run 2 and then 3,
        // so the order has to come from the numbers and not from the list.
        schema.steps = {
            {3, [this](Sql::Connection &c) {
                 ran.push_back(3);
                 c.addColumnIfMissing(kNotes, QStringLiteral("poids"));
                 c.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS tags (nom TEXT)"));
             }},
            {2, [this](Sql::Connection &c) {
                 ran.push_back(2);
                 c.addColumnIfMissing(kNotes, QStringLiteral("lu"));
             }},
        };
        // Drops step 3, which has to stay first in the list for this to hold. A schema of version
        // 1 keeps step 2, and the tests expect it not to run, as it lies beyond the target.
        if (version < 3)
            schema.steps.erase(schema.steps.begin());
        return schema;
    }
};

class SqlSchema : public Testing::SqlTest {
protected:
    // Read through a normal call, so the creation or the upgrade has finished before the version
    // is answered.
    int storedVersion(Sql::Database &db)
    {
        return await(db.run([](Sql::Connection &c) { return c.userVersion(); }));
    }
};

// Opens one file three times: created at 1, upgraded to 3, then already up to date. Each scope
// ends its database before the next opening.
TEST_F(SqlSchema, UpgradesStepByStepKeepingRows)
{
    Versions versions;
    {
        auto db = open(versions.schema(1));
        await(db->execute(QStringLiteral("INSERT INTO notes (id, texte) VALUES ('n1', 'Bonjour')")));
        EXPECT_EQ(storedVersion(*db), 1);
    }
    EXPECT_EQ(versions.ran, std::vector<int>{0});

    versions.ran.clear();
    {
        auto db = open(versions.schema(3));
        // The row dates from version 1, so its two later columns hold what the upgrade gave them:
        // the default 0 read as false, and NULL read as an empty optional.
        const auto rows = await(db->customSelect(QStringLiteral("SELECT * FROM notes"), {}, [](const Sql::Row &r) {
            return std::tuple{r.text("texte"), r.boolean("lu"), r.get<std::optional<double>>("poids")};
        }));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], std::tuple(QStringLiteral("Bonjour"), false, std::optional<double>()));
        EXPECT_EQ(storedVersion(*db), 3);
        EXPECT_EQ(await(db->execute(QStringLiteral("INSERT INTO tags (nom) VALUES ('x')"))), 1);
    }
    // No 0 here: an existing file is upgraded, never created again.
    EXPECT_EQ(versions.ran, (std::vector<int>{2, 3}));

    versions.ran.clear();
    {
        auto db = open(versions.schema(3)); // up to date: nothing runs
        EXPECT_EQ(storedVersion(*db), 3);
    }
    EXPECT_TRUE(versions.ran.empty());
}

TEST_F(SqlSchema, NewFileIsCreatedAtTheCurrentVersion)
{
    Versions versions;
    auto db = open(versions.schema(3));
    EXPECT_EQ(storedVersion(*db), 3);
    // A new file gets its final shape from the creation alone; neither step runs after it.
    EXPECT_EQ(versions.ran, std::vector<int>{0});
}

// The file holds the column "lu" while its stored version is still 1, so step 2 runs over its own
// result. A plain ADD COLUMN would fail there on the duplicate name, which is why the steps add a
// column only if it is missing.
TEST_F(SqlSchema, StepsCanRunAgainAfterAnInterruptedUpgrade)
{
    Versions versions;
    {
        auto db = open(versions.schema(1));
        await(db->execute(QStringLiteral("INSERT INTO notes (id, texte) VALUES ('n1', 'a')")));
        // As if step 2 had run before a power cut, without the version being stored.
        await(db->run([](Sql::Connection &c) { c.addColumnIfMissing(kNotes, QStringLiteral("lu")); }));
    }
    auto db = open(versions.schema(3));
    EXPECT_EQ(storedVersion(*db), 3);
    EXPECT_EQ(count(*db, QStringLiteral("notes")), 1);
}

TEST_F(SqlSchema, AFailingStepFailsEveryCallAndKeepsTheOldVersion)
{
    Versions versions;
    open(versions.schema(1))->execute(QStringLiteral("SELECT 1"));
    {
        auto schema = versions.schema(2);
        // A second step for version 2, beside the one that adds "lu". The table it alters does not
        // exist, so the upgrade to 2 cannot complete.
        schema.steps.push_back({2, [](Sql::Connection &c) { c.executeScript(QStringLiteral("ALTER TABLE absente ADD COLUMN x TEXT")); }});
        auto db = open(schema);
        EXPECT_THROW(await(db->execute(QStringLiteral("SELECT 1"))), Sql::Error);
        // The second call must fail like the first: a failed opening does not let later calls
        // through to a half-upgraded file.
        EXPECT_THROW(await(db->execute(QStringLiteral("SELECT 1"))), Sql::Error);
    }
    auto db = open(versions.schema(1));
    EXPECT_EQ(storedVersion(*db), 1);
}

// Version 2 rebuilds "notes" with a "poids" column, moving its rows through a new table.
Sql::Schema rebuild(const std::function<void(Sql::Connection &)> &failure)
{
    Sql::Schema schema;
    // No creation is given, as this schema is used on a file that already stands at version 1.
    schema.version = 2;
    schema.steps = {{2, [failure](Sql::Connection &c) {
                         c.executeScript(QStringLiteral("CREATE TABLE notes_v2 (id TEXT NOT NULL PRIMARY KEY, texte TEXT NOT NULL, "
                                                        "poids REAL NULL)"));
                         // "poids" is left out of the column list, so each moved row has NULL
                         // there.
                         c.execute(QStringLiteral("INSERT INTO notes_v2 (id, texte) SELECT id, texte FROM notes"));
                         c.executeScript(QStringLiteral("DROP TABLE notes; ALTER TABLE notes_v2 RENAME TO notes;"));
                         // Called last, when the old table is already dropped and the new one
                         // renamed. A failure here can be survived only if the whole step, its
                         // DROP TABLE included, is rolled back.
                         failure(c);
                     }}};
    return schema;
}

TEST_F(SqlSchema, AnUpgradeThatFailsMidwayLeavesTheFileAtItsOldVersionWithItsData)
{
    Versions versions;
    {
        auto db = open(versions.schema(1));
        await(db->execute(QStringLiteral("INSERT INTO notes (id, texte) VALUES ('n1', 'Bonjour'), ('n2', 'Merci')")));
    }
    struct Case {
        const char *name;
        std::function<void(Sql::Connection &)> failure;
    };
    // The first case inserts "n1" again, which the primary key of the rebuilt table refuses. The
    // second throws an exception that does not come from SQL, so the test accepts any type of
    // exception below.
    const Case cases[] = {
        {"an SQL error", [](Sql::Connection &c) { c.execute(QStringLiteral("INSERT INTO notes (id, texte) VALUES ('n1', 'double')")); }},
        {"an exception of the step", [](Sql::Connection &) { throw std::runtime_error("coupure"); }},
    };
    for (const auto &test : cases) {
        {
            auto db = open(rebuild(test.failure));
            EXPECT_ANY_THROW(await(db->execute(QStringLiteral("SELECT 1")))) << test.name;
        }
        // Opening with the version 1 schema is part of the check: had version 2 been stored, the
        // file would be refused as newer.
        auto db = open(versions.schema(1));
        EXPECT_EQ(storedVersion(*db), 1) << test.name;
        const auto rows = await(db->customSelect(QStringLiteral("SELECT * FROM notes ORDER BY id"), {}, [](const Sql::Row &r) {
            // Two columns mean the original table is back; the rebuilt one has three.
            EXPECT_EQ(r.columnCount(), 2);
            return r.text("texte");
        }));
        EXPECT_EQ(rows, (std::vector<QString>{QStringLiteral("Bonjour"), QStringLiteral("Merci")})) << test.name;
        // The text goes after FROM, so a condition can follow the table name. No trace of the
        // intermediate table may remain, or the next case could not create it.
        EXPECT_EQ(count(*db, QStringLiteral("sqlite_master WHERE name = 'notes_v2'")), 0) << test.name;
    }
    // The same step without the failure moves the rows.
    auto db = open(rebuild([](Sql::Connection &) {}));
    // Both failures left the file at version 1, so the step starts from the same state again and
    // can now finish.
    EXPECT_EQ(storedVersion(*db), 2);
    EXPECT_EQ(count(*db, QStringLiteral("notes WHERE poids IS NULL")), 2);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST_F(SqlSchema, AFileFromANewerBuildIsRefusedUntouched)
{
    Versions versions;
    {
        auto db = open(versions.schema(1));
        await(db->run([](Sql::Connection &c) { c.setUserVersion(9); }));
    }
    // A file in the rollback journal mode: setting WAL would rewrite its header.
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // SQLite leaves WAL only when no other connection has the file open, so the scope above
        // must have ended first.
        EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close_v2(db);
    }
    // Taken after the change of journal mode, which itself rewrites the header.
    const QByteArray before = contents(file());
    versions.ran.clear();
    {
        auto db = open(versions.schema(3));
        for (int call = 0; call < 2; ++call) {
            // A try block instead of EXPECT_THROW, because the version carried by the error is
            // checked too. The second call must get the same error.
            try {
                await(db->execute(QStringLiteral("SELECT 1")));
                ADD_FAILURE() << "a newer file must be refused";
            } catch (const Sql::NewerFileError &error) {
                EXPECT_EQ(error.storedVersion(), 9);
            }
        }
    }
    EXPECT_TRUE(versions.ran.empty());
    EXPECT_EQ(contents(file()), before);
    EXPECT_FALSE(QFile::exists(file() + QStringLiteral("-wal")));
}

TEST_F(SqlSchema, AFileThatIsNotADatabaseIsRefusedUntouchedWithTheSchemasOwnError)
{
    // SQLite knows its files by a fixed header, which this text lacks, so it answers
    // SQLITE_NOTADB.
    const QByteArray text = QByteArray("Ceci est une liste de courses, pas une base de données.\n").repeated(50);
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    Versions versions;
    auto schema = versions.schema(3);
    std::vector<int> refusedCodes;
    // Keeps both codes of the refusal and changes the message by throwing an error of its own;
    // callers must receive that one, on the second call as well.
    schema.refused = [&](const Sql::Error &refusal) {
        refusedCodes.push_back(refusal.code());
        throw Sql::Error(refusal.code(), refusal.extendedCode(), QStringLiteral("pas une base"));
    };
    {
        auto db = open(schema);
        for (int call = 0; call < 2; ++call) {
            try {
                await(db->execute(QStringLiteral("SELECT 1")));
                ADD_FAILURE() << "a text file must be refused";
            } catch (const Sql::Error &error) {
                EXPECT_EQ(error.message(), QStringLiteral("pas une base"));
            }
        }
    }
    EXPECT_EQ(refusedCodes, std::vector<int>{SQLITE_NOTADB}); // once: the refusal is remembered
    EXPECT_TRUE(versions.ran.empty());
    EXPECT_EQ(contents(file()), text);
}

} // namespace
