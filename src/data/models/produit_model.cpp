/*
 * Converts products between JSON and the product structs. ProduitModel is read from an object and
 * can be written back under the same keys, while the two request structs are only written. An
 * absent optional goes out either as null or as no key at all, and each toJson makes that choice
 * key by key, so moving a key from one form to the other changes what the receiver sees.
 */
#include "data/models/produit_model.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

// Designated initializers have to follow the declaration order of the struct, and the keys are
// read in that order, so the first one that throws ends the read and no partial product is
// returned. A missing gere_par_serie gives false, but a missing suivi_stock gives true.
ProduitModel ProduitModel::fromJson(const QJsonObject &object)
{
    return {
        .id = requireString(object, "id"),
        .boutiqueId = requireString(object, "boutique_id"),
        .categorieId = optionalString(object, "categorie_id"),
        .nom = requireString(object, "nom"),
        .prixAchatMoyen = real(object, "prix_achat_moyen"),
        .prixVenteSuggere = real(object, "prix_vente_suggere"),
        .prixGrossiste = optionalReal(object, "prix_grossiste"),
        .prixRevendeur = optionalReal(object, "prix_revendeur"),
        .stockActuel = requireInt(object, "stock_actuel"),
        .stockAlerte = requireInt(object, "stock_alerte"),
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

QJsonObject ProduitModel::toJson() const
{
    return {
        {"id", id},
        {"boutique_id", boutiqueId},
        {"categorie_id", orNull(categorieId)},
        {"nom", nom},
        {"prix_achat_moyen", prixAchatMoyen},
        {"prix_vente_suggere", prixVenteSuggere},
        {"prix_grossiste", orNull(prixGrossiste)},
        {"prix_revendeur", orNull(prixRevendeur)},
        {"stock_actuel", stockActuel},
        {"stock_alerte", stockAlerte},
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

// Starts with the keys that go out in every request, then adds the optional ones that are set.
// With only codeBarre set, the body gains code_barre and none of the other six.
QJsonObject ProduitCreateRequest::toJson() const
{
    QJsonObject object{
        {"id", id},
        {"boutique_id", boutiqueId},
        {"categorie_id", orNull(categorieId)},
        {"nom", nom},
        {"prix_achat_moyen", prixAchatMoyen},
        {"prix_vente_suggere", prixVenteSuggere},
        {"stock_actuel", stockActuel},
        {"stock_alerte", stockAlerte},
        {"gere_par_serie", gereParSerie},
        {"suivi_stock", suiviStock},
        {"conditionnements", writeList(conditionnements)},
    };
    insertIfSet(object, "prix_grossiste", prixGrossiste);
    insertIfSet(object, "prix_revendeur", prixRevendeur);
    insertIfSet(object, "image_url", imageUrl);
    insertIfSet(object, "code_barre", codeBarre);
    insertIfSet(object, "modele_id", modeleId);
    insertIfSet(object, "variante", variante);
    insertIfSet(object, "unite", unite);
    return object;
}

// The wholesale and reseller prices are plain numbers here, so they cannot be absent and a 0 goes
// out as 0; prixAchatMoyen and stockActuel are optional and go out as null when not given.
QJsonObject ProduitUpdateRequest::toJson() const
{
    QJsonObject object{
        {"categorie_id", orNull(categorieId)},
        {"nom", nom},
        {"prix_achat_moyen", orNull(prixAchatMoyen)},
        {"prix_vente_suggere", prixVenteSuggere},
        {"prix_grossiste", prixGrossiste},
        {"prix_revendeur", prixRevendeur},
        {"stock_actuel", orNull(stockActuel)},
        {"stock_alerte", stockAlerte},
        {"image_url", orNull(imageUrl)},
        {"code_barre", orNull(codeBarre)},
        {"gere_par_serie", gereParSerie},
        {"suivi_stock", suiviStock},
        {"unite", orNull(unite)},
    };
    // Tests presence, not content: an empty list that was given still writes the key, as a set
    // without levels, while an absent list writes nothing.
    if (conditionnements) {
        object.insert(QLatin1String("conditionnements"), writeList(*conditionnements));
    }
    insertIfSet(object, "facteur_conversion", facteurConversion);
    return object;
}

} // namespace Kovalu::Models
