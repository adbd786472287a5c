/*
 * Turns the server's JSON into checked C++ values, from single scalars up to whole answers, and
 * writes dates back. The tolerant scalars give a default or no value instead of throwing, while
 * the record readers fetch a key and throw a JsonFormatError naming it when the value has the
 * wrong type. Apart from the one for amounts, the optional readers test for presence and then
 * delegate to the required reader, so a value that is there meets the same checks in both. For a
 * whole answer, the raw body is decoded first and its shape checked afterwards.
 */
#include "core/json/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QJsonDocument>
#include <QRegularExpression>
#include <QString>

namespace Kovalu::Json {

namespace {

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
    // std::clamp would let NaN through, and casting NaN to int is undefined behaviour.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined. Both limits are exact as doubles: 3e9 becomes 2147483647 and -2.9 becomes -2.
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
        // Going through double rather than toInt keeps a text too large for int from failing, so
        // the clamp can act on it. "12.5" fails the pattern and gives 0.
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

namespace {

QJsonValue field(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key));
}

// Common exit of the record readers. Being [[noreturn]], it lets callers go on after the check as
// if the value had the right type.
[[noreturn]] void fail(const char *key, const QString &problem)
{
    throw JsonFormatError(QString::fromLatin1(key), problem);
}

[[noreturn]] void failMissing(const char *key)
{
    fail(key, QStringLiteral("valeur absente ou nulle"));
}

// First step of the required readers: absence is reported here, before the type check, so the two
// failures carry different messages.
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
    // Padding on the right keeps the decimal weight: "5" becomes "500", so .5 s is 500 ms, while
    // "1239" is cut to 123.
    return fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
}

} // namespace

