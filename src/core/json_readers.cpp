#include "core/json_readers.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>
#include <QString>

namespace Kovalu::Core {

namespace {

bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

std::optional<double> parseRealText(const QString &text)
{
    bool ok = false;
    const double parsed = text.trimmed().toDouble(&ok);
    // "nan" and "inf" parse, but an amount that is not finite would poison every total.
    if (!ok || !std::isfinite(parsed)) {
        return std::nullopt;
    }
    return parsed;
}

int clampToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), kMin, kMax));
}

} // namespace

double parseDouble(const QJsonValue &value)
{
    return parseDoubleNullable(value).value_or(0.0);
}

std::optional<double> parseDoubleNullable(const QJsonValue &value)
{
    if (value.isDouble()) {
        return value.toDouble();
    }
    if (value.isString()) {
        return parseRealText(value.toString());
    }
    return std::nullopt;
}

int parseInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        return clampToInt(value.toDouble());
    }
    if (value.isString()) {
        // Whole digits only; clamped like a number, so "99999999999" does not read as 0 while
        // 99999999999 reads as the largest int.
        static const QRegularExpression kWhole(QStringLiteral(R"(^[+-]?[0-9]+$)"));
        const QString text = value.toString().trimmed();
        return kWhole.match(text).hasMatch() ? clampToInt(text.toDouble()) : 0;
    }
    return 0;
}

bool parseBool(const QJsonValue &value)
{
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isDouble()) {
        // An integer is true unless 0 and a real is false, but Qt's parser stores 1.0 exactly as 1:
        // a whole real is taken for an integer (1.0 true, 0.0 false) and only a fraction reads false.
        const double number = value.toDouble();
        return number != 0 && number == std::trunc(number);
    }
    if (value.isString()) {
        const QString word = value.toString().trimmed().toLower();
        return word == u"true" || word == u"1" || word == u"oui" || word == u"yes";
    }
    return false;
}

bool parseBoolVrai(const QJsonValue &value)
{
    return isAbsent(value) ? true : parseBool(value);
}

} // namespace Kovalu::Core
