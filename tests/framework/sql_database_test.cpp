// The SQL layer on real files: transactions, typed errors, bound values, companion writes.
#include "sql_fixture.h"

#include <QFile>
#include <QRegularExpression>

using namespace Kovalu;
using Kovalu::Testing::await;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so each test starts with its own folder
// and an empty database. That is why ids such as "p1" recur from test to test without any cleanup.
class SqlDatabase : public Testing::SqlTest {};

// Names only id and nom, the two columns of items that are neither nullable nor given a default. A
// row written this way has qte 0, prix 0.0 and actif 1.
const QString kInsert = QStringLiteral("INSERT INTO items (id, nom) VALUES (?, ?)");

TEST_F(SqlDatabase, TransactionCommitsAllOrNothing)
{
    auto db = open();
    // The function's return value travels back through the transaction and await, so the 10 shows
    // that the function ran to its end. The rows themselves are counted separately further down.
    const int written = await(db->transaction([](Sql::Connection &c) {
        // Writes p0 to p9. The clash at the end of this test needs p1 to be among them.
        for (int i = 0; i < 10; ++i)
            c.execute(kInsert, {QStringLiteral("p%1").arg(i), QStringLiteral("Produit")});
        return 10;
    }));
    EXPECT_EQ(written, 10);

    // Any exception, not only an SQLite one, undoes every statement and reaches the caller unchanged.
    EXPECT_THROW(await(db->transaction([](Sql::Connection &c) {
                     c.execute(kInsert, {QStringLiteral("x1"), QStringLiteral("a")});
                     // Without a WHERE this also touches the ten rows already committed. The later
                     // count of rows with qte = 5 therefore shows that changes to old rows are
                     // undone, not just the insert of x1.
                     c.execute(QStringLiteral("UPDATE items SET qte = 5"));
                     throw std::runtime_error("panne");
                 })),
                 std::runtime_error);
    EXPECT_EQ(count(*db, QStringLiteral("items")), 10);
    EXPECT_EQ(count(*db, QStringLiteral("items WHERE qte = 5")), 0);

    // A constraint failure half-way leaves nothing of the transaction either.
    EXPECT_THROW(await(db->transaction([](Sql::Connection &c) {
                     // This insert is valid by itself and succeeds; the next one clashes with the
                     // committed p1. If the first survived the failure, the count would be 11
                     // instead of 10.
                     c.execute(kInsert, {QStringLiteral("x2"), QStringLiteral("a")});
                     c.execute(kInsert, {QStringLiteral("p1"), QStringLiteral("clash")});
                 })),
                 Sql::ConstraintError);
    EXPECT_EQ(count(*db, QStringLiteral("items")), 10);
}

