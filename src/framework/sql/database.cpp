#include "framework/sql/database.h"

namespace Kovalu::Sql {

Database::Database(QString path, Schema schema, Options options)
    : _path(std::move(path))
    , _worker(std::make_shared<Detail::Worker>(_path, std::move(schema), options))
{
}

Database::~Database() = default;

QCoro::Task<qint64> Database::execute(QString sql, Args args)
{
    return run([sql = std::move(sql), args = std::move(args)](Connection &c) { return c.execute(sql, args); });
}

QCoro::Task<void> Database::customStatement(QString sql, Args args)
{
    return run([sql = std::move(sql), args = std::move(args)](Connection &c) { c.customStatement(sql, args); });
}

QCoro::Task<void> Database::batch(Batch batch)
{
    return run([batch = std::move(batch)](Connection &c) { c.runBatch(batch); });
}

QCoro::Task<void> Database::close()
{
    // Not through run(): closing a database whose opening failed must still succeed.
    co_await Detail::Hop(*_worker, [](Connection &c) { c.close(); });
}

QSet<QString> Database::tableKeys(const QStringList &tables)
{
    QSet<QString> keys;
    for (const auto &table : tables)
        keys.insert(table.toLower());
    return keys;
}

} // namespace Kovalu::Sql
