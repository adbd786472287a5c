// Filtering a desktop table of 10,000 products by a typed search, as a seller types "riz 25" in
// the catalogue: each keystroke refilters the rows and lays out the visible ones.
#include "shared/desktop/tableau_bureau.h"
#include "shared/theme/fonts.h"

#include <QCoreApplication>
#include <QListView>

#include <benchmark/benchmark.h>

using namespace Kovalu::Shared::Desktop;

namespace {

// Each field is derived from the row number alone, so repeated runs filter and sort identical
// data. Names repeat every 50 rows, because the 10 names and the 50 weights advance together: row
// 0 and row 50 are both "Riz parfumé 1 kg".
QList<LigneTableau> produits(int nombre)
{
    // The loop picks from this table with `i % 10` and from the next with `i % 4`; a changed table
    // needs its divisor changed too, or the index runs past the end.
    static const char *kNoms[] = {"Riz parfumé", "Huile Dinor", "Coca-Cola", "Savon Omo", "Sucre en morceaux",
                                  "Lait Bonnet Rouge", "Sardines Titus", "Spaghetti Panzani", "Eau Awa", "Chargeur Tecno"};
    static const char *kRayons[] = {"Épicerie", "Boissons", "Entretien", "Téléphonie"};
    QList<LigneTableau> lignes;
    lignes.reserve(nombre);
    for (int i = 0; i < nombre; ++i) {
        LigneTableau l;
        const QString nom = QStringLiteral("%1 %2 kg").arg(QString::fromUtf8(kNoms[i % 10])).arg(1 + i % 50);
        // Prices stay between 100 and 20099: row 600 gives 22200 % 20000 = 2200, hence 2300.
        const double prix = 100 + (i * 37) % 20000;
        l.id = i;
        l.cellules = {Cellule(nom), Cellule(QString::fromUtf8(kRayons[i % 4])), Cellule(QString::number(i % 120)),
                      Cellule::montant(prix)};
        // One sort value per cell, in the same order; stock and price stay numbers here while
        // their cells hold display text.
        l.valeursTri = {nom, QString::fromUtf8(kRayons[i % 4]), i % 120, prix};
        // Distinct for each row: row 42 gets "611000000042".
        l.motsCles = QStringLiteral("61%1").arg(1000000000 + i);
        lignes.append(l);
    }
    return lignes;
}

const QList<Colonne> kColonnes = {{.titre = "Produit", .flex = 4}, {.titre = "Rayon", .flex = 2},
                                  {.titre = "Stock", .aDroite = true}, {.titre = "Prix", .flex = 2, .aDroite = true}};

void filtrerEnTapant(benchmark::State &state)
{
    TableauBureau tableau(kColonnes);
    tableau.resize(1280, 720);
    tableau.setLignes(produits(int(state.range(0))));
    tableau.show();
    // Handles the events pending from the first display before timing starts.
    QCoreApplication::processEvents();
    const QStringList frappes = {"r", "ri", "riz", "riz ", "riz 2", "riz 25", "riz 2", "riz", ""};
    for (auto _ : state) {
        for (const QString &texte : frappes) {
            tableau.setRecherche(texte);
            // Qt views may postpone their layout to the event loop, which does not run here;
            // forcing it keeps its cost inside the measure.
            tableau.vue()->doItemsLayout();
            benchmark::DoNotOptimize(tableau.lignesAffichees());
        }
    }
    state.SetItemsProcessed(state.iterations() * frappes.size());
    // Seconds per keystroke, shown by the library in its own units.
    state.counters["par_frappe"] = benchmark::Counter(double(state.iterations() * frappes.size()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(filtrerEnTapant)->Arg(10000)->Unit(benchmark::kMillisecond);

// The table is never shown, and three calls per pass bring the order back to where the next pass
// must start.
void trierUneColonne(benchmark::State &state)
{
    TableauBureau tableau(kColonnes);
    tableau.resize(1280, 720);
    tableau.setLignes(produits(int(state.range(0))));
    for (auto _ : state) {
        tableau.trier(3); // ascending, descending, then the screen's order
        tableau.trier(3);
        tableau.trier(3);
        benchmark::DoNotOptimize(tableau.lignesAffichees());
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(trierUneColonne)->Arg(10000)->Unit(benchmark::kMillisecond);

void remplir(benchmark::State &state)
{
    // Built once, outside the timed loop, so only the refill is measured.
    const QList<LigneTableau> lignes = produits(int(state.range(0)));
    TableauBureau tableau(kColonnes);
    tableau.resize(1280, 720);
    for (auto _ : state) {
        tableau.setLignes(lignes);
        benchmark::DoNotOptimize(tableau.lignesAffichees());
    }
}
BENCHMARK(remplir)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
