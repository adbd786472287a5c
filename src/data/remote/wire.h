#pragma once

// Encodings and lenient readers shared by the resource clients: identifiers as path segments,
// money as fixed-point text, and the answers' bodies checked for the shape a call expects.
// Lenient means what the server contract allows: a missing display text reads as empty, a truth
// value counts only when it is JSON true (never "true" as a text or 1).
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include "data/models/json_fields.h"
#include "framework/http/http_response.h"

namespace Kovalu::Remote::Wire {

// An identifier or a code as one path segment: everything outside the unreserved characters is
// percent-encoded, so "a/b?c" can never reach another path or add a query.
QString segment(const QString &identifiant);

// 1500 → "1500.00", 1250.5 → "1250.50".
QString montant(double valeur);

// A scalar in its text form: a text itself, 12 as "12", 2.5 as "2.5", true as "true", null as "null".
QString enTexte(const QJsonValue &valeur);

// True only for the JSON value true.
bool vrai(const QJsonObject &objet, const char *cle);
// The text under the key; empty when it is missing, null or not a text.
QString texte(const QJsonObject &objet, const char *cle);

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
    return Models::Json::readList<T>(tableau(reponse));
}

// The answer's JSON, where every member named `cle` must be written as an integer: 3.0 or 3e0
// fails the reading, which the decoded value cannot tell (Qt decodes 3.0 as the integer 3).
QJsonValue entiersStricts(const Http::HttpResponse &reponse, const char *cle);

// Each element of the array as a text; an element of another type fails the reading.
QStringList textes(const QJsonArray &valeurs, const char *cle);

} // namespace Kovalu::Remote::Wire
