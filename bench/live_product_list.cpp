// One product of a 100,000-product catalogue changes and the live list follows it, as a catalogue
// screen does. Each update is a new list, built off the clock as the database worker builds it
// (the records it did not touch share their texts with the previous list), then timed on this
// thread from its emission; the list the stream delivered is dropped after the emission, as a
// watch query drops its result.
//   Emission/<source>        the new list reaches a provider and a listener reads it; counts the
//                            product copies and comparisons per emission (per product of the list)
//   ProductChanged/<source>/<table>
//                            a sale lowers one stock: provider, the screen's refresh, the table's
//                            model, its proxy and view, until the visible rows are painted
//   ProductRenamed/shared/records   the same for a renamed product, that moves in the list
//   PriceChangedSorted/shared/records   a price change while the table is sorted by price
// <source>: `vector`, a stream of std::vector shown to its listeners (the provider copies it),
// `handed`, the same list handed over as watch queries hand their results (the provider takes it,
// nothing copied), `shared`, a stream of std::shared_ptr<const std::vector> (nothing copied), or
// `shared_records`, the same of shared records (std::shared_ptr<const Produit>: the records a
// change left alone are the same objects: compared by pointer, kept when a list goes).
// <table>: `records`, the screen hands the table its records (setElements), or `rows`, it builds
// every row again (setLignes). `reinitialisations` is the share of updates that reset the
// table's model.
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/desktop/tableau_bureau.h"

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
using Partagee = std::shared_ptr<const Liste>;
using Enregistrements = std::shared_ptr<const std::vector<std::shared_ptr<const Produit>>>;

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

// The same records, the one at `indice` changed by `change`.
template <typename Change>
Liste apres(const Liste &avant, size_t indice, Change change)
{
    Liste liste = avant;
    change(liste[indice]);
    liste[indice].updatedAt = liste[indice].updatedAt.addSecs(1);
    return liste;
}

// The product at `indice` renamed, which the name order places at `place`.
Liste apresRenommage(const Liste &avant, size_t indice, size_t place)
{
    Liste liste = apres(avant, indice, [](Produit &p) { p.nom += QStringLiteral(" (1 L)"); });
    Produit produit = std::move(liste[indice]);
    liste.erase(liste.begin() + qsizetype(indice));
    liste.insert(liste.begin() + qsizetype(place), std::move(produit));
    return liste;
}

// A hand-driven stream.
template <typename T>
struct Source {
    std::vector<Async::Emitter<T>> sorties;
    Async::Stream<T> flux()
    {
        return Async::Stream<T>([this](Async::Emitter<T> out) {
            sorties.push_back(out);
            return std::function<void()>([] {});
        });
    }
    void emettre(const T &valeur)
    {
        for (const auto &s : sorties)
            s.value(valeur);
    }
    // To the one listener, as a watch query hands its fresh result over.
    void remettre(T valeur) { sorties.back().value(std::move(valeur)); }
};

Source<Liste> source;
Source<Partagee> sourcePartagee;
Source<Enregistrements> sourceEnregistrements;
const State::StreamProvider<Liste> produitsProvider{[](State::Ref &) { return source.flux(); }};
const State::StreamProvider<Partagee> produitsPartagesProvider{[](State::Ref &) { return sourcePartagee.flux(); }};
const State::StreamProvider<Enregistrements> enregistrementsProvider{
    [](State::Ref &) { return sourceEnregistrements.flux(); }};

enum class Flux { vecteur, remis, partage, enregistrements };
enum class Forme { lignes, elements };

void nouvellesSources()
{
    source = {};
    sourcePartagee = {};
    sourceEnregistrements = {};
}

// A list and the same as shared records: those of `b` that equal those of `a` are the same objects.
struct Modele {
    Liste liste;
    std::vector<std::shared_ptr<const Produit>> enregistrements;
};

std::pair<Modele, Modele> modeles(Liste a, Liste b)
{
    std::pair<Modele, Modele> m;
    for (size_t i = 0; i < a.size(); ++i) {
        m.first.enregistrements.push_back(std::make_shared<const Produit>(a[i]));
        m.second.enregistrements.push_back(a[i] == b[i] ? m.first.enregistrements.back()
                                                        : std::make_shared<const Produit>(b[i]));
    }
    m.first.liste = std::move(a);
    m.second.liste = std::move(b);
    return m;
}

// Emits `valeur` and drops it, as a watch query drops its result; gives the seconds it took.
template <typename T>
double chronometrer(Source<T> &source, T valeur)
{
    const auto debut = std::chrono::steady_clock::now();
    source.emettre(valeur);
    valeur = T();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// Hands `valeur` over; gives the seconds it took.
double chronometrerRemise(Source<Liste> &source, Liste valeur)
{
    const auto debut = std::chrono::steady_clock::now();
    source.remettre(std::move(valeur));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// Emits a new list built from `modele` off the clock.
double emettre(Flux flux, const Modele &modele)
{
    switch (flux) {
    case Flux::vecteur:
        return chronometrer(source, Liste(modele.liste));
    case Flux::remis:
        return chronometrerRemise(source, Liste(modele.liste));
    case Flux::partage:
        return chronometrer(sourcePartagee, std::make_shared<const Liste>(modele.liste));
    case Flux::enregistrements:
        break;
    }
    return chronometrer(sourceEnregistrements,
                        std::make_shared<const std::vector<std::shared_ptr<const Produit>>>(modele.enregistrements));
}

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
    Ecran(State::ProviderContainer &container, Flux flux, Forme forme)
        : _flux(flux), _forme(forme), _watch(this, container, [this] { refresh(); })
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
        if (_flux == Flux::enregistrements) {
            const auto &enregistrements = _watch(enregistrementsProvider);
            if (enregistrements.hasValue())
                _tableau->setElements(
                    enregistrements.requireValue(),
                    [](const std::shared_ptr<const Produit> &p) -> const QString & { return p->id; },
                    [](const std::shared_ptr<const Produit> &p) { return ligneDe(*p); });
            return;
        }
        Partagee produits;
        if (_flux == Flux::vecteur || _flux == Flux::remis) {
            produits = _watch(produitsProvider).sharedValue();
        } else if (const auto &partages = _watch(produitsPartagesProvider); partages.hasValue()) {
            produits = partages.requireValue();
        }
        if (!produits)
            return;
        if (_forme == Forme::elements) {
            _tableau->setElements(produits, [](const Produit &p) -> const QString & { return p.id; }, ligneDe);
            return;
        }
        QList<LigneTableau> lignes;
        lignes.reserve(qsizetype(produits->size()));
        for (const Produit &p : *produits)
            lignes.append(ligneDe(p));
        _tableau->setLignes(std::move(lignes));
    }

    Flux _flux;
    Forme _forme;
    Ui::Watcher _watch;
    TableauBureau *_tableau;
};

