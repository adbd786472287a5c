// The contract server's sales per day, GET "/mouvements-stock/ventes-par-jour": the sales it took
// for the shop, by the calendar day (UTC) of their "date_vente", newest day first, each day with
// its number of sales and the sum of its lines' quantities. Faults are scripted on the FakeServer
// itself (serveur.http().failRequest(...)).
#include "support/contract_server.h"

#include "core/json/json.h"

#include <QJsonArray>
#include <QMap>

namespace Kovalu::Testing {

void ContractServer::enregistrerRoutesMouvements()
{
    _http.on(QStringLiteral("GET"), api(QStringLiteral("/mouvements-stock/ventes-par-jour")), [this](const FakeServer::Request &r) {
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        const auto permises = idsBoutiquesPermises(r);
        if (!permises || !permises->contains(boutique))
            return FakeServer::json(403, QJsonObject{{"detail", QStringLiteral("Accès refusé à cette boutique.")}});
        QMap<QDate, std::pair<int, int>> jours; // articles, sales
        for (const Vente &vente : ventes()) {
            if (vente.boutiqueId != boutique)
                continue;
            const auto date = Json::parseDateTime(vente.recue.value(QStringLiteral("date_vente")).toString());
            if (!date)
                continue;
            auto &jour = jours[date->toUTC().date()];
            ++jour.second;
            for (const QJsonValue &ligne : vente.recue.value(QStringLiteral("lignes")).toArray())
                jour.first += ligne.toObject().value(QStringLiteral("quantite")).toInt();
        }
        QJsonArray liste;
        for (auto it = jours.constEnd(); it != jours.constBegin();) {
            --it;
            liste.append(QJsonObject{{"date", Json::writeDay(it.key())},
                                     {"nb_articles", it.value().first},
                                     {"nb_ventes", it.value().second}});
        }
        return FakeServer::json(200, liste);
    });
}

} // namespace Kovalu::Testing
