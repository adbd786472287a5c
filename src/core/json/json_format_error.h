#pragma once

// The failure of reading a wire record: a required key missing or null, a value of the wrong JSON
// type, or a date that does not parse. No record is built and nothing is defaulted in its place;
// the caller's operation fails with this error. field() names the key as a path
// ("ventes[2].lignes[0].quantite") for the logs; what() is the French message.
#include <stdexcept>

#include <QString>

namespace Kovalu::Json {

class JsonFormatError : public std::runtime_error {
public:
    JsonFormatError(QString field, QString problem);

    const QString &field() const { return _field; }
    const QString &problem() const { return _problem; }
    QString message() const;

    // The same error seen from the enclosing object, whose key `parent` held the failing value.
    JsonFormatError inside(const QString &parent) const;

private:
    QString _field;
    QString _problem;
};

} // namespace Kovalu::Json
