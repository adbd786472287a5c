/*
 * Queries the sales history and its totals, and records returns of goods. Static functions build
 * the requests and bodies without sending anything, and the coroutines send them under
 * `Core::guardDio` and parse the answers. The totals request is derived from the list request, so
 * both keep the same filters. A change to the list's parameters thus reaches the totals too,
 * unless it is removed there.
 */
#include "data/remote/ventes_api.h"

#include <QJsonArray>

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "core/json/json_format_error.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


Requete VentesApi::requeteListe(const QString &boutiqueId, int limit, const FiltreVentes &filtre)
{
    // Turns an optional date into optional text, so an unset bound stays unset instead of becoming
    // an invalid day.
    const auto jour = [](const std::optional<QDate> &date) -> std::optional<QString> {
        return date ? std::optional(Json::writeDay(*date)) : std::nullopt;
    };
    const QString vrai = QStringLiteral("true");
    Requete requete = Requete::get(QStringLiteral("/ventes/"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    requete.avec(QStringLiteral("mode_paiement"), filtre.modePaiement);
    requete.avec(QStringLiteral("date_debut"), jour(filtre.dateDebut));
    requete.avec(QStringLiteral("date_fin"), jour(filtre.dateFin));
    if (filtre.search && !filtre.search->isEmpty()) {
        requete.query.append({QStringLiteral("search"), *filtre.search});
    }
    // The flags are sent as "true" or left out; "false" is never written.
    if (filtre.signaleSeulement) {
        requete.query.append({QStringLiteral("signale_seulement"), vrai});
    }
    requete.avec(QStringLiteral("caissier_id"), filtre.caissierId);
    requete.avec(QStringLiteral("session_id"), filtre.sessionId);
    if (filtre.includeRetours) {
        requete.query.append({QStringLiteral("include_retours"), vrai});
    }
    requete.avec(QStringLiteral("limit"), QString::number(limit));
    requete.avec(QStringLiteral("offset"), QStringLiteral("0"));
    return requete;
}

Requete VentesApi::requeteTotaux(const QString &boutiqueId, const FiltreVentes &filtre)
{
    // The session is cleared on a copy, which leaves the caller's filter intact. The limit of 0
    // passed below is a mere placeholder, since "limit" and "offset" are removed from the query
    // afterwards.
    FiltreVentes sansSession = filtre;
    sansSession.sessionId.reset();
    Requete requete = requeteListe(boutiqueId, 0, sansSession);
    requete.chemin = QStringLiteral("/ventes/totaux");
    requete.query.removeIf([](const std::pair<QString, QString> &cle) {
        return cle.first == u"limit" || cle.first == u"offset";
    });
    return requete;
}

TotauxVentes TotauxVentes::fromJson(const QJsonValue &reponse)
{
    const QJsonObject objet = Json::objet(reponse);
    const QJsonValue nb = objet.value(QStringLiteral("nb_ventes"));
    // In Qt a missing key reads as undefined, not null. So no "nb_ventes" is accepted and counts
    // 0, while an explicit null or the text "12" throws.
    if (!nb.isUndefined() && !nb.isDouble()) {
        throw Json::JsonFormatError(QStringLiteral("nb_ventes"), QStringLiteral("nombre attendu"));
    }
    const auto montant = [&](const char *cle) { return Json::parseDouble(objet.value(QLatin1String(cle))); };
    return {.credit = montant("credit"), .especes = montant("especes"), .mobile = montant("mobile"),
            .nb = Json::parseInt(nb)};
}

QJsonObject VentesApi::corpsRetour(const QuantitesRetour &quantites, bool echange, const std::optional<QString> &idRetour)
{
    QJsonObject corps;
    // The test is on the caller's list, not on the lines kept: an empty list sends no "lignes"
    // key, {{L1, 2}, {L2, 0}} sends one line, and {{L1, 0}} sends an empty array.
    if (!quantites.isEmpty()) {
        QJsonArray lignes;
        for (const auto &[ligneId, quantite] : quantites) {
            if (quantite > 0) {
                lignes.append(QJsonObject{{"ligne_id", ligneId}, {"quantite", quantite}});
            }
        }
        corps.insert("lignes", lignes);
    }
    // "echange" is always present, even when false, whereas "id_retour" appears only if the caller
    // supplied one.
    corps.insert("echange", echange);
    Json::insertIfSet(corps, "id_retour", idRetour);
    return corps;
}

QCoro::Task<Models::VenteListResponse> VentesApi::listVentes(QString boutiqueId, int limit, FiltreVentes filtre) const
{
    // The request is complete before the first suspension, and it is built from parameters that
    // the coroutine holds by value.
    auto appel = Core::guardDio(_link.envoyer(requeteListe(boutiqueId, limit, filtre)));
    const QJsonValue reponse = co_await std::move(appel);
    co_return Json::record<Models::VenteListResponse>(reponse);
}

QCoro::Task<TotauxVentes> VentesApi::totaux(QString boutiqueId, FiltreVentes filtre) const
{
    auto appel = Core::guardDio(_link.envoyer(requeteTotaux(boutiqueId, filtre)));
    const QJsonValue reponse = co_await std::move(appel);
    co_return TotauxVentes::fromJson(reponse);
}

QCoro::Task<Models::RetourHistorique> VentesApi::retourMarchandise(QString venteId, QuantitesRetour quantites,
                                                                    bool echange, std::optional<QString> idRetour) const
{
    // An empty sale id throws `NotFoundException` here, before sending, instead of producing
    // "/ventes//retour". It sits outside the guard but is already an application exception.
    const auto requete = Requete::post(QStringLiteral("/ventes/") + Wire::segment(venteId) + QStringLiteral("/retour"),
                                       corpsRetour(quantites, echange, idRetour));
    auto appel = Core::guardDio(_link.envoyer(requete));
    // The return record is nested: the answer must be an object, and just the part under "retour"
    // is handed back.
    const QJsonObject reponse = Json::objet(co_await std::move(appel));
    co_return Json::nested<Models::RetourHistorique>(reponse, "retour");
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

// Supplies the API with the HTTP client taken from `Core::dioProvider`, so callers need not build
// their own.
const State::Provider<std::shared_ptr<VentesApi>> ventesApiProvider{
    [](State::Ref &ref) { return std::make_shared<VentesApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("ventesApi")}};

} // namespace Kovalu::Remote
