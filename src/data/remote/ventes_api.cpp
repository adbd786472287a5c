#include "data/remote/ventes_api.h"

#include <QJsonArray>

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


Requete VentesApi::requeteListe(const QString &boutiqueId, int limit, const FiltreVentes &filtre)
{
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

QJsonObject VentesApi::corpsRetour(const QuantitesRetour &quantites, bool echange, const std::optional<QString> &idRetour)
{
    QJsonObject corps;
    if (!quantites.isEmpty()) {
        QJsonArray lignes;
        for (const auto &[ligneId, quantite] : quantites) {
            if (quantite > 0) {
                lignes.append(QJsonObject{{"ligne_id", ligneId}, {"quantite", quantite}});
            }
        }
        corps.insert("lignes", lignes);
    }
    corps.insert("echange", echange);
    Json::insertIfSet(corps, "id_retour", idRetour);
    return corps;
}

QCoro::Task<Models::VenteListResponse> VentesApi::listVentes(QString boutiqueId, int limit, FiltreVentes filtre) const
{
    auto appel = Core::guardDio(_link.envoyer(requeteListe(boutiqueId, limit, filtre)));
    const QJsonValue reponse = co_await std::move(appel);
    co_return Json::record<Models::VenteListResponse>(reponse);
}

QCoro::Task<Models::RetourHistorique> VentesApi::retourMarchandise(QString venteId, QuantitesRetour quantites,
                                                                    bool echange, std::optional<QString> idRetour) const
{
    const auto requete = Requete::post(QStringLiteral("/ventes/") + Wire::segment(venteId) + QStringLiteral("/retour"),
                                       corpsRetour(quantites, echange, idRetour));
    auto appel = Core::guardDio(_link.envoyer(requete));
    const QJsonObject reponse = Json::objet(co_await std::move(appel));
    co_return Json::nested<Models::RetourHistorique>(reponse, "retour");
}

} // namespace Kovalu::Remote
