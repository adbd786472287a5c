#pragma once

// The tables a connection's statements wrote, kept per transaction and savepoint and handed on
// only once committed: at the end of a statement outside a transaction, at COMMIT inside one,
// never after a rollback, which also forgets what a rolled-back savepoint wrote. Table names are
// lower-case. Internal to Connection.
#include <QSet>
#include <QString>

#include <vector>

namespace Kovalu::Sql::Detail {

class WriteLog {
public:
    // When a statement's tables were last recorded: recording the same tables again changes
    // nothing until the log loses some (a sale runs the same statements ten times).
    struct Stamp {
        quint64 epoch = 0;
        qsizetype size = 0;
    };

    void record(const QSet<QString> &tables);
    void record(const QSet<QString> &tables, Stamp &stamp);

    void begin();
    void savepoint();
    void release();
    void rollbackSavepoint();
    void commit();
    void rollback();

    // The tables written by commits since the last call.
    QSet<QString> takeCommitted();

private:
    bool _inTransaction = false;
    std::vector<QSet<QString>> _savepoints; // the transaction's tables when each savepoint began
    QSet<QString> _transaction;
    QSet<QString> _committed;
    quint64 _epoch = 1; // changes whenever the sets above may lose a table
};

} // namespace Kovalu::Sql::Detail
