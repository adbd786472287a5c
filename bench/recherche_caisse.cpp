// The till's lookups on a catalogue of 100,000 products with 20,000 packaging barcodes.
//   Recherche/<texte>        the normalised text to the positions of the products it keeps, then
//                            the grid's model holding the new tiles, alternating with the blank search
//   Frappe/<cas>             one keystroke from the tiles of the text before (p95)
//   Filtre/<texte>           the search alone, without the model
//   RechercheAffinee/<texte> the same when the text grows by one letter (narrowed on the last answer)
//   IndexRecherche           building the index of normalised names, once per change of names
//   IndexApresVente          the index of a new emission after a sale: the same names, kept
//   CodeEmballage            a scanned packaging barcode to its product
//   IndexEmballages          building the packaging index from nothing
//   IndexEmballagesApresProduits  the same after an emission of the products alone
#include "features/caisse/caisse_screen.h"
#include "features/caisse/catalogue/catalogue_grid.h"
#include "features/caisse/noyau/resolution_codes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

using namespace Kovalu;
using namespace Qt::StringLiterals;

namespace {

const QStringList kMots{u"Riz"_s, u"Sucre"_s, u"Huile"_s, u"Savon"_s, u"Bière"_s, u"Jus"_s, u"Lait"_s, u"Café"_s,
                        u"Thé"_s, u"Pagne"_s, u"Tomate"_s, u"Oignon"_s, u"Piles"_s, u"Crème"_s, u"Eau"_s, u"Sardine"_s};

std::shared_ptr<const Local::ListeProduits> catalogue()
{
    static auto liste = [] {
        auto produits = std::make_shared<std::vector<Local::LocalProduit>>();
        std::mt19937 alea(7);
        for (int i = 0; i < 100'000; ++i) {
            Local::LocalProduit p;
            p.id = u"p%1"_s.arg(i);
            p.boutiqueId = u"b1"_s;
            p.nom = kMots[int(alea() % kMots.size())] + u' ' + kMots[int(alea() % kMots.size())] + u" n°"_s + QString::number(i);
            p.prixVenteSuggere = 100 + (alea() % 100) * 50;
            p.stockActuel = qint64(alea() % 40);
            p.codeBarre = u"%1"_s.arg(3'000'000'000'000LL + i);
            produits->push_back(std::move(p));
        }
        return std::make_shared<const Local::ListeProduits>(std::move(*produits));
    }();
    return liste;
}

std::shared_ptr<const Catalogue::ConditionnementsParProduit> emballages()
{
    static auto table = [] {
        auto t = std::make_shared<Catalogue::ConditionnementsParProduit>();
        const auto &produits = *catalogue();
        for (int i = 0; i < 20'000; ++i) {
            const auto &p = produits[size_t(i * 5)];
            (*t)[p.id].push_back({.id = u"c%1"_s.arg(i), .boutiqueId = u"b1"_s, .produitId = p.id, .nom = u"Carton"_s,
                                  .facteur = 12, .prixVente = 5000, .codeBarre = u"%1"_s.arg(2'000'000'000'000LL + i)});
        }
        return std::shared_ptr<const Catalogue::ConditionnementsParProduit>(std::move(t));
    }();
    return table;
}

// Units and packagings need a unit on the product to be sale levels.
std::shared_ptr<const Local::ListeProduits> catalogueAvecUnites()
{
    static auto liste = [] {
        std::vector<Local::LocalProduit> copie(catalogue()->begin(), catalogue()->end());
        for (size_t i = 0; i < copie.size(); i += 5)
            copie[i].unite = u"Pièce"_s;
        return std::make_shared<const Local::ListeProduits>(std::move(copie));
    }();
    return liste;
}

// The tiles as the grid builds them from positions (what its filter does after the search).
std::vector<Caisse::Tuile> tuiles(const Caisse::IndexRecherche &index, const std::vector<int> &positions)
{
    std::vector<Caisse::Tuile> t;
    t.reserve(positions.size());
    for (int i : positions)
        t.push_back({.genre = Caisse::Tuile::Genre::produit, .position = i, .generation = 1});
    return t;
}

Caisse::ContexteTuiles contexte()
{
    return {.produits = catalogue(), .generation = 1};
}

void Recherche(benchmark::State &state, QString texte)
{
    const Caisse::IndexRecherche index(catalogue());
    Caisse::ModeleCatalogue modele;
    modele.montrer(tuiles(index, Caisse::filtrerCatalogue(index, std::nullopt, QString(), {})), contexte(), true);
    size_t gardes = 0;
    bool pair = false;
    for (auto _ : state) {
        // Alternate with the blank search, as typing then clearing does: every other update
        // shows the whole catalogue again.
        const QString t = pair ? QString() : texte;
        pair = !pair;
        auto positions = Caisse::filtrerCatalogue(index, std::nullopt, t, {});
        gardes = positions.size();
        modele.montrer(tuiles(index, positions), contexte(), true);
        benchmark::DoNotOptimize(modele.rowCount());
    }
    state.counters["gardes"] = double(gardes);
}
BENCHMARK_CAPTURE(Recherche, une_lettre, u"s"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recherche, deux_lettres, u"sa"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recherche, mot, u"sardine"_s)->Unit(benchmark::kMillisecond);

// One keystroke as the grid takes it: from the tiles of `avant` to those of `texte`, the search
// narrowed on the last answer when the text grows, as the grid does. Reports p95.
void Frappe(benchmark::State &state, QString avant, QString texte)
{
    const Caisse::IndexRecherche index(catalogue());
    Caisse::ModeleCatalogue modele;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        const auto precedent = Caisse::filtrerCatalogue(index, std::nullopt, avant, {});
        modele.montrer(tuiles(index, precedent), contexte(), true);
        state.ResumeTiming();
        const auto debut = std::chrono::steady_clock::now();
        const auto positions = !avant.isEmpty() && texte.startsWith(avant)
                                   ? index.chercher(texte, &precedent)
                                   : Caisse::filtrerCatalogue(index, std::nullopt, texte, {});
        modele.montrer(tuiles(index, positions), contexte(), true);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
        benchmark::DoNotOptimize(modele.rowCount());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, size_t(0.95 * double(ms.size() - 1) + 0.5))];
    state.counters["gardes"] = double(modele.rowCount());
}
BENCHMARK_CAPTURE(Frappe, une_lettre, QString(), u"s"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frappe, deux_lettres, u"s"_s, u"sa"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frappe, prefixe_de_mot, u"sardin"_s, u"sardine"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frappe, effacer, u"s"_s, QString())->Unit(benchmark::kMillisecond);

