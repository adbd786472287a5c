#pragma once

// The seam between the database operations and the connection that runs them: statements with
// bound values, rows read by column name, and the tables a write touched (announced to the live
// queries once the enclosing transaction commits). The operations run synchronously on whatever
// thread owns the connection, so that a whole sale is written in one hop.
#include "data/local/lecteur_ligne.h"

#include <QString>
#include <QVariantList>

#include <functional>

namespace Kovalu::Local {

class Executeur {
public:
    virtual ~Executeur() = default;

    // Runs one statement; returns the number of rows it changed.
    virtual qint64 executer(const QString &sql, const QVariantList &arguments) = 0;
    // Runs a select and hands each result row to `ligne`.
    virtual void selectionner(const QString &sql, const QVariantList &arguments,
                              const std::function<void(const LecteurLigne &)> &ligne) = 0;
    virtual qint64 dernierRowid() = 0;
    // A write changed `table`: its live queries run again after the commit.
    virtual void ecritureSur(const QString &table) = 0;
    // Runs `etapes` in one transaction (joining the running one, if any).
    virtual void transaction(const std::function<void()> &etapes) = 0;
};

} // namespace Kovalu::Local
