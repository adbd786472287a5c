// A full dining room on screen (offscreen): 60 tables in three rooms, 45 of them with an order of
// 6 lines, and 5 take-out orders. A new line arrives on one table's order, as the restaurant loop's
// fold or a waiter's write hands the live list of open orders a new value:
//   NouvelleLigne/420    narrow window: the new value delivered to the room painted again
//   NouvelleLigne/1280   the same in the desktop layout
// The time is the interface thread's, from the delivery to the repainted grid (the re-query on the
// database's worker is restaurant_commandes' business). Each reports p50 and p95 in milliseconds,
// and `elements_crees` the tile and row widgets made in all: the same before and after, as the
// room keeps its tiles.
#include "core/connexions.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/screens/salle_screen.h"
#include "features/restaurant/widgets/tuile_table.h"
#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace Kovalu;
using namespace Qt::StringLiterals;

namespace {

constexpr int kTables = 60;
constexpr int kOccupees = 45;
constexpr int kLignes = 6;
constexpr int kEmporter = 5;

using Commandes = std::vector<Restaurant::CommandeAvecLignes>;

std::vector<Local::LocalTableResto> plan()
{
    static const QStringList salles{u"Salle"_s, u"Terrasse"_s, u"Bar"_s};
    std::vector<Local::LocalTableResto> tables;
    for (int i = 0; i < kTables; ++i)
        tables.push_back({.id = u"t%1"_s.arg(i), .boutiqueId = u"b1"_s, .nom = QString::number(i + 1),
                          .zone = salles[i * 3 / kTables], .ordre = i});
    return tables;
}

Local::LocalLigneCommande ligne(const QString &commandeId, int n, const QDateTime &le)
{
    Local::LocalLigneCommande l;
    l.id = commandeId + u"-"_s + QString::number(n);
    l.commandeId = commandeId;
    l.nom = u"Poulet braisé"_s;
    l.prixUnitaire = 3500;
    l.quantite = 1 + n % 3;
    l.statut = n % 3 == 0 ? u"EN_CUISINE"_s : u"A_ENVOYER"_s;
    l.creeeLe = le;
    return l;
}

std::vector<std::pair<Local::LocalCommandeTable, std::vector<Local::LocalLigneCommande>>> service()
{
    const QDateTime debut(QDate(2024, 3, 15), QTime(12, 0));
    std::vector<std::pair<Local::LocalCommandeTable, std::vector<Local::LocalLigneCommande>>> commandes;
    for (int c = 0; c < kOccupees + kEmporter; ++c) {
        Local::LocalCommandeTable commande;
        commande.id = u"c%1"_s.arg(c);
        commande.boutiqueId = u"b1"_s;
        if (c < kOccupees) {
            commande.tableId = u"t%1"_s.arg(c);
            commande.couverts = 2 + c % 4;
        } else {
            commande.type = u"EMPORTER"_s;
            commande.nomClient = u"Client %1"_s.arg(c);
        }
        commande.serveurNom = u"Awa"_s;
        commande.ouverteLe = debut.addSecs(c * 60);
        std::vector<Local::LocalLigneCommande> lignes;
        for (int l = 0; l < kLignes; ++l)
            lignes.push_back(ligne(commande.id, l, commande.ouverteLe.addSecs(l)));
        commandes.emplace_back(commande, std::move(lignes));
    }
    return commandes;
}

Commandes figer(const std::vector<std::pair<Local::LocalCommandeTable, std::vector<Local::LocalLigneCommande>>> &service)
{
    Commandes commandes;
    for (const auto &[commande, lignes] : service)
        commandes.emplace_back(commande, lignes);
    return commandes;
}

// The live list of open orders, fed by the benchmark.
struct Source {
    std::optional<Async::Emitter<Commandes>> sortie;
};

void NouvelleLigne(benchmark::State &state)
{
    auto source = std::make_shared<Source>();
    auto storage = std::make_shared<Testing::FakeSecureStorage>();
    State::ProviderContainer container({
        Core::secureStorageBackendProvider.overrideWithValue(storage),
        Core::connectivityProvider.overrideWithValue(std::shared_ptr<Platform::Connectivity>(
            std::make_shared<Testing::FakeConnectivity>(QList<Platform::TypeConnexion>{Platform::TypeConnexion::aucune}))),
        Restaurant::tablesRestoProvider.overrideWithValue(plan()),
        Restaurant::commandesEnCoursProvider.overrideWith([source](State::Ref &) {
            return Async::Stream<Commandes>([source](Async::Emitter<Commandes> sortie) {
                source->sortie = sortie;
                return std::function<void()>([] {});
            });
        }),
    });
    Testing::waitUntil([&] { return !container.read(Auth::authStateProvider).isLoading(); });
    auto donnees = service();
    Restaurant::SalleScreen ecran(container, {});
    ecran.resize(int(state.range(0)), 900);
    ecran.show();
    Testing::waitUntil([&] { return source->sortie.has_value(); });
    source->sortie->value(figer(donnees));
    QHash<QString, Restaurant::TuileTable *> tuiles;
    Testing::waitUntil([&] {
        tuiles.clear();
        for (auto *t : ecran.findChildren<Restaurant::TuileTable *>())
            tuiles.insert(t->tableId(), t);
        return tuiles.size() == kTables && tuiles.value(u"t0"_s)->vue().etat == Restaurant::EtatTable::occupee;
    });
    Testing::waitUntilIdle();
    const int avant = ecran.elementsCrees();

    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto &[commande, lignes] = donnees[size_t(i % kOccupees)];
        lignes.push_back(ligne(commande.id, int(lignes.size()), commande.ouverteLe.addSecs(600 + i)));
        Commandes valeur = figer(donnees);
        auto *tuile = tuiles.value(*commande.tableId);
        const QString libelle = tuile->vue().libelle;
        ++i;
        state.ResumeTiming();
        const auto debut = std::chrono::steady_clock::now();
        source->sortie->value(std::move(valeur));
        while (tuile->vue().libelle == libelle)
            QCoreApplication::processEvents();
        // The repaint the changed tile asked for.
        QCoreApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
    }
    std::sort(ms.begin(), ms.end());
    const auto rang = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size() - 1) + 0.5))]; };
    state.counters["p50_ms"] = rang(0.50);
    state.counters["p95_ms"] = rang(0.95);
    state.counters["elements_crees"] = ecran.elementsCrees();
    state.counters["elements_avant"] = avant;
}

BENCHMARK(NouvelleLigne)->Arg(420)->Arg(1280)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
