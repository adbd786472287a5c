// The owner's home: painting its trend charts for a month and for a year of days at desktop
// width, and building its body for a business of 20 shops, as a refresh of the figures does.
#include "features/annonces/annonces.h"
#include "features/dashboard/accueil_patron.h"
#include "features/dashboard/donnees/tableau_de_bord.h"
#include "features/dashboard/graphiques/graphiques_accueil.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QLayout>

#include <benchmark/benchmark.h>

using namespace Kovalu;
using namespace Kovalu::Dashboard;

namespace {

// Times two of the owner's widgets on generated figures. tendances() returns the same data for a
// given number of days, so runs can be compared; the chart benchmark passes it straight to the
// widget, while the home benchmark serves it through a provider override. Both show their widget
// and process events before the timed loop starts, so the first display is not measured.
Tendances tendances(int jours)
{
    Tendances t;
    const QDate dernier(2025, 12, 31);
    // The series ends on dernier: with jours = 30, i = 0 gives 2 December 2025 and i = 29 gives 31
    // December.
    for (int i = 0; i < jours; ++i)
        t.jours.push_back({dernier.addDays(i - jours + 1).startOfDay(), 20000.0 + (i * 7919) % 50000, 5 + i % 17});
    t.caPeriode = 900000;
    t.caPrecedent = 800000;
    t.nbVentesPeriode = 400;
    t.nbVentesPrecedent = 380;
    for (int h = 7; h < 22; ++h)
        t.heures[size_t(h)] = (h * 37) % 23;
    t.paiements = {{QStringLiteral("Espèces"), 500000}, {QStringLiteral("Par téléphone"), 300000}, {QStringLiteral("À crédit"), 100000}};
    for (int i = 0; i < 8; ++i)
        t.rayons.push_back({QStringLiteral("Rayon %1").arg(i), 10000.0 * (8 - i)});
    for (int i = 0; i < 5; ++i)
        t.produits.push_back({QStringLiteral("Produit %1").arg(i), 5000.0 * (5 - i), std::nullopt, 10 - i});
    return t;
}

void peindreGraphiques(benchmark::State &state)
{
    GraphiquesAccueil graphiques(tendances(int(state.range(0))), QStringLiteral("mois"));
    graphiques.resize(1280, 400);
    graphiques.show();
    QCoreApplication::processEvents();
    // The wanted height is read after the events at width 1280 are handled, so the image made
    // below fits the charts instead of the provisional 400.
    graphiques.resize(1280, graphiques.sizeHint().height());
    QCoreApplication::processEvents();
    QImage image(graphiques.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Painting goes over one image made beforehand, which keeps its allocation out of the
        // timing.
        graphiques.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

class SansAnnonces final : public Annonces::AnnoncesNotifier {
public:
    QCoro::Task<QList<Annonces::Annonce>> build() override { co_return QList<Annonces::Annonce>(); }
};

void construireAccueil(benchmark::State &state)
{
    // Both sources are overridden before the body exists. The trends are those of 30 days whatever
    // period string is asked for.
    State::ProviderContainer container({
        Annonces::annoncesProvider.overrideWith([] { return std::make_unique<SansAnnonces>(); }),
        tendancesProvider.overrideWith([](State::Ref &, QString) -> QCoro::Task<std::optional<Tendances>> {
            co_return tendances(30);
        }),
    });
    QJsonArray boutiques;
    // The remainders mix the cases: of 20 shops, the 7 whose i divides by 3 have a negative margin
    // and the 10 odd ones have nb_ruptures at 1.
    for (int i = 0; i < int(state.range(0)); ++i)
        boutiques.append(QJsonObject{{QStringLiteral("boutique_id"), QStringLiteral("b%1").arg(i)},
                                     {QStringLiteral("boutique_nom"), QStringLiteral("Boutique %1").arg(i)},
                                     {QStringLiteral("chiffre_affaires"), 100000 + i},
                                     {QStringLiteral("marge_nette"), i % 3 == 0 ? -500 : 9000},
                                     {QStringLiteral("nb_ventes"), 30 + i},
                                     {QStringLiteral("stock"), QJsonObject{{QStringLiteral("nb_ruptures"), i % 2},
                                                                           {QStringLiteral("nb_alertes"), i % 4}}},
                                     {QStringLiteral("dettes"), QJsonObject{{QStringLiteral("total_dettes"), i * 1000}}}});
    const QJsonObject chiffres{{QStringLiteral("ca_total"), 2500000}, {QStringLiteral("marge_totale"), 120000},
                               {QStringLiteral("nb_ventes_total"), 900}, {QStringLiteral("boutiques"), boutiques}};
    CorpsPatron corps(container, QStringLiteral("mois"), {});
    corps.resize(960, 3000);
    corps.show();
    corps.remplir(chiffres, std::nullopt);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        corps.remplir(chiffres, std::nullopt);
        // Qt normally applies a layout change when its posted event is handled, and this loop
        // handles none, so the layout is forced here to be part of the measure.
        corps.layout()->activate();
        benchmark::DoNotOptimize(corps.sizeHint());
    }
}

} // namespace

BENCHMARK(peindreGraphiques)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);
BENCHMARK(construireAccueil)->Arg(20)->Unit(benchmark::kMillisecond);