// A transaction begun on a connection that is already inside one becomes a part of it: the part
// can be undone alone, but its success is final only when the outer transaction commits.
TEST_F(SqlDatabase, NestedTransactionsJoinTheOuterOne)
{
    auto db = open();
    await(db->transaction([](Sql::Connection &c) {
        c.execute(kInsert, {QStringLiteral("outer"), QStringLiteral("a")});
        c.transaction([](Sql::Connection &inner) { inner.execute(kInsert, {QStringLiteral("kept"), QStringLiteral("b")}); });
        // The catch has to sit inside the outer function. If the exception left that function,
        // "outer" and "kept" would be undone too, as the second half of the test shows.
        try {
            c.transaction([](Sql::Connection &inner) {
                inner.execute(kInsert, {QStringLiteral("undone"), QStringLiteral("c")});
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error &) {
            // the outer transaction goes on without the failed inner part
        }
        // Undoing the inner part must not end the outer transaction, otherwise statements after
        // the catch would no longer be covered by it.
        EXPECT_TRUE(c.inTransaction());
    }));
    // The two rows are "outer" and "kept".
    EXPECT_EQ(count(*db, QStringLiteral("items")), 2);
    EXPECT_EQ(count(*db, QStringLiteral("items WHERE id = 'undone'")), 0);

    // An inner failure that the outer function does not catch rolls everything back.
    EXPECT_THROW(await(db->transaction([](Sql::Connection &c) {
                     // o2 is written by the outer function and i2 by the inner one. Both must go,
                     // so the count stays at the 2 rows of the first half.
                     c.execute(kInsert, {QStringLiteral("o2"), QStringLiteral("a")});
                     c.transaction([](Sql::Connection &inner) {
                         inner.execute(kInsert, {QStringLiteral("i2"), QStringLiteral("b")});
                         throw std::runtime_error("inner");
                     });
                 })),
                 std::runtime_error);
    EXPECT_EQ(count(*db, QStringLiteral("items")), 2);
}

TEST_F(SqlDatabase, SqliteFailuresBecomeTypedErrorsWithTheirMessage)
{
    auto db = open();
    // Two of the cases depend on this row: the duplicate key needs something to clash with, and
    // the UPDATE that breaks the CHECK would raise nothing on an empty table, since it would touch
    // no row.
    await(db->execute(kInsert, {QStringLiteral("p1"), QStringLiteral("a")}));

    struct Case {
        const char *name;
        QString sql;
        Sql::Args args;
        // A fragment to look for, not the whole message, so the surrounding wording may change.
        const char *message;
        // Checked in both directions: where it is false, the error must not be a ConstraintError.
        bool constraint;
    };
    // The first three cases break a constraint of the table. The last two fail because the
    // statement itself is unusable: a table that does not exist, and one argument given for the
    // two placeholders of kInsert.
    const Case cases[] = {
        {"duplicate key", kInsert, {QStringLiteral("p1"), QStringLiteral("b")}, "UNIQUE constraint failed", true},
        {"NOT NULL", kInsert, {QStringLiteral("p2"), nullptr}, "NOT NULL constraint failed", true},
        {"boolean CHECK", QStringLiteral("UPDATE items SET actif = 2"), {}, "CHECK constraint failed", true},
        {"unknown table", QStringLiteral("SELECT * FROM nulle_part"), {}, "no such table", false},
        {"argument count", kInsert, {QStringLiteral("p3")}, "2 placeholders", false},
    };
    for (const auto &test : cases) {
        // Catches the base type, so any Sql::Error reaches the checks below. An exception of
        // another type would leave the loop and fail the test.
        try {
            await(db->execute(test.sql, test.args));
            ADD_FAILURE() << test.name << ": no error";
        } catch (const Sql::Error &error) {
            // The pointer form of dynamic_cast gives null for another type instead of throwing,
            // which lets one comparison serve both kinds of case.
            EXPECT_EQ(dynamic_cast<const Sql::ConstraintError *>(&error) != nullptr, test.constraint) << test.name;
            // The fragment may stand in either text, message() or what(); one match is enough.
            EXPECT_TRUE(error.message().contains(QLatin1String(test.message)) || QString::fromUtf8(error.what()).contains(QLatin1String(test.message)))
                << test.name << ": " << error.what();
        }
    }
    // The connection stays usable after failures.
    EXPECT_EQ(count(*db, QStringLiteral("items")), 1);
}

TEST_F(SqlDatabase, ADamagedFileIsACorruptError)
{
    // The file is written before open(), so the database finds it already in place at the same
    // path.
    QFile garbage(file());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // A database file starts with a fixed SQLite header, which a run of 'x' cannot match. An empty
    // file would not do here, because SQLite takes one as a new database.
    garbage.write(QByteArray(8192, 'x'));
    // Closing flushes QFile's buffer, so all the bytes are in the file before SQLite reads it.
    garbage.close();

    auto db = open();
    // open() stands outside the check, so the damage must surface on the first call and not in the
    // constructor. SELECT 1 names no table, which leaves the opening of the file as the cause of
    // the error.
    EXPECT_THROW(await(db->execute(QStringLiteral("SELECT 1"))), Sql::CorruptError);
    // The failed opening is remembered: every later call fails the same way.
    EXPECT_THROW(await(db->execute(QStringLiteral("SELECT 1"))), Sql::CorruptError);
}

TEST_F(SqlDatabase, ValuesRoundTripThroughBinders)
{
    auto db = open();
    // The quotes, the semicolon and the comment mark would change the statement if the value were
    // pasted into its text. The narrow no-break space and the emoji test the encoding: the emoji
    // takes two UTF-16 units in a QString and four bytes in UTF-8.
    const QString tricky = QStringLiteral("L'épicerie \"Chez Aïcha\"; DROP TABLE items; -- \u202F😀");
    QByteArray binary;
    // From 128 upwards these bytes are not valid UTF-8, so a blob handled as text on its way would
    // come back changed.
    for (int i = 1; i < 256; ++i)
        binary.append(char(i));
    const QDateTime local = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::LocalTime);
    // The last millisecond of a day: rounding it up would move the value to the next date.
    const QDateTime utc = QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999), Qt::UTC);

    await(db->execute(QStringLiteral("INSERT INTO journal (texte, donnees) VALUES (?, ?)"), {tricky, binary}));
    // This empty array must come back as an empty blob, while the empty optional of the next
    // insert must come back as NULL. The reads below tell the two apart.
    await(db->execute(QStringLiteral("INSERT INTO journal (texte, donnees) VALUES (?, ?)"), {local, QByteArray()}));
    await(db->execute(QStringLiteral("INSERT INTO journal (texte, donnees) VALUES (?, ?)"), {utc, std::optional<QByteArray>()}));
    // The value 2 to the power 40 is 1099511627776, too large for 32 bits, so a narrowing anywhere
    // on the way would show. The insert also succeeds only if the DROP TABLE text stored above was
    // never run.
    await(db->execute(QStringLiteral("INSERT INTO items (id, nom, actif, qte, prix) VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("p1"), tricky, false, qint64(1) << 40, 1234.5}));

    struct Entry {
        QString texte;
        std::optional<QByteArray> donnees;
    };
    // The ids of journal grow with each insert, so this order matches the three inserts: rows[0]
    // the tricky text, rows[1] the local time, rows[2] the UTC time.
    const auto rows = await(db->customSelect(QStringLiteral("SELECT texte, donnees FROM journal ORDER BY id"), {},
                                             [](const Sql::Row &r) {
                                                 // donnees is read as an optional because the third
                                                 // row holds NULL there, and a plain read refuses
                                                 // NULL.
                                                 return Entry{r.text("texte"), r.get<std::optional<QByteArray>>("donnees")};
                                             }));
    // ASSERT ends the test on a wrong size; with EXPECT the indexing below could run past the end
    // of the vector.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].texte, tricky);
    EXPECT_EQ(rows[0].donnees, binary);
    // Compared with the encoder's output and not with a fixed string, because the offset in the
    // text depends on the time zone of the machine.
    EXPECT_EQ(rows[1].texte, Sql::encodeInstant(local));
    EXPECT_EQ(rows[1].donnees, QByteArray()); // an empty blob stays a blob, not NULL
    EXPECT_FALSE(rows[2].donnees.has_value());
    EXPECT_EQ(Sql::decodeInstant(rows[2].texte), utc);

    // The INSERT above left out photo and updated_at, so this row shows a NULL and a value filled
    // in by the column default.
    const auto item = await(db->run([](Sql::Connection &c) {
        return c.selectSingle(QStringLiteral("SELECT * FROM items"), {}, [](const Sql::Row &r) {
            return std::tuple{r.text("nom"), r.boolean("actif"), r.integer("qte"), r.real("prix"), r.instant("updated_at"),
                              r.get<std::optional<QString>>("photo")};
        });
    }));
    EXPECT_EQ(std::get<0>(item), tricky);
    EXPECT_FALSE(std::get<1>(item));
    EXPECT_EQ(std::get<2>(item), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(std::get<3>(item), 1234.5);
    // The CURRENT_TIMESTAMP default reads back as a UTC instant of about now.
    EXPECT_EQ(std::get<4>(item).timeSpec(), Qt::UTC);
    // The difference is taken without its sign, with two minutes of tolerance. CURRENT_TIMESTAMP
    // has whole seconds only, so an exact comparison could not hold.
    EXPECT_LT(std::abs(std::get<4>(item).secsTo(QDateTime::currentDateTimeUtc())), 120);
    EXPECT_FALSE(std::get<5>(item).has_value());
}

TEST_F(SqlDatabase, RowReadsRefuseNullAndUnknownColumns)
{
    auto db = open();
    // The reader function runs on a row, so without this one the reads below would have nothing to
    // refuse.
    await(db->execute(kInsert, {QStringLiteral("p1"), QStringLiteral("a")}));
    // photo exists but is NULL in this row; inconnue is no column of the table. A plain text read
    // reports both with the same error type.
    for (const char *column : {"photo", "inconnue"}) {
        EXPECT_THROW(await(db->customSelect(QStringLiteral("SELECT * FROM items"), {},
                                            [column](const Sql::Row &r) { return r.text(column); })),
                     Sql::InvalidDataError)
            << column;
    }
    // No row matches, so selectSingle has no value to return and throws; it does not return an
    // empty string.
    EXPECT_THROW(await(db->run([](Sql::Connection &c) {
                     return c.selectSingle(QStringLiteral("SELECT * FROM items WHERE id = ?"), {QStringLiteral("none")},
                                           [](const Sql::Row &r) { return r.text("id"); });
                 })),
                 Sql::InvalidDataError);
}

TEST_F(SqlDatabase, CompanionWritesOnlyTheSetColumns)
{
    auto db = open();
    // Missing required columns fail before any SQL runs, naming the record's fields.
    try {
        // Only qte is set. The error names id and nom because the other columns are nullable or
        // have a default and may be left out.
        await(db->run([](Sql::Connection &c) { c.insert(Testing::kItems, Testing::ItemsCompanion{.qte = 3}.columns()); }));
        ADD_FAILURE() << "no error";
    } catch (const Sql::InvalidDataError &error) {
        // Both lines are looked for in the same error, so the check must gather all the missing
        // columns before it throws and not stop at the first.
        EXPECT_TRUE(error.message().contains(QStringLiteral("id: a required value is missing"))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("nom: a required value is missing"))) << error.what();
    }
    // qte has a default, but that helps only when the column is left out. Setting it to NULL
    // explicitly is refused because the column is not nullable.
    EXPECT_THROW(await(db->run([](Sql::Connection &c) {
                     c.insert(Testing::kItems,
                              Testing::ItemsCompanion{.id = QStringLiteral("p"), .nom = QStringLiteral("n")}.columns().set(
                                  QStringLiteral("qte"), nullptr));
                 })),
                 Sql::InvalidDataError);
    // None of the refused inserts left a row behind.
    EXPECT_EQ(count(*db, QStringLiteral("items")), 0);

    await(db->run([](Sql::Connection &c) {
        // The bar code is set here so that the upsert below has a value to clear.
        c.insert(Testing::kItems, Testing::ItemsCompanion{.id = QStringLiteral("p1"), .nom = QStringLiteral("Riz"),
                                                          .codeBarre = QStringLiteral("123")}
                                      .columns());
        // An update verifies only what it sets; an update that sets nothing writes nothing.
        EXPECT_EQ(c.update(Testing::kItems, Testing::ItemsCompanion{.qte = 7}.columns(), QStringLiteral("id = ?"),
                           {QStringLiteral("p1")}),
                  1);
        // This call has no filter and the table holds one row. A result of 0 shows that an empty
        // set of columns ends the update before it reaches any row.
        EXPECT_EQ(c.update(Testing::kItems, Testing::ItemsCompanion{}.columns()), 0);
        // Upsert over an existing key changes the set columns only; a nullable one can be set to NULL.
        c.upsert(Testing::kItems, Testing::ItemsCompanion{.id = QStringLiteral("p1"), .nom = QStringLiteral("Riz parfumé"),
                                                          .codeBarre = std::nullopt}
                                      .columns());
        // p2 does not exist yet, so this upsert takes its insert side.
        c.upsert(Testing::kItems, Testing::ItemsCompanion{.id = QStringLiteral("p2"), .nom = QStringLiteral("Huile")}.columns());
        // With the default mode this clash would raise an error. OrIgnore returns 0 instead and
        // leaves the row as it was, so nom is still "Huile" below.
        EXPECT_EQ(c.insert(Testing::kItems, Testing::ItemsCompanion{.id = QStringLiteral("p2"), .nom = QStringLiteral("x")}.columns(),
                           Sql::InsertMode::OrIgnore),
                  0);
    }));

    struct Item {
        QString id, nom;
        std::optional<QString> codeBarre;
        qint64 qte;
        double prix;
        bool actif;
        // Compares member by member, so one EXPECT_EQ covers the whole row.
        bool operator==(const Item &) const = default;
    };
    const auto items = await(db->customSelect(QStringLiteral("SELECT * FROM items ORDER BY id"), {}, [](const Sql::Row &r) {
        return Item{r.text("id"), r.text("nom"), r.get<std::optional<QString>>("code_barre"), r.integer("qte"), r.real("prix"),
                    r.boolean("actif")};
    }));
    ASSERT_EQ(items.size(), 2u);
    // The 7 comes from the update and outlives the upsert, which did not set qte. The bar code was
    // "123" and was cleared by the explicit nullopt; prix and actif still have their defaults.
    EXPECT_EQ(items[0], (Item{QStringLiteral("p1"), QStringLiteral("Riz parfumé"), std::nullopt, 7, 0.0, true}));
    EXPECT_EQ(items[1], (Item{QStringLiteral("p2"), QStringLiteral("Huile"), std::nullopt, 0, 0.0, true}));
}

// A companion write prepares its statement once per shape (table, set columns, kind, filter) and
// then binds only the values: each write below must land with its own values in its own columns.
TEST_F(SqlDatabase, CompanionWritesOfEveryShapeKeepTheirOwnColumnsAndValues)
{
    using Testing::ItemsCompanion;
    auto db = open();
    const auto p = [](const char *id) { return QString::fromLatin1(id); };
    struct Write {
        const char *what;
        std::function<qint64(Sql::Connection &)> run;
        // What run must return, and its meaning depends on the write. For an insert it matches
        // SQLite's rowid of the new row, hence 1, 2, 3 and later 4, or 0 if the row was ignored.
        // For an update it is the number of rows changed.
        qint64 changed;
    };
    const QString parId = QStringLiteral("id = ?");
    const QString parNom = QStringLiteral("nom = ?");
    // The order matters, because each write works on the rows left by those before it. For
    // example, the filter on "Huile" finds row b only because the upsert that renames it to "Huile
    // rouge" comes later.
    const std::vector<Write> writes = {
        {"insert id, nom", [&](auto &c) { return c.insert(Testing::kItems, ItemsCompanion{.id = p("a"), .nom = p("Riz")}.columns()); }, 1},
        {"same shape, other values",
         [&](auto &c) { return c.insert(Testing::kItems, ItemsCompanion{.id = p("b"), .nom = p("Huile")}.columns()); }, 2},
        {"another shape of the table",
         [&](auto &c) {
             return c.insert(Testing::kItems,
                             ItemsCompanion{.id = p("c"), .nom = p("Sel"), .qte = 4, .actif = false}.columns());
         },
         3},
        {"same columns, OR IGNORE on a clash",
         [&](auto &c) {
             // Same columns as the first two inserts but another mode. If the plain insert's
             // statement were reused here, the clash on "a" would raise an error.
             return c.insert(Testing::kItems, ItemsCompanion{.id = p("a"), .nom = p("ignoré")}.columns(), Sql::InsertMode::OrIgnore);
         },
         0},
        {"update by key",
         [&](auto &c) { return c.update(Testing::kItems, ItemsCompanion{.qte = 9}.columns(), parId, {p("a")}); }, 1},
        {"same columns, another filter",
         [&](auto &c) { return c.update(Testing::kItems, ItemsCompanion{.qte = 5}.columns(), parNom, {p("Huile")}); }, 1},
        {"same columns, every row",
         [&](auto &c) { return c.update(Testing::kItems, ItemsCompanion{.prix = 2.5}.columns()); }, 3},
        {"same columns and filter, other values",
         [&](auto &c) { return c.update(Testing::kItems, ItemsCompanion{.qte = 6}.columns(), parId, {p("c")}); }, 1},
        {"upsert over a key",
         [&](auto &c) {
             c.upsert(Testing::kItems, ItemsCompanion{.id = p("b"), .nom = p("Huile rouge"), .codeBarre = p("77")}.columns());
             // A constant that fits the call to the signature of Write. What the upsert really did
             // is checked through row b in the expected table.
             return qint64(1);
         },
         1},
        {"columns out of the table's order",
         [&](auto &c) {
             // The map runs nom, qte, id, while the table begins with id, nom. Binding by the
             // table's order would put values under the wrong columns.
             return c.insert(Testing::kItems, Sql::ColumnMap().set(p("nom"), p("Sucre")).set(p("qte"), 1).set(p("id"), p("d")));
         },
         4},
    };
    for (const auto &write : writes) {
        // Each write is awaited before the next one starts, so the sequence is kept and a wrong
        // result is reported under its own label.
        const qint64 result = await(db->run([&](Sql::Connection &c) { return write.run(c); }));
        EXPECT_EQ(result, write.changed) << write.what;
    }

    using Item = std::tuple<QString, QString, std::optional<QString>, qint64, double, bool>;
    const auto items = await(db->customSelect(QStringLiteral("SELECT * FROM items ORDER BY id"), {}, [](const Sql::Row &r) {
        return Item{r.text("id"), r.text("nom"), r.get<std::optional<QString>>("code_barre"), r.integer("qte"), r.real("prix"),
                    r.boolean("actif")};
    }));
    // Row a gets qte 9 by key, b gets 5 through its name, and c goes from 4 to 6. The price 2.5
    // reached the three rows present at that moment; d was added afterwards and keeps the default
    // 0.0.
    const std::vector<Item> expected = {
        {p("a"), p("Riz"), std::nullopt, 9, 2.5, true},
        {p("b"), p("Huile rouge"), p("77"), 5, 2.5, true},
        {p("c"), p("Sel"), std::nullopt, 6, 2.5, false},
        {p("d"), p("Sucre"), std::nullopt, 1, 0.0, true},
    };
    EXPECT_EQ(items, expected);
}

TEST_F(SqlDatabase, ACachedShapeStillRefusesBadValuesAndRollsBackWithItsTransaction)
{
    using Testing::ItemsCompanion;
    auto db = open();
    const auto p = [](const char *id) { return QString::fromLatin1(id); };
    // Prepares the insert of id and nom that the cases below meet again, and leaves the row "a"
    // for the later clash.
    await(db->run([&](Sql::Connection &c) { c.insert(Testing::kItems, ItemsCompanion{.id = p("a"), .nom = p("Riz")}.columns()); }));

    // Each of these meets the statement of an earlier write of its columns, and fails before writing.
    const std::vector<std::pair<const char *, Sql::ColumnMap>> refused = {
        {"unknown column", ItemsCompanion{.id = p("b"), .nom = p("Riz")}.columns().set(p("inconnue"), 1)},
        {"NULL in a NOT NULL column", Sql::ColumnMap().set(p("id"), p("b")).set(p("nom"), nullptr)},
        {"a required column missing", ItemsCompanion{.id = p("b")}.columns()},
    };
    for (const auto &[what, columns] : refused) {
        // The function takes columns by reference, which holds because await returns before the
        // loop moves to the next pair.
        EXPECT_THROW(await(db->run([&](Sql::Connection &c) { c.insert(Testing::kItems, columns); })), Sql::InvalidDataError)
            << what;
        EXPECT_EQ(count(*db, QStringLiteral("items")), 1) << what;
    }
    // qte = 1 would be valid alone; the unknown column beside it must stop the whole update. The
    // qte read further down is still 0, so nothing was written.
    EXPECT_THROW(await(db->run([&](Sql::Connection &c) {
                     c.update(Testing::kItems, ItemsCompanion{.qte = 1}.columns().set(p("inconnue"), 1), QStringLiteral("id = ?"),
                              {p("a")});
                 })),
                 Sql::InvalidDataError);

    // A clash on a cached shape fails the statement, and the sale-like transaction around it undoes
    // its earlier writes of the same shape.
    EXPECT_THROW(await(db->transaction([&](Sql::Connection &c) {
                     // This insert and the update after it succeed; the third statement clashes
                     // with "a". The single row and its qte of 0 checked below show that both
                     // earlier writes were undone.
                     c.insert(Testing::kItems, ItemsCompanion{.id = p("b"), .nom = p("Huile")}.columns());
                     c.update(Testing::kItems, ItemsCompanion{.qte = 3}.columns(), QStringLiteral("id = ?"), {p("a")});
                     c.insert(Testing::kItems, ItemsCompanion{.id = p("a"), .nom = p("doublon")}.columns());
                 })),
                 Sql::Error);
    EXPECT_EQ(count(*db, QStringLiteral("items")), 1);
    // The vector has one element per row, so this checks the number of rows and the value
    // together.
    EXPECT_EQ(await(db->customSelect(QStringLiteral("SELECT qte FROM items"), {}, [](const Sql::Row &r) { return r.integer("qte"); })),
              std::vector<qint64>{0});
    // The same statements are still good for a write that succeeds.
    await(db->run([&](Sql::Connection &c) { c.insert(Testing::kItems, ItemsCompanion{.id = p("b"), .nom = p("Huile")}.columns()); }));
    EXPECT_EQ(count(*db, QStringLiteral("items")), 2);
}

// A migration changes a table under a cached statement, and its steps may describe the same table
// by another definition: what is written follows the definition given, column by column.
TEST_F(SqlDatabase, CachedShapesFollowTheSchemaAndTheDefinitionGiven)
{
    const auto p = [](const char *id) { return QString::fromLatin1(id); };
    // Uses one string as both column name and field name and sets no default, so a column that is
    // not nullable must be given in each insert.
    const auto colonne = [](const char *nom, bool nullable) {
        return Sql::Column{.name = QString::fromLatin1(nom), .field = QString::fromLatin1(nom), .type = Sql::ColumnType::Text,
                           .nullable = nullable};
    };
    const Sql::Table avant{p("fiches"), {colonne("id", false), colonne("a", true)}, {p("id")}};
    // The same table after the upgrade: a column before "a", so the same positions name other columns.
    const Sql::Table apres{p("fiches"), {colonne("id", false), colonne("b", true), colonne("a", true)}, {p("id")}};

    // A Connection is used directly here, without a Database around it, so the calls return their
    // results without await. The create function holds avant by reference; avant is declared
    // before c and so outlives it.
    Sql::Connection c(file(), {.version = 1, .create = [&](Sql::Connection &k) { k.executeScript(avant.createSql()); }, .steps = {}},
                      {});
    c.insert(avant, Sql::ColumnMap().set(p("id"), p("1")).set(p("a"), p("un")));
    // One slot for both definitions, as a step rebuilding a definition in place would reuse it.
    std::optional<Sql::Table> definition = avant;
    // The optional holds a copy of avant, so this is an equal definition at another address.
    c.insert(*definition, Sql::ColumnMap().set(p("id"), p("0")).set(p("a"), QStringLiteral("zéro")));
    // SQLite appends the new column, so the file has the order id, a, b while apres lists id, b,
    // a. Writes must therefore go by column name and not by position.
    c.executeScript(p("ALTER TABLE fiches ADD COLUMN b TEXT NULL;"));
    // The new definition is built in the same storage as the old one. A statement remembered by
    // the address of the table alone would take apres for avant and write "deux" into a.
    definition.reset();
    definition.emplace(apres);
    // {id, second column} again: "b" now, not "a".
    c.insert(*definition, Sql::ColumnMap().set(p("id"), p("2")).set(p("b"), p("deux")));
    // The statement prepared before the upgrade, run after it.
    c.insert(avant, Sql::ColumnMap().set(p("id"), p("3")).set(p("a"), p("trois")));
    // Row 1 exists, so only b is set, and its a keeps the value "un" from the first insert.
    c.upsert(apres, Sql::ColumnMap().set(p("id"), p("1")).set(p("b"), p("un-b")));

    using Fiche = std::tuple<QString, std::optional<QString>, std::optional<QString>>;
    // The columns are named in the query, so the result does not depend on the order in the file.
    const auto fiches = c.select(p("SELECT id, a, b FROM fiches ORDER BY id"), {}, [](const Sql::Row &r) {
        return Fiche{r.text("id"), r.get<std::optional<QString>>("a"), r.get<std::optional<QString>>("b")};
    });
    const std::vector<Fiche> expected = {
        {p("0"), QStringLiteral("zéro"), std::nullopt},
        {p("1"), p("un"), p("un-b")},
        {p("2"), std::nullopt, p("deux")},
        {p("3"), p("trois"), std::nullopt},
    };
    EXPECT_EQ(fiches, expected);
    // Six writes went to fiches, yet the set names it once.
    EXPECT_EQ(c.takeCommittedTables(), QSet<QString>{p("fiches")});
}

TEST_F(SqlDatabase, TableDefinitionsWriteTheirCreateStatement)
{
    // Compares the full text, so a change in quoting, column order or clause order fails here. A
    // Boolean column becomes an INTEGER with a CHECK on 0 and 1, the constraint that an earlier
    // test breaks with actif = 2.
    EXPECT_EQ(Testing::kItems.createSql(),
              QStringLiteral("CREATE TABLE IF NOT EXISTS items (\"id\" TEXT NOT NULL, \"nom\" TEXT NOT NULL, \"code_barre\" TEXT NULL, "
                             "\"qte\" INTEGER NOT NULL DEFAULT 0, \"prix\" REAL NOT NULL DEFAULT 0.0, "
                             "\"actif\" INTEGER NOT NULL DEFAULT 1 CHECK (\"actif\" IN (0, 1)), \"photo\" TEXT NULL, "
                             "\"updated_at\" TEXT NOT NULL DEFAULT (CURRENT_TIMESTAMP), PRIMARY KEY (id))"));
    // SQLite accepts AUTOINCREMENT only right after PRIMARY KEY on an INTEGER column. The key
    // therefore moves into the column's own definition, and the closing PRIMARY KEY clause of the
    // other table must not appear.
    const Sql::Table lines{QStringLiteral("lignes"),
                           {{.name = QStringLiteral("id"), .type = Sql::ColumnType::Integer, .autoincrement = true}},
                           {QStringLiteral("id")}};
    EXPECT_EQ(lines.createSql(), QStringLiteral("CREATE TABLE IF NOT EXISTS lignes (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)"));
}

TEST_F(SqlDatabase, ClosedDatabaseRefusesCalls)
{
    auto db = open();
    // Shows that the database worked before it was closed, so the later failure comes from the
    // closing.
    await(db->execute(kInsert, {QStringLiteral("p1"), QStringLiteral("a")}));
    // Awaited, so the closing has finished before the next call is made.
    await(db->close());
    EXPECT_THROW(await(db->execute(QStringLiteral("SELECT 1"))), Sql::Error);
}

TEST(SqlInstant, WritesTheTwoTextForms)
{
    struct Case {
        QDateTime instant;
        QString text;
    };
    // UTC ends in Z with no space before it; an offset follows a space. 5 * 3600 + 30 * 60 seconds
    // gives +05:30, and 5 milliseconds are padded to .005.
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::UTC), QStringLiteral("2024-03-05T14:07:09.123Z")},
        {QDateTime(QDate(2024, 3, 5), QTime(9, 0), Qt::OffsetFromUTC, 5 * 3600 + 30 * 60), QStringLiteral("2024-03-05T09:00:00.000 +05:30")},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 5), Qt::OffsetFromUTC, -3 * 3600), QStringLiteral("1999-12-31T23:59:59.005 -03:00")},
    };
    for (const auto &test : cases)
        EXPECT_EQ(Sql::encodeInstant(test.instant), test.text);
    // Local time, the usual case, always carries its offset (" +00:00" in Abidjan).
    const QString local = Sql::encodeInstant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime));
    // Only the shape of the offset is checked, since its value depends on the time zone of the
    // machine.
    EXPECT_TRUE(local.contains(QRegularExpression(QStringLiteral("^2024-03-05T14:07:09\\.000 [+-]\\d\\d:\\d\\d$"))))
        << local.toStdString();
    // An offset of 30 seconds cannot be written in hours and minutes, so it is refused and not
    // rounded. The next line does the same for a null date.
    EXPECT_THROW(Sql::encodeInstant(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 30)), Sql::InvalidDataError);
    EXPECT_THROW(Sql::encodeInstant(QDateTime()), Sql::InvalidDataError);
}

