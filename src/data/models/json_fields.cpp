/*
 * Reads typed fields out of JSON objects and writes dates back as text. The strict readers pass
 * through present() and then check the JSON type, and failures end in fail(), which puts the key
 * in the exception. The optional readers test isSet() first and then hand over to the strict one,
 * so a wrong type still throws. Amounts and lenient booleans go to the Core parsers instead.
 */
#include "data/models/json_fields.h"

#include <QRegularExpression>

#include "core/json_readers.h"

namespace Kovalu::Models::Json {

namespace {

// A missing key comes back as Undefined, not Null, so callers must test for both.
QJsonValue field(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key));
}

// Being noreturn, it lets a reader use the value right after its check without another branch.
[[noreturn]] void fail(const char *key, const QString &problem)
{
    throw JsonFormatError(QString::fromLatin1(key), problem);
}

[[noreturn]] void failMissing(const char *key)
{
    fail(key, QStringLiteral("valeur absente ou nulle"));
}

QJsonValue present(const QJsonObject &object, const char *key)
{
    const QJsonValue value = field(object, key);
    if (value.isUndefined() || value.isNull()) {
        failMissing(key);
    }
    return value;
}

// Fraction digits beyond the millisecond are dropped: QDateTime keeps milliseconds only.
int milliseconds(const QString &fraction)
{
    // Two zeros are enough padding because a non-empty fraction has at least one digit: "5"
    // becomes "500", "05" becomes "050" (50 ms), and "123456" is cut to "123".
    return fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
}

} // namespace

