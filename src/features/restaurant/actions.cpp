#include "features/restaurant/restaurant.h"

#include "core/horloge.h"
#include "core/utils/texte.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/restaurant/menu.h"

#include <algorithm>

namespace Kovalu::Restaurant {

QString ActionsRestaurant::moi() const
{
    const auto session = _container.read(Auth::authStateProvider);
    const auto &utilisateur = session.valueOrNull();
    return utilisateur && utilisateur->has_value() ? (*utilisateur)->nom : QString();
}

QCoro::Task<std::optional<QString>> ActionsRestaurant::ouvrir(std::optional<QString> tableId, int couverts,
                                                               std::optional<QString> nomClient,
                                                               std::optional<Livraison> livraison)
{
    auto &container = _container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return std::nullopt;
    const QString id = container.read(Core::uuidSourceProvider)->next();
    auto commande =
        Local::LocalCommandesTableCompanion::insert(id, *boutique, container.read(Core::horlogeProvider)->now());
    commande.tableId = tableId;
    commande.couverts = qint64(std::clamp(couverts, 0, kCouvertsMax));
    if (nomClient)
        commande.nomClient = std::optional(Core::couperTexte(*nomClient, kNomMax));
    if (tableId)
        commande.type = QStringLiteral("SUR_PLACE");
    else if (livraison)
        commande.type = QStringLiteral("LIVRAISON");
    else
        commande.type = QStringLiteral("EMPORTER");
    if (livraison) {
        commande.telephoneClient = std::optional(Core::couperTexte(livraison->telephone.trimmed(), kTelephoneMax));
        commande.adresseLivraison = std::optional(Core::couperTexte(livraison->adresse.trimmed(), kAdresseMax));
    }
    commande.serveurNom = moi();
    auto ecriture = ouvrirCommande(container.read(Local::appDatabaseProvider), commande);
    co_await std::move(ecriture);
    container.read(restaurantSyncProvider)->bientot();
    co_return id;
}

QCoro::Task<void> ActionsRestaurant::enregistrerTables(QList<TableSaisie> tables)
{
    auto &container = _container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return;
    auto uuids = container.read(Core::uuidSourceProvider);
    std::vector<Local::LocalTableResto> lignes;
    for (const TableSaisie &table : tables) {
        const QString id = table.id ? *table.id : uuids->next();
        lignes.push_back({.id = id,
                          .boutiqueId = *boutique,
                          .nom = table.nom.trimmed(),
                          .zone = table.zone.trimmed(),
                          .ordre = qint64(lignes.size()),
                          .synced = false});
    }
    auto ecriture = container.read(Local::appDatabaseProvider)->remplacerTablesResto(*boutique, std::move(lignes), false);
    co_await std::move(ecriture);
    container.read(restaurantSyncProvider)->bientot();
}

QCoro::Task<void> ActionsRestaurant::enregistrerGroupes(QList<Remote::GroupeOptions> groupes)
{
    auto &container = _container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return;
    std::vector<Local::LocalGroupeOptions> lignes;
    for (const Remote::GroupeOptions &groupe : groupes)
        lignes.push_back(groupeVersLocal(groupe, *boutique, qint64(lignes.size()), false));
    auto ecriture =
        container.read(Local::appDatabaseProvider)->remplacerGroupesOptions(*boutique, std::move(lignes), false);
    co_await std::move(ecriture);
    container.read(restaurantSyncProvider)->bientot();
}

QCoro::Task<void> ActionsRestaurant::epuise(QString produitId, bool epuise)
{
    auto &container = _container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return;
    auto marque = container.read(Local::appDatabaseProvider)->marquerEpuise(*boutique, produitId, epuise);
    co_await std::move(marque);
    container.read(restaurantSyncProvider)->bientot();
}

const State::Provider<std::shared_ptr<ActionsRestaurant>> actionsRestaurantProvider{
    [](State::Ref &ref) { return std::make_shared<ActionsRestaurant>(ref.container()); },
    {.name = QStringLiteral("actionsRestaurant")}};

} // namespace Kovalu::Restaurant
