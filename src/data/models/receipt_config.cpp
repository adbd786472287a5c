/*
 * Reads, writes, copies and hashes the receipt settings. Three local helpers read one key each and
 * share a rule: a missing or null key gives a fallback, and a value of the wrong kind throws.
 * fromJson lets that exception out, while tryDecode, which starts from stored text, turns it into
 * an empty result, so its callers handle one kind of failure only.
 */
#include "data/models/receipt_config.h"

#include "core/json/json.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>

namespace Kovalu::Models {

namespace {

// The default replaces only a missing or null value. An empty string is a real value and is kept,
// so a closing message stored as "" stays blank instead of returning to kPiedParDefaut.
QString texte(const QJsonObject &objet, const char *cle, const QString &parDefaut)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    if (valeur.isUndefined() || valeur.isNull())
        return parDefaut;
    if (!valeur.isString())
        throw Json::JsonFormatError(QLatin1String(cle), QStringLiteral("texte attendu"));
    return valeur.toString();
}

// Only a JSON false turns a flag off; 0 or "false" is not a boolean and throws.
bool drapeau(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    if (valeur.isUndefined() || valeur.isNull())
        return true;
    if (!valeur.isBool())
        throw Json::JsonFormatError(QLatin1String(cle), QStringLiteral("booléen attendu"));
    return valeur.toBool();
}

// Checks that the value is a text, not that it has the "#RRGGBB" form, so readers can receive
// other texts, even an empty one.
std::optional<QString> couleur(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    if (valeur.isUndefined() || valeur.isNull())
        return std::nullopt;
    if (!valeur.isString())
        throw Json::JsonFormatError(QLatin1String(cle), QStringLiteral("texte attendu"));
    return valeur.toString();
}

} // namespace

ReceiptConfig ReceiptConfig::fromJson(const QJsonObject &objet)
{
    return {
        .nomBoutique = texte(objet, "nomBoutique", {}),
        .adresse = texte(objet, "adresse", {}),
        .telephone = texte(objet, "telephone", {}),
        .entete = texte(objet, "entete", {}),
        .piedMessage = texte(objet, "piedMessage", QString::fromUtf8(kPiedParDefaut)),
        .afficherLogo = drapeau(objet, "afficherLogo"),
        .afficherVendeur = drapeau(objet, "afficherVendeur"),
        .couleurPrincipale = couleur(objet, "couleurPrincipale"),
        .couleurSecondaire = couleur(objet, "couleurSecondaire"),
    };
}

QJsonObject ReceiptConfig::toJson() const
{
    return {
        {"nomBoutique", nomBoutique},
        {"adresse", adresse},
        {"telephone", telephone},
        {"entete", entete},
        {"piedMessage", piedMessage},
        {"afficherLogo", afficherLogo},
        {"afficherVendeur", afficherVendeur},
        {"couleurPrincipale", Json::orNull(couleurPrincipale)},
        {"couleurSecondaire", Json::orNull(couleurSecondaire)},
    };
}

std::optional<ReceiptConfig> ReceiptConfig::tryDecode(const std::optional<QString> &texteStocke)
{
    if (!texteStocke || texteStocke->isEmpty())
        return std::nullopt;
    QJsonParseError erreur{};
    const auto document = QJsonDocument::fromJson(texteStocke->toUtf8(), &erreur);
    // Both tests are needed: the text [1] parses without error but is an array, not an object.
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    try {
        return fromJson(document.object());
    } catch (const Json::JsonFormatError &) {
        return std::nullopt;
    }
}

// For example, (nullopt, an empty inner optional) keeps the main colour and clears the secondary
// one.
ReceiptConfig ReceiptConfig::copyWith(std::optional<std::optional<QString>> principale,
                                      std::optional<std::optional<QString>> secondaire) const
{
    ReceiptConfig copie = *this;
    if (principale)
        copie.couleurPrincipale = *principale;
    if (secondaire)
        copie.couleurSecondaire = *secondaire;
    return copie;
}

// Each colour is hashed as its text plus its presence, because operator== tells an absent colour
// from an empty one: they give ("", false) and ("", true). Equal settings must hash alike, so only
// fields that operator== compares belong here.
size_t qHash(const ReceiptConfig &r, size_t seed)
{
    return qHashMulti(seed, r.nomBoutique, r.adresse, r.telephone, r.entete, r.piedMessage, r.afficherLogo,
                      r.afficherVendeur, r.couleurPrincipale.value_or(QString()), r.couleurPrincipale.has_value(),
                      r.couleurSecondaire.value_or(QString()), r.couleurSecondaire.has_value());
}

} // namespace Kovalu::Models
