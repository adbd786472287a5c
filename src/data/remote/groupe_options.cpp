/*
 * Converts menu option groups between the server's JSON and structs, and words the instruction
 * shown for a group. Reading forces the choice limits into a consistent range, and the instruction
 * relies on that range. Writing sends the limits as they stand, without checking them again.
 */
#include "data/remote/groupe_options.h"

#include <QJsonArray>

#include <algorithm>

#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


QJsonObject OptionMenu::toJson() const
{
    return {{"id", id}, {"nom", nom}, {"prix", prix}};
}

GroupeOptions GroupeOptions::fromJson(const QJsonObject &objet)
{
    QList<OptionMenu> options;
    for (const QJsonValue &valeur : Json::optionalArray(objet, "options").value_or(QJsonArray{})) {
        // Only an object is a choice: anything else would become an option called "null".
        if (!valeur.isObject())
            continue;
        const QJsonObject option = valeur.toObject();
        options.append({.id = Json::enTexte(option.value(QLatin1String("id"))),
                        .nom = Json::texte(option, "nom"),
                        .prix = Json::parseDouble(option.value(QLatin1String("prix")))});
    }
    // Bounded first because it is the upper bound of the minimum below: a choix_max of 50 becomes
    // 20 and 0 becomes 1; a choix_min of 5 with a maximum of 3 becomes 3.
    const int choixMax = std::clamp(Json::parseInt(objet.value(QLatin1String("choix_max"))), 1, kChoixMaxPlafond);
    return {
        .id = Json::requireString(objet, "id"),
        .nom = Json::texte(objet, "nom"),
        // More required choices than allowed could never be satisfied.
        .choixMin = std::clamp(Json::parseInt(objet.value(QLatin1String("choix_min"))), 0, choixMax),
        .choixMax = choixMax,
        .options = options,
        .produitIds = Json::textes(Json::optionalArray(objet, "produit_ids").value_or(QJsonArray{}), "produit_ids"),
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

QString GroupeOptions::consigne() const
{
    // A maximum of 1 has its own wording, split by whether the choice is required. Otherwise 0 to
    // 4 gives "Jusqu’à 4", and 2 to 4 gives "Au moins 2, jusqu’à 4".
    if (choixMax == 1)
        return choixMin < 1 ? QStringLiteral("Un choix au plus") : QStringLiteral("Un choix obligatoire");
    if (choixMin < 1)
        return QStringLiteral("Jusqu’à %1").arg(choixMax);
    return QStringLiteral("Au moins %1, jusqu’à %2").arg(choixMin).arg(choixMax);
}

} // namespace Kovalu::Remote
