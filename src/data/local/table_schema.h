#pragma once

// How a table of the local database is described: its columns in their fixed order, their SQL
// types and storage, defaults, constraints and primary key. The description drives the CREATE
// TABLE text, the verification of partial rows before a write and the generic insert, upsert and
// update statements, so that every table is written the same way.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace Kovalu::Local {

enum class ColumnType { Integer, Real, Text, Boolean, Instant };

struct ColumnDef {
    QString name;  // SQL name, snake_case
    QString field; // field of the row record, camelCase
    ColumnType type;
    bool nullable = false;
    QString defaultSql = {};    // constant or expression as written after DEFAULT; empty: none
    QString constraint = {};    // extra clause (REFERENCES …); the CHECK of a boolean is implied
    bool autoIncrement = false; // INTEGER PRIMARY KEY AUTOINCREMENT

    bool requiredOnInsert() const { return !nullable && defaultSql.isEmpty() && !autoIncrement; }
    // The definition as in CREATE TABLE and ALTER TABLE … ADD COLUMN.
    QString definition() const;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    QStringList primaryKey;

    int indexOf(const QString &column) const;
    QString createSql() const;
};

// The set columns of a partial row, in column order: column index and value (a null QVariant
// writes NULL). Booleans are held as bool, instants as QDateTime; the statement layer stores them.
using ColonnesPosees = std::vector<std::pair<int, QVariant>>;

// Refuses, before any SQL runs, a partial row that would write NULL into a NOT NULL column or, on
// an insert, leaves a required column absent. Throws Local::DonneesInvalides.
void verifier(const TableDef &table, const ColonnesPosees &colonnes, bool insertion, const QString &texteLigne);

// Text form of a record: Name(field: value, …), set or "absent" for partial rows.
QString texteEnregistrement(const QString &nom, const TableDef &table, const ColonnesPosees &colonnes, bool partiel);

} // namespace Kovalu::Local
