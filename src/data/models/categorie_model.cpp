/*
 * Converts product categories from and to JSON, and builds the bodies that create or change one.
 * The full record writes absent values as null, whereas the request bodies leave the key out.
 */
#include "data/models/categorie_model.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

CategorieModel CategorieModel::fromJson(const QJsonObject &object)
{
    return {
        .id = requireString(object, "id"),
        .boutiqueId = requireString(object, "boutique_id"),
        .nom = requireString(object, "nom"),
        .poste = optionalString(object, "poste"),
        .parentId = optionalString(object, "parent_id"),
        .couleur = optionalString(object, "couleur"),
    };
}

QJsonObject CategorieModel::toJson() const
{
    return {
        {"id", id},
        {"boutique_id", boutiqueId},
        {"nom", nom},
        {"poste", orNull(poste)},
        {"parent_id", orNull(parentId)},
        {"couleur", orNull(couleur)},
    };
}

QJsonObject CategorieCreateRequest::toJson() const
{
    // The shop and the name are written even when empty; the three others appear only when set.
    QJsonObject object{{"boutique_id", boutiqueId}, {"nom", nom}};
    insertIfSet(object, "poste", poste);
    insertIfSet(object, "parent_id", parentId);
    insertIfSet(object, "couleur", couleur);
    return object;
}

QJsonObject CategorieUpdateRequest::toJson() const
{
    // With neither field set this is an empty object. A set but empty text is still written, so
    // absence, not emptiness, means "unchanged".
    QJsonObject object;
    insertIfSet(object, "nom", nom);
    insertIfSet(object, "poste", poste);
    return object;
}

} // namespace Kovalu::Models
