#pragma once

// Field readers and writers shared by the wire records. Every reader names the key it reads, so
// a failure says which field of the answer was wrong. Rules: a required field that is missing,
// null or of another JSON type throws JsonFormatError; an optional one reads missing and null
// alike as "no value" but still throws on another type; amounts go through the tolerant readers
// of Kovalu::Core and never throw.
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "data/models/json_format_error.h"

namespace Kovalu::Models::Json {

// ISO-8601 date-time text: a day "yyyy-MM-dd", then optionally "T" or a space and a time
// (hours, optionally minutes, seconds and a fraction), then optionally "Z" or an offset such as
// +00:00. With a zone it is a UTC instant, without one a local time. Gives nothing otherwise.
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
// Missing or null gives the fallback; any other value goes through Core::parseBool.
bool lenientBoolOr(const QJsonObject &object, const char *key, bool fallback);

double real(const QJsonObject &object, const char *key);
std::optional<double> optionalReal(const QJsonObject &object, const char *key);
// Missing or null gives the fallback; any other value goes through Core::parseDouble.
double realOr(const QJsonObject &object, const char *key, double fallback);

QDateTime requireDateTime(const QJsonObject &object, const char *key);
std::optional<QDateTime> optionalDateTime(const QJsonObject &object, const char *key);

QJsonObject requireObject(const QJsonObject &object, const char *key);
std::optional<QJsonObject> optionalObject(const QJsonObject &object, const char *key);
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

} // namespace Kovalu::Models::Json
