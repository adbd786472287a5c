#include "data/local/lecture.h"

#include <cmath>

namespace Kovalu::Local {

QString marquesIn(qsizetype nombre)
{
    QStringList marques;
    marques.reserve(nombre);
    for (qsizetype i = 0; i < nombre; ++i)
        marques << u"?"_qs;
    return marques.join(u", "_qs);
}

double arrondi2(double montant)
{
    return std::round(montant * 100.0) / 100.0;
}

} // namespace Kovalu::Local
