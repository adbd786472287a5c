#pragma once

// The stored text of instants: ISO-8601 with milliseconds (and microseconds when not zero); a UTC
// instant ends with "Z", a local one with " +hh:mm" / " -hh:mm". Reading takes a trailing offset
// when there is one and returns local time, otherwise reads the text as UTC (this is how
// SQLite's CURRENT_TIMESTAMP default, "yyyy-MM-dd HH:mm:ss", reads back).
#include <QDateTime>
#include <QString>

namespace Kovalu::Local {

// Throws std::invalid_argument for a zone offset that is not a whole number of minutes.
QString ecrireInstant(const QDateTime &instant);
QDateTime lireInstant(const QString &texte);

} // namespace Kovalu::Local