std::optional<QDateTime> parseDateTime(const QString &text)
{
    // Compiled once, on first use. Groups 1 to 3 hold the date, 4 to 7 the time and fraction, 8
    // the whole zone, 9 to 11 the offset's sign, hours and minutes. Separators are optional, so
    // "20240131T0930" matches too. The zone sits inside the time part, so a day alone cannot carry
    // one.
    static const QRegularExpression kIso(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"
        R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = kIso.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Groups that took no part are empty and convert to 0, so a day alone means midnight.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     milliseconds(match.captured(7)));
    // The pattern checks digits, not ranges: "2024-02-30" or an hour of 25 matches and is refused
    // here.
    if (!day.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    if (match.captured(8).isEmpty()) {
        return QDateTime(day, time, Qt::LocalTime);
    }
    int offsetSeconds = 0;
    if (!match.captured(9).isEmpty()) {
        const int hours = match.captured(10).toInt();
        const int minutes = match.captured(11).toInt();
        if (minutes >= 60) {
            return std::nullopt;
        }
        // The sign applies to hours and minutes together: "-05:30" gives -(5 * 60 + 30) * 60 =
        // -19800 seconds.
        offsetSeconds = (hours * 60 + minutes) * 60 * (match.captured(9) == u"-" ? -1 : 1);
    }
    // The text holds the zone's clock time, so the offset is subtracted to reach UTC: 10:00+02:00
    // gives 08:00 UTC. "Z" leaves the offset at 0.
    return QDateTime(day, time, Qt::UTC).addSecs(-offsetSeconds);
}

QJsonValue writeDateTime(const QDateTime &instant)
{
    if (!instant.isValid()) {
        return QJsonValue::Null;
    }
    // The conversion must come before the formatting, because the appended Z declares the digits
    // to be UTC.
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

QJsonValue writeDateTime(const std::optional<QDateTime> &instant)
{
    return instant ? writeDateTime(*instant) : QJsonValue(QJsonValue::Null);
}

QString writeDay(QDate day)
{
    // An invalid day gives an empty string, not null as writeDateTime does.
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

bool isSet(const QJsonObject &object, const char *key)
{
    const QJsonValue value = field(object, key);
    return !value.isUndefined() && !value.isNull();
}

QString requireString(const QJsonObject &object, const char *key)
{
    const QJsonValue value = present(object, key);
    if (!value.isString()) {
        fail(key, QStringLiteral("texte attendu"));
    }
    return value.toString();
}

std::optional<QString> optionalString(const QJsonObject &object, const char *key)
{
    if (!isSet(object, key)) {
        return std::nullopt;
    }
    // Only a missing or null key counts as absent; a number here still throws.
    return requireString(object, key);
}

int requireInt(const QJsonObject &object, const char *key)
{
    const QJsonValue value = present(object, key);
    // Checked before parsing so that a text such as "12" is refused, not converted.
    if (!value.isDouble()) {
        fail(key, QStringLiteral("nombre attendu"));
    }
    return Core::parseInt(value);
}

std::optional<int> optionalInt(const QJsonObject &object, const char *key)
{
    if (!isSet(object, key)) {
        return std::nullopt;
    }
    return requireInt(object, key);
}

int intOr(const QJsonObject &object, const char *key, int fallback)
{
    // The fallback replaces a missing or null value, not one of the wrong type, which throws.
    return optionalInt(object, key).value_or(fallback);
}

bool requireBool(const QJsonObject &object, const char *key)
{
    const QJsonValue value = present(object, key);
    if (!value.isBool()) {
        fail(key, QStringLiteral("vrai ou faux attendu"));
    }
    return value.toBool();
}

bool boolOr(const QJsonObject &object, const char *key, bool fallback)
{
    return isSet(object, key) ? requireBool(object, key) : fallback;
}

bool lenientBoolOr(const QJsonObject &object, const char *key, bool fallback)
{
    // Unlike boolOr, a value that is not a JSON boolean does not throw here; Core::parseBool
    // decides what it means.
    return isSet(object, key) ? Core::parseBool(field(object, key)) : fallback;
}

double real(const QJsonObject &object, const char *key)
{
    // No presence check: a missing key reaches the parser as Undefined. Use realOr when absence
    // needs its own value.
    return Core::parseDouble(field(object, key));
}

std::optional<double> optionalReal(const QJsonObject &object, const char *key)
{
    return Core::parseDoubleNullable(field(object, key));
}

double realOr(const QJsonObject &object, const char *key, double fallback)
{
    return isSet(object, key) ? Core::parseDouble(field(object, key)) : fallback;
}

QDateTime requireDateTime(const QJsonObject &object, const char *key)
{
    const QString text = requireString(object, key);
    const std::optional<QDateTime> parsed = parseDateTime(text);
    if (!parsed) {
        // Quotes the text received, so the error shows both the key and the unreadable date.
        // fail() does not return, so parsed holds a value below.
        fail(key, QStringLiteral("date illisible « %1 »").arg(text));
    }
    return *parsed;
}

std::optional<QDateTime> optionalDateTime(const QJsonObject &object, const char *key)
{
    if (!isSet(object, key)) {
        return std::nullopt;
    }
    return requireDateTime(object, key);
}

QJsonObject requireObject(const QJsonObject &object, const char *key)
{
    const QJsonValue value = present(object, key);
    if (!value.isObject()) {
        fail(key, QStringLiteral("objet attendu"));
    }
    return value.toObject();
}

std::optional<QJsonObject> optionalObject(const QJsonObject &object, const char *key)
{
    if (!isSet(object, key)) {
        return std::nullopt;
    }
    return requireObject(object, key);
}

QJsonArray requireArray(const QJsonObject &object, const char *key)
{
    const QJsonValue value = present(object, key);
    if (!value.isArray()) {
        fail(key, QStringLiteral("liste attendue"));
    }
    return value.toArray();
}

// An empty array is returned as a set value; only a missing or null key gives nullopt. Callers
// such as the shop's feature list rely on that difference.
std::optional<QJsonArray> optionalArray(const QJsonObject &object, const char *key)
{
    if (!isSet(object, key)) {
        return std::nullopt;
    }
    return requireArray(object, key);
}

} // namespace Kovalu::Models::Json
