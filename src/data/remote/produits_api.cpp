/*
 * Sends product creations, changes and deletions, and shapes JSON bodies in which a missing key
 * and a null key mean different things. createProduit() and updateProduit() pass their request to
 * lireProduit(), which guards it and decodes the product in the answer. The two body builders are
 * static and depend only on their argument, so the rules on what is sent stay apart from the
 * sending.
 */
#include "data/remote/produits_api.h"

#include <QJsonArray>

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

const QString kProduits = QStringLiteral("/produits/");

// Takes the request by value, so this coroutine owns it until the answer is decoded. Its callers
// are plain functions that return this task directly.
QCoro::Task<Models::ProduitModel> lireProduit(QCoro::Task<QJsonValue> envoi)
{
    auto appel = Core::guardDio(std::move(envoi));
    co_return Json::record<Models::ProduitModel>(co_await std::move(appel));
}

} // namespace

QJsonObject ProduitsApi::corpsModification(const Models::ProduitUpdateRequest &requete)
{
    // For these keys null is an order to clear the value; for any other key it only means that
    // nothing was chosen. {"nom": null, "unite": null, "stock_actuel": 4} becomes {"unite": null}.
    static const QStringList kEffacables{QStringLiteral("categorie_id"), QStringLiteral("image_url"),
                                         QStringLiteral("code_barre"), QStringLiteral("unite")};
    QJsonObject corps = requete.toJson();
    corps.remove(QStringLiteral("stock_actuel"));
    // erase() returns the position after the removed key, so only the other branch advances;
    // advancing in both would skip keys.
    for (auto it = corps.begin(); it != corps.end();) {
        if (it.value().isNull() && !kEffacables.contains(it.key())) {
            it = corps.erase(it);
        } else {
            ++it;
        }
    }
    return corps;
}

QJsonObject ProduitsApi::corpsModificationGroupee(const ModificationGroupee &modification)
{
    QJsonObject corps{{"boutique_id", modification.boutiqueId}, {"ids", QJsonArray::fromStringList(modification.ids)}};
    Json::insertIfSet(corps, "prix_vente_suggere", modification.prixVenteSuggere);
    Json::insertIfSet(corps, "prix_achat_moyen", modification.prixAchatMoyen);
    Json::insertIfSet(corps, "stock_alerte", modification.stockAlerte);
    // The flag separates two cases that an empty category alone cannot: without it no key is sent,
    // with it null is sent and takes the products out of their category.
    if (modification.changerCategorie) {
        corps.insert("categorie_id", Json::orNull(modification.categorieId));
    }
    return corps;
}

QCoro::Task<Models::ProduitModel> ProduitsApi::createProduit(Models::ProduitCreateRequest requete) const
{
    return lireProduit(_link.envoyer(Requete::post(kProduits, requete.toJson())));
}

QCoro::Task<Models::ProduitModel> ProduitsApi::updateProduit(QString id, Models::ProduitUpdateRequest requete) const
{
    return lireProduit(_link.envoyer(Requete::patch(kProduits + Wire::segment(id), corpsModification(requete))));
}

QCoro::Task<QStringList> ProduitsApi::modifierPlusieurs(ModificationGroupee modification) const
{
    const auto requete = Requete::post(QStringLiteral("/produits/modifier-plusieurs"), corpsModificationGroupee(modification));
    auto appel = Core::guardDio(_link.envoyer(requete));
    const QJsonObject reponse = Json::objet(co_await std::move(appel));
    // An answer without "introuvables" counts as every product found and gives an empty list.
    co_return Json::textes(Json::optionalArray(reponse, "introuvables").value_or(QJsonArray{}), "introuvables");
}

QCoro::Task<void> ProduitsApi::deleteProduit(QString id) const
{
    auto appel = _link.envoyer(Requete::del(kProduits + Wire::segment(id)));
    co_await std::move(appel);
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<ProduitsApi>> produitsApiProvider{
    [](State::Ref &ref) { return std::make_shared<ProduitsApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("produitsApi")}};

} // namespace Kovalu::Remote
