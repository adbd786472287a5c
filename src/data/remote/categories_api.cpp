#include "data/remote/categories_api.h"

#include "data/models/json_fields.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

namespace {
const QString kCategories = QStringLiteral("/categories/");
}

QJsonObject CategoriesApi::corpsModification(const Models::CategorieUpdateRequest &requete, bool changerCouleur,
                                             const std::optional<QString> &couleur, bool deplacer,
                                             const std::optional<QString> &parentId)
{
    QJsonObject corps = requete.toJson();
    if (deplacer) {
        corps.insert("parent_id", Models::Json::orNull(parentId));
    }
    if (changerCouleur) {
        corps.insert("couleur", Models::Json::orNull(couleur));
    }
    return corps;
}

QCoro::Task<QList<Models::CategorieModel>> CategoriesApi::listCategories(QString boutiqueId) const
{
    auto requete = Requete::get(kCategories).avec(QStringLiteral("boutique_id"), boutiqueId);
    co_return Wire::records<Models::CategorieModel>(co_await envoyer(_link, std::move(requete)));
}

QCoro::Task<Models::CategorieModel> CategoriesApi::createCategorie(Models::CategorieCreateRequest requete) const
{
    co_return Wire::record<Models::CategorieModel>(co_await envoyer(_link, Requete::post(kCategories, requete.toJson())));
}

QCoro::Task<Models::CategorieModel> CategoriesApi::updateCategorie(QString id, Models::CategorieUpdateRequest requete,
                                                                   bool changerCouleur, std::optional<QString> couleur,
                                                                   bool deplacer, std::optional<QString> parentId) const
{
    const auto corps = corpsModification(requete, changerCouleur, couleur, deplacer, parentId);
    co_return Wire::record<Models::CategorieModel>(
        co_await envoyer(_link, Requete::patch(kCategories + Wire::segment(id), corps)));
}

QCoro::Task<void> CategoriesApi::deleteCategorie(QString id) const
{
    co_await envoyer(_link, Requete::del(kCategories + Wire::segment(id)));
}

} // namespace Kovalu::Remote
