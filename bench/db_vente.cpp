// Recording a 10-line sale through AppDatabase against the same rows through the bare C API, and
// through Local::Requetes on a connection called directly (the job without the hop to the
// database's thread and back), barcode lookup among 50,000 products, and the re-run of a shop's
// live product list.
// Each sale runs on three machines: every core free; a till of two cores where a CPU-bound
// neighbour (an antivirus, a browser) holds the second; a till of one core. The process pins all
// its threads with sched_setaffinity for the row, and the neighbour is a thread pinned on the
// second core. The CPU column is the calling thread's processor time: for AppDatabase, what the
// interface thread pays for a sale.
#include "data/local/app_database.h"
#include "data/local/migrations.h"
#include "data/local/requetes.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

using namespace Kovalu::Local;

namespace {

constexpr int kLignes = 10;
constexpr int kProduits = 50'000;

enum class Machine { Libre, DeuxCoeursVoisinOccupe, UnCoeur };

// Sets the machine up for one row and puts it back as it was afterwards. Threads started while it
// stands inherit the pinning of the thread that starts them.
class MachineSimulee {
public:
    explicit MachineSimulee(Machine machine)
    {
        sched_getaffinity(0, sizeof _avant, &_avant);
        if (machine == Machine::Libre)
            return;
        std::vector<int> processeurs;
        for (int i = 0; i < CPU_SETSIZE; ++i)
            if (CPU_ISSET(i, &_avant))
                processeurs.push_back(i);
        const bool deux = machine == Machine::DeuxCoeursVoisinOccupe && processeurs.size() >= 2;
        cpu_set_t coeurs;
        CPU_ZERO(&coeurs);
        CPU_SET(processeurs.front(), &coeurs);
        if (deux)
            CPU_SET(processeurs[1], &coeurs);
        epinglerLeProcessus(coeurs);
        if (deux)
            _voisin = std::thread([this, coeur = processeurs[1]] {
                cpu_set_t seul;
                CPU_ZERO(&seul);
                CPU_SET(coeur, &seul);
                sched_setaffinity(0, sizeof seul, &seul);
                while (!_fin.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~MachineSimulee()
    {
        _fin = true;
        if (_voisin.joinable())
            _voisin.join();
        epinglerLeProcessus(_avant);
    }
    MachineSimulee(const MachineSimulee &) = delete;
    MachineSimulee &operator=(const MachineSimulee &) = delete;

private:
    static void epinglerLeProcessus(const cpu_set_t &coeurs)
    {
        for (const QString &tache : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            sched_setaffinity(tache.toInt(), sizeof coeurs, &coeurs);
    }

    cpu_set_t _avant;
    std::atomic<bool> _fin = false;
    std::thread _voisin;
};

QString uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// HOME points at a temporary folder (see main), so the file lands in its documents folder.
std::unique_ptr<AppDatabase> baseAvecProduits(const QTemporaryDir &, int nombre)
{
    auto db = std::make_unique<AppDatabase>();
    QFile::remove(db->cheminFichier());
    db = std::make_unique<AppDatabase>();
    std::vector<LocalProduitsCompanion> produits;
    for (int i = 0; i < nombre; ++i) {
        auto p = LocalProduitsCompanion::insert(u"p%1"_qs.arg(i), u"b1"_qs, u"Produit %1"_qs.arg(nombre - i));
        p.codeBarre = std::optional(u"61%1"_qs.arg(i, 11, 10, QChar(u'0')));
        p.stockActuel = 1'000'000;
        produits.push_back(p);
    }
    QCoro::waitFor(db->upsertAllProduits(produits));
    return db;
}

std::vector<LocalLignesVenteCompanion> lignesVente()
{
    std::vector<LocalLignesVenteCompanion> lignes;
    for (int i = 0; i < kLignes; ++i) {
        auto l = LocalLignesVenteCompanion::insert(QString(), 250.0);
        l.produitId = std::optional(u"p%1"_qs.arg(i));
        l.quantite = 2;
        lignes.push_back(l);
    }
    return lignes;
}

void VenteParAppDatabase(benchmark::State &state, Machine machine)
{
    QTemporaryDir dossier;
    auto db = baseAvecProduits(dossier, kLignes);
    const MachineSimulee simulee(machine);
    for (auto _ : state)
        QCoro::waitFor(db->enregistrerVente(LocalVentesCompanion::insert(uuid(), u"b1"_qs, u"ESPECES"_qs), lignesVente()));
}

// The same job on this thread, on a connection opened as AppDatabase opens its writer.
void VenteParConnexion(benchmark::State &state, Machine machine)
{
    QTemporaryDir dossier;
    auto db = baseAvecProduits(dossier, kLignes);
    const QString chemin = db->cheminFichier();
    db.reset();
    Kovalu::Sql::Connection connexion(chemin, Migrations::schema(), {.synchronous = Kovalu::Sql::Synchronous::Full});
    Requetes requetes(connexion);
    const MachineSimulee simulee(machine);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            requetes.enregistrerVente(LocalVentesCompanion::insert(uuid(), u"b1"_qs, u"ESPECES"_qs), lignesVente(), {}));
}

void VenteParApiC(benchmark::State &state, Machine machine)
{
    QTemporaryDir dossier;
    auto db = baseAvecProduits(dossier, kLignes);
    const QByteArray chemin = db->cheminFichier().toUtf8();
    db.reset();
    sqlite3 *c = nullptr;
    sqlite3_open(chemin.constData(), &c);
    sqlite3_stmt *vente, *ligne, *lecture, *stock;
    sqlite3_prepare_v2(c, "INSERT INTO local_ventes (id_local, boutique_id, mode_paiement) VALUES (?, ?, ?)", -1, &vente, nullptr);
    sqlite3_prepare_v2(c, "INSERT INTO local_lignes_vente (vente_id_local, produit_id, quantite, prix_vendu_reel) VALUES (?, ?, ?, ?)", -1, &ligne, nullptr);
    sqlite3_prepare_v2(c, "SELECT suivi_stock, gere_par_serie FROM local_produits WHERE id = ?", -1, &lecture, nullptr);
    sqlite3_prepare_v2(c, "UPDATE local_produits SET stock_actuel = stock_actuel + ? WHERE id = ?", -1, &stock, nullptr);
    const MachineSimulee simulee(machine);
    for (auto _ : state) {
        const QByteArray id = uuid().toUtf8();
        sqlite3_exec(c, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(vente, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(vente, 2, "b1", -1, SQLITE_STATIC);
        sqlite3_bind_text(vente, 3, "ESPECES", -1, SQLITE_STATIC);
        sqlite3_step(vente);
        sqlite3_reset(vente);
        for (int i = 0; i < kLignes; ++i) {
            const QByteArray produit = u"p%1"_qs.arg(i).toUtf8();
            sqlite3_bind_text(ligne, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ligne, 2, produit.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(ligne, 3, 2);
            sqlite3_bind_double(ligne, 4, 250.0);
            sqlite3_step(ligne);
            sqlite3_reset(ligne);
            sqlite3_bind_text(lecture, 1, produit.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(lecture);
            sqlite3_reset(lecture);
            sqlite3_bind_int64(stock, 1, -2);
            sqlite3_bind_text(stock, 2, produit.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(stock);
            sqlite3_reset(stock);
        }
        sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt *s : {vente, ligne, lecture, stock})
        sqlite3_finalize(s);
    sqlite3_close(c);
}

void CodeBarreParmi50000(benchmark::State &state)
{
    QTemporaryDir dossier;
    auto db = baseAvecProduits(dossier, kProduits);
    int i = 0;
    for (auto _ : state) {
        const QString code = u"61%1"_qs.arg((i++ * 7919) % kProduits, 11, 10, QChar(u'0'));
        benchmark::DoNotOptimize(QCoro::waitFor(db->getProduitByCodeBarre(u"b1"_qs, code)));
    }
}

void ListeLiveApresUneVente(benchmark::State &state)
{
    QTemporaryDir dossier;
    auto db = baseAvecProduits(dossier, kProduits);
    int emissions = 0;
    Kovalu::Async::Subscription suivi =
        db->watchProduitsByBoutique(u"b1"_qs).listen([&](const ListeProduits &) { ++emissions; });
    while (emissions < 1)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (auto _ : state) {
        const int avant = emissions;
        QCoro::waitFor(db->ajusterStockProduit(u"p1"_qs, -1));
        while (emissions == avant)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace

BENCHMARK_CAPTURE(VenteParAppDatabase, libre, Machine::Libre)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(VenteParConnexion, libre, Machine::Libre)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(VenteParApiC, libre, Machine::Libre)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(VenteParAppDatabase, deux_coeurs_voisin_occupe, Machine::DeuxCoeursVoisinOccupe)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(VenteParConnexion, deux_coeurs_voisin_occupe, Machine::DeuxCoeursVoisinOccupe)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(VenteParApiC, deux_coeurs_voisin_occupe, Machine::DeuxCoeursVoisinOccupe)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(VenteParAppDatabase, un_coeur, Machine::UnCoeur)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(VenteParConnexion, un_coeur, Machine::UnCoeur)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(VenteParApiC, un_coeur, Machine::UnCoeur)->Unit(benchmark::kMicrosecond);
BENCHMARK(CodeBarreParmi50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListeLiveApresUneVente)->Unit(benchmark::kMillisecond);
