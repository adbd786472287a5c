// The stock list of a shop of 50,000 products in 300 rayons (30 of them top rayons, each with 9
// sub-rayons), grouped by rayon as it opens.
//   Frappe/<texte>          one keystroke of "savon" typed letter by letter: the filters, the
//                           search and the model's new rows (each run types from the text before)
//   FrappeEcran/<forme>     the same keystroke through the screen: model, rows laid out and painted,
//                           or the desktop table's rows
//   Filtre/<cas>            switching the quick filter or the rayon, and back, through the screen
//   ApresEmission           the product list re-emits with one product's stock changed: the
//                           screen's list, its model and its rows (the re-emission itself is in
//                           db_vente)
#include "features/activite/activite.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/inventaire.h"
#include "features/stock/mouvements_stock.h"
#include "features/stock/stock.h"
#include "shared/images/media_url.h"
#include "features/stock/screens/stock_screen.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <random>

using namespace Kovalu;
using namespace Qt::StringLiterals;

namespace {

const QStringList kMots{u"Riz"_s, u"Sucre"_s, u"Huile"_s, u"Savon"_s, u"Bière"_s, u"Jus"_s, u"Lait"_s, u"Café"_s,
                        u"Thé"_s, u"Pagne"_s, u"Tomate"_s, u"Oignon"_s, u"Piles"_s, u"Crème"_s, u"Eau"_s, u"Sardine"_s};

std::vector<Local::LocalCategory> rayons()
{
    std::vector<Local::LocalCategory> liste;
    for (int r = 0; r < 30; ++r) {
        const QString id = u"r%1"_s.arg(r, 2, 10, QChar(u'0'));
        liste.push_back({.id = id, .boutiqueId = u"b1"_s, .nom = u"Rayon %1"_s.arg(r, 2, 10, QChar(u'0'))});
        for (int s = 0; s < 9; ++s)
            liste.push_back({.id = id + u"s%1"_s.arg(s), .boutiqueId = u"b1"_s, .nom = u"Sous-rayon %1"_s.arg(s), .parentId = id});
    }
    return liste;
}

std::shared_ptr<const Local::ListeProduits> catalogue()
{
    static auto liste = [] {
        const auto categories = rayons();
        std::vector<Local::LocalProduit> produits;
        std::mt19937 alea(11);
        for (int i = 0; i < 50'000; ++i) {
            Local::LocalProduit p;
            p.id = u"p%1"_s.arg(i);
            p.boutiqueId = u"b1"_s;
            p.nom = kMots[int(alea() % kMots.size())] + u' ' + kMots[int(alea() % kMots.size())] + u" n°"_s + QString::number(i);
            p.prixVenteSuggere = 100 + (alea() % 100) * 50;
            p.stockActuel = qint64(alea() % 40);
            p.stockAlerte = 5;
            p.suiviStock = alea() % 10 != 0;
            if (alea() % 20 != 0)
                p.categorieId = categories[alea() % categories.size()].id;
            produits.push_back(std::move(p));
        }
        std::sort(produits.begin(), produits.end(), [](const auto &a, const auto &b) { return a.nom < b.nom; });
        return std::make_shared<const Local::ListeProduits>(std::move(produits));
    }();
    return liste;
}

// The next emission as the live query makes it: one product's stock up by one, the chunks that do
// not hold it shared with `liste`.
std::shared_ptr<const Local::ListeProduits> unDeStockEnPlus(const Local::ListeProduits &liste, size_t place)
{
    Local::ListeProduits::Builder suite(liste);
    for (size_t i = 0; i < liste.size(); ++i) {
        if (i != place) {
            suite.keep(i);
            continue;
        }
        Local::LocalProduit p = liste[i];
        p.stockActuel += 1;
        suite.append(std::move(p));
    }
    return std::make_shared<const Local::ListeProduits>(std::move(suite).build());
}

const QStringList kFrappes{u"s"_s, u"sa"_s, u"sav"_s, u"savo"_s, u"savon"_s};

void Frappe(benchmark::State &etat)
{
    const int n = int(etat.range(0));
    Stock::ListeStock liste;
    liste.apres(catalogue(), rayons());
    Stock::ModeleStock modele;
    for (auto _ : etat) {
        etat.PauseTiming();
        modele.montrer(liste.calculer({.recherche = n == 0 ? QString() : kFrappes[n - 1]}));
        etat.ResumeTiming();
        modele.montrer(liste.calculer({.recherche = kFrappes[n]}));
    }
    etat.SetLabel(kFrappes[n].toStdString() + " → " + std::to_string(modele.size()) + " rows");
}
BENCHMARK(Frappe)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The screen over fixed providers, laid out at `largeur`.
struct Ecran {
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<Stock::StockScreen> ecran;
    std::shared_ptr<const Local::ListeProduits> produits = catalogue();
    // The next list, built off the clock and handed over as the live query hands its result.
    std::optional<Local::ListeProduits> suivante;

