#include "core/utils/jeton.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace Kovalu::Core {

std::optional<QString> compteIdDuJeton(const QString &jeton)
{
    const QStringList parties = jeton.split(u'.');
    if (parties.size() != 3)
        return std::nullopt;
    QByteArray charge = parties.at(1).toLatin1();
    charge.append(QByteArray((4 - charge.size() % 4) % 4, '='));
    const auto decodage = QByteArray::fromBase64Encoding(
        charge, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decodage)
        return std::nullopt;
    QJsonParseError erreur;
    const auto document = QJsonDocument::fromJson(*decodage, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const auto sub = document.object().value(QLatin1StringView("sub"));
    if (!sub.isString())
        return std::nullopt;
    return sub.toString();
}

} // namespace Kovalu::Core
