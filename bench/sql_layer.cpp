// The SQL layer against the bare SQLite C API on the same schema, in the same run:
//   Sale/<sync>   one sale: 1 header + 10 lines + 10 stock updates in one transaction
//                 (sync 1 = synchronous FULL, 0 = NORMAL), files under /tmp; Connection: the same
//                 statements on a connection called directly, without the hop to its thread
//   Read1000      1,000 product rows mapped into records (Layer: through the writer's thread;
//                 Reader: through the read connection's; Connection: a connection called directly)
//   WatchLatency  from issuing a committed write to the watch stream's new result on this thread
#include "framework/sql/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Kovalu;

namespace {

constexpr int kProducts = 1000;
constexpr int kLines = 10;

const char *kSchema = "CREATE TABLE produits (id TEXT NOT NULL PRIMARY KEY, boutique_id TEXT NOT NULL, nom TEXT NOT NULL,"
                      " prix REAL NOT NULL DEFAULT 0, stock INTEGER NOT NULL DEFAULT 0, code_barre TEXT NULL,"
                      " synced INTEGER NOT NULL DEFAULT 1 CHECK (synced IN (0, 1)), updated_at TEXT NOT NULL DEFAULT (CURRENT_TIMESTAMP));"
                      "CREATE TABLE ventes (id_local TEXT NOT NULL PRIMARY KEY, boutique_id TEXT NOT NULL, total REAL NOT NULL,"
                      " date_vente TEXT NOT NULL);"
                      "CREATE TABLE lignes (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, vente_id TEXT NOT NULL,"
                      " produit_id TEXT NOT NULL, quantite INTEGER NOT NULL, prix REAL NOT NULL);";

const QString kInsertVente = QStringLiteral("INSERT INTO ventes (id_local, boutique_id, total, date_vente) VALUES (?, ?, ?, ?)");
const QString kInsertLigne = QStringLiteral("INSERT INTO lignes (vente_id, produit_id, quantite, prix) VALUES (?, ?, ?, ?)");
const QString kUpdateStock = QStringLiteral("UPDATE produits SET stock = stock - ? WHERE id = ?");
const QString kSelectProduits = QStringLiteral("SELECT * FROM produits WHERE boutique_id = ? ORDER BY nom");
const QString kDate = QStringLiteral("2024-03-05T14:07:09.123 +00:00");

struct Produit {
    QString id, boutiqueId, nom;
    double prix;
    qint64 stock;
    std::optional<QString> codeBarre;
    bool synced;
    QString updatedAt;
};

QString produitId(int i)
{
    return QStringLiteral("produit-%1").arg(i, 4, 10, QLatin1Char('0'));
}

void seed(Sql::Connection &c)
{
    c.executeScript(QString::fromLatin1(kSchema));
    c.transaction([](Sql::Connection &t) {
        for (int i = 0; i < kProducts; ++i)
            t.execute(QStringLiteral("INSERT INTO produits (id, boutique_id, nom, prix, stock, code_barre) VALUES (?, 'b1', ?, ?, 1000000, ?)"),
                      {produitId(i), QStringLiteral("Produit n°%1 « spécial »").arg(i), 100.0 + i,
                       i % 2 ? std::optional(QString::number(6000000000000LL + i)) : std::nullopt});
    });
}

// A seeded file of its own in a fresh folder under /tmp.
struct File {
    QTemporaryDir dir{QStringLiteral("/tmp/kovalu-bench-XXXXXX")};
    QString path = dir.filePath(QStringLiteral("bench.db"));

    File()
    {
        Sql::Database db(path, {.version = 1, .create = seed, .steps = {}});
        QCoro::waitFor(db.run([](Sql::Connection &) {}));
    }
};

Sql::Options options(const benchmark::State &state)
{
    return {.synchronous = state.range(0) ? Sql::Synchronous::Full : Sql::Synchronous::Normal};
}

// The bare API, prepared once, as a careful hand-written program would do it.
class Bare {
public:
    Bare(const QString &path, bool full)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(_db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    ~Bare()
    {
        for (auto *statement : _statements)
            sqlite3_finalize(statement);
        sqlite3_close_v2(_db);
    }
    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *statement = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_prepare_v3(_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        _statements.push_back(statement);
        return statement;
    }
    void exec(const char *sql) { sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3 *_db = nullptr;
    std::vector<sqlite3_stmt *> _statements;
};

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void stepAndReset(sqlite3_stmt *statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE)
        std::abort();
    sqlite3_reset(statement);
}

void SaleBare(benchmark::State &state)
{
    File file;
    Bare bare(file.path, state.range(0));
    auto *vente = bare.prepare(kInsertVente);
    auto *ligne = bare.prepare(kInsertLigne);
    auto *stock = bare.prepare(kUpdateStock);
    int sale = 0;
    for (auto _ : state) {
        const QString id = QStringLiteral("vente-%1").arg(++sale);
        bare.exec("BEGIN IMMEDIATE");
        bindText(vente, 1, id);
        bindText(vente, 2, QStringLiteral("b1"));
        sqlite3_bind_double(vente, 3, 12500.0);
        bindText(vente, 4, kDate);
        stepAndReset(vente);
        for (int i = 0; i < kLines; ++i) {
            const QString produit = produitId((sale * kLines + i) % kProducts);
            bindText(ligne, 1, id);
            bindText(ligne, 2, produit);
            sqlite3_bind_int64(ligne, 3, 2);
            sqlite3_bind_double(ligne, 4, 625.0);
            stepAndReset(ligne);
            sqlite3_bind_int64(stock, 1, 2);
            bindText(stock, 2, produit);
            stepAndReset(stock);
        }
        bare.exec("COMMIT");
    }
}

void SaleLayer(benchmark::State &state)
{
    File file;
    Sql::Database db(file.path, {.version = 1, .create = {}, .steps = {}}, options(state));
    int sale = 0;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        co_await db.run([](Sql::Connection &) {});
        for (auto _ : state) {
            const QString id = QStringLiteral("vente-%1").arg(++sale);
            co_await db.transaction([&](Sql::Connection &c) {
                c.execute(kInsertVente, {id, QStringLiteral("b1"), 12500.0, kDate});
                for (int i = 0; i < kLines; ++i) {
                    const QString produit = produitId((sale * kLines + i) % kProducts);
                    c.execute(kInsertLigne, {id, produit, 2, 625.0});
                    c.execute(kUpdateStock, {2, produit});
                }
            });
        }
    }());
}