    explicit Ecran(int largeur)
    {
        using Produits = Local::ListeProduits;
        std::vector<State::Override> o;
        o.push_back(Catalogue::stockProvider.overrideWith([this](State::Ref &) {
            return Async::Stream<Produits>([this](Async::Emitter<Produits> sortie) {
                if (suivante)
                    sortie.value(std::move(*std::exchange(suivante, std::nullopt)));
                else
                    sortie.value(*produits);
                return std::function<void()>([] {});
            });
        }));
        o.push_back(Catalogue::categoriesProvider.overrideWith(
            [](State::Ref &) -> QCoro::Task<std::vector<Local::LocalCategory>> { co_return rayons(); }));
        o.push_back(Catalogue::conditionnementsProvider.overrideWithValue({}));
        o.push_back(Stock::inventairesAValiderProvider.overrideWithValue(0));
        o.push_back(Stock::mouvementsRecentsCountProvider.overrideWithValue(0));
        o.push_back(Shared::Images::apiOriginProvider.overrideWithValue(QString()));
        o.push_back(Activite::activiteActiveProvider.overrideWithValue(Models::Activite::ActiviteBoutique::sansMetier()));
        container = std::make_unique<State::ProviderContainer>(std::move(o));
        ecran = std::make_unique<Stock::StockScreen>(*container);
        ecran->resize(largeur, 800);
        ecran->show();
        tourner();
    }
    void tourner()
    {
        for (int i = 0; i < 20 && (ecran->affichage() == Stock::StockScreen::Affichage::chargement || i < 3); ++i)
            QApplication::processEvents();
    }
    // What a keystroke costs the user: the change, then the layout and the paint it asks for.
    void peindre()
    {
        QApplication::sendPostedEvents();
        ecran->repaint();
    }
};

void FrappeEcran(benchmark::State &etat)
{
    const bool table = etat.range(0) == 1;
    Ecran e(table ? 1280 : 420);
    int n = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        n = (n + 1) % int(kFrappes.size());
        if (n == 0) {
            e.ecran->setRecherche(QString());
            e.peindre();
        }
        etat.ResumeTiming();
        e.ecran->setRecherche(kFrappes[n]);
        e.peindre();
    }
    etat.SetLabel(table ? "desktop table" : "narrow list");
}
BENCHMARK(FrappeEcran)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Filtre(benchmark::State &etat)
{
    const int cas = int(etat.range(0));
    Ecran e(cas >= 2 ? 1280 : 420);
    bool aller = true;
    for (auto _ : etat) {
        if (cas % 2 == 0)
            e.ecran->setFiltre(aller ? Stock::StockFilter::alertes : Stock::StockFilter::tous);
        else
            e.ecran->setRayon(aller ? std::optional(u"r07"_s) : std::nullopt);
        e.peindre();
        aller = !aller;
    }
    etat.SetLabel(std::string(cas % 2 == 0 ? "quick filter" : "rayon") + (cas >= 2 ? ", desktop table" : ", narrow list"));
}
BENCHMARK(Filtre)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void ApresEmission(benchmark::State &etat)
{
    Stock::ListeStock liste;
    auto produits = catalogue();
    liste.apres(produits, rayons());
    Stock::ModeleStock modele;
    modele.montrer(liste.calculer({}));
    int i = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        produits = unDeStockEnPlus(*produits, size_t(i++ * 7919) % produits->size());
        etat.ResumeTiming();
        liste.apres(produits, rayons());
        modele.montrer(liste.calculer({}));
    }
    etat.SetLabel(std::to_string(modele.size()) + " rows");
}
BENCHMARK(ApresEmission)->Unit(benchmark::kMillisecond);

// The same through the screen (narrow list, or desktop table), the provider's new value included:
// the new list is handed over, as the live query hands its result.
void ApresEmissionEcran(benchmark::State &etat)
{
    const bool table = etat.range(0) == 1;
    Ecran e(table ? 1280 : 420);
    int i = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        e.produits = unDeStockEnPlus(*e.produits, size_t(i++ * 7919) % e.produits->size());
        e.suivante = *e.produits;
        etat.ResumeTiming();
        e.container->invalidate(Catalogue::stockProvider);
        e.tourner();
        e.peindre();
    }
    etat.SetLabel(table ? "desktop table" : "narrow list");
}
BENCHMARK(ApresEmissionEcran)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
