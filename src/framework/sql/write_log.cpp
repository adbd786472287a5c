/*
 * Gathers written table names per transaction and moves them to the committed set at commit().
 * Both release() and rollbackSavepoint() need an earlier savepoint() still open, as each pops its
 * entry.
 */
#include "framework/sql/write_log.h"

namespace Kovalu::Sql::Detail {

void WriteLog::record(const QSet<QString> &tables)
{
    (_inTransaction ? _transaction : _committed).unite(tables);
}

void WriteLog::record(const QSet<QString> &tables, Stamp &stamp)
{
    if (stamp.epoch == _epoch && stamp.size == tables.size())
        return;
    record(tables);
    stamp = {_epoch, tables.size()};
}

void WriteLog::begin()
{
    ++_epoch;
    _inTransaction = true;
    _transaction.clear();
}

void WriteLog::savepoint()
{
    _savepoints.push_back(_transaction);
}

void WriteLog::release()
{
    _savepoints.pop_back();
}

void WriteLog::rollbackSavepoint()
{
    // The restored set may lack tables that stamps count as recorded; a new epoch makes those
    // statements record again.
    ++_epoch;
    _transaction = std::move(_savepoints.back());
    _savepoints.pop_back();
}

void WriteLog::commit()
{
    ++_epoch;
    _inTransaction = false;
    _committed.unite(std::exchange(_transaction, {}));
}

void WriteLog::rollback()
{
    ++_epoch;
    _inTransaction = false;
    _savepoints.clear();
    _transaction.clear();
}

QSet<QString> WriteLog::takeCommitted()
{
    ++_epoch;
    return std::exchange(_committed, {});
}

} // namespace Kovalu::Sql::Detail
