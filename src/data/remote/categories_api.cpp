/*
 * Lists and edits categories, with a shared base path to which an escaped id is appended. Most of
 * the care is in updates: corpsModification decides which keys are sent, because for colour and
 * parent an absent key and a null mean different things. Creation differs from the other calls in
 * switching off resending.
 */
#include "data/remote/categories_api.h"

#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

namespace {
const QString kCategories = QStringLiteral("/categories/");
}

// An empty optional alone could not tell "leave it" from "clear it", hence the two flags. With
// deplacer true and no parentId the body holds "parent_id": null; with deplacer false, parentId is
// ignored even when given. A key inserted here replaces one of the same name from
// requete.toJson().
QJsonObject CategoriesApi::corpsModification(const Models::CategorieUpdateRequest &requete, bool changerCouleur,
                                             const std::optional<QString> &couleur, bool deplacer,
                                             const std::optional<QString> &parentId)
{
    QJsonObject corps = requete.toJson();
    if (deplacer) {
        corps.insert("parent_id", Json::orNull(parentId));
    }
    if (changerCouleur) {
        corps.insert("couleur", Json::orNull(couleur));
    }
    return corps;
}

QCoro::Task<QList<Models::CategorieModel>> CategoriesApi::listCategories(QString boutiqueId) const
{
    Requete requete = Requete::get(kCategories);
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = _link.envoyer(std::move(requete));
    co_return Json::records<Models::CategorieModel>(co_await std::move(appel));
}

QCoro::Task<Models::CategorieModel> CategoriesApi::createCategorie(Models::CategorieCreateRequest requete) const
{
    // The server takes no client key for a category: a repeat after a lost answer would make a second one.
    Requete creation = Requete::post(kCategories, requete.toJson());
    // This must be set before the request is moved into envoyer.
    creation.renvoyable = false;
    auto appel = _link.envoyer(std::move(creation));
    co_return Json::record<Models::CategorieModel>(co_await std::move(appel));
}

// Giving a colour or a parent without its flag changes nothing.
QCoro::Task<Models::CategorieModel> CategoriesApi::updateCategorie(QString id, Models::CategorieUpdateRequest requete,
                                                                   bool changerCouleur, std::optional<QString> couleur,
                                                                   bool deplacer, std::optional<QString> parentId) const
{
    const auto corps = corpsModification(requete, changerCouleur, couleur, deplacer, parentId);
    auto appel = _link.envoyer(Requete::patch(kCategories + Wire::segment(id), corps));
    co_return Json::record<Models::CategorieModel>(co_await std::move(appel));
}

// The answer's content is ignored; a failure throws at the co_await.
QCoro::Task<void> CategoriesApi::deleteCategorie(QString id) const
{
    auto appel = _link.envoyer(Requete::del(kCategories + Wire::segment(id)));
    co_await std::move(appel);
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<CategoriesApi>> categoriesApiProvider{
    [](State::Ref &ref) { return std::make_shared<CategoriesApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("categoriesApi")}};

} // namespace Kovalu::Remote
