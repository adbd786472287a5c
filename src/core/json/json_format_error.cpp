/*
 * Composes the French text of a wire-reading failure and extends its field path one enclosing
 * object at a time.
 */
#include "core/json/json_format_error.h"

namespace Kovalu::Json {

namespace {

QString compose(const QString &field, const QString &problem)
{
    return QStringLiteral("Réponse du serveur illisible : champ « %1 », %2.").arg(field, problem);
}

} // namespace

// The base class is initialised first, so compose() reads both strings before the members move
// them away.
JsonFormatError::JsonFormatError(QString field, QString problem)
    : std::runtime_error(compose(field, problem).toStdString()),
      _field(std::move(field)),
      _problem(std::move(problem))
{
}

QString JsonFormatError::message() const
{
    return compose(_field, _problem);
}

JsonFormatError JsonFormatError::inside(const QString &parent) const
{
    // An index joins without a dot: "[2].prix" inside "ventes" gives "ventes[2].prix".
    const bool indexed = _field.startsWith(u'[');
    return JsonFormatError(indexed ? parent + _field : parent + u'.' + _field, _problem);
}

} // namespace Kovalu::Json
