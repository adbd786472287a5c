// The quick sale's product area on a shop of 5,000 products in 12 shelves.
//   Recherche/<texte>  the products a typed search of 1, 2 and 4 characters keeps, ordered
//   Rayon              one shelf chosen, no search
//   Rayons             the shelves worth a chip
#include "features/caisse/vente_rapide/vente_rapide_catalogue.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace Kovalu;
using namespace Qt::StringLiterals;

namespace {

const QStringList kMots{u"Riz"_s, u"Sucre"_s, u"Huile"_s, u"Savon"_s, u"Bière"_s, u"Jus"_s, u"Lait"_s, u"Café"_s,
                        u"Thé"_s, u"Pagne"_s, u"Tomate"_s, u"Oignon"_s, u"Piles"_s, u"Crème"_s, u"Eau"_s, u"Sardine"_s};

const QList<Shared::Categorie> &rayons()
{
    static const QList<Shared::Categorie> liste = [] {
        QList<Shared::Categorie> r;
        for (int i = 0; i < 12; ++i)
            r.append({.id = u"r%1"_s.arg(i), .nom = u"Rayon %1"_s.arg(i)});
        return r;
    }();
    return liste;
}

const std::vector<Local::LocalProduit> &boutique()
{
    static const std::vector<Local::LocalProduit> produits = [] {
        std::vector<Local::LocalProduit> liste;
        std::mt19937 alea(7);
        for (int i = 0; i < 5'000; ++i) {
            Local::LocalProduit p;
            p.id = u"p%1"_s.arg(i);
            p.nom = kMots[int(alea() % kMots.size())] + u' ' + kMots[int(alea() % kMots.size())] + u" n°"_s + QString::number(i);
            p.categorieId = u"r%1"_s.arg(alea() % 12);
            p.stockActuel = qint64(alea() % 40);
            p.codeBarre = u"%1"_s.arg(3'000'000'000'000LL + i);
            liste.push_back(std::move(p));
        }
        return liste;
    }();
    return produits;
}

void Recherche(benchmark::State &state, QString texte)
{
    const Caisse::ContexteCatalogue contexte{.categories = rayons()};
    for (auto _ : state) {
        auto produits = Caisse::produitsAffiches(boutique(), std::nullopt, texte, contexte);
        benchmark::DoNotOptimize(produits);
    }
}
BENCHMARK_CAPTURE(Recherche, 1, u"s"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recherche, 2, u"sa"_s)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recherche, 4, u"savo"_s)->Unit(benchmark::kMillisecond);

void Rayon(benchmark::State &state)
{
    const Caisse::ContexteCatalogue contexte{.categories = rayons()};
    for (auto _ : state) {
        auto produits = Caisse::produitsAffiches(boutique(), u"r3"_s, {}, contexte);
        benchmark::DoNotOptimize(produits);
    }
}
BENCHMARK(Rayon)->Unit(benchmark::kMillisecond);

void Rayons(benchmark::State &state)
{
    for (auto _ : state) {
        auto chips = Caisse::rayonsAffiches(boutique(), rayons());
        benchmark::DoNotOptimize(chips);
    }
}
BENCHMARK(Rayons)->Unit(benchmark::kMillisecond);

} // namespace
