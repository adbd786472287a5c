/*
 * Maps one serial-numbered item to and from JSON under the same seven keys both ways.
 */
#include "data/models/produit_unite_model.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

// statut is not compared with kDisponible or kVendu, so another state passes through unchanged.
ProduitUniteModel ProduitUniteModel::fromJson(const QJsonObject &object)
{
    return {
        .id = requireString(object, "id"),
        .boutiqueId = requireString(object, "boutique_id"),
        .produitId = requireString(object, "produit_id"),
        .numeroSerie = requireString(object, "numero_serie"),
        .statut = requireString(object, "statut"),
        .venteId = optionalString(object, "vente_id"),
        .dateCreation = optionalString(object, "date_creation"),
    };
}

// An item without a sale keeps its vente_id key, written as null rather than left out.
QJsonObject ProduitUniteModel::toJson() const
{
    return {
        {"id", id},
        {"boutique_id", boutiqueId},
        {"produit_id", produitId},
        {"numero_serie", numeroSerie},
        {"statut", statut},
        {"vente_id", orNull(venteId)},
        {"date_creation", orNull(dateCreation)},
    };
}

} // namespace Kovalu::Models
