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

} // namespace Kovalu::Remote::Wire
