/*
 * Reads and writes customer and supplier accounts, and builds the bodies that create, change or
 * pay on one. TierModel goes both ways, while the three requests are written and never read. Unset
 * optional values go out as null, except the opening balance and the cash session, whose keys are
 * left out.
 */
#include "data/models/tier_model.h"

#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

TierModel TierModel::fromJson(const QJsonObject &object)
{
    // The loyalty counters fall back to 0 when missing, but the applied amount stays unset, so
    // that "not a payment answer" differs from "nothing applied".
    return {
        .id = requireString(object, "id"),
        .boutiqueId = requireString(object, "boutique_id"),
        .nom = requireString(object, "nom"),
        .telephone = optionalString(object, "telephone"),
        .typeTiers = requireString(object, "type_tiers"),
        .soldeDu = real(object, "solde_du"),
        .fideliteAchats = intOr(object, "fidelite_achats", 0),
        .fidelitePoints = intOr(object, "fidelite_points", 0),
        .montantApplique = optionalReal(object, "montant_applique"),
    };
}

QJsonObject TierModel::toJson() const
{
    return {
        {"id", id},
        {"boutique_id", boutiqueId},
        {"nom", nom},
        {"telephone", orNull(telephone)},
        {"type_tiers", typeTiers},
        {"solde_du", soldeDu},
        {"fidelite_achats", fideliteAchats},
        {"fidelite_points", fidelitePoints},
        {"montant_applique", orNull(montantApplique)},
    };
}

QJsonObject TierCreateRequest::toJson() const
{
    QJsonObject object{
        {"id", id},
        {"boutique_id", boutiqueId},
        {"nom", nom},
        {"telephone", orNull(telephone)},
        {"type_tiers", typeTiers},
    };
    // The test is on presence, not on value: an opening balance of 0 is still sent, as "0.00".
    if (soldeInitial) {
        // The 'f' format keeps large amounts out of exponent notation: 1500000 gives "1500000.00",
        // where the default format would give "1.5e+06".
        object.insert(QLatin1String("solde_initial"), QString::number(*soldeInitial, 'f', 2));
    }
    return object;
}

QJsonObject TierUpdateRequest::toJson() const
{
    return {{"nom", nom}, {"telephone", orNull(telephone)}};
}

QJsonObject PaiementTierRequest::toJson() const
{
    QJsonObject object{
        {"montant", montant},
        {"motif", orNull(motif)},
        {"mode_paiement", orNull(modePaiement)},
        {"id_local_smartphone", idLocalSmartphone},
    };
    insertIfSet(object, "session_id", sessionId);
    return object;
}

} // namespace Kovalu::Models
