#pragma once

// Builds the diagnostic text of a record, "Name(field: value, other: null)", with secrets masked
// so that a record can go into a log without leaking a password, a code or a token.
#include <optional>

#include <QString>
#include <QStringList>

namespace Kovalu::Models {

class RecordText {
public:
    explicit RecordText(QString name) : _name(std::move(name)) {}

    RecordText &field(const QString &name, const QString &value);
    RecordText &field(const QString &name, const std::optional<QString> &value);
    RecordText &masked(const QString &name);
    QString text() const;

private:
    QString _name;
    QStringList _fields;
};

} // namespace Kovalu::Models
