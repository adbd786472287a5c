#pragma once

// The rows a connection changed, by table, for lists that keep the records of the rows no change
// touched (Database::watchKeyed). sequence() grows with every row change; changedSince gives the
// rowids of a table changed after a sequence number was taken, or nullopt when that cannot be
// told: a change that SQLite does not report row by row (a WITHOUT ROWID table, DELETE of a whole
// table), a script, a table past kLimit changes. Internal to Connection.
#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kovalu::Sql::Detail {

class RowChangeLog {
public:
    // Row changes kept per table; past that the table counts as changed as a whole.
    static constexpr size_t kLimit = 200'000;

    // From SQLite's update hook.
    void note(const char *table, qint64 rowid);
    // How many rows note() has seen, to compare with SQLite's count of a statement's changes.
    qint64 noted() const { return _noted; }

    void markUntracked(const QSet<QString> &tables); // lower-case names
    void markAllUntracked();

    quint64 sequence() const { return _sequence; }
    std::optional<QSet<qint64>> changedSince(const QString &table, quint64 since) const;

private:
    struct Changes {
        std::vector<std::pair<quint64, qint64>> log; // (sequence, rowid), in sequence order
        quint64 untrackedAt = 0;                     // the last change not told row by row
    };
    struct Hooked {
        QByteArray name; // as the update hook gives it
        Changes *changes;
    };

    quint64 _sequence = 1;
    quint64 _allUntrackedAt = 0;
    qint64 _noted = 0;
    std::unordered_map<QString, Changes> _tables; // by lower-case name; its elements never move
    std::vector<Hooked> _hooked; // a sale alternates between a few tables: found without making their key
};

} // namespace Kovalu::Sql::Detail