std::optional<QDateTime> parseDateTime(const QString &text)
{
    // The whole text (anchored at its very end: "$" would also match before a final newline), a
    // year of four digits without a sign.
    static const QRegularExpression kIso(QRegularExpression::anchoredPattern(QStringLiteral(
        R"((\d{4})-?(\d\d)-?(\d\d))"
        R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?)")));
    const QRegularExpressionMatch match = kIso.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Groups that did not take part in the match are empty and convert to 0, so a bare day means
    // midnight and "T10" means 10:00:00.000.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     milliseconds(match.captured(7)));
    // The pattern checks only the count of digits; this refuses 2023-02-30 or 25:00.
    if (!day.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    // Group 8 holds the whole zone, "Z" included, and group 9 only the sign of a numeric offset.
    // No zone at all means local time; "Z" leaves the offset at 0.
    if (match.captured(8).isEmpty()) {
        return QDateTime(day, time, Qt::LocalTime);
    }
    int offsetSeconds = 0;
    if (!match.captured(9).isEmpty()) {
        const int hours = match.captured(10).toInt();
        const int minutes = match.captured(11).toInt();
        // Zones of the world lie within ±14:00.
        if (minutes >= 60 || hours * 60 + minutes > 14 * 60) {
            return std::nullopt;
        }
        offsetSeconds = (hours * 60 + minutes) * 60 * (match.captured(9) == u"-" ? -1 : 1);
    }
    // The offset is how far local time runs ahead of UTC, so it is subtracted: 10:00+02:00 gives
    // 7200 seconds and the instant 08:00 UTC.
    return QDateTime(day, time, Qt::UTC).addSecs(-offsetSeconds);
}

QJsonValue writeDateTime(const QDateTime &instant)
{
    if (!instant.isValid()) {
        return QJsonValue::Null;
    }
    // Conversion to UTC must come before formatting, since the "Z" is appended as plain text and
    // converts nothing.
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

QJsonValue writeDateTime(const std::optional<QDateTime> &instant)
{
    return instant ? writeDateTime(*instant) : QJsonValue(QJsonValue::Null);
}

QString writeDay(QDate day)
{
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
    return requireString(object, key);
}

int requireInt(const QJsonObject &object, const char *key)
{
    const QJsonValue value = present(object, key);
    // Checked here because parseInt alone would accept "12" as a text and give 0 for other types.
    if (!value.isDouble()) {
        fail(key, QStringLiteral("nombre attendu"));
    }
    return parseInt(value);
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
    // The fallback covers only a missing or null key; a text such as "12" still throws.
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
    // The fallback stands for absence, not for an unreadable value: the text "abc" gives false
    // even when the fallback is true.
    return isSet(object, key) ? parseBool(field(object, key)) : fallback;
}

double real(const QJsonObject &object, const char *key)
{
    return parseDouble(field(object, key));
}

std::optional<double> optionalReal(const QJsonObject &object, const char *key)
{
    return parseDoubleNullable(field(object, key));
}

double realOr(const QJsonObject &object, const char *key, double fallback)
{
    // A value that is present but unreadable gives 0, not the fallback.
    return isSet(object, key) ? parseDouble(field(object, key)) : fallback;
}

QDateTime requireDateTime(const QJsonObject &object, const char *key)
{
    const QString text = requireString(object, key);
    const std::optional<QDateTime> parsed = parseDateTime(text);
    // Here a text that is no date fails like a wrong type, with the text quoted in the error.
    if (!parsed) {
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

QJsonArray requireArray(const QJsonObject &object, const char *key)
{
    const QJsonValue value = present(object, key);
    if (!value.isArray()) {
        fail(key, QStringLiteral("liste attendue"));
    }
    return value.toArray();
}

std::optional<QJsonArray> optionalArray(const QJsonObject &object, const char *key)
{
    if (!isSet(object, key)) {
        return std::nullopt;
    }
    return requireArray(object, key);
}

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
    // Scans the raw text string by string without tracking depth, so a member of that name is
    // found at any nesting level. It relies on the text being valid JSON, which the caller
    // establishes by decoding it first.
    const qsizetype n = json.size();
    qsizetype i = 0;
    while (i < n) {
        if (json[i] != '"') {
            ++i;
            continue;
        }
        const qsizetype debut = ++i;
        // A backslash skips the next character too, so an escaped quote does not end the string.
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
        // For {"id": 3.0} this span is "3.0", whose point marks a real. A value that is no number
        // leaves the span empty, and the scan resumes just after the name.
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

QString enTexte(const QJsonValue &valeur)
{
    switch (valeur.type()) {
    case QJsonValue::String:
        return valeur.toString();
    case QJsonValue::Double: {
        const double nombre = valeur.toDouble();
        // Whole numbers go through qint64 because QString::number on a double keeps six
        // significant digits: 1000000 would come out as "1e+06". The bound keeps the cast within
        // range.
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
    // Stricter than parseBool: the number 1 and the text "true" both give false.
    return valeur.isBool() && valeur.toBool();
}

QString texte(const QJsonObject &objet, const char *cle)
{
    return objet.value(QLatin1String(cle)).toString();
}

QJsonValue corps(const Http::HttpResponse &reponse)
{
    // JSON's own blanks only: a body of form feeds or vertical tabs is no JSON, not an absent body.
    const bool blanc =
        std::ranges::all_of(reponse.body, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    if (blanc)
        return QJsonValue(QJsonValue::Undefined);
    const QJsonValue valeur = reponse.json();
    // An undefined result here means the text did not decode, since blank bodies have already
    // returned. A body holding JSON null passes as null.
    if (valeur.isUndefined())
        throw JsonFormatError(kReponse, QStringLiteral("réponse illisible (pas du JSON)"));
    return valeur;
}

QJsonObject objet(const QJsonValue &reponse)
{
    if (!reponse.isObject()) {
        throw JsonFormatError(kReponse, QStringLiteral("objet attendu"));
    }
    return reponse.toObject();
}

QJsonObject objetOuVide(const QJsonValue &reponse)
{
    // Only absence is forgiven: a body of another shape, such as a list, still throws in objet().
    if (reponse.isUndefined() || reponse.isNull()) {
        return {};
    }
    return objet(reponse);
}

QJsonArray tableau(const QJsonValue &reponse)
{
    if (!reponse.isArray()) {
        throw JsonFormatError(kReponse, QStringLiteral("liste attendue"));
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
    // Decoding comes first, so a malformed body fails as unreadable before the number scan; an
    // empty body contains no such member and returns undefined.
    const QJsonValue valeur = corps(reponse);
    if (reelSous(reponse.body, QLatin1String(cle))) {
        throw JsonFormatError(QLatin1String(cle), QStringLiteral("entier attendu"));
    }
    return valeur;
}

QStringList textes(const QJsonArray &valeurs, const char *cle)
{
    QStringList resultat;
    resultat.reserve(valeurs.size());
    for (qsizetype i = 0; i < valeurs.size(); ++i) {
        if (!valeurs.at(i).isString()) {
            // The error names the element by its zero-based index: a number in third place under
            // "tags" is reported as "tags[2]".
            throw JsonFormatError(QStringLiteral("%1[%2]").arg(QLatin1String(cle)).arg(i),
                                          QStringLiteral("texte attendu"));
        }
        resultat.append(valeurs.at(i).toString());
    }
    return resultat;
}

} // namespace Kovalu::Json
