/*
 * Looks up and replaces headers by case-insensitive name, and converts bodies to and from JSON
 * through a one-element array, since a QJsonDocument holds only an object or an array at its root.
 * The JSON methods of the request and the response go through toJson and parseJson.
 */
#include "framework/http/http_response.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Kovalu::Http {

namespace {

QByteArray findHeader(const Headers &headers, const QByteArray &name)
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

} // namespace

QByteArray HttpRequest::header(const QByteArray &name) const
{
    return findHeader(headers, name);
}

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

void HttpRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Each entry of that name goes first, whatever its case, so exactly one value remains.
    headers.removeIf([&](const auto &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
    headers.append({name, value});
}

void HttpRequest::setJson(const QJsonValue &json)
{
    body = toJson(json);
    setHeader("Content-Type", "application/json");
}

QJsonValue HttpResponse::json() const
{
    return parseJson(body);
}

QJsonValue parseJson(const QByteArray &body)
{
    // Wrapping in an array lets scalars ("ok", 42) parse as well as objects and arrays.
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson("[" + body + "]", &error);
    // An empty body becomes "[]" with size 0, and "1,2" becomes "[1,2]" with size 2; both give
    // undefined.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return document.array().first();
}

QByteArray toJson(const QJsonValue &value)
{
    // 42 is written as "[42]", then mid(1) and chopped(1) strip the brackets.
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

} // namespace Kovalu::Http
