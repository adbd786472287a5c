#pragma once

// A real database file in a temporary folder, opened and brought to the current schema
// as the application opens it, with the operations' Requetes on the test's thread.
#include "data/local/migrations.h"
#include "data/local/requetes.h"
#include "framework/sql/connection.h"
#include "support/temp_dir.h"

#include <memory>

namespace Kovalu::Testing {

class BaseLocale {
public:
    explicit BaseLocale(const QString &chemin)
    {
        _c = std::make_unique<Sql::Connection>(chemin, Local::Migrations::schema(), Sql::Options{});
        _c->ensureOpen();
        _r = std::make_unique<Local::Requetes>(*_c);
    }

    Local::Requetes &r() { return *_r; }
    Sql::Connection &e() { return *_c; }

    qint64 entier(const QString &sql, const Sql::Args &arguments = {})
    {
        return _c->selectSingle(sql, arguments, [](const Sql::Row &l) { return l.integer("n"); });
    }

private:
    std::unique_ptr<Sql::Connection> _c;
    std::unique_ptr<Local::Requetes> _r;
};

} // namespace Kovalu::Testing
