#include "data/remote/wire.h"

#include <QUrl>

#include <cmath>

#include "data/models/json_format_error.h"

namespace Kovalu::Remote::Wire {

namespace {
const QString kReponse = QStringLiteral("réponse");
}

QString segment(const QString &identifiant)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(identifiant));
}

QString montant(double valeur)
{
    return QString::number(valeur, 'f', 2);
}

QString enTexte(const QJsonValue &valeur)
{
    switch (valeur.type()) {
    case QJsonValue::String:
        return valeur.toString();
    case QJsonValue::Double: {
        const double nombre = valeur.toDouble();
        if (std::trunc(nombre) == nombre && std::abs(nombre) < 1e15)
            return QString::number(static_cast<qint64>(nombre));
        return QString::number(nombre);
    }
    case QJsonValue::Bool:
        return valeur.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QStringLiteral("null");
    }
}

bool vrai(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    return valeur.isBool() && valeur.toBool();
}

QString texte(const QJsonObject &objet, const char *cle)
{
    return objet.value(QLatin1String(cle)).toString();
}

QJsonObject objet(const QJsonValue &reponse)
{
    if (!reponse.isObject()) {
        throw Models::JsonFormatError(kReponse, QStringLiteral("objet attendu"));
    }
    return reponse.toObject();
}

QJsonObject objetOuVide(const QJsonValue &reponse)
{
    if (reponse.isUndefined() || reponse.isNull()) {
        return {};
    }
    return objet(reponse);
}

QJsonArray tableau(const QJsonValue &reponse)
{
    if (!reponse.isArray()) {
        throw Models::JsonFormatError(kReponse, QStringLiteral("liste attendue"));
    }
    return reponse.toArray();
}

QJsonArray tableauOuVide(const QJsonValue &reponse)
{
    if (reponse.isUndefined() || reponse.isNull()) {
        return {};
    }
    return tableau(reponse);
}

QStringList textes(const QJsonArray &valeurs, const char *cle)
{
    QStringList resultat;
    resultat.reserve(valeurs.size());
    for (qsizetype i = 0; i < valeurs.size(); ++i) {
        if (!valeurs.at(i).isString()) {
            throw Models::JsonFormatError(QStringLiteral("%1[%2]").arg(QLatin1String(cle)).arg(i),
                                          QStringLiteral("texte attendu"));
        }
        resultat.append(valeurs.at(i).toString());
    }
    return resultat;
}

} // namespace Kovalu::Remote::Wire
