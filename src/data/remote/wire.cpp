#include "data/remote/wire.h"

#include <QUrl>

namespace Kovalu::Remote::Wire {

QString segment(const QString &identifiant)
{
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