void Emission(benchmark::State &state, Flux flux)
{
    const Liste a = catalogue(int(state.range(0)));
    const auto [ma, mb] = modeles(a, apres(a, a.size() / 2, [](Produit &p) { p.stockActuel -= 1; }));
    nouvellesSources();
    State::ProviderContainer container;
    qint64 vus = 0;
    const bool liste = flux != Flux::partage;
    auto lire = [&](const auto &) {
        vus += qint64(liste ? container.read(produitsProvider).requireValue().size()
                            : container.read(produitsPartagesProvider).requireValue()->size());
    };
    auto abonnement = liste ? container.listen(produitsProvider, lire) : container.listen(produitsPartagesProvider, lire);
    emettre(flux, ma);
    qint64 copies = 0;
    qint64 comparaisons = 0;
    bool tour = false;
    for (auto _ : state) {
        const Modele &modele = (tour = !tour) ? mb : ma;
        const qint64 copiesAvant = Compteur::copies; // those of the new list, made off the clock, are left out
        const qint64 comparaisonsAvant = Compteur::comparaisons;
        const double secondes = emettre(flux, modele);
        copies += Compteur::copies - copiesAvant - qint64(modele.liste.size());
        comparaisons += Compteur::comparaisons - comparaisonsAvant;
        state.SetIterationTime(secondes);
    }
    benchmark::DoNotOptimize(vus);
    const double produits = double(state.iterations()) * double(a.size());
    state.counters["copies_par_emission"] = double(copies) / produits;
    state.counters["comparaisons_par_emission"] = double(comparaisons) / produits;
}
BENCHMARK_CAPTURE(Emission, vector, Flux::vecteur)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Emission, handed, Flux::remis)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Emission, shared, Flux::partage)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Alternates between lists like `a` and like `b`, each update timed from its emission to the
// painting of the visible rows.
void suivre(benchmark::State &state, Flux flux, Forme forme, Liste a, Liste b, std::optional<int> colonneTri = {})
{
    const auto [ma, mb] = modeles(std::move(a), std::move(b));
    nouvellesSources();
    State::ProviderContainer container;
    Ecran ecran(container, flux, forme);
    ecran.show();
    emettre(flux, ma);
    QCoreApplication::processEvents();
    if (colonneTri)
        ecran.tableau()->trier(*colonneTri);
    QAbstractItemModel *modele = ecran.tableau()->filtre()->sourceModel();
    int reinitialisations = 0;
    QObject::connect(modele, &QAbstractItemModel::modelReset, [&] { ++reinitialisations; });
    bool tour = false;
    for (auto _ : state) {
        double secondes = emettre(flux, (tour = !tour) ? mb : ma);
        const auto debut = std::chrono::steady_clock::now();
        QCoreApplication::processEvents(); // the screen's coalesced refresh
        ecran.tableau()->vue()->viewport()->repaint();
        secondes += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        state.SetIterationTime(secondes);
    }
    state.counters["reinitialisations"] = double(reinitialisations) / double(state.iterations());
}

void ProductChanged(benchmark::State &state, Flux flux, Forme forme)
{
    Liste a = catalogue(int(state.range(0)));
    Liste b = apres(a, a.size() / 2, [](Produit &p) { p.stockActuel -= 1; });
    suivre(state, flux, forme, std::move(a), std::move(b));
}
BENCHMARK_CAPTURE(ProductChanged, vector/records, Flux::vecteur, Forme::elements)
    ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProductChanged, handed/records, Flux::remis, Forme::elements)
    ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProductChanged, shared/records, Flux::partage, Forme::elements)
    ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProductChanged, shared_records/records, Flux::enregistrements, Forme::elements)
    ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProductChanged, vector/rows, Flux::vecteur, Forme::lignes)
    ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void ProductRenamed(benchmark::State &state)
{
    Liste a = catalogue(int(state.range(0)));
    Liste b = apresRenommage(a, a.size() / 2, a.size() / 4);
    suivre(state, Flux::partage, Forme::elements, std::move(a), std::move(b));
}
BENCHMARK(ProductRenamed)->Name("ProductRenamed/shared/records")->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void PriceChangedSorted(benchmark::State &state)
{
    Liste a = catalogue(int(state.range(0)));
    Liste b = apres(a, a.size() / 2, [](Produit &p) { p.prixVenteSuggere += 5000; });
    suivre(state, Flux::partage, Forme::elements, std::move(a), std::move(b), 2);
}
BENCHMARK(PriceChangedSorted)
    ->Name("PriceChangedSorted/shared/records")->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
