// The checkout's barcode lookup among 10,000 products while the writer applies, again and again,
// a pull of those 10,000 products in one upsert transaction:
//   LookupDuringPull/reader:1  on the read connection (AppDatabase::getProduitByCodeBarre)
//   LookupDuringPull/reader:0  the same query through the writer, which queues it behind the pull
// Each iteration is one lookup, timed from its call to its result on this thread; the counters give
// the percentiles of those times in milliseconds, and how many pulls committed meanwhile.
#include "data/local/app_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Kovalu;
using namespace Kovalu::Local;

namespace {

constexpr int kProduits = 10'000;

QString codeBarre(int i)
{
    return u"61%1"_qs.arg(i, 11, 10, QChar(u'0'));
}

std::vector<LocalProduitsCompanion> catalogue(int tour)
{
    std::vector<LocalProduitsCompanion> produits;
    produits.reserve(kProduits);
    for (int i = 0; i < kProduits; ++i) {
        auto p = LocalProduitsCompanion::insert(u"p%1"_qs.arg(i), u"b1"_qs, u"Produit %1 (tour %2)"_qs.arg(i).arg(tour));
        p.codeBarre = std::optional(codeBarre(i));
        p.stockActuel = 1'000 + tour;
        produits.push_back(p);
    }
    return produits;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

void LookupDuringPull(benchmark::State &state)
{
    const bool surLecteur = state.range(0) != 0;
    // HOME points at a temporary folder (see main), so the file lands in its documents folder.
    auto db = std::make_unique<AppDatabase>();
    QFile::remove(db->cheminFichier());
    db = std::make_unique<AppDatabase>();
    QCoro::waitFor(db->upsertAllProduits(catalogue(0)));

    bool enCours = false;
    int tirages = 0;
    auto tirer = [&] {
        enCours = true;
        Async::launch([](AppDatabase &base, std::vector<LocalProduitsCompanion> produits, bool &enCours, int &tirages) -> Async::Task<> {
            co_await base.upsertAllProduits(std::move(produits));
            enCours = false;
            ++tirages;
        }(*db, catalogue(tirages + 1), enCours, tirages));
    };

    std::vector<double> durees;
    int i = 0;
    for (auto _ : state) {
        if (!enCours)
            tirer();
        const QString code = codeBarre((i++ * 7919) % kProduits);
        QElapsedTimer chrono;
        chrono.start();
        auto lecture = surLecteur ? db->getProduitByCodeBarre(u"b1"_qs, code)
                                  : db->executer([code](Requetes &r) { return r.getProduitByCodeBarre(u"b1"_qs, code); });
        const auto produit = QCoro::waitFor(std::move(lecture));
        durees.push_back(double(chrono.nsecsElapsed()) / 1e6);
        if (!produit)
            state.SkipWithError("barcode not found");
    }
    while (enCours)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.counters["p50_ms"] = percentile(durees, 0.50);
    state.counters["p99_ms"] = percentile(durees, 0.99);
    state.counters["max_ms"] = percentile(durees, 1.0);
    state.counters["pulls"] = tirages;
}

} // namespace

BENCHMARK(LookupDuringPull)->Arg(1)->ArgName("reader")->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LookupDuringPull)->Arg(0)->ArgName("reader")->Iterations(20)->Unit(benchmark::kMicrosecond);
