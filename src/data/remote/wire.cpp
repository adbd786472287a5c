#include "data/remote/wire.h"

#include <QUrl>

#include "core/errors/app_exception.h"

namespace Kovalu::Remote::Wire {

QString segment(const QString &identifiant)
{
    // Unreserved, so left as is: the URL would drop them as dot segments and reach the parent.
    if (identifiant.isEmpty() || identifiant == u'.' || identifiant == QLatin1String(".."))
        throw Core::NotFoundException();
    return QString::fromLatin1(QUrl::toPercentEncoding(identifiant));
}

QString montant(double valeur)
{
    return QString::number(valeur, 'f', 2);
}

std::optional<QString> reference(const QString &prefixe, int numero)
{
    if (numero <= 0)
        return std::nullopt;
    return prefixe + QStringLiteral("-%1").arg(numero, 6, 10, QLatin1Char('0'));
}

} // namespace Kovalu::Remote::Wire
