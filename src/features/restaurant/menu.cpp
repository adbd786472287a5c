/*
 * Converts menu option groups between their working form and their database row, and follows a
 * shop's tables and groups live. A group's options and product ids are lists, which the row keeps
 * as JSON text: writing goes through `texteJson` and reading through `listeStockee`, so both
 * directions must agree on the format. The groups' watch applies the reading conversion to each
 * row, whereas the tables are handed on as stored.
 */
#include "features/restaurant/menu.h"

#include "core/json/json.h"
#include "core/json/json_format_error.h"
#include "data/local/restaurant_operations.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Kovalu::Restaurant {

namespace {

QString texteJson(const QJsonArray &liste)
{
    return QString::fromUtf8(QJsonDocument(liste).toJson(QJsonDocument::Compact));
}

// Text that does not parse, an empty one included, gives a document that is no array and so throws
// as well; "[]" is the valid empty list. The column's name goes into the error to show which text
// is damaged.
QJsonArray listeStockee(const QString &texte, const char *colonne)
{
    const QJsonDocument document = QJsonDocument::fromJson(texte.toUtf8());
    if (!document.isArray())
        throw Json::JsonFormatError(QString::fromLatin1(colonne), QStringLiteral("n’est pas une liste"));
    return document.array();
}

} // namespace

Local::LocalGroupeOptions groupeVersLocal(const Remote::GroupeOptions &groupe, const QString &boutiqueId, qint64 ordre,
                                          bool synced)
{
    QJsonArray options;
    for (const Remote::OptionMenu &option : groupe.options)
        options.append(option.toJson());
    return {.id = groupe.id,
            .boutiqueId = boutiqueId,
            .nom = groupe.nom,
            .choixMin = groupe.choixMin,
            .choixMax = groupe.choixMax,
            .optionsJson = texteJson(options),
            .produitIdsJson = texteJson(QJsonArray::fromStringList(groupe.produitIds)),
            .ordre = ordre,
            .synced = synced};
}

// The row's shop, rank and synchronisation mark have no place in the group and are dropped, so a
// caller writing it back must supply them again.
Remote::GroupeOptions groupeDepuisLocal(const Local::LocalGroupeOptions &ligne)
{
    QList<Remote::OptionMenu> options;
    for (const QJsonValue &valeur : listeStockee(ligne.optionsJson, "options_json")) {
        // An entry that is not an object becomes an empty one here, and the field readers below
        // then meet missing values.
        const QJsonObject option = valeur.toObject();
        options.append({.id = Json::enTexte(option.value(QLatin1String("id"))),
                        .nom = Json::texte(option, "nom"),
                        .prix = Json::parseDouble(option.value(QLatin1String("prix")))});
    }
    return {.id = ligne.id,
            .nom = ligne.nom,
            .choixMin = int(ligne.choixMin),
            .choixMax = int(ligne.choixMax),
            .options = options,
            .produitIds = Json::textes(listeStockee(ligne.produitIdsJson, "produit_ids_json"), "produit_ids_json")};
}

Async::Stream<std::vector<Local::LocalTableResto>> watchTablesResto(Local::AppDatabase &base, const QString &boutiqueId)
{
    return base.suivre<std::vector<Local::LocalTableResto>>(
        {QStringLiteral("local_tables_resto")},
        [boutiqueId](Local::Requetes &r) { return Local::OperationsRestaurant::getTablesResto(r, boutiqueId); });
}

Async::Stream<QList<Remote::GroupeOptions>> watchGroupesOptions(Local::AppDatabase &base, const QString &boutiqueId)
{
    return base.suivre<QList<Remote::GroupeOptions>>({QStringLiteral("local_groupes_options")},
                                                     [boutiqueId](Local::Requetes &r) {
                                                         QList<Remote::GroupeOptions> groupes;
                                                         // One damaged row throws out of the loop and fails
                                                         // the whole reading, not just its own group.
                                                         for (const auto &ligne :
                                                              Local::OperationsRestaurant::getGroupesOptions(r, boutiqueId))
                                                             groupes.append(groupeDepuisLocal(ligne));
                                                         return groupes;
                                                     });
}

} // namespace Kovalu::Restaurant
