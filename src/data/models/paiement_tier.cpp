/*
 * Reads one payment from its JSON object; an absent author name becomes an empty string, while an
 * absent motif stays absent and can still be told from an empty one.
 */
#include "data/models/paiement_tier.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

PaiementTier PaiementTier::fromJson(const QJsonObject &object)
{
    return {
        .id = requireString(object, "id"),
        .montant = real(object, "montant"),
        .soldeApres = real(object, "solde_apres"),
        .datePaiement = requireDateTime(object, "date_paiement"),
        .auteurNom = optionalString(object, "auteur_nom").value_or(QString()),
        .motif = optionalString(object, "motif"),
    };
}

} // namespace Kovalu::Models
