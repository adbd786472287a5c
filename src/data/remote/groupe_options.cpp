#include "data/remote/groupe_options.h"

#include <QJsonArray>

#include <algorithm>

#include "core/json_readers.h"
#include "data/models/json_fields.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

namespace Json = Models::Json;

QJsonObject OptionMenu::toJson() const
{
    return {{"id", id}, {"nom", nom}, {"prix", prix}};
}

GroupeOptions GroupeOptions::fromJson(const QJsonObject &objet)
{
    QList<OptionMenu> options;
    for (const QJsonValue &valeur : objet.value(QLatin1String("options")).toArray()) {
        const QJsonObject option = valeur.toObject();
        options.append({.id = Wire::enTexte(option.value(QLatin1String("id"))),
                        .nom = Wire::texte(option, "nom"),
                        .prix = Core::parseDouble(option.value(QLatin1String("prix")))});
    }
    return {
        .id = Json::requireString(objet, "id"),
        .nom = Wire::texte(objet, "nom"),
        .choixMin = Core::parseInt(objet.value(QLatin1String("choix_min"))),
        .choixMax = std::clamp(Core::parseInt(objet.value(QLatin1String("choix_max"))), 1, kChoixMaxPlafond),
        .options = options,
        .produitIds = Wire::textes(Json::optionalArray(objet, "produit_ids").value_or(QJsonArray{}), "produit_ids"),
    };
}

QJsonObject GroupeOptions::toJson() const
{
    return {{"id", id},
            {"nom", nom},
            {"choix_min", choixMin},
            {"choix_max", choixMax},
            {"options", Json::writeList(options)},
            {"produit_ids", QJsonArray::fromStringList(produitIds)}};
}

} // namespace Kovalu::Remote