// The same sale on the worker's connection, called directly: the statements without the hop.
void SaleConnection(benchmark::State &state)
{
    File file;
    Sql::Connection c(file.path, {.version = 1, .create = {}, .steps = {}}, options(state));
    int sale = 0;
    for (auto _ : state) {
        const QString id = QStringLiteral("vente-%1").arg(++sale);
        c.transaction([&](Sql::Connection &t) {
            t.execute(kInsertVente, {id, QStringLiteral("b1"), 12500.0, kDate});
            for (int i = 0; i < kLines; ++i) {
                const QString produit = produitId((sale * kLines + i) % kProducts);
                t.execute(kInsertLigne, {id, produit, 2, 625.0});
                t.execute(kUpdateStock, {2, produit});
            }
        });
        c.takeCommittedTables();
    }
}

void Read1000Bare(benchmark::State &state)
{
    File file;
    Bare bare(file.path, true);
    auto *select = bare.prepare(kSelectProduits);
    auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, column)),
                                 sqlite3_column_bytes(select, column));
    };
    for (auto _ : state) {
        std::vector<Produit> rows;
        bindText(select, 1, QStringLiteral("b1"));
        while (sqlite3_step(select) == SQLITE_ROW) {
            rows.push_back({text(0), text(1), text(2), sqlite3_column_double(select, 3), sqlite3_column_int64(select, 4),
                            sqlite3_column_type(select, 5) == SQLITE_NULL ? std::nullopt : std::optional(text(5)),
                            sqlite3_column_int64(select, 6) != 0, text(7)});
        }
        sqlite3_reset(select);
        if (rows.size() != size_t(kProducts))
            std::abort();
        benchmark::DoNotOptimize(rows);
    }
}

Produit mapProduit(const Sql::Row &r)
{
    return Produit{r.text("id"), r.text("boutique_id"), r.text("nom"), r.real("prix"), r.integer("stock"),
                   r.get<std::optional<QString>>("code_barre"), r.boolean("synced"), r.text("updated_at")};
}

void Read1000Layer(benchmark::State &state)
{
    File file;
    Sql::Database db(file.path);
    // Outside the co_await: g++ 12 cannot compile an initializer list there (docs/coroutines.md).
    const Sql::Args boutique{QStringLiteral("b1")};
    QCoro::waitFor([&]() -> QCoro::Task<> {
        for (auto _ : state) {
            auto rows = co_await db.customSelect(kSelectProduits, boutique, mapProduit);
            if (rows.size() != size_t(kProducts))
                std::abort();
            benchmark::DoNotOptimize(rows);
        }
    }());
}

void Read1000Reader(benchmark::State &state)
{
    File file;
    Sql::Database db(file.path);
    const Sql::Args boutique{QStringLiteral("b1")};
    QCoro::waitFor([&]() -> QCoro::Task<> {
        for (auto _ : state) {
            auto rows = co_await db.select(kSelectProduits, boutique, mapProduit);
            if (rows.size() != size_t(kProducts))
                std::abort();
            benchmark::DoNotOptimize(rows);
        }
    }());
}

// The same reads on the worker's connection, called directly: the row reading without the hop
// to the worker thread and back (which costs a wake-up of each thread, more on a loaded machine).
void Read1000Connection(benchmark::State &state)
{
    File file;
    Sql::Connection c(file.path, {.version = 1, .create = {}, .steps = {}}, {});
    const Sql::Args boutique{QStringLiteral("b1")};
    for (auto _ : state) {
        auto rows = c.select(kSelectProduits, boutique, mapProduit);
        if (rows.size() != size_t(kProducts))
            std::abort();
        benchmark::DoNotOptimize(rows);
    }
}

void WatchLatency(benchmark::State &state)
{
    File file;
    Sql::Database db(file.path, {.version = 1, .create = {}, .steps = {}}, options(state));
    qint64 seen = -1;
    auto live = db.watchQuery({QStringLiteral("ventes")}, [](Sql::Connection &c) {
        return c.selectSingle(QStringLiteral("SELECT count(*) AS n FROM ventes"), {}, [](const Sql::Row &r) { return r.integer("n"); });
    });
    auto subscription = live.subscribe([&](const qint64 &n) { seen = n; });
    while (seen < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    qint64 sale = 0;
    for (auto _ : state) {
        ++sale;
        db.execute(kInsertVente, {QStringLiteral("vente-%1").arg(sale), QStringLiteral("b1"), 1.0, kDate});
        while (seen < sale)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace

BENCHMARK(SaleBare)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMicrosecond);
BENCHMARK(SaleLayer)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMicrosecond);
BENCHMARK(SaleConnection)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMicrosecond);
BENCHMARK(Read1000Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(Read1000Layer)->Unit(benchmark::kMicrosecond);
BENCHMARK(Read1000Reader)->Unit(benchmark::kMicrosecond);
BENCHMARK(Read1000Connection)->Unit(benchmark::kMicrosecond);
BENCHMARK(WatchLatency)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMicrosecond);
