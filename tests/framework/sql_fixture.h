/*
 * Gives each test a fresh database file and the means to open and query it. SqlTest owns the
 * temporary folder and opens a Database on a file inside it, with testSchema creating the tables
 * unless a test passes another schema. kItems describes one table for both its CREATE statement
 * and the companion writes, and ItemsCompanion turns named fields into the column map those writes
 * take.
 */
#pragma once

// A database on a real file in a temporary folder, with a small schema of three tables: one with a
// text key, one autoincrement, one WITHOUT ROWID (which SQLite's update hook would not see).
#include "framework/sql/database.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace Kovalu::Testing {

// Only id and nom must be given on insert. For code_barre and updated_at the column and field
// names differ.
inline const Sql::Table kItems{
    QStringLiteral("items"),
    {
        {.name = QStringLiteral("id"), .field = QStringLiteral("id"), .type = Sql::ColumnType::Text},
        {.name = QStringLiteral("nom"), .field = QStringLiteral("nom"), .type = Sql::ColumnType::Text},
        {.name = QStringLiteral("code_barre"), .field = QStringLiteral("codeBarre"), .type = Sql::ColumnType::Text, .nullable = true},
        {.name = QStringLiteral("qte"), .field = QStringLiteral("qte"), .type = Sql::ColumnType::Integer, .defaultSql = QStringLiteral("0")},
        {.name = QStringLiteral("prix"), .field = QStringLiteral("prix"), .type = Sql::ColumnType::Real, .defaultSql = QStringLiteral("0.0")},
        {.name = QStringLiteral("actif"), .field = QStringLiteral("actif"), .type = Sql::ColumnType::Boolean, .defaultSql = QStringLiteral("1")},
        {.name = QStringLiteral("photo"), .field = QStringLiteral("photo"), .type = Sql::ColumnType::Text, .nullable = true},
        {.name = QStringLiteral("updated_at"), .field = QStringLiteral("updatedAt"), .type = Sql::ColumnType::Instant,
         .defaultSql = Sql::kCurrentTimestamp},
    },
    {QStringLiteral("id")}};

// The companion record of kItems, as the tables of the application write theirs.
struct ItemsCompanion {
    Sql::Value<QString> id{};
    Sql::Value<QString> nom{};
    // Has three states: unset leaves the column out of the write, nullopt writes NULL, and a
    // string writes that string.
    Sql::Value<std::optional<QString>> codeBarre{};
    Sql::Value<qint64> qte{};
    Sql::Value<double> prix{};
    Sql::Value<bool> actif{};

    // The names must match the columns of kItems, hence code_barre for codeBarre; a name the table
    // lacks is refused on writing.
    Sql::ColumnMap columns() const
    {
        return Sql::ColumnMap()
            .add(QStringLiteral("id"), id)
            .add(QStringLiteral("nom"), nom)
            .add(QStringLiteral("code_barre"), codeBarre)
            .add(QStringLiteral("qte"), qte)
            .add(QStringLiteral("prix"), prix)
            .add(QStringLiteral("actif"), actif);
    }
};

inline Sql::Schema testSchema()
{
    Sql::Schema schema;
    schema.version = 1;
    schema.create = [](Sql::Connection &c) {
        c.executeScript(kItems.createSql());
        // texte and donnees both accept NULL.
        c.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS journal (id INTEGER PRIMARY KEY AUTOINCREMENT, texte TEXT, "
                                       "donnees BLOB)"));
        c.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS marques (a TEXT NOT NULL, b TEXT NOT NULL, "
                                       "PRIMARY KEY (a, b)) WITHOUT ROWID"));
    };
    return schema;
}

class SqlTest : public ::testing::Test {
protected:
    QString file() const { return _dir.filePath(QStringLiteral("test.db")); }

    // The caller owns the result. A test's local database is destroyed before the fixture, and so
    // before the folder.
    std::unique_ptr<Sql::Database> open(Sql::Schema schema = testSchema())
    {
        return std::make_unique<Sql::Database>(file(), std::move(schema));
    }

    // The text is appended to the query as it stands, so it may carry a filter, as in "items WHERE
    // qte = 5".
    qint64 count(Sql::Database &db, const QString &table)
    {
        return await(db.run([table](Sql::Connection &c) {
            return c.selectSingle(QStringLiteral("SELECT count(*) AS n FROM ") + table, {},
                                  [](const Sql::Row &r) { return r.integer("n"); });
        }));
    }

    TempDir _dir;
};

} // namespace Kovalu::Testing
