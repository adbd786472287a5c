// The contract server's category list, GET "/categories/?boutique_id=…": the shop's categories
// in the order they were added, as a JSON array of category records.
#include "support/contract_server.h"

#include <QJsonArray>

namespace Kovalu::Testing {

void ContractServer::enregistrerRoutesCategories()
{
    _http.on(QStringLiteral("GET"), api(QStringLiteral("/categories/")), [this](const FakeServer::Request &r) {
        const auto permises = idsBoutiquesPermises(r);
        if (!permises)
            return FakeServer::json(401, QJsonObject{{"detail", QStringLiteral("Jeton invalide.")}});
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        if (!permises->contains(boutique))
            return FakeServer::json(403, QJsonObject{{"detail", QStringLiteral("Accès refusé à cette boutique.")}});
        QJsonArray liste;
        for (const Models::CategorieModelLite &c : categories(boutique)) {
            QJsonObject objet = c.toJson();
            objet.insert(QStringLiteral("boutique_id"), boutique);
            liste.append(objet);
        }
        return FakeServer::json(200, liste);
    });
}

} // namespace Kovalu::Testing
