#include "framework/sql/database.h"

namespace Kovalu::Sql {

Database::Database(QString path, Schema schema, Options options)
    : _path(std::move(path))
    , _options(options)
    , _worker(std::make_shared<Detail::Worker>(_path, std::move(schema), options, Access::ReadWrite, _file))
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

QCoro::Task<void> Database::close()
{
    // Not through run(): closing a database whose opening failed must still succeed.
    co_await _worker->run([](Connection &c) { c.close(); });
    if (_reader)
        co_await _reader->run([](Connection &c) { c.close(); });
}

Detail::Worker &Database::reader()
{
    if (!_reader) {
        _reader = std::make_unique<Detail::Worker>(_path, Schema{}, _options, Access::ReadOnly, _file);
        // The reader opens the file once the writer has: have the writer open it, if no call has yet.
        // A failure is kept by the writer's connection and given to the reader.
        _worker->post([](Connection &c) {
            try {
                c.ensureOpen();
            } catch (...) {
            }
        });
    }
    return *_reader;
}

QSet<QString> Database::tableKeys(const QStringList &tables)
{
    QSet<QString> keys;
    for (const auto &table : tables)
        keys.insert(table.toLower());
    return keys;
}

} // namespace Kovalu::Sql
