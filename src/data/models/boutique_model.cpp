/*
 * Reads a shop from the server's JSON and writes it back under the same keys. Identity and
 * creation date are required, descriptive fields are optional, and loyalty settings fall back to
 * the defaults of the struct. A missing required key or a wrong type, amounts aside, throws
 * instead of giving a half-filled shop.
 */
#include "data/models/boutique_model.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

namespace {

// Keeps "no list" apart from "empty list", since they mean different things: a missing or null key
// gives nullopt, [] gives an empty QStringList. The codes are not compared with the known features
// here, so an unknown one is kept and written back.
std::optional<QStringList> readFonctions(const QJsonObject &object)
{
    const std::optional<QJsonArray> array = optionalArray(object, "fonctions");
    if (!array) {
        return std::nullopt;
    }
    QStringList codes;
    for (qsizetype i = 0; i < array->size(); ++i) {
        if (!array->at(i).isString()) {
            // Names the position of the bad element: ["credits", 5] fails with "fonctions[1]".
            throw Json::JsonFormatError(QStringLiteral("fonctions[%1]").arg(i), QStringLiteral("texte attendu"));
        }
        codes.append(array->at(i).toString());
    }
    return codes;
}

} // namespace

BoutiqueModel BoutiqueModel::fromJson(const QJsonObject &object)
{
    // A default-built record supplies the fallbacks, so the default values live in the header
    // alone. A missing fidelite_carte_seuil reads as 10.
    const BoutiqueModel defaults;
    // The initializers must follow the order of the fields in the struct and run in that order, so
    // when several fields are bad the error names the first one listed. The threshold must be a
    // JSON number, while the loyalty amounts use the tolerant reader.
    return {
        .id = requireString(object, "id"),
        .nom = requireString(object, "nom"),
        .proprietaireId = requireString(object, "proprietaire_id"),
        .adresse = optionalString(object, "adresse"),
        .telephone = optionalString(object, "telephone"),
        .typeCommerce = optionalString(object, "type_commerce"),
        .metier = optionalString(object, "metier"),
        .fonctions = readFonctions(object),
        .logoUrl = optionalString(object, "logo_url"),
        .dateCreation = requireDateTime(object, "date_creation"),
        .fideliteMode = optionalString(object, "fidelite_mode").value_or(defaults.fideliteMode),
        .fideliteCarteSeuil = intOr(object, "fidelite_carte_seuil", defaults.fideliteCarteSeuil),
        .fideliteCarteMontantMin =
            realOr(object, "fidelite_carte_montant_min", defaults.fideliteCarteMontantMin),
        .fideliteCarteRecompense =
            realOr(object, "fidelite_carte_recompense", defaults.fideliteCarteRecompense),
        .fidelitePointsTranche = realOr(object, "fidelite_points_tranche", defaults.fidelitePointsTranche),
        .fidelitePointValeur = realOr(object, "fidelite_point_valeur", defaults.fidelitePointValeur),
    };
}

QJsonObject BoutiqueModel::toJson() const
{
    // Optional fields keep their key and carry null when absent. For fonctions, nullopt becomes
    // null and an empty list becomes [], which readFonctions tells apart again. An invalid
    // dateCreation is written as null, which fromJson would refuse.
    return {
        {"id", id},
        {"nom", nom},
        {"proprietaire_id", proprietaireId},
        {"adresse", orNull(adresse)},
        {"telephone", orNull(telephone)},
        {"type_commerce", orNull(typeCommerce)},
        {"metier", orNull(metier)},
        {"fonctions", fonctions ? QJsonValue(QJsonArray::fromStringList(*fonctions))
                                : QJsonValue(QJsonValue::Null)},
        {"logo_url", orNull(logoUrl)},
        {"date_creation", writeDateTime(dateCreation)},
        {"fidelite_mode", fideliteMode},
        {"fidelite_carte_seuil", fideliteCarteSeuil},
        {"fidelite_carte_montant_min", fideliteCarteMontantMin},
        {"fidelite_carte_recompense", fideliteCarteRecompense},
        {"fidelite_points_tranche", fidelitePointsTranche},
        {"fidelite_point_valeur", fidelitePointValeur},
    };
}

} // namespace Kovalu::Models
