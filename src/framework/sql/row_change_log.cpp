/*
 * Records changed rowids per table under one growing sequence number, and answers which rows
 * changed after a given number. When rows cannot be listed, the table's log is emptied and the
 * current number kept as a mark: older numbers get nullopt.
 */
#include "framework/sql/row_change_log.h"

namespace Kovalu::Sql::Detail {

void RowChangeLog::note(const char *table, qint64 rowid)
{
    ++_noted;
    Changes *changes = nullptr;
    for (const auto &hooked : _hooked) {
        if (hooked.name == table) {
            changes = hooked.changes;
            break;
        }
    }
    // Spellings that differ only in case get their own _hooked entry but share one log.
    if (!changes) {
        changes = &_tables[QString::fromUtf8(table).toLower()];
        _hooked.push_back({QByteArray(table), changes});
    }
    changes->log.emplace_back(++_sequence, rowid);
    if (changes->log.size() > kLimit) {
        changes->log.clear();
        changes->untrackedAt = _sequence;
    }
}

void RowChangeLog::markUntracked(const QSet<QString> &tables)
{
    // Advancing first puts numbers already taken below the mark: with 7 taken and the mark at 8, 7
    // gets nullopt while 8 is still answered.
    ++_sequence;
    for (const auto &table : tables) {
        Changes &changes = _tables[table];
        changes.log.clear();
        changes.untrackedAt = _sequence;
    }
}

void RowChangeLog::markAllUntracked()
{
    _allUntrackedAt = ++_sequence;
    for (auto &[table, changes] : _tables)
        changes.log.clear();
}

std::optional<QSet<qint64>> RowChangeLog::changedSince(const QString &table, quint64 since) const
{
    if (since == 0 || since < _allUntrackedAt)
        return std::nullopt;
    const auto found = _tables.find(table.toLower());
    if (found == _tables.end())
        return QSet<qint64>();
    if (since < found->second.untrackedAt)
        return std::nullopt;
    QSet<qint64> rows;
    const auto &log = found->second.log;
    // Newest first, so the walk stops at the first change already known.
    for (auto change = log.rbegin(); change != log.rend() && change->first > since; ++change)
        rows.insert(change->second);
    return rows;
}

} // namespace Kovalu::Sql::Detail
