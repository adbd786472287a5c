#pragma once

// How gtest prints the Qt values of a failed expectation: one definition for every test program,
// since the test files of an area are compiled together.
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QJsonObject &object, std::ostream *out)
{
    *out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
inline void PrintTo(const QDateTime &instant, std::ostream *out)
{
    *out << instant.toString(Qt::ISODateWithMs).toStdString() << " (spec " << instant.timeSpec() << ')';
}
