#pragma once

// Reading JSON from the server, in one place. Every rule has one name; the rules differ on purpose
// where the server sends a value in more than one form:
// - tolerant scalars (parse…): amounts as numbers or texts, flags as booleans, numbers or words;
//   they never throw;
// - record fields (require…, optional…, …Or): each reader names the key it reads, so a failure
//   says which field was wrong; a required field missing, null or of another JSON type throws
//   JsonFormatError, an optional one reads missing and null alike as "no value" but still throws
//   on another type; amounts go through the tolerant scalars;
// - whole answers (objet, tableau, record, records, …): the body checked for the shape a call
//   expects, and the lenient readers the server contract allows (vrai, texte).
// Pass values as they come from QJsonObject::value(): a missing key (undefined) and JSON null
// both count as absent.
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/json/json_format_error.h"
#include "framework/http/http_response.h"

namespace Kovalu::Json {

// Tolerant scalars

// A number as a real; a text holding a finite number is parsed; anything else gives 0.
double parseDouble(const QJsonValue &value);

// As parseDouble, but absence, a truth value, an unreadable text or another type give no value.
std::optional<double> parseDoubleNullable(const QJsonValue &value);

// An integer as itself, a real truncated toward zero, a text of whole digits parsed ("12.5" does
// not parse); anything else gives 0. Values beyond the range of int are clamped to it.
int parseInt(const QJsonValue &value);

// A boolean as itself, an integer true unless 0, a real with a fraction false, a text true when
// trimmed and lower-cased it is "true", "1", "oui" or "yes"; anything else, absence included,
// false. Qt's parser keeps no difference between 1 and 1.0, so a whole real counts as an integer.
bool parseBool(const QJsonValue &value);

// Record fields

// ISO-8601 date-time text: a day "yyyy-MM-dd" (a year of four digits), then optionally "T" or a
// space and a time (hours, optionally minutes, seconds and a fraction), then optionally "Z" or an
// offset within ±14:00 such as +00:00. With a zone it is a UTC instant, without one a local time.
// Gives nothing otherwise, also for an impossible date or anything around the text (a newline).
std::optional<QDateTime> parseDateTime(const QString &text);
// The instant in UTC as "yyyy-MM-ddTHH:mm:ss.zzzZ"; null for an invalid date-time.
QJsonValue writeDateTime(const QDateTime &instant);
QJsonValue writeDateTime(const std::optional<QDateTime> &instant);
// A calendar day as "yyyy-MM-dd".
QString writeDay(QDate day);

bool isSet(const QJsonObject &object, const char *key);

QString requireString(const QJsonObject &object, const char *key);
std::optional<QString> optionalString(const QJsonObject &object, const char *key);

// Any JSON number, truncated toward zero; a text is refused.
int requireInt(const QJsonObject &object, const char *key);
std::optional<int> optionalInt(const QJsonObject &object, const char *key);
int intOr(const QJsonObject &object, const char *key, int fallback);

// JSON true or false only.
bool requireBool(const QJsonObject &object, const char *key);
bool boolOr(const QJsonObject &object, const char *key, bool fallback);
// Missing or null gives the fallback; any other value goes through parseBool.
bool lenientBoolOr(const QJsonObject &object, const char *key, bool fallback);

double real(const QJsonObject &object, const char *key);
std::optional<double> optionalReal(const QJsonObject &object, const char *key);
// Missing or null gives the fallback; any other value goes through parseDouble.
double realOr(const QJsonObject &object, const char *key, double fallback);

QDateTime requireDateTime(const QJsonObject &object, const char *key);
std::optional<QDateTime> optionalDateTime(const QJsonObject &object, const char *key);

QJsonObject requireObject(const QJsonObject &object, const char *key);
QJsonArray requireArray(const QJsonObject &object, const char *key);
std::optional<QJsonArray> optionalArray(const QJsonObject &object, const char *key);

// Reads a nested record, naming the enclosing key in its errors.
template <typename T>
T nested(const QJsonObject &object, const char *key)
{
    const QJsonObject inner = requireObject(object, key);
    try {
        return T::fromJson(inner);
    } catch (const JsonFormatError &error) {
        throw error.inside(QString::fromLatin1(key));
    }
}

template <typename T>
std::optional<T> optionalNested(const QJsonObject &object, const char *key)
{
    if (!isSet(object, key)) {
        return std::nullopt;
    }
    return nested<T>(object, key);
}

// A JSON array of objects, each read as a T; the first bad element fails the whole list.
template <typename T>
QList<T> readList(const QJsonArray &array)
{
    QList<T> records;
    records.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString position = QStringLiteral("[%1]").arg(i);
        if (!array.at(i).isObject()) {
            throw JsonFormatError(position, QStringLiteral("objet attendu"));
        }
        try {
            records.append(T::fromJson(array.at(i).toObject()));
        } catch (const JsonFormatError &error) {
            throw error.inside(position);
        }
    }
    return records;
}

template <typename T>
QList<T> listOf(const QJsonArray &array, const char *key)
{
    try {
        return readList<T>(array);
    } catch (const JsonFormatError &error) {
        throw error.inside(QString::fromLatin1(key));
    }
}

template <typename T>
QList<T> requireList(const QJsonObject &object, const char *key)
{
    return listOf<T>(requireArray(object, key), key);
}

// Missing or null gives the empty list.
template <typename T>
QList<T> optionalList(const QJsonObject &object, const char *key)
{
    return listOf<T>(optionalArray(object, key).value_or(QJsonArray{}), key);
}

template <typename T>
QJsonArray writeList(const QList<T> &records)
{
    QJsonArray array;
    for (const T &record : records) {
        array.append(record.toJson());
    }
    return array;
}

template <typename T>
QJsonValue orNull(const std::optional<T> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Writes the key only when the value is set.
template <typename T>
void insertIfSet(QJsonObject &object, const char *key, const std::optional<T> &value)
{
    if (value) {
        object.insert(QLatin1String(key), QJsonValue(*value));
    }
}

// Whole answers

// A scalar in its text form: a text itself, 12 as "12", 2.5 as "2.5", true as "true", null as "null".
QString enTexte(const QJsonValue &valeur);

// True only for the JSON value true.
bool vrai(const QJsonObject &objet, const char *cle);
// The text under the key; empty when it is missing, null or not a text.
QString texte(const QJsonObject &objet, const char *cle);

// The decoded body of an answer: undefined when it is empty (or JSON blanks only), the reading error when it
// is not JSON (cut short, or a proxy's HTML page): an unreadable body is never an absent one.
QJsonValue corps(const Http::HttpResponse &reponse);

// The answer as an object; a missing body or another shape fails as a reading error.
QJsonObject objet(const QJsonValue &reponse);
// As objet(), but a missing body reads as the empty object.
QJsonObject objetOuVide(const QJsonValue &reponse);
QJsonArray tableau(const QJsonValue &reponse);
QJsonArray tableauOuVide(const QJsonValue &reponse);

template <typename T>
T record(const QJsonValue &reponse)
{
    return T::fromJson(objet(reponse));
}

template <typename T>
QList<T> records(const QJsonValue &reponse)
{
    return readList<T>(tableau(reponse));
}

// The answer's JSON (as corps()), where every member named `cle` must be written as an integer:
// 3.0 or 3e0 fails the reading, which the decoded value cannot tell (Qt decodes 3.0 as 3).
QJsonValue entiersStricts(const Http::HttpResponse &reponse, const char *cle);

// Each element of the array as a text; an element of another type fails the reading.
QStringList textes(const QJsonArray &valeurs, const char *cle);

} // namespace Kovalu::Json
