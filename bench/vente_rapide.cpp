// The quick sale's product area on a shop of 5,000 products in 12 shelves.
//   Recherche/<texte>  the products a typed search of 1, 2 and 4 characters keeps, ordered
//   Rayon              one shelf chosen, no search
//   Rayons             the shelves worth a chip
// And the screen itself, inside the till (desktop layout, offscreen), over a database of 5,000
// products with 13-digit barcodes, offline; each reports p50 and p95 in milliseconds:
//   Frappe/<n>         a search of n characters typed: the field's text to the product view's rows
//   ScanVersLigne      a scanned 13-digit code through Enter to the basket holding its line; fil_*:
//                      the interface thread's own work for the whole scan, the turn after it
//                      included (the lookup runs on the worker)
#include "core/connexions.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/caisse/caisse_screen.h"
#include "features/caisse/vente_rapide/vente_rapide_catalogue.h"
#include "features/caisse/vente_rapide/vente_rapide_screen.h"
#include "features/sessions/sessions.h"
#include "features/activite/activite.h"
#include "shared/champs.h"
#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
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

const Local::ListeProduits &boutique()
{
    static const Local::ListeProduits produits = [] {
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
        return Local::ListeProduits(std::move(liste));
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

constexpr int kProduitsBase = 5'000;
const QString kBase = u"bench_vente_rapide"_s;

QString codeProduit(int i)
{
    return u"61%1"_s.arg(i, 11, 10, QChar(u'0'));
}

void preparerBase()
{
    static bool faite = false;
    if (faite)
        return;
    faite = true;
    QString chemin;
    {
        auto base = std::make_unique<Local::AppDatabase>(kBase);
        chemin = base->cheminFichier();
        base->close();
    }
    QFile::remove(chemin);
    std::vector<Local::LocalProduitsCompanion> lignes;
    std::mt19937 alea(11);
    for (int i = 0; i < kProduitsBase; ++i) {
        auto p = Local::LocalProduitsCompanion::insert(
            u"p%1"_s.arg(i), u"b1"_s,
            kMots[int(alea() % kMots.size())] + u' ' + kMots[int(alea() % kMots.size())] + u" n°"_s + QString::number(i));
        p.codeBarre = std::optional(codeProduit(i));
        p.categorieId = std::optional(u"r%1"_s.arg(i % 12));
        p.prixVenteSuggere = 100.0 + (i % 100) * 50;
        p.stockActuel = 1'000'000;
        p.synced = true;
        lignes.push_back(std::move(p));
    }
    auto base = std::make_unique<Local::AppDatabase>(kBase);
    QCoro::waitFor(base->upsertAllProduits(std::move(lignes)));
    base->close();
}

std::unique_ptr<State::ProviderContainer> conteneur()
{
    auto storage = std::make_shared<Testing::FakeSecureStorage>();
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kJwt), u"jwt"_s);
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kRole), u"OWNER"_s);
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kNom), u"Awa"_s);
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kBoutiqueId), u"b1"_s);
    auto container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
        Core::secureStorageBackendProvider.overrideWithValue(storage),
        Core::connectivityProvider.overrideWithValue(std::shared_ptr<Platform::Connectivity>(
            std::make_shared<Testing::FakeConnectivity>(QList<Platform::TypeConnexion>{Platform::TypeConnexion::aucune}))),
        Local::appDatabaseProvider.overrideWith([](State::Ref &ref) {
            auto base = std::make_shared<Local::AppDatabase>(kBase);
            ref.onDispose([base] { base->close(); });
            return base;
        }),
    });
    Testing::waitUntil([&] { return !container->read(Auth::authStateProvider).isLoading(); });
    return container;
}

struct VenteRapide {
    std::unique_ptr<State::ProviderContainer> container = conteneur();
    QWidget fenetre;
    Kovalu::Caisse::CaisseScreen *caisse = nullptr;
    Kovalu::Caisse::VenteRapideScreen *ecran = nullptr;

