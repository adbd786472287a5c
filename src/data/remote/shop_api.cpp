/*
 * Reads the supplies catalogue and records orders, without Core::guardDio, so HTTP failures pass
 * through unchanged. The two calls take different ways through ServerLink: the catalogue needs the
 * raw answer to check how "stock" was written, while an order's answer is used as decoded JSON.
 * ShopApiProduit::fromJson then builds each product, with fallbacks for some fields and a refusal
 * for a bad stock.
 */
#include "data/remote/shop_api.h"

#include <cmath>

#include "core/json/json.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

// The fallback covers an absent key, null and any value that is not a text. An empty text is still
// a text and is returned as it is.
QString texteOu(const QJsonObject &objet, const char *cle, const QString &parDefaut)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    return valeur.isString() ? valeur.toString() : parDefaut;
}

// An absent or null stock counts as 0; anything else must be a whole number. So 12 gives 12, while
// 2.5 throws because its truncation, 2, differs.
int lireStock(const QJsonObject &objet)
{
    const QJsonValue valeur = objet.value(QLatin1String("stock"));
    if (valeur.isUndefined() || valeur.isNull())
        return 0;
    const double nombre = valeur.toDouble();
    if (!valeur.isDouble() || std::trunc(nombre) != nombre)
        throw Json::JsonFormatError(QStringLiteral("stock"), QStringLiteral("entier attendu"));
    return Json::parseInt(valeur);
}

} // namespace

ShopApiProduit ShopApiProduit::fromJson(const QJsonObject &objet)
{
    QStringList specs;
    // toArray gives an empty array when "specs" is absent or not a list, so the product then has
    // no specs instead of failing.
    for (const QJsonValue &valeur : objet.value(QLatin1String("specs")).toArray())
        specs.append(Json::enTexte(valeur));
    const QJsonValue image = objet.value(QLatin1String("image_url"));
    return {
        .id = Json::texte(objet, "id"),
        .nom = Json::texte(objet, "nom"),
        .description = Json::texte(objet, "description"),
        .tagline = Json::texte(objet, "tagline"),
        .prix = Json::parseDouble(objet.value(QLatin1String("prix"))),
        .ancienPrix = Json::parseDoubleNullable(objet.value(QLatin1String("ancien_prix"))),
        .categorie = texteOu(objet, "categorie", QStringLiteral("ACCESSOIRES")),
        .icone = texteOu(objet, "icone", QStringLiteral("print")),
        .specs = specs,
        .stock = lireStock(objet),
        .isNew = Json::vrai(objet, "is_new"),
        .isPopulaire = Json::vrai(objet, "is_populaire"),
        .imageUrl = image.isString() ? std::optional<QString>(image.toString()) : std::nullopt,
    };
}

QJsonObject ShopApi::corpsCommande(const std::optional<QString> &boutiqueId, const QString &clientNom,
                                   const QString &idLocal, const QJsonArray &lignes)
{
    // "client_nom", "id_local", "source" and "lignes" are written for every order; only the shop's
    // id is optional.
    QJsonObject corps{{"client_nom", clientNom}};
    Json::insertIfSet(corps, "boutique_id", boutiqueId);
    corps.insert("id_local", idLocal);
    corps.insert("source", "APP");
    corps.insert("lignes", lignes);
    return corps;
}

QCoro::Task<QList<ShopApiProduit>> ShopApi::getProduits() const
{
    Requete requete = Requete::get(QStringLiteral("/shop/produits"));
    requete.avec(QStringLiteral("actifs"), QStringLiteral("true"));
    // The raw answer is required: once decoded, a stock written 3.0 looks like 3 and lireStock
    // would accept it. Json::entiersStricts therefore gets the response itself, with the name of
    // the field to check.
    auto appel = _link.envoyerBrut(std::move(requete));
    const Http::HttpResponse reponse = co_await std::move(appel);
    co_return Json::readList<ShopApiProduit>(Json::tableauOuVide(Json::entiersStricts(reponse, "stock")));
}

QCoro::Task<QJsonObject> ShopApi::createCommande(std::optional<QString> boutiqueId, QString clientNom, QString idLocal,
                                                 QJsonArray lignes) const
{
    const auto requete = Requete::post(QStringLiteral("/shop/commandes"), corpsCommande(boutiqueId, clientNom, idLocal, lignes));
    auto appel = _link.envoyer(requete);
    co_return Json::objetOuVide(co_await std::move(appel));
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<ShopApi>> shopApiProvider{
    [](State::Ref &ref) { return std::make_shared<ShopApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("shopApi")}};

} // namespace Kovalu::Remote
