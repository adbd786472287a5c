/*
 * Joins one mark per value: 1 gives a lone "?", 0 an empty text.
 */
#include "data/local/lecture.h"

namespace Kovalu::Local {

QString marquesIn(qsizetype nombre)
{
    QStringList marques;
    marques.reserve(nombre);
    for (qsizetype i = 0; i < nombre; ++i)
        marques << u"?"_qs;
    return marques.join(u", "_qs);
}

} // namespace Kovalu::Local
