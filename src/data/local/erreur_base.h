#pragma once

// A failure of the store itself (a constraint, a full disk, a closed database), with SQLite's
// result code and message. It passes to the caller unchanged; inside a transaction everything
// done so far has been rolled back.
#include <stdexcept>

#include <QString>

namespace Kovalu::Local {

class ErreurBase : public std::runtime_error {
public:
    ErreurBase(int code, const QString &message)
        : std::runtime_error(message.toStdString()), _code(code), _message(message)
    {
    }
    int code() const { return _code; }
    QString message() const { return _message; }

private:
    int _code;
    QString _message;
};

} // namespace Kovalu::Local
