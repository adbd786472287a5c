#pragma once

// Raised before any SQL runs when a partial row cannot be written to its table: a NOT NULL column
// set to empty, or a column required on insert left absent. The message names the record and each
// failing field in camelCase; nothing has been written.
#include <stdexcept>

#include <QString>

namespace Kovalu::Local {

class DonneesInvalides : public std::invalid_argument {
public:
    explicit DonneesInvalides(const QString &message)
        : std::invalid_argument(message.toStdString()), _message(message)
    {
    }
    QString message() const { return _message; }

private:
    QString _message;
};

} // namespace Kovalu::Local
