// One product of a 100,000-product catalogue changes (a sale lowers its stock) and the live list
// follows it, as a catalogue screen does:
//   Emission       the stream's new list reaches a provider listener that reads it; counts the
//                  product copies and comparisons one emission makes (per product of the list)
//   ProductChanged from the stream's new list to the desktop table updated and its visible rows
//                  painted: provider, the screen's refresh, the table's model, its proxy, the view
// The lists themselves are built before each run, as the database worker builds them.
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/desktop/tableau_bureau.h"

#include <QApplication>
#include <QDateTime>
#include <QListView>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Kovalu;
using namespace Kovalu::Shared::Desktop;

namespace {

// Counts the copies and comparisons of the records that hold it.
struct Compteur {
    static inline qint64 copies = 0;
    static inline qint64 comparaisons = 0;
    Compteur() = default;
    Compteur(const Compteur &) { ++copies; }
    Compteur &operator=(const Compteur &)
    {
        ++copies;
        return *this;
    }
    Compteur(Compteur &&) noexcept = default;
    Compteur &operator=(Compteur &&) noexcept = default;
    bool operator==(const Compteur &) const
    {
        ++comparaisons;
        return true;
    }
};

// The fields of a catalogue row.
struct Produit {
    Compteur compteur;
    QString id;
    QString boutiqueId;
    std::optional<QString> categorieId;
    QString nom;
    double prixAchatMoyen = 0;
    double prixVenteSuggere = 0;
    std::optional<double> prixGrossiste;
    qint64 stockActuel = 0;
    qint64 stockAlerte = 5;
    std::optional<QString> codeBarre;
    bool suiviStock = true;
    QDateTime updatedAt;
    std::optional<QString> unite;
    bool operator==(const Produit &) const = default;
};

using Liste = std::vector<Produit>;

Liste catalogue(int nombre)
{
    static const char *kNoms[] = {"Riz parfumé", "Huile Dinor", "Coca-Cola", "Savon Omo", "Sucre en morceaux",
                                  "Lait Bonnet Rouge", "Sardines Titus", "Spaghetti Panzani", "Eau Awa", "Chargeur Tecno"};
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    Liste liste;
    liste.reserve(size_t(nombre));
    for (int i = 0; i < nombre; ++i) {
        Produit p;
        p.id = QStringLiteral("produit-%1").arg(i, 6, 10, QLatin1Char('0'));
        p.boutiqueId = QStringLiteral("boutique-1");
        p.categorieId = QStringLiteral("categorie-%1").arg(i % 12);
        p.nom = QStringLiteral("%1 %2").arg(QString::fromUtf8(kNoms[i % 10])).arg(i);
        p.prixAchatMoyen = 80 + (i * 31) % 15000;
        p.prixVenteSuggere = 100 + (i * 37) % 20000;
        p.stockActuel = 1000 + i % 500;
        p.codeBarre = QString::number(6100000000000LL + i);
        p.updatedAt = maintenant;
        liste.push_back(std::move(p));
    }
    return liste;
}

// The next result of the live query: the same records, one of them with one unit less in stock.
Liste apresVente(const Liste &avant, size_t indice)
{
    Liste apres = avant;
    apres[indice].stockActuel -= 1;
    apres[indice].updatedAt = apres[indice].updatedAt.addSecs(1);
    return apres;
}

// A hand-driven stream of lists.
struct Source {
    std::vector<Async::Emitter<Liste>> sorties;
    Async::Stream<Liste> flux()
    {
        return Async::Stream<Liste>([this](Async::Emitter<Liste> out) {
            sorties.push_back(out);
            return std::function<void()>([] {});
        });
    }
    void emettre(const Liste &liste)
    {
        for (const auto &s : sorties)
            s.value(liste);
    }
};

Source source;
const State::StreamProvider<Liste> produitsProvider{[](State::Ref &) { return source.flux(); }};

const QList<Colonne> kColonnes = {{.titre = "Produit", .flex = 4},
                                  {.titre = "Stock", .aDroite = true},
                                  {.titre = "Prix", .flex = 2, .aDroite = true}};

LigneTableau ligneDe(const Produit &p)
{
    LigneTableau l;
    l.id = p.id;
    l.cellules = {Cellule(p.nom), Cellule(QString::number(p.stockActuel)), Cellule::montant(p.prixVenteSuggere)};
    l.valeursTri = {p.nom, p.stockActuel, p.prixVenteSuggere};
    l.motsCles = p.codeBarre.value_or(QString());
    return l;
}

// A catalogue screen: a desktop table that follows the live list.
class Ecran : public QWidget {
public:
    explicit Ecran(State::ProviderContainer &container) : _watch(this, container, [this] { refresh(); })
    {
        _tableau = new TableauBureau(kColonnes, this);
        _tableau->resize(1280, 720);
        resize(1280, 720);
        _watch.refresh();
    }
    TableauBureau *tableau() const { return _tableau; }

private:
    void refresh()
    {
        const auto &produits = _watch(produitsProvider);
        if (!produits.hasValue())
            return;
        QList<LigneTableau> lignes;
        lignes.reserve(qsizetype(produits.requireValue().size()));
        for (const Produit &p : produits.requireValue())
            lignes.append(ligneDe(p));
        _tableau->setLignes(std::move(lignes));
    }

    Ui::Watcher _watch;
    TableauBureau *_tableau;
};

void Emission(benchmark::State &state)
{
    const Liste a = catalogue(int(state.range(0)));
    const Liste b = apresVente(a, a.size() / 2);
    source = {};
    State::ProviderContainer container;
    qint64 vus = 0;
    auto abonnement = container.listen(produitsProvider, [&](const State::AsyncValue<Liste> &) {
        vus += qint64(container.read(produitsProvider).requireValue().size());
    });
    source.emettre(a);
    Compteur::copies = Compteur::comparaisons = 0;
    bool tour = false;
    for (auto _ : state) {
        source.emettre((tour = !tour) ? b : a);
    }
    benchmark::DoNotOptimize(vus);
    const double produits = double(state.iterations()) * double(a.size());
    state.counters["copies_par_emission"] = double(Compteur::copies) / produits;
    state.counters["comparaisons_par_emission"] = double(Compteur::comparaisons) / produits;
}
BENCHMARK(Emission)->Arg(100000)->Unit(benchmark::kMillisecond);

void ProductChanged(benchmark::State &state)
{
    const Liste a = catalogue(int(state.range(0)));
    const Liste b = apresVente(a, a.size() / 2);
    source = {};
    State::ProviderContainer container;
    Ecran ecran(container);
    ecran.show();
    source.emettre(a);
    QCoreApplication::processEvents();
    QAbstractItemModel *modele = ecran.tableau()->filtre()->sourceModel();
    int reinitialisations = 0;
    QObject::connect(modele, &QAbstractItemModel::modelReset, [&] { ++reinitialisations; });
    bool tour = false;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        source.emettre((tour = !tour) ? b : a);
        QCoreApplication::processEvents(); // the screen's coalesced refresh
        ecran.tableau()->vue()->viewport()->repaint();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    state.counters["reinitialisations"] = double(reinitialisations) / double(state.iterations());
}
BENCHMARK(ProductChanged)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
