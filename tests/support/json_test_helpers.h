#pragma once

// Small helpers for the wire-record tests: JSON from literal text, and printing for failures.
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <ostream>

#include "support/print_to.h"

namespace Kovalu::Testing {

// Parses a JSON object written in the test; a typo in the literal fails loudly.
inline QJsonObject object(const char *json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        throw std::invalid_argument(std::string("bad JSON literal: ") + json);
    }
    return document.object();
}

// The value of key "v" in {"v": <json>}; an empty text gives the undefined value of a missing key.
inline QJsonValue value(const char *json)
{
    if (*json == '\0') {
        return QJsonObject().value(QStringLiteral("v"));
    }
    return object((std::string(R"({"v":)") + json + "}").c_str()).value(QStringLiteral("v"));
}

inline std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace Kovalu::Testing

