#pragma once

// The text forms of instants in the database (ISO-8601, read back by column name):
//   UTC        "2024-03-05T14:07:09.123Z"
//   local time "2024-03-05T14:07:09.123 +00:00" (the zone's offset at that moment)
// Reading: a text ending in an offset (" +HH:MM", "+HHMM", "+HH", blank optional) is read with
// that offset and returned in local time; anything else is UTC ("Z" optional), which is how
// SQLite's CURRENT_TIMESTAMP ("2024-03-05 14:07:09") reads back.
#include <QDateTime>
#include <QString>

namespace Kovalu::Sql {

// Throws InvalidDataError for an invalid instant or an offset that is not whole minutes.
QString encodeInstant(const QDateTime &instant);
// Throws InvalidDataError for a text that is not an instant.
QDateTime decodeInstant(const QString &text);

} // namespace Kovalu::Sql
