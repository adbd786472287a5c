#pragma once

// A real database file in a temporary folder, opened and brought to the current schema as the
// application opens it, with the operations' Requetes on the test's thread.
#include "data/local/executeur_sqlite.h"
#include "data/local/migrations.h"
#include "data/local/requetes.h"
#include "support/temp_dir.h"

#include <sqlite3.h>

#include <memory>

namespace Kovalu::Testing {

class BaseLocale {
public:
    explicit BaseLocale(const QString &chemin)
    {
        sqlite3_open_v2(chemin.toUtf8().constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        _e = std::make_unique<Local::ExecuteurSqlite>(_db);
        Local::Migrations::preparer(*_e);
        _r = std::make_unique<Local::Requetes>(*_e);
    }
    ~BaseLocale()
    {
        _r.reset();
        _e.reset();
        sqlite3_close_v2(_db);
    }

    Local::Requetes &r() { return *_r; }
    Local::Executeur &e() { return *_e; }

    qint64 entier(const QString &sql, const QVariantList &arguments = {})
    {
        qint64 n = 0;
        _e->selectionner(sql, arguments, [&](const Local::LecteurLigne &l) { n = l.entier(u"n"_qs); });
        return n;
    }

private:
    sqlite3 *_db = nullptr;
    std::unique_ptr<Local::ExecuteurSqlite> _e;
    std::unique_ptr<Local::Requetes> _r;
};

} // namespace Kovalu::Testing