// The search alone, without the model.
void Filtre(benchmark::State &state, QString texte)
{
    const Caisse::IndexRecherche index(catalogue());
    size_t gardes = 0;
    for (auto _ : state) {
        auto positions = Caisse::filtrerCatalogue(index, std::nullopt, texte, {});
        gardes = positions.size();
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["gardes"] = double(gardes);
}
BENCHMARK_CAPTURE(Filtre, une_lettre, u"s"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filtre, deux_lettres, u"sa"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Filtre, mot, u"sardine"_s)->Unit(benchmark::kMillisecond);

void RechercheAffinee(benchmark::State &state)
{
    const Caisse::IndexRecherche index(catalogue());
    const auto avant = index.chercher(u"sardi"_s);
    for (auto _ : state) {
        auto positions = index.chercher(u"sardin"_s, &avant);
        benchmark::DoNotOptimize(positions.data());
    }
}
BENCHMARK(RechercheAffinee)->Unit(benchmark::kMicrosecond);

void IndexRecherche(benchmark::State &state)
{
    for (auto _ : state) {
        const Caisse::IndexRecherche index(catalogue());
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(IndexRecherche)->Unit(benchmark::kMillisecond);

void IndexApresVente(benchmark::State &state)
{
    // A new read of the database: the same names in strings of their own.
    std::vector<Local::LocalProduit> copie(catalogue()->begin(), catalogue()->end());
    for (Local::LocalProduit &p : copie)
        p.nom = QString(p.nom.constData(), p.nom.size());
    copie[42].stockActuel -= 1;
    const std::shared_ptr<const Local::ListeProduits> emissions[2] = {catalogue(),
                                                                     std::make_shared<const Local::ListeProduits>(std::move(copie))};
    Caisse::IndexRecherche index(catalogue());
    int tour = 0;
    for (auto _ : state) {
        index = Caisse::IndexRecherche::apres(std::move(index), emissions[++tour % 2]);
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(IndexApresVente)->Unit(benchmark::kMillisecond);

void CodeEmballage(benchmark::State &state)
{
    const Caisse::IndexEmballages index(catalogueAvecUnites(), emballages());
    int i = 0;
    for (auto _ : state) {
        const auto *p = index.produitDuCode(u"%1"_s.arg(2'000'000'000'000LL + (i++ % 20'000)));
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(CodeEmballage)->Unit(benchmark::kMicrosecond);

void IndexEmballages(benchmark::State &state)
{
    for (auto _ : state) {
        const Caisse::IndexEmballages index(catalogueAvecUnites(), emballages());
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(IndexEmballages)->Unit(benchmark::kMillisecond);

// What a new emission of the products costs the packaging index when the packagings stay: the
// product index is the one the till builds for itself.
void IndexEmballagesApresProduits(benchmark::State &state)
{
    const auto conditionnements = emballages();
    const auto codes = Caisse::IndexEmballages::codes(*conditionnements);
    const Catalogue::IndexProduits produits(catalogueAvecUnites());
    for (auto _ : state) {
        const Caisse::IndexEmballages index(produits, conditionnements, codes);
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(IndexEmballagesApresProduits)->Unit(benchmark::kMicrosecond);

} // namespace
