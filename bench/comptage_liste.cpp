// The counting screen's list over 50,000 countable products, a third of them already counted:
//   Frappe/<filtre>       one keystroke of a search typed then erased key by key ("bière flag 33"):
//                         the accent-free filter over the whole catalogue, the keyed model's update
//                         and the view's repaint of its visible cards
//   ChangementFiltre      the three filter chips in turn, with the same cost
//   Catalogue             a new product list (after a catalogue pull): the names normalised again
// A frame is 16 ms: each Frappe and ChangementFiltre iteration must stay under it; `pire_ms` is
// the slowest one.
#include "features/stock/inventaire.h"
#include "features/stock/inventaire_comptage.h"
#include "features/stock/screens/comptage_liste.h"

#include <QSet>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Kovalu;
using namespace Kovalu::Stock;

namespace {

constexpr int kProduits = 50'000;

Local::ListeProduits catalogue()
{
    static const char *kNoms[] = {"Bière Flag 33 cl", "Huile Dinor 1 L", "Coca-Cola 50 cl", "Savon Omo",  "Sucre en morceaux",
                                  "Lait Bonnet Rouge", "Sardines Titus", "Spaghetti Panzani", "Eau Awa 1,5 L", "Crème Nivéa"};
    std::vector<Local::LocalProduit> produits;
    produits.reserve(kProduits);
    for (int i = 0; i < kProduits; ++i) {
        Local::LocalProduit p;
        p.id = QStringLiteral("produit-%1").arg(i, 6, 10, QLatin1Char('0'));
        p.boutiqueId = QStringLiteral("b1");
        p.nom = QStringLiteral("%1 %2").arg(QString::fromUtf8(kNoms[i % 10])).arg(i);
        p.categorieId = QStringLiteral("rayon-%1").arg(i % 12);
        p.codeBarre = QString::number(6100000000000LL + i);
        p.stockActuel = 100 + i % 50;
        produits.push_back(std::move(p));
    }
    return Local::ListeProduits(std::move(produits));
}

struct Banc {
    std::shared_ptr<const ListeComptage> produits;
    QSet<QString> comptes;
    QHash<QString, qint64> quantites;
    ListeProduitsComptage vue;

    Banc()
    {
        QSet<QString> rayons;
        for (int r = 0; r < 12; ++r)
            rayons.insert(QStringLiteral("rayon-%1").arg(r));
        produits = std::make_shared<const ListeComptage>(produitsAInventorier(catalogue()), rayons);
        for (int i = 0; i < kProduits; i += 3) {
            const QString id = QStringLiteral("produit-%1").arg(i, 6, 10, QLatin1Char('0'));
            comptes.insert(id);
            quantites.insert(id, i % 40);
        }
        vue.resize(420, 800);
        vue.show();
    }
    void montrer(const FiltresComptage &filtres)
    {
        const auto debut = std::chrono::steady_clock::now();
        const std::vector<int> positions = produits->filtrer(filtres, comptes);
        vue.montrer(produits, positions, quantites);
        vue.viewport()->repaint();
        pire = std::max(pire, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
    }
    double pire = 0;
};

// "b", "bi", … "bière flag 33", then back to "b".
QStringList frappes()
{
    const QString texte = QStringLiteral("bière flag 33");
    QStringList liste;
    for (int n = 1; n <= texte.size(); ++n)
        liste << texte.left(n);
    for (int n = int(texte.size()) - 1; n >= 1; --n)
        liste << texte.left(n);
    return liste;
}

void Frappe(benchmark::State &state)
{
    Banc banc;
    const QStringList textes = frappes();
    FiltresComptage filtres{.filtre = FiltreComptage(state.range(0))};
    banc.montrer(filtres);
    banc.pire = 0;
    qsizetype i = 0;
    for (auto _ : state) {
        filtres.recherche = textes[i++ % textes.size()];
        banc.montrer(filtres);
    }
    state.counters["pire_ms"] = banc.pire;
}
BENCHMARK(Frappe)->ArgName("filtre")->Arg(int(FiltreComptage::aCompter))->Arg(int(FiltreComptage::tous))->Unit(benchmark::kMillisecond);

void ChangementFiltre(benchmark::State &state)
{
    Banc banc;
    FiltresComptage filtres;
    banc.montrer(filtres);
    banc.pire = 0;
    int i = 0;
    for (auto _ : state) {
        filtres.filtre = FiltreComptage(++i % 3);
        banc.montrer(filtres);
    }
    state.counters["pire_ms"] = banc.pire;
}
BENCHMARK(ChangementFiltre)->Unit(benchmark::kMillisecond);

void Catalogue(benchmark::State &state)
{
    const Local::ListeProduits produits = catalogue();
    for (auto _ : state) {
        ListeComptage liste(produitsAInventorier(produits), {});
        benchmark::DoNotOptimize(liste);
    }
}
BENCHMARK(Catalogue)->Unit(benchmark::kMillisecond);

} // namespace
