#include "data/remote/wire.h"

#include <QJsonDocument>
#include <QUrl>

#include <cmath>

#include "data/models/json_format_error.h"

namespace Kovalu::Remote::Wire {

namespace {

const QString kReponse = QStringLiteral("réponse");

bool blanc(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool dansUnNombre(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A member name as the decoder reads it, escapes included.
QString nomDeMembre(const QByteArray &brut)
{
    if (!brut.contains('\\'))
        return QString::fromUtf8(brut);
    return QJsonDocument::fromJson("[\"" + brut + "\"]").array().first().toString();
}

// Whether the JSON text gives a member named `cle` a number written with a fraction or an exponent.
bool reelSous(const QByteArray &json, const QString &cle)
{
    const qsizetype n = json.size();
    qsizetype i = 0;
    while (i < n) {
        if (json[i] != '"') {
            ++i;
            continue;
        }
        const qsizetype debut = ++i;
        while (i < n && json[i] != '"')
            i += json[i] == '\\' ? 2 : 1;
        const QByteArray brut = json.mid(debut, i - debut);
        ++i;
        qsizetype j = i;
        while (j < n && blanc(json[j]))
            ++j;
        if (j >= n || json[j] != ':')
            continue; // a text value, not a member name
        ++j;
        while (j < n && blanc(json[j]))
            ++j;
        qsizetype fin = j;
        while (fin < n && dansUnNombre(json[fin]))
            ++fin;
        const QByteArray nombre = json.mid(j, fin - j);
        const bool reel = nombre.contains('.') || nombre.contains('e') || nombre.contains('E');
        if (reel && nomDeMembre(brut) == cle)
            return true;
    }
    return false;
}

} // namespace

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

QJsonValue entiersStricts(const Http::HttpResponse &reponse, const char *cle)
{
    if (reelSous(reponse.body, QLatin1String(cle))) {
        throw Models::JsonFormatError(QLatin1String(cle), QStringLiteral("entier attendu"));
    }
    return reponse.json();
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
