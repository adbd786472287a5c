#include "framework/sql/instant.h"

#include "framework/sql/sql_error.h"

namespace Kovalu::Sql {

namespace {

QString dateTimeText(const QDateTime &instant)
{
    // QDateTime holds milliseconds only, so the microseconds part is always zero and never written.
    return instant.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Reads the stored forms left to right; every row of a large list goes through here, so this is
// a plain scan rather than a regular expression.
class Scanner {
public:
    explicit Scanner(QStringView text)
        : _text(text)
    {
    }

    bool atEnd() const { return _at == _text.size(); }
    bool take(char16_t c)
    {
        if (atEnd() || _text[_at] != c)
            return false;
        ++_at;
        return true;
    }
    bool takeAny(char16_t a, char16_t b, char16_t *taken = nullptr)
    {
        if (atEnd() || (_text[_at] != a && _text[_at] != b))
            return false;
        if (taken)
            *taken = _text[_at].unicode();
        ++_at;
        return true;
    }
    bool takeSpace()
    {
        // What a regular expression's \s matches: ASCII blanks only.
        if (atEnd() || (_text[_at] != u' ' && (_text[_at] < u'\t' || _text[_at] > u'\r')))
            return false;
        ++_at;
        return true;
    }
    bool atDigit() const { return !atEnd() && isDigit(_text[_at]); }
    // Exactly `count` digits.
    bool number(int count, int &value)
    {
        if (_at + count > _text.size())
            return false;
        int result = 0;
        for (int i = 0; i < count; ++i) {
            const QChar c = _text[_at + i];
            if (!isDigit(c))
                return false;
            result = result * 10 + (c.unicode() - u'0');
        }
        _at += count;
        value = result;
        return true;
    }
    // One digit or more; the first three are milliseconds, the rest (microseconds...) is dropped.
    bool fraction(int &milliseconds)
    {
        if (!atDigit())
            return false;
        int result = 0;
        int digits = 0;
        for (; atDigit(); ++_at, ++digits)
            if (digits < 3)
                result = result * 10 + (_text[_at].unicode() - u'0');
        for (; digits < 3; ++digits)
            result *= 10;
        milliseconds = result;
        return true;
    }

private:
    static bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

    QStringView _text;
    qsizetype _at = 0;
};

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

// yyyy-MM-dd, "T" or a blank, HH:mm, optionally :ss and then optionally "." or "," and digits;
// then nothing (UTC), "Z" (UTC), or an optional blank, a sign, HH and optionally MM with or
// without a ":" before it. Blanks around the whole text are ignored.
QDateTime decodeInstant(const QString &text)
{
    auto refuse = [&]() -> QDateTime { throw InvalidDataError(QStringLiteral("Not an instant: \"%1\"").arg(text)); };
    Scanner s(QStringView(text).trimmed());
    int year, month, day, hours, minutes, seconds = 0, milliseconds = 0;
    if (!s.number(4, year) || !s.take(u'-') || !s.number(2, month) || !s.take(u'-') || !s.number(2, day)
        || !s.takeAny(u'T', u' ') || !s.number(2, hours) || !s.take(u':') || !s.number(2, minutes))
        return refuse();
    if (s.take(u':')) {
        if (!s.number(2, seconds))
            return refuse();
        if (s.takeAny(u'.', u',') && !s.fraction(milliseconds))
            return refuse();
    }

    bool hasOffset = false;
    int offset = 0;
    if (!s.take(u'Z') && !s.atEnd()) {
        s.takeSpace();
        char16_t sign = 0;
        int offsetHours = 0;
        int offsetMinutes = 0;
        if (!s.takeAny(u'+', u'-', &sign) || !s.number(2, offsetHours))
            return refuse();
        if (!s.atEnd()) {
            s.take(u':');
            if (!s.number(2, offsetMinutes))
                return refuse();
        }
        hasOffset = true;
        offset = (offsetHours * 60 + offsetMinutes) * 60 * (sign == u'-' ? -1 : 1);
    }
    if (!s.atEnd())
        return refuse();

    const QDate date(year, month, day);
    const QTime time(hours, minutes, seconds, milliseconds);
    if (!date.isValid() || !time.isValid())
        return refuse();
    if (hasOffset)
        return QDateTime(date, time, Qt::OffsetFromUTC, offset).toLocalTime();
    return QDateTime(date, time, Qt::UTC);
}

} // namespace Kovalu::Sql
