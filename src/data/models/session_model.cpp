/*
 * Converts cash sessions and their closing summaries to and from JSON, and writes the bodies that
 * open and close a session. A summary holds a whole session, so its reading and writing pass
 * through SessionModel. Totals and differences are carried as given: nothing here recomputes one
 * from the others.
 */
#include "data/models/session_model.h"

#include "core/json/json.h"
#include "core/json/json.h"

namespace Kovalu::Models {

using namespace Json;

// date_ouverture is required, but date_fermeture, the declared amount and the sales total may be
// absent, as for a session still open. statut is not checked against kOuvert or kFerme, nor
// against the presence of a closing date.
SessionModel SessionModel::fromJson(const QJsonObject &object)
{
    return {
        .id = requireString(object, "id"),
        .boutiqueId = requireString(object, "boutique_id"),
        .utilisateurNom = requireString(object, "utilisateur_nom"),
        .dateOuverture = requireDateTime(object, "date_ouverture"),
        .dateFermeture = optionalDateTime(object, "date_fermeture"),
        .montantInitial = real(object, "montant_initial"),
        .montantFinalDeclare = optionalReal(object, "montant_final_declare"),
        .statut = requireString(object, "statut"),
        .totalVentes = optionalReal(object, "total_ventes"),
    };
}

QJsonObject SessionModel::toJson() const
{
    return {
        {"id", id},
        {"boutique_id", boutiqueId},
        {"utilisateur_nom", utilisateurNom},
        {"date_ouverture", writeDateTime(dateOuverture)},
        {"date_fermeture", writeDateTime(dateFermeture)},
        {"montant_initial", montantInitial},
        {"montant_final_declare", orNull(montantFinalDeclare)},
        {"statut", statut},
        {"total_ventes", orNull(totalVentes)},
    };
}

// A nested session that cannot be read makes the whole summary fail. nb_ventes is handed to
// parseInt as a raw value, undefined when the key is missing.
SessionResumeModel SessionResumeModel::fromJson(const QJsonObject &object)
{
    return {
        .session = nested<SessionModel>(object, "session"),
        .nbVentes = Json::parseInt(object.value(QLatin1String("nb_ventes"))),
        .totalVentesEspeces = real(object, "total_ventes_especes"),
        .totalVentesAutres = real(object, "total_ventes_autres"),
        .totalRetours = real(object, "total_retours"),
        .totalEntrees = real(object, "total_entrees"),
        .totalSorties = real(object, "total_sorties"),
        .montantTheorique = real(object, "montant_theorique"),
        .ecart = optionalReal(object, "ecart"),
        .ecartSignale = boolOr(object, "ecart_signale", false),
    };
}

// An absent ecart is written as null and a difference of 0 as the number 0, so the two stay
// distinct after writing.
QJsonObject SessionResumeModel::toJson() const
{
    return {
        {"session", session.toJson()},
        {"nb_ventes", nbVentes},
        {"total_ventes_especes", totalVentesEspeces},
        {"total_ventes_autres", totalVentesAutres},
        {"total_retours", totalRetours},
        {"total_entrees", totalEntrees},
        {"total_sorties", totalSorties},
        {"montant_theorique", montantTheorique},
        {"ecart", orNull(ecart)},
        {"ecart_signale", ecartSignale},
    };
}

QJsonObject SessionOuvrirRequest::toJson() const
{
    return {{"boutique_id", boutiqueId}, {"montant_initial", montantInitial}};
}

QJsonObject SessionFermerRequest::toJson() const
{
    return {{"montant_final_declare", montantFinalDeclare}};
}

} // namespace Kovalu::Models
