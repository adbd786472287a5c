// The stock status of a large shop, 50,000 products in 200 categories: the A4 PDF (pages, bytes,
// time, and the longest the interface's event loop went without turning while it was made) and
// the spreadsheet export (rows built, then the bytes written in one pass). `pic_memoire_mo` is the
// process's peak resident memory once the document is made.
#include "shared/documents/csv_export.h"
#include "shared/documents/etat_stock_pdf.h"
#include "support/mesures_documents.h"

#include <benchmark/benchmark.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Documents;

namespace {

constexpr int kProduits = 50'000;
constexpr int kRayons = 200;

const EtatStockDonnees &grandStock()
{
    static const EtatStockDonnees donnees = [] {
        EtatStockDonnees d;
        d.boutique = {.nom = QStringLiteral("Grossiste du Plateau"), .adresse = QStringLiteral("Adjamé, Abidjan")};
        d.date = QDateTime(QDate(2026, 12, 31), QTime(18, 42));
        d.lignes.reserve(kProduits);
        for (int i = 0; i < kProduits; ++i) {
            const int rayon = (i * 7919) % kRayons; // categories interleaved, as a product list comes
            d.lignes.push_back({.nom = QString::fromUtf16(u"Article général n° ") + QString::number(kProduits - i),
                                .rayon = (rayon % 3 == 0 ? QString::fromUtf16(u"Épicerie ") : QStringLiteral("Rayon "))
                                         + QString::number(rayon),
                                .quantite = (i % 17) - 2,
                                .prixAchat = 125.5 + (i * 37) % 9000,
                                .prixVente = 150 + (i * 41) % 11000,
                                .codeBarre = i % 5 == 0 ? std::nullopt : std::optional(QString::number(3017620000000LL + i))});
        }
        return d;
    }();
    return donnees;
}

void etatStockPdf(benchmark::State &state)
{
    const EtatStockDonnees &donnees = grandStock();
    Bench::mesurerPdf(state, [&donnees] { return genererEtatStockPdf(donnees); });
}

void etatStockCsv(benchmark::State &state)
{
    const EtatStockDonnees &donnees = grandStock();
    qsizetype taille = 0;
    std::size_t lignes = 0;
    for (auto _ : state) {
        const TableCsv table = lignesCsvEtatStock(donnees);
        const QByteArray csv = csvOctets(table);
        lignes = table.size();
        taille = csv.size();
        benchmark::DoNotOptimize(csv);
    }
    state.counters["octets"] = double(taille);
    state.counters["lignes"] = double(lignes);
    state.counters["pic_memoire_mo"] = Bench::picMemoireMo();
}

// The writing alone, on rows built once.
void csvOctetsSeuls(benchmark::State &state)
{
    const TableCsv table = lignesCsvEtatStock(grandStock());
    qsizetype taille = 0;
    for (auto _ : state) {
        const QByteArray csv = csvOctets(table);
        taille = csv.size();
        benchmark::DoNotOptimize(csv);
    }
    state.counters["octets"] = double(taille);
    state.SetBytesProcessed(state.iterations() * taille);
}

} // namespace

BENCHMARK(etatStockCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(csvOctetsSeuls)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(etatStockPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
