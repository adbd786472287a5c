#include "framework/sql/instant.h"

#include "framework/sql/sql_error.h"

#include <QRegularExpression>

namespace Kovalu::Sql {

namespace {

QString dateTimeText(const QDateTime &instant)
{
    // QDateTime holds milliseconds only, so the microseconds part is always zero and never written.
    return instant.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace

QString encodeInstant(const QDateTime &instant)
{
    if (!instant.isValid())
        throw InvalidDataError(QStringLiteral("Invalid instant"));
    if (instant.timeSpec() == Qt::UTC)
        return dateTimeText(instant) + QLatin1Char('Z');

    const int offset = instant.offsetFromUtc();
    if (offset % 60 != 0)
        throw InvalidDataError(QStringLiteral("Instant offset of %1 s is not a whole number of minutes").arg(offset));
    const int minutes = std::abs(offset) / 60;
    return dateTimeText(instant) + (offset < 0 ? QStringLiteral(" -") : QStringLiteral(" +"))
           + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QDateTime decodeInstant(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)"
        R"((?:(Z)|\s?([+-])(\d{2})(?::?(\d{2}))?)?$)"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        throw InvalidDataError(QStringLiteral("Not an instant: \"%1\"").arg(text));

    auto number = [&](int group) { return match.capturedView(group).toInt(); };
    const QString fraction = match.captured(7).leftJustified(3, QLatin1Char('0')).left(3);
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6), fraction.toInt());
    if (!date.isValid() || !time.isValid())
        throw InvalidDataError(QStringLiteral("Not an instant: \"%1\"").arg(text));

    if (match.hasCaptured(9)) {
        const int seconds = (number(10) * 60 + number(11)) * 60;
        const int offset = match.capturedView(9) == QLatin1String("-") ? -seconds : seconds;
        return QDateTime(date, time, Qt::OffsetFromUTC, offset).toLocalTime();
    }
    return QDateTime(date, time, Qt::UTC);
}

} // namespace Kovalu::Sql
