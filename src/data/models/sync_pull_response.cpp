/*
 * Reads and writes a shop's catalogue answer. SyncPullResponse::fromJson goes down through the
 * products and categories, and toJson builds the same tree back. No exception is caught on the
 * way, so the caller gets either a complete answer or an error. Products and categories carry no
 * shop identifier of their own; the one at the top holds for all of them.
 */
#include "data/models/sync_pull_response.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

// prix_achat_moyen is read as optional, unlike prix_vente_suggere: turning a missing average price
// into a number would hide that the device has to keep its own. The stock figures are required,
// and a missing suivi_stock means the stock is counted.
ProduitModelLite ProduitModelLite::fromJson(const QJsonObject &object)
{
    return {
        .id = requireString(object, "id"),
        .nom = requireString(object, "nom"),
        .prixAchatMoyen = optionalReal(object, "prix_achat_moyen"),
        .prixVenteSuggere = real(object, "prix_vente_suggere"),
        .prixGrossiste = optionalReal(object, "prix_grossiste"),
        .prixRevendeur = optionalReal(object, "prix_revendeur"),
        .stockActuel = requireInt(object, "stock_actuel"),
        .stockAlerte = requireInt(object, "stock_alerte"),
        .categorieId = optionalString(object, "categorie_id"),
        .imageUrl = optionalString(object, "image_url"),
        .codeBarre = optionalString(object, "code_barre"),
        .gereParSerie = lenientBoolOr(object, "gere_par_serie", false),
        .suiviStock = lenientBoolOr(object, "suivi_stock", true),
        .modeleId = optionalString(object, "modele_id"),
        .variante = optionalString(object, "variante"),
        .unite = optionalString(object, "unite"),
        .conditionnements = optionalList<ConditionnementModel>(object, "conditionnements"),
    };
}

// Absent values are written as null, so each key is present in the result, and an absent average
// price is not mistaken for 0.
QJsonObject ProduitModelLite::toJson() const
{
    return {
        {"id", id},
        {"nom", nom},
        {"prix_achat_moyen", orNull(prixAchatMoyen)},
        {"prix_vente_suggere", prixVenteSuggere},
        {"prix_grossiste", orNull(prixGrossiste)},
        {"prix_revendeur", orNull(prixRevendeur)},
        {"stock_actuel", stockActuel},
        {"stock_alerte", stockAlerte},
        {"categorie_id", orNull(categorieId)},
        {"image_url", orNull(imageUrl)},
        {"code_barre", orNull(codeBarre)},
        {"gere_par_serie", gereParSerie},
        {"suivi_stock", suiviStock},
        {"modele_id", orNull(modeleId)},
        {"variante", orNull(variante)},
        {"unite", orNull(unite)},
        {"conditionnements", writeList(conditionnements)},
    };
}

// Only id and nom are required. parent_id is not looked up among the other categories, so a reader
// must cope with a parent that is not in the list.
CategorieModelLite CategorieModelLite::fromJson(const QJsonObject &object)
{
    return {
        .id = requireString(object, "id"),
        .nom = requireString(object, "nom"),
        .poste = optionalString(object, "poste"),
        .parentId = optionalString(object, "parent_id"),
        .couleur = optionalString(object, "couleur"),
    };
}

QJsonObject CategorieModelLite::toJson() const
{
    return {
        {"id", id},
        {"nom", nom},
        {"poste", orNull(poste)},
        {"parent_id", orNull(parentId)},
        {"couleur", orNull(couleur)},
    };
}

// The struct is returned only once all four parts are read, so a bad server_time also discards
// products and categories that were already read.
SyncPullResponse SyncPullResponse::fromJson(const QJsonObject &object)
{
    return {
        .boutiqueId = requireString(object, "boutique_id"),
        .produits = requireList<ProduitModelLite>(object, "produits"),
        .categories = requireList<CategorieModelLite>(object, "categories"),
        .serverTime = requireDateTime(object, "server_time"),
    };
}

QJsonObject SyncPullResponse::toJson() const
{
    return {
        {"boutique_id", boutiqueId},
        {"produits", writeList(produits)},
        {"categories", writeList(categories)},
        {"server_time", writeDateTime(serverTime)},
    };
}

} // namespace Kovalu::Models