TEST(SqlInstant, ReadsOffsetsAsLocalAndTheRestAsUtc)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::UTC);
    struct Case {
        QString text;
        QDateTime moment;
        // Needed beside the moment because QDateTime's equality compares instants: the same moment
        // in UTC and in local time counts as equal.
        Qt::TimeSpec spec;
    };
    // The adjustments remove what the text lacks. Without a fraction 123 ms go; ".1" means 100 ms,
    // so 23 go; without seconds 9123 ms go. Offsets are subtracted: 15:37 at +01:30 and 12:37 at
    // -01:30 are both 14:07 UTC. Digits past the milliseconds are dropped, so .123456 reads as
    // .123.
    const Case cases[] = {
        {QStringLiteral("2024-03-05T14:07:09.123Z"), moment, Qt::UTC},
        {QStringLiteral("2024-03-05T14:07:09.123"), moment, Qt::UTC},
        {QStringLiteral("2024-03-05T14:07:09.123456Z"), moment, Qt::UTC},
        {QStringLiteral("2024-03-05 14:07:09"), moment.addMSecs(-123), Qt::UTC}, // CURRENT_TIMESTAMP
        {QStringLiteral("2024-03-05T15:37:09.123 +01:30"), moment, Qt::LocalTime},
        {QStringLiteral("2024-03-05T15:37:09.123+0130"), moment, Qt::LocalTime},
        {QStringLiteral("2024-03-05T09:07:09.123 -05"), moment, Qt::LocalTime},
        {QStringLiteral("2024-03-05T14:07:09.123 +00:00"), moment, Qt::LocalTime},
        {QStringLiteral("2024-03-05T14:07:09,123Z"), moment, Qt::UTC},
        {QStringLiteral("2024-03-05T14:07:09.1Z"), moment.addMSecs(-23), Qt::UTC},
        {QStringLiteral("2024-03-05T14:07Z"), moment.addMSecs(-9123), Qt::UTC},
        {QStringLiteral("  2024-03-05 14:07:09\n"), moment.addMSecs(-123), Qt::UTC},
        {QStringLiteral("2024-03-05T12:37:09.123-0130"), moment, Qt::LocalTime},
        {QStringLiteral("2024-03-05T15:07:09.123\t+01"), moment, Qt::LocalTime},
        {QStringLiteral("2024-03-05T15:07+01:00"), moment.addMSecs(-9123), Qt::LocalTime},
    };
    for (const auto &test : cases) {
        const auto read = Sql::decodeInstant(test.text);
        EXPECT_EQ(read, test.moment) << test.text.toStdString();
        EXPECT_EQ(read.timeSpec(), test.spec) << test.text.toStdString();
    }
    // QDateTime counts in milliseconds and the text carries three decimals, so the round trip
    // loses nothing.
    const QDateTime local = QDateTime::currentDateTime();
    EXPECT_EQ(Sql::decodeInstant(Sql::encodeInstant(local)), local);
    // These cover impossible dates and times, missing or short parts, lower-case letters, and
    // incomplete or doubled zones. One space or tab before an offset is accepted above, but two
    // spaces, a space before Z, or the no-break space that fromLatin1 makes of \xa0 are not.
    for (const char *bad : {"", "hier", "2024-13-45T10:00:00Z", "2024-03-05", "2024-02-30T10:00:00Z", "2024-03-05T24:00:00Z",
                            "2024-03-05T10:60Z", "2024-3-05T10:00:00Z", "2024-03-05t10:00:00Z", "2024-03-05T10:00:00.Z",
                            "2024-03-05T10:00.5Z", "2024-03-05T10:00:00z", "2024-03-05T10:00:00 Z", "2024-03-05T10:00:00ZZ",
                            "2024-03-05T10:00:00+01:", "2024-03-05T10:00:00+013", "2024-03-05T10:00:00+1",
                            "2024-03-05T10:00:00  +01:00", "2024-03-05T10:00:00+01:00Z", "2024-03-05T10:00:00 UTC",
                            "2024-03-05T10:00:00\xa0+01:00", "2024-03-05 10:00:00 x"})
        EXPECT_THROW(Sql::decodeInstant(QString::fromLatin1(bad)), Sql::InvalidDataError) << bad;
    // Digits of other scripts are not digits here.
    EXPECT_THROW(Sql::decodeInstant(QStringLiteral("\u0662\u0660\u0662\u0664-03-05T10:00:00Z")), Sql::InvalidDataError);
}

} // namespace
