// A wholesale order of a few hundred lines on the desktop ticket: each change of the cart (a plus
// on one line, a scanned article) redraws the ticket; only the cards in view are built, the others
// cost their measured height.
#include "features/caisse/caisse.h"
#include "features/caisse/panier/liste_cartes.h"
#include "features/caisse/panier/ticket_bureau.h"
#include "features/catalogue/catalogue.h"
#include "shared/images/media_url.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Kovalu;

namespace {

// Provides fixed values for three providers, so the ticket draws without a database or a server.
// The product ids and names must stay the same as those in commande.
std::vector<State::Override> catalogue(int nombre)
{
    auto produits = std::make_shared<std::vector<Local::LocalProduit>>();
    for (int i = 0; i < nombre; ++i) {
        Local::LocalProduit p;
        p.id = QStringLiteral("p%1").arg(i);
        p.nom = QStringLiteral("Article de gros numéro %1").arg(i);
        // Stock cycles from 0 to 6, so every seventh product, starting with the first, has none.
        p.stockActuel = i % 7;
        produits->push_back(p);
    }
    const Catalogue::IndexProduits index(std::make_shared<const Local::ListeProduits>(std::move(*produits)));
    return {Catalogue::indexProduitsProvider.overrideWith([index](State::Ref &) { return index; }),
            Catalogue::couleursRayonsProvider.overrideWith([](State::Ref &) { return QHash<QString, QColor>(); }),
            Shared::Images::apiOriginProvider.overrideWith([](State::Ref &) { return QString(); })};
}

QList<Caisse::PanierItem> commande(int nombre)
{
    QList<Caisse::PanierItem> lignes;
    for (int i = 0; i < nombre; ++i)
        lignes.append({.produitId = QStringLiteral("p%1").arg(i),
                       .nom = QStringLiteral("Article de gros numéro %1").arg(i),
                       .prixUnitaire = 100.0 + i,
                       .quantite = 1 + i % 12,
                       .remise = i % 5 == 0 ? 10.0 : 0.0});
    return lignes;
}

void redessiner(benchmark::State &state, bool ajout)
{
    const int nombre = int(state.range(0));
    // Declared before the ticket that is built on it, so it is destroyed after it.
    State::ProviderContainer container(catalogue(nombre));
    auto &panier = container.read(Caisse::panierProvider.notifier());
    panier.remplacer(commande(nombre));
    Caisse::TicketBureau ticket(container, {.onEncaisser = [] {}, .onModifierLigne = [](int) {}, .avecRemise = true,
                                            .onVider = [] {}});
    ticket.resize(380, 800);
    ticket.show();
    // Lets the first layout and paint happen before the loop, off the clock.
    QCoreApplication::processEvents();
    int tour = 0;
    for (auto _ : state) {
        // An addition uses a new name each turn, so the cart keeps growing during the run.
        // Otherwise the quantity goes from 2 to 51 and wraps, so two successive turns never set
        // the same value and each is a real change.
        if (ajout)
            panier.addLibre(QStringLiteral("Sac %1").arg(tour), 100);
        else
            panier.updateQuantite(nombre / 2, 2 + tour % 50);
        ++tour;
        // Inside the timed part, so that the redraw posted by the change is counted with it.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(ticket.liste()->cartesConstruites());
    }
    // Read after the loop, so it describes the ticket as the last turn left it.
    state.counters["cartes_construites"] = ticket.liste()->cartesConstruites();
}

void unDePlus(benchmark::State &state)
{
    redessiner(state, false);
}
void articleScanne(benchmark::State &state)
{
    redessiner(state, true);
}
// Two cart sizes, ten times apart, show how far the cost of one change depends on the number of
// lines.
BENCHMARK(unDePlus)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(articleScanne)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
