/*
 * Reads the "sub" claim from a three-part token's middle part, without using the other two.
 * `sujet` does the decoding for both public functions, which differ on a numeric subject: one
 * turns it into text, the other returns nothing.
 */
#include "core/utils/jeton.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cmath>

namespace Kovalu::Core {

namespace {

// The payload's "sub", undefined when the token or its payload cannot be read.
QJsonValue sujet(const QString &jeton)
{
    const QStringList parties = jeton.split(u'.');
    if (parties.size() != 3)
        return QJsonValue(QJsonValue::Undefined);
    QByteArray charge = parties.at(1).toLatin1();
    // Restores the padding that base64url tokens omit: 6 characters get 2 signs. The outer `% 4`
    // makes a length of 8 add 0, not 4.
    charge.append(QByteArray((4 - charge.size() % 4) % 4, '='));
    const auto decodage = QByteArray::fromBase64Encoding(
        charge, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decodage)
        return QJsonValue(QJsonValue::Undefined);
    QJsonParseError erreur;
    const auto document = QJsonDocument::fromJson(*decodage, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return QJsonValue(QJsonValue::Undefined);
    return document.object().value(QLatin1StringView("sub"));
}

} // namespace

std::optional<QString> compteIdDuJeton(const QString &jeton)
{
    const QJsonValue sub = sujet(jeton);
    if (sub.isDouble()) {
        // Some servers number their accounts: 42 is the account "42", whatever JSON's number type.
        const double nombre = sub.toDouble();
        // Below 9.0e15, under 2^53, a double holds every whole number exactly, so the cast loses
        // nothing.
        if (std::isfinite(nombre) && std::trunc(nombre) == nombre && std::abs(nombre) < 9.0e15)
            return QString::number(qint64(nombre));
        // 17 significant digits keep distinct doubles distinct.
        return QString::number(nombre, 'g', 17);
    }
    if (!sub.isString())
        return std::nullopt;
    return sub.toString();
}

std::optional<QString> sujetTexteDuJeton(const QString &jeton)
{
    const QJsonValue sub = sujet(jeton);
    // A subject of 42 yields nothing here, where `compteIdDuJeton` gives "42".
    if (!sub.isString())
        return std::nullopt;
    return sub.toString();
}

} // namespace Kovalu::Core
