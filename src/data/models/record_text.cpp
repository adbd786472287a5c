/*
 * Gathers "name: value" pieces in call order and joins them in text(); each adder returns the same
 * object so that calls can be chained.
 */
#include "data/models/record_text.h"

namespace Kovalu::Models {

RecordText &RecordText::field(const QString &name, const QString &value)
{
    _fields.append(name + QStringLiteral(": ") + value);
    return *this;
}

RecordText &RecordText::field(const QString &name, const std::optional<QString> &value)
{
    return field(name, value.value_or(QStringLiteral("null")));
}

// Takes no value, so the secret never enters this object.
RecordText &RecordText::masked(const QString &name)
{
    return field(name, QStringLiteral("***"));
}

QString RecordText::text() const
{
    return _name + u'(' + _fields.join(QStringLiteral(", ")) + u')';
}

} // namespace Kovalu::Models
