// A busy service: 200 open orders of 6 lines each. One line moves to the kitchen and both live
// lists of the restaurant (the orders in progress and the kitchen's) deliver their new value with
// every order and its lines: the time from the write until both have arrived.
//   UneLigneEnCuisine   the write, both re-queries on the worker and both deliveries
//   LectureDesCommandes one re-query of each list as the worker runs it, without the write
#include "data/local/app_database.h"
#include "features/restaurant/commandes.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Kovalu;
using namespace Kovalu::Local;

namespace {

constexpr int kCommandes = 200;
constexpr int kLignesParCommande = 6;

// HOME points at a temporary folder (see main), so the file lands in its documents folder.
std::shared_ptr<AppDatabase> baseDuService()
{
    auto db = std::make_shared<AppDatabase>();
    QFile::remove(db->cheminFichier());
    db = std::make_shared<AppDatabase>();
    const QDateTime debut = QDateTime::currentDateTime().addSecs(-7200);
    auto remplir = db->transaction([&](Requetes &r) {
        for (int c = 0; c < kCommandes; ++c) {
            const QString id = u"c%1"_qs.arg(c);
            OperationsRestaurant::ouvrirCommande(r, LocalCommandesTableCompanion::insert(id, u"b1"_qs, debut.addSecs(c)));
            for (int l = 0; l < kLignesParCommande; ++l) {
                OperationsRestaurant::ajouterLigne(r, LocalLignesCommandeCompanion::insert(
                                                          u"%1-l%2"_qs.arg(id).arg(l), id, u"Garba"_qs, 1500,
                                                          debut.addSecs(c + l)));
            }
        }
    });
    QCoro::waitFor(std::move(remplir));
    return db;
}

void UneLigneEnCuisine(benchmark::State &state)
{
    QTemporaryDir dossier;
    auto db = baseDuService();
    int enCours = 0;
    int enCuisine = 0;
    Async::Subscription suiviEnCours = Restaurant::watchCommandesEnCours(*db, u"b1"_qs).listen(
        [&](const std::vector<Restaurant::CommandeAvecLignes> &) { ++enCours; });
    Async::Subscription suiviEnCuisine = Restaurant::watchCommandesEnCuisine(*db, u"b1"_qs).listen(
        [&](const std::vector<Restaurant::CommandeAvecLignes> &) { ++enCuisine; });
    while (enCours < 1 || enCuisine < 1)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    int i = 0;
    for (auto _ : state) {
        const int avantEnCours = enCours;
        const int avantEnCuisine = enCuisine;
        const QString ligne = u"c%1-l%2"_qs.arg(i % kCommandes).arg((i / kCommandes) % kLignesParCommande);
        const QString statut = (i / (kCommandes * kLignesParCommande)) % 2 ? u"A_ENVOYER"_qs : u"EN_CUISINE"_qs;
        ++i;
        auto ecriture = db->transaction([&](Requetes &r) {
            r.connexion().execute(u"UPDATE local_lignes_commande SET statut = ?, rev = rev + 1, synced = 0 WHERE id = ?"_qs,
                                  {statut, ligne});
        });
        QCoro::waitFor(std::move(ecriture));
        while (enCours == avantEnCours || enCuisine == avantEnCuisine)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void LectureDesCommandes(benchmark::State &state)
{
    QTemporaryDir dossier;
    auto db = baseDuService();
    for (auto _ : state) {
        auto lecture = db->lire([](Requetes &r) {
            const auto enCours = OperationsRestaurant::getCommandesAvecLignes(r, OperationsRestaurant::FiltreCommandes::EnCours,
                                                                              u"b1"_qs);
            const auto enCuisine = OperationsRestaurant::getCommandesAvecLignes(
                r, OperationsRestaurant::FiltreCommandes::EnCuisine, u"b1"_qs);
            return enCours.size() + enCuisine.size();
        });
        benchmark::DoNotOptimize(QCoro::waitFor(std::move(lecture)));
    }
}

} // namespace

BENCHMARK(UneLigneEnCuisine)->Unit(benchmark::kMillisecond);
BENCHMARK(LectureDesCommandes)->Unit(benchmark::kMillisecond);
