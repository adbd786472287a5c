#pragma once

// The shop's categories (rayons) and their tree under "/categories/". Unguarded: failures
// reach the caller as the raw Http::Error.
//   CategoriesApi categories(http);
//   co_await categories.updateCategorie(id, {}, true, couleur); // recolour only
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "data/models/categorie_model.h"
#include "core/network/dio_provider.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

class CategoriesApi {
public:
    explicit CategoriesApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<QList<Models::CategorieModel>> listCategories(QString boutiqueId) const;
    // Never sent twice: after a lost answer it fails as a network error, and the category may
    // exist on the server (ask listCategories before creating it again).
    QCoro::Task<Models::CategorieModel> createCategorie(Models::CategorieCreateRequest requete) const;
    // With `changerCouleur` the colour is sent, none meaning the default colour; with `deplacer`
    // the parent is sent, none meaning the top level.
    QCoro::Task<Models::CategorieModel> updateCategorie(QString id, Models::CategorieUpdateRequest requete,
                                                        bool changerCouleur = false,
                                                        std::optional<QString> couleur = std::nullopt,
                                                        bool deplacer = false,
                                                        std::optional<QString> parentId = std::nullopt) const;
    QCoro::Task<void> deleteCategorie(QString id) const;

    static QJsonObject corpsModification(const Models::CategorieUpdateRequest &requete, bool changerCouleur,
                                         const std::optional<QString> &couleur, bool deplacer,
                                         const std::optional<QString> &parentId);

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<CategoriesApi>> categoriesApiProvider;

} // namespace Kovalu::Remote