    VenteRapide()
    {
        // The session of an earlier run stays open in the file.
        try {
            Testing::await(container->read(Sessions::sessionNotifierProvider.notifier()).ouvrir(10000));
        } catch (const std::exception &) {
        }
        container->read(Activite::activiteChargeeProvider.notifier())
            .set(Models::Activite::ActiviteBoutique(true, Models::Activite::Metier::boutique, {}));
        fenetre.resize(1280, 800);
        caisse = new Kovalu::Caisse::CaisseScreen(*container, &fenetre);
        caisse->setGeometry(0, 0, 1280, 800);
        fenetre.show();
        Testing::waitUntil([this] {
            ecran = qobject_cast<Kovalu::Caisse::VenteRapideScreen *>(caisse->vueActive());
            return ecran && ecran->modele()->size() == kProduitsBase;
        }, std::chrono::seconds(60));
    }
    int lignes() const { return int(container->read(Kovalu::Caisse::panierProvider).size()); }
};

struct Percentiles {
    std::vector<double> ms;
    void ajouter(std::chrono::steady_clock::duration d) { ms.push_back(std::chrono::duration<double, std::milli>(d).count()); }
    void rapporter(benchmark::State &state)
    {
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        const auto rang = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size() - 1) + 0.5))]; };
        state.counters["p50_ms"] = rang(0.50);
        state.counters["p95_ms"] = rang(0.95);
    }
};

// Each keystroke of the search, one after the other, as typed; then the field emptied again.
void Frappe(benchmark::State &state, QString texte)
{
    preparerBase();
    VenteRapide vente;
    Percentiles p;
    auto *champ = vente.ecran->champRecherche();
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        for (qsizetype n = 1; n <= texte.size(); ++n) {
            champ->setText(texte.left(n));
            // What the keystroke put off to the next turn of the loop (the filtering) is its cost too.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        }
        p.ajouter((std::chrono::steady_clock::now() - debut) / texte.size());
        state.PauseTiming();
        champ->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        state.ResumeTiming();
    }
    p.rapporter(state);
}
BENCHMARK_CAPTURE(Frappe, 1, u"s"_s)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(Frappe, 2, u"sa"_s)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(Frappe, 4, u"savo"_s)->Unit(benchmark::kMillisecond)->Iterations(30);

// The interface thread's own time: its CPU time, while it waits idle for the worker's answers.
std::chrono::nanoseconds tempsDuFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

void ScanVersLigne(benchmark::State &state)
{
    preparerBase();
    VenteRapide vente;
    Percentiles p, fil;
    int i = 17;
    for (auto _ : state) {
        if (vente.lignes() >= 30) {
            vente.container->read(Kovalu::Caisse::panierProvider.notifier()).clear();
            // The emptied basket's own turn is no part of the next scan.
            QCoreApplication::sendPostedEvents();
        }
        const QString code = codeProduit(i);
        i = (i + 997) % kProduitsBase;
        const int avant = vente.lignes();
        QEventLoop boucle;
        std::optional<std::chrono::steady_clock::time_point> tenue;
        auto ecoute = vente.container->listen(Kovalu::Caisse::panierProvider, [&](const QList<Kovalu::Caisse::PanierItem> &panier) {
            if (!tenue && int(panier.size()) > avant) {
                tenue = std::chrono::steady_clock::now();
                boucle.quit();
            }
        });
        QTimer::singleShot(2000, &boucle, &QEventLoop::quit);
        // The scanner types the code into the search, then Enter.
        const auto debut = std::chrono::steady_clock::now();
        const auto filDebut = tempsDuFil();
        vente.ecran->champRecherche()->setText(code);
        bool fini = false;
        Async::launch([](QPointer<Kovalu::Caisse::VenteRapideScreen> e, QString c, bool &f) -> QCoro::Task<void> {
            if (e)
                co_await e->valider(c);
            f = true;
        }(vente.ecran, code, fini));
        if (!tenue)
            boucle.exec();
        p.ajouter(tenue.value_or(debut) - debut);
        // The rest of the scan belongs to it too: the search emptied, the watchers' turn, the ticket panel.
        Testing::waitUntil([&] { return fini; });
        QCoreApplication::sendPostedEvents();
        fil.ajouter(tempsDuFil() - filDebut);
    }
    p.rapporter(state);
    state.counters["fil_p50_ms"] = [&] { std::sort(fil.ms.begin(), fil.ms.end()); return fil.ms[fil.ms.size() / 2]; }();
    state.counters["fil_p95_ms"] = fil.ms[std::min(fil.ms.size() - 1, size_t(0.95 * double(fil.ms.size() - 1) + 0.5))];
}
BENCHMARK(ScanVersLigne)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
