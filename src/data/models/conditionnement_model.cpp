/*
 * Reads and writes one packaging level of a product, with its unit factor, prices and barcode.
 * Absent values are not all written alike: some lose their key, the barcode becomes null.
 */
#include "data/models/conditionnement_model.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

// Leaves this object untouched and returns a changed copy, so the result must be used.
ConditionnementModel ConditionnementModel::withId(QString newId) const
{
    ConditionnementModel copy = *this;
    copy.id = std::move(newId);
    return copy;
}

ConditionnementModel ConditionnementModel::fromJson(const QJsonObject &object)
{
    return {
        .id = optionalString(object, "id"),
        .nom = requireString(object, "nom"),
        .facteur = requireInt(object, "facteur"),
        .prixVente = real(object, "prix_vente"),
        .prixGrossiste = optionalReal(object, "prix_grossiste"),
        .prixRevendeur = optionalReal(object, "prix_revendeur"),
        .codeBarre = optionalString(object, "code_barre"),
    };
}

QJsonObject ConditionnementModel::toJson() const
{
    // Filled step by step because an initializer list cannot skip a key. A level without an id
    // yields no "id" key, and fromJson reads that back as no id.
    QJsonObject object;
    insertIfSet(object, "id", id);
    object.insert(QLatin1String("nom"), nom);
    object.insert(QLatin1String("facteur"), facteur);
    object.insert(QLatin1String("prix_vente"), prixVente);
    insertIfSet(object, "prix_grossiste", prixGrossiste);
    insertIfSet(object, "prix_revendeur", prixRevendeur);
    object.insert(QLatin1String("code_barre"), orNull(codeBarre));
    return object;
}

} // namespace Kovalu::Models
