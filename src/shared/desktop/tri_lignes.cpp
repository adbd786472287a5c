/*
 * Orders two table cells whose types are known only at run time. A value is prepared once, then
 * compared as often as the sort asks; the comparison folds nothing itself, so an unprepared text
 * would be ranked by its raw case and accents. Absence is settled first, then pairs of the same
 * kind, and whatever remains is compared as text.
 */
#include "shared/desktop/tri_lignes.h"

#include "core/utils/texte.h"

#include <QDateTime>

#include <algorithm>

namespace Kovalu::Shared::Desktop {

namespace {

bool estNombre(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

template <typename T>
int signe(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

QVariant preparerValeurTri(const QVariant &valeur)
{
    if (valeur.typeId() == QMetaType::QString)
        return Core::normaliserTexte(valeur.toString());
    return valeur;
}

int comparerValeursPreparees(const QVariant &a, const QVariant &b)
{
    const bool absentA = !a.isValid() || a.isNull();
    const bool absentB = !b.isValid() || b.isNull();
    // Absent values rank after present ones, so negating the result for a descending sort would
    // bring them to the front.
    if (absentA)
        return absentB ? 0 : 1;
    if (absentB)
        return -1;
    const int ta = a.typeId();
    const int tb = b.typeId();
    if (ta == QMetaType::QString && tb == QMetaType::QString)
        return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    if (estNombre(a) && estNombre(b)) {
        // Whole numbers compare as 64-bit integers, since a double cannot tell 9007199254740992
        // from 9007199254740993; one floating operand, as in 2 against 2.5, sends both through
        // double.
        if (ta != QMetaType::Double && ta != QMetaType::Float && tb != QMetaType::Double && tb != QMetaType::Float)
            return signe(a.toLongLong(), b.toLongLong());
        return signe(a.toDouble(), b.toDouble());
    }
    if (ta == QMetaType::QDateTime && tb == QMetaType::QDateTime)
        return signe(a.toDateTime(), b.toDateTime());
    if (ta == QMetaType::QDate && tb == QMetaType::QDate)
        return signe(a.toDate(), b.toDate());
    if (ta == QMetaType::Bool && tb == QMetaType::Bool)
        return signe(int(a.toBool()), int(b.toBool()));
    return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
}

} // namespace Kovalu::Shared::Desktop
