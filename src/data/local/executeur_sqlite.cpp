/*
 * Runs SQL on a borrowed sqlite3 connection and reports failures as ErreurBase. Each statement
 * text is compiled once, kept in a cache, bound anew for each run and reset by a guard when the
 * run ends, even through an exception. Tables named by ecritureSur are gathered while a
 * transaction is open and announced after its commit; outside a transaction they are announced at
 * once.
 */
#include "data/local/executeur_sqlite.h"

#include "data/local/erreur_base.h"
#include "data/local/instant_texte.h"

#include <sqlite3.h>

namespace Kovalu::Local {

namespace {

// Binds one value at a 1-based position. The null test comes first because a null variant can
// still report a type.
void lier(sqlite3_stmt *statement, int position, const QVariant &valeur)
{
    if (valeur.isNull()) {
        sqlite3_bind_null(statement, position);
        return;
    }
    switch (valeur.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(statement, position, valeur.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, position, valeur.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, position, valeur.toDouble());
        break;
    case QMetaType::QDateTime: {
        const QByteArray texte = ecrireInstant(valeur.toDateTime()).toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the byte array is gone before the
        // statement is stepped.
        sqlite3_bind_text(statement, position, texte.constData(), int(texte.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray texte = valeur.toString().toUtf8();
        sqlite3_bind_text(statement, position, texte.constData(), int(texte.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

QVariant colonne(sqlite3_stmt *statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, index);
    case SQLITE_NULL:
        return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, index)),
                                 sqlite3_column_bytes(statement, index));
    }
}

// Resets the statement whatever happens, so a cached statement never stays busy.
struct Remise {
    sqlite3_stmt *statement;
    ~Remise()
    {
        sqlite3_reset(statement);
        // A reset alone keeps the old bindings, and a later run with fewer arguments would then
        // reuse them instead of seeing NULL.
        sqlite3_clear_bindings(statement);
    }
};

} // namespace

ExecuteurSqlite::ExecuteurSqlite(sqlite3 *connexion, std::function<void(const QSet<QString> &)> surCommit)
    : _connexion(connexion), _surCommit(std::move(surCommit))
{
}

ExecuteurSqlite::~ExecuteurSqlite()
{
    // SQLite does not fully close a connection that still has prepared statements, so this object
    // must be destroyed before its owner closes the connection.
    for (sqlite3_stmt *statement : std::as_const(_cache))
        sqlite3_finalize(statement);
}

// Reads the connection's latest error, so call it before any other SQLite call. When a step fails,
// the exception is built here before the guard resets the statement.
void ExecuteurSqlite::echec(const QString &sql) const
{
    throw ErreurBase(sqlite3_extended_errcode(_connexion),
                     QString::fromUtf8(sqlite3_errmsg(_connexion)) + u" ("_qs + sql.left(120) + u')');
}

sqlite3_stmt *ExecuteurSqlite::preparer(const QString &sql, const QVariantList &arguments)
{
    // A reference into the cache: a new text inserts a null entry, which the prepare call fills.
    // On failure the entry is removed so that no null statement stays cached.
    sqlite3_stmt *&statement = _cache[sql];
    if (!statement) {
        const QByteArray texte = sql.toUtf8();
        if (sqlite3_prepare_v3(_connexion, texte.constData(), int(texte.size()), SQLITE_PREPARE_PERSISTENT,
                               &statement, nullptr)
            != SQLITE_OK) {
            _cache.remove(sql);
            echec(sql);
        }
    }
    for (int i = 0; i < arguments.size(); ++i)
        lier(statement, i + 1, arguments[i]);
    return statement;
}

qint64 ExecuteurSqlite::executer(const QString &sql, const QVariantList &arguments)
{
    sqlite3_stmt *statement = preparer(sql, arguments);
    Remise remise{statement};
    int resultat;
    // Rows that a statement returns are stepped over and dropped.
    while ((resultat = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (resultat != SQLITE_DONE)
        echec(sql);
    // SQLite keeps the count of the last INSERT, UPDATE or DELETE, so the result means nothing
    // after BEGIN or COMMIT.
    return sqlite3_changes64(_connexion);
}

// The reader passed to `ligne` looks at the statement's current row, so it is valid only during
// that call. `ligne` must not run the same SQL text on this executor, as both runs would share one
// cached statement.
void ExecuteurSqlite::selectionner(const QString &sql, const QVariantList &arguments,
                                   const std::function<void(const LecteurLigne &)> &ligne)
{
    sqlite3_stmt *statement = preparer(sql, arguments);
    Remise remise{statement};
    const int nombre = sqlite3_column_count(statement);
    std::vector<QString> noms;
    noms.reserve(nombre);
    for (int i = 0; i < nombre; ++i)
        noms.push_back(QString::fromUtf8(sqlite3_column_name(statement, i)));
    // Row readers ask for the columns in order: try the one after the last before searching.
    int suivant = 0;
    const LecteurLigne lecteur([&](const QString &nom) {
        int trouve = -1;
        if (suivant < nombre && noms[suivant] == nom) {
            trouve = suivant;
        } else {
            const auto it = std::find(noms.begin(), noms.end(), nom);
            if (it == noms.end())
                throw ErreurBase(SQLITE_ERROR, u"colonne absente du résultat : "_qs + nom);
            trouve = int(it - noms.begin());
        }
        // With three columns read in order, the guess goes 0, 1, 2 and wraps to 0, ready for the
        // next row.
        suivant = (trouve + 1) % nombre;
        return colonne(statement, trouve);
    });
    int resultat;
    while ((resultat = sqlite3_step(statement)) == SQLITE_ROW)
        ligne(lecteur);
    if (resultat != SQLITE_DONE)
        echec(sql);
}

qint64 ExecuteurSqlite::dernierRowid()
{
    return sqlite3_last_insert_rowid(_connexion);
}

void ExecuteurSqlite::ecritureSur(const QString &table)
{
    if (_profondeur > 0) {
        _tablesEcrites.insert(table);
    } else if (_surCommit) {
        _surCommit({table});
    }
}

void ExecuteurSqlite::transaction(const std::function<void()> &etapes)
{
    // A nested call opens no savepoint. If the outer steps catch an exception from it, what it had
    // already written stays and is committed with the rest.
    if (_profondeur > 0) {
        etapes();
        return;
    }
    // IMMEDIATE takes the write lock at the start, so a conflict with another writer shows before
    // any step has run. If this throws, the depth is still 0 and there is nothing to undo.
    executer(u"BEGIN IMMEDIATE"_qs, {});
    _profondeur = 1;
    try {
        etapes();
        executer(u"COMMIT"_qs, {});
    } catch (...) {
        _profondeur = 0;
        _tablesEcrites.clear();
        // Called directly, not through executer, so that a failing ROLLBACK cannot replace the
        // exception being rethrown. A failed COMMIT ends up here as well.
        sqlite3_exec(_connexion, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Depth and table set are cleared before the callback, which may therefore start a transaction
    // of its own. The data is committed by then, so an exception from the callback undoes nothing.
    _profondeur = 0;
    const QSet<QString> tables = std::exchange(_tablesEcrites, {});
    if (_surCommit && !tables.isEmpty())
        _surCommit(tables);
}

} // namespace Kovalu::Local
