#pragma once

// The operations' executor over a raw sqlite3 connection owned by the caller's thread: cached
// prepared statements, every value bound (booleans as 0/1, instants as their stored text), and a
// per-transaction set of written tables handed to `surCommit` after each commit.
#include "data/local/executeur.h"

#include <QHash>
#include <QSet>

struct sqlite3;
struct sqlite3_stmt;

namespace Kovalu::Local {

class ExecuteurSqlite : public Executeur {
public:
    explicit ExecuteurSqlite(sqlite3 *connexion, std::function<void(const QSet<QString> &)> surCommit = {});
    ~ExecuteurSqlite() override;

    qint64 executer(const QString &sql, const QVariantList &arguments) override;
    void selectionner(const QString &sql, const QVariantList &arguments,
                      const std::function<void(const LecteurLigne &)> &ligne) override;
    qint64 dernierRowid() override;
    void ecritureSur(const QString &table) override;
    void transaction(const std::function<void()> &etapes) override;

private:
    sqlite3_stmt *preparer(const QString &sql, const QVariantList &arguments);
    [[noreturn]] void echec(const QString &sql) const;

    sqlite3 *_connexion;
    std::function<void(const QSet<QString> &)> _surCommit;
    QHash<QString, sqlite3_stmt *> _cache;
    QSet<QString> _tablesEcrites;
    int _profondeur = 0;
};

} // namespace Kovalu::Local
