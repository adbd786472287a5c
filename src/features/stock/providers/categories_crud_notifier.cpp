/*
 * Each write runs in the same order: the request through `guardDio`, then the local table, then
 * the invalidation. Every step is awaited, so a failure leaves the later ones undone: a refused
 * request never reaches the table, and the list is read again only after the new row is stored.
 * `container` is taken before the first suspension and used from then on, so no line after a
 * `co_await` goes back to `ref()`. Creation and edit need the current shop for the row they store;
 * deletion works from the identifier alone.
 */
#include "features/stock/providers/categories_crud_notifier.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "data/local/app_database_provider.h"
#include "data/remote/categories_api.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "framework/state/await_value.h"

#include <vector>

namespace Kovalu::Stock {

// The stored row is built from the server's answer rather than from the arguments, so the
// identifier and any value the server adjusted are the ones kept.
QCoro::Task<void> CategoriesCrudNotifier::createCategorie(QString nom, QString couleur, std::optional<QString> parentId,
                                                          std::optional<QString> poste)
{
    auto &container = ref().container();
    auto attente = Auth::boutiqueRequise(container);
    const QString boutiqueId = co_await std::move(attente);
    Models::CategorieCreateRequest requete;
    requete.boutiqueId = boutiqueId;
    requete.nom = nom;
    requete.poste = poste;
    requete.parentId = parentId;
    requete.couleur = couleur;
    auto api = container.read(Remote::categoriesApiProvider);
    auto envoi = Core::guardDio(api->createCategorie(requete));
    const Models::CategorieModel cree = co_await std::move(envoi);

    // Stored under the current shop, whatever the answer names.
    auto ligne = Local::LocalCategoriesCompanion::insert(cree.id, boutiqueId, cree.nom);
    ligne.poste = cree.poste;
    ligne.parentId = cree.parentId;
    ligne.couleur = cree.couleur;
    std::vector<Local::LocalCategoriesCompanion> lignes{ligne};
    auto ecriture = container.read(Local::appDatabaseProvider)->upsertAllCategories(std::move(lignes));
    co_await std::move(ecriture);
    container.invalidate(Catalogue::categoriesProvider);
}

// The edited row mixes two sources: the name, `poste` and parent come from the arguments, the
// colour from the server's answer.
QCoro::Task<void> CategoriesCrudNotifier::updateCategorie(QString id, QString nom, QStringList sousRayons,
                                                          bool changerCouleur, QString couleur, bool deplacer,
                                                          std::optional<QString> parentId, std::optional<QString> poste)
{
    auto &container = ref().container();
    auto attente = Auth::boutiqueRequise(container);
    const QString boutiqueId = co_await std::move(attente);
    auto api = container.read(Remote::categoriesApiProvider);
    auto base = container.read(Local::appDatabaseProvider);

    Models::CategorieUpdateRequest requete;
    requete.nom = nom;
    requete.poste = poste;
    // Kept in a named optional because the sub-rayons below are sent the same colour.
    const std::optional<QString> couleurEnvoyee = couleur;
    auto envoi = Core::guardDio(api->updateCategorie(id, requete, changerCouleur, couleurEnvoyee, deplacer, parentId));
    const Models::CategorieModel reponse = co_await std::move(envoi);

    if (changerCouleur) {
        // One at a time, in the order given: a failure leaves the later ones as they were.
        for (const QString &sousRayon : sousRayons) {
            // Name and `poste` stay unset in this request and the move arguments keep their
            // defaults, so the colour is the one change asked for.
            const Models::CategorieUpdateRequest seulementCouleur;
            auto recolorer = Core::guardDio(api->updateCategorie(sousRayon, seulementCouleur, true, couleurEnvoyee));
            const Models::CategorieModel recoloree = co_await std::move(recolorer);
            // The caller gave only identifiers, so the name that `insert` requires comes from the
            // answer. `poste` and `parentId` are not assigned here.
            auto ligne = Local::LocalCategoriesCompanion::insert(recoloree.id, boutiqueId, recoloree.nom);
            ligne.couleur = recoloree.couleur;
            std::vector<Local::LocalCategoriesCompanion> lignes{ligne};
            auto ecriture = base->upsertAllCategories(std::move(lignes));
            co_await std::move(ecriture);
        }
    }

    auto ligne = Local::LocalCategoriesCompanion::insert(id, boutiqueId, nom);
    // Three cases: "BAR" is stored as it is, "AUTO" assigns an empty value, and none leaves the
    // column unassigned. "AUTO" is a word for the request only and must not end up in the table.
    if (poste)
        ligne.poste = *poste == QLatin1String(Models::CategorieUpdateRequest::kPosteAuto) ? std::nullopt : poste;
    // The flag is what tells "move to the top level" from "do not move": both can come with an
    // empty `parentId`.
    if (deplacer)
        ligne.parentId = parentId;
    // Taken from the answer even without `changerCouleur`, so the row gets the server's current
    // colour and not the unused argument.
    ligne.couleur = reponse.couleur;
    std::vector<Local::LocalCategoriesCompanion> lignes{ligne};
    auto ecriture = base->upsertAllCategories(std::move(lignes));
    co_await std::move(ecriture);
    container.invalidate(Catalogue::categoriesProvider);
}

QCoro::Task<void> CategoriesCrudNotifier::deleteCategorie(QString id)
{
    auto &container = ref().container();
    auto suppression = Core::guardDio(container.read(Remote::categoriesApiProvider)->deleteCategorie(id));
    co_await std::move(suppression);
    // Reached only once the server has accepted, otherwise the row would vanish here while still
    // existing there.
    auto nettoyage = container.read(Local::appDatabaseProvider)->deleteCategorie(id);
    co_await std::move(nettoyage);
    container.invalidate(Catalogue::categoriesProvider);
}

} // namespace Kovalu::Stock

namespace Kovalu::Stock {

const State::NotifierProvider<CategoriesCrudNotifier> categoriesCrudProvider{{.name = QStringLiteral("categoriesCrud")}};

} // namespace Kovalu::Stock
