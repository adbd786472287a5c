// The kitchen screen of a busy service: 200 orders of 6 lines (1 200 lines, half of them in the
// kitchen, so 200 slips) in the desktop grid. A new line reaches the kitchen and the screen does
// what it does on the interface thread for each new value of its live list: the bell's check
// (the ids in the kitchen), the slips oldest first, the grid's update of the cards that changed,
// and the repaint of what shows.
//   NouvelleLigne   one line arrives at one order (the previous arrival leaves its own): two
//                   cards rebuilt, the others compared and kept
//   MemeListe       the live list re-emitted unchanged, as while the loop folds server copies
#include "features/restaurant/screens/cuisine_screen.h"
#include "framework/state/state.h"

#include <QApplication>
#include <QScrollArea>

#include <benchmark/benchmark.h>

using namespace Kovalu;
using namespace Kovalu::Restaurant;

namespace {

constexpr int kCommandes = 200;
constexpr int kLignesParCommande = 6;

Local::LocalLigneCommande ligne(const QString &commandeId, const QString &id, const QString &statut,
                                const QDateTime &quand)
{
    Local::LocalLigneCommande l;
    l.id = id;
    l.commandeId = commandeId;
    l.nom = u"Poulet braisé"_qs;
    l.prixUnitaire = 3500;
    l.statut = statut;
    l.creeeLe = quand;
    l.envoyeeLe = quand;
    l.note = u"Bien cuit"_qs;
    return l;
}

std::vector<CommandeAvecLignes> service(const QDateTime &debut)
{
    static const QStringList statuts{u"EN_CUISINE"_qs, u"A_ENVOYER"_qs, u"EN_CUISINE"_qs,
                                     u"PRETE"_qs,      u"EN_CUISINE"_qs, u"SERVIE"_qs};
    std::vector<CommandeAvecLignes> commandes;
    for (int c = 0; c < kCommandes; ++c) {
        Local::LocalCommandeTable commande;
        commande.id = u"c%1"_qs.arg(c);
        commande.boutiqueId = u"b1"_qs;
        commande.ouverteLe = debut.addSecs(c * 20);
        commande.serveurNom = u"Koffi"_qs;
        std::vector<Local::LocalLigneCommande> lignes;
        for (int l = 0; l < kLignesParCommande; ++l)
            lignes.push_back(ligne(commande.id, u"%1-l%2"_qs.arg(commande.id).arg(l), statuts[l], debut.addSecs(c * 20 + l)));
        commandes.emplace_back(commande, std::move(lignes));
    }
    return commandes;
}

struct Ecran {
    State::ProviderContainer container;
    QScrollArea defilement;
    GrilleBons *grille = new GrilleBons(container);
    QDateTime maintenant = QDateTime::currentDateTime();

    Ecran()
    {
        defilement.setWidgetResizable(true);
        defilement.setWidget(grille);
        defilement.resize(1400, 900);
        defilement.show();
    }
    // What the screen does with a new value of the list.
    void recevoir(const std::vector<CommandeAvecLignes> &commandes)
    {
        benchmark::DoNotOptimize(idsEnCuisine(commandes, QString(kPosteCuisine)));
        grille->afficher(bonsCuisine(commandes, QString(kPosteCuisine), {}), maintenant);
        QCoreApplication::sendPostedEvents();
        defilement.repaint();
    }
};

void NouvelleLigne(benchmark::State &state)
{
    Ecran ecran;
    auto commandes = service(ecran.maintenant.addSecs(-3600));
    ecran.recevoir(commandes);
    const auto depart = commandes;
    int i = 0;
    for (auto _ : state) {
        const int c = i % kCommandes;
        const int precedente = (i + kCommandes - 1) % kCommandes;
        commandes[size_t(precedente)] = depart[size_t(precedente)];
        std::vector<Local::LocalLigneCommande> lignes = depart[size_t(c)].lignes();
        lignes.push_back(ligne(depart[size_t(c)].id(), u"nouvelle-%1"_qs.arg(i), u"EN_CUISINE"_qs, ecran.maintenant));
        commandes[size_t(c)] = CommandeAvecLignes(depart[size_t(c)].commande(), std::move(lignes));
        ++i;
        ecran.recevoir(commandes);
    }
    state.counters["bons"] = double(ecran.grille->bons().size());
}

void MemeListe(benchmark::State &state)
{
    Ecran ecran;
    const auto commandes = service(ecran.maintenant.addSecs(-3600));
    ecran.recevoir(commandes);
    for (auto _ : state)
        ecran.recevoir(commandes);
}

} // namespace

BENCHMARK(NouvelleLigne)->Unit(benchmark::kMillisecond);
BENCHMARK(MemeListe)->Unit(benchmark::kMillisecond);
