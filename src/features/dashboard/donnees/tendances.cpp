/*
 * Turns the server's trends object into a Tendances value and works out the percent change and the
 * best day from it. The helpers of the anonymous namespace keep two cases apart: an absent or null
 * list counts as empty, while a value of the wrong type throws with the key it was found under.
 * fromJson fills a local value and returns it at the end, so a throw halfway leaves the caller
 * with no partial record. The two derived figures are computed from the stored fields at each call
 * and cache nothing.
 */
#include "features/dashboard/donnees/tendances.h"

#include "core/json/json.h"
#include "core/json/json_format_error.h"
#include "shared/modes_paiement.h"
#include "shared/theme/couleurs_rayons.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Dashboard {

namespace {

QJsonArray liste(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1StringView(cle));
    if (valeur.isUndefined() || valeur.isNull())
        return {};
    if (!valeur.isArray())
        throw Json::JsonFormatError(QString::fromLatin1(cle), u"n’est pas une liste"_s);
    return valeur.toArray();
}

// Stricter than liste(): a null entry inside a list throws, although a null list is accepted.
QJsonObject element(const QJsonValue &valeur, const char *cle)
{
    if (!valeur.isObject())
        throw Json::JsonFormatError(QString::fromLatin1(cle), u"un élément n’est pas un objet"_s);
    return valeur.toObject();
}

// `cle` is the list being read, used for the error alone; the key looked up is "nom". An empty
// string passes as a name.
QString nomRequis(const QJsonObject &objet, const char *cle)
{
    const QJsonValue nom = objet.value(QLatin1StringView("nom"));
    if (!nom.isString())
        throw Json::JsonFormatError(QString::fromLatin1(cle), u"un élément n’a pas de nom"_s);
    return nom.toString();
}

// A colour that is not a string is handed to lireCouleur as no colour instead of failing the
// record: a part can do without one, but not without its name.
std::optional<QColor> couleur(const QJsonObject &objet)
{
    const QJsonValue valeur = objet.value(QLatin1StringView("couleur"));
    return Theme::lireCouleur(valeur.isString() ? std::optional(valeur.toString()) : std::nullopt);
}

QDateTime dateDuJour(const QJsonValue &valeur)
{
    if (valeur.isString()) {
        const QString texte = valeur.toString();
        if (const auto instant = Json::parseDateTime(texte))
            return *instant;
        // Text refused as an instant may still be a plain date: "2025-06-01" becomes the first
        // moment of that day in local time.
        const QDate jour = QDate::fromString(texte, Qt::ISODate);
        if (jour.isValid())
            return jour.startOfDay();
    }
    throw Json::JsonFormatError(u"jours"_s, u"un jour n’a pas de date valable"_s);
}

} // namespace

Tendances Tendances::fromJson(const QJsonObject &objet)
{
    Tendances t;
    const QJsonValue paiements = objet.value(QLatin1StringView("paiements"));
    // toObject() gives an empty object for any other type, so without this check a list under
    // "paiements" would pass for three amounts of 0.
    if (!paiements.isUndefined() && !paiements.isNull() && !paiements.isObject())
        throw Json::JsonFormatError(u"paiements"_s, u"n’est pas un objet"_s);
    const QJsonObject parMode = paiements.toObject();

    for (const QJsonValue &valeur : liste(objet, "heures")) {
        const QJsonObject item = element(valeur, "heures");
        const int heure = Json::parseInt(item.value(QLatin1StringView("heure")));
        // The hour indexes an array of 24, so 24 or -1 is dropped and the rest of the list still
        // counts. If an hour comes twice, the later entry replaces the earlier one.
        if (heure < 0 || heure > 23)
            continue;
        t.heures[std::size_t(heure)] = Json::parseInt(item.value(QLatin1StringView("nb_ventes")));
    }
    for (const QJsonValue &valeur : liste(objet, "jours")) {
        const QJsonObject item = element(valeur, "jours");
        t.jours.push_back({.date = dateDuJour(item.value(QLatin1StringView("date"))),
                           .ca = Json::parseDouble(item.value(QLatin1StringView("ca"))),
                           .nbVentes = Json::parseInt(item.value(QLatin1StringView("nb_ventes")))});
    }
    t.caPeriode = Json::parseDouble(objet.value(QLatin1StringView("ca_periode")));
    t.caPrecedent = Json::parseDouble(objet.value(QLatin1StringView("ca_precedent")));
    t.nbVentesPeriode = Json::parseInt(objet.value(QLatin1StringView("nb_ventes_periode")));
    t.nbVentesPrecedent = Json::parseInt(objet.value(QLatin1StringView("nb_ventes_precedent")));
    for (const QJsonValue &valeur : liste(objet, "rayons")) {
        const QJsonObject item = element(valeur, "rayons");
        t.rayons.push_back({.nom = nomRequis(item, "rayons"),
                            .ca = Json::parseDouble(item.value(QLatin1StringView("ca"))),
                            .couleur = couleur(item),
                            .quantite = std::nullopt});
    }
    // Built from fixed keys and not from a loop over parMode, so the order is constant and a key
    // other than these three is ignored.
    t.paiements = {{.nom = u"Espèces"_s, .ca = Json::parseDouble(parMode.value(QLatin1StringView("especes"))),
                    .couleur = std::nullopt, .quantite = std::nullopt},
                   {.nom = Shared::libelleModePaiement(Models::ModesPaiement::mobileMoney), .ca = Json::parseDouble(parMode.value(QLatin1StringView("mobile"))),
                    .couleur = std::nullopt, .quantite = std::nullopt},
                   {.nom = u"À crédit"_s, .ca = Json::parseDouble(parMode.value(QLatin1StringView("credit"))),
                    .couleur = std::nullopt, .quantite = std::nullopt}};
    for (const QJsonValue &valeur : liste(objet, "produits")) {
        const QJsonObject item = element(valeur, "produits");
        t.produits.push_back({.nom = nomRequis(item, "produits"),
                              .ca = Json::parseDouble(item.value(QLatin1StringView("ca"))),
                              .couleur = couleur(item),
                              .quantite = Json::parseInt(item.value(QLatin1StringView("quantite")))});
    }
    return t;
}

std::optional<double> variationPourcent(double actuel, double avant)
{
    // Written as a negated >= so that NaN is refused along with 0 and negative amounts; `avant <
    // 1` would let NaN through.
    if (!(avant >= 1))
        return std::nullopt;
    // 60 against 80 gives -20 / 80 * 100 = -25. A huge value can still overflow: 1e308 against 1
    // becomes infinite at the multiplication and is refused below.
    const double variation = (actuel - avant) / avant * 100;
    if (!std::isfinite(variation))
        return std::nullopt;
    return variation;
}

std::optional<double> Tendances::evolution() const
{
    return variationPourcent(caPeriode, caPrecedent);
}

std::optional<JourVentes> Tendances::meilleurJour() const
{
    std::optional<JourVentes> meilleur;
    // The strict comparison keeps the first of equal days in list order: takings of 0, 50, 80, 80
    // give the third entry. With no day above 0 the result stays empty.
    for (const JourVentes &jour : jours)
        if (jour.ca > 0 && (!meilleur || jour.ca > meilleur->ca))
            meilleur = jour;
    return meilleur;
}

} // namespace Kovalu::Dashboard
