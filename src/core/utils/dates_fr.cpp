#include "core/utils/dates_fr.h"

#include <QLocale>

namespace Kovalu::Core {

namespace {

QString motif(FormatDate format)
{
    switch (format) {
    case FormatDate::Chiffres:
        return QStringLiteral("dd/MM/yyyy");
    case FormatDate::ChiffresHeure:
        return QStringLiteral("dd/MM/yyyy HH:mm");
    case FormatDate::ChiffresAHeure:
        return QStringLiteral("dd/MM/yyyy 'à' HH:mm");
    case FormatDate::ChiffresPointHeure:
        return QStringLiteral("dd/MM/yyyy · HH:mm");
    case FormatDate::ChiffresCourtsHeure:
        return QStringLiteral("dd/MM/yy HH:mm");
    case FormatDate::JourMoisHeure:
        return QStringLiteral("dd/MM HH:mm");
    case FormatDate::Heure:
        return QStringLiteral("HH:mm");
    case FormatDate::JourMoisAbrege:
        return QStringLiteral("d MMM");
    case FormatDate::JourMoisAbregeHeure:
        return QStringLiteral("d MMM, HH:mm");
    case FormatDate::JourMoisAbregePointHeure:
        return QStringLiteral("d MMM · HH:mm");
    case FormatDate::Abregee:
        return QStringLiteral("d MMM yyyy");
    case FormatDate::AbregeeDeuxChiffres:
        return QStringLiteral("dd MMM yyyy");
    case FormatDate::AbregeeHeure:
        return QStringLiteral("d MMM yyyy, HH:mm");
    case FormatDate::Longue:
        return QStringLiteral("d MMMM yyyy");
    case FormatDate::JourSemaine:
        return QStringLiteral("dddd d MMMM");
    case FormatDate::JourSemaineHeure:
        return QStringLiteral("dddd d MMMM, HH:mm");
    case FormatDate::JourSemaineAnneeHeure:
        return QStringLiteral("dddd d MMMM yyyy, HH:mm");
    }
    return QStringLiteral("dd/MM/yyyy");
}

} // namespace

QString dateFr(const QDateTime &instant, FormatDate format)
{
    return QLocale(QLocale::French).toString(instant.toLocalTime(), motif(format));
}

QString dateFr(QDate jour, FormatDate format)
{
    return dateFr(QDateTime(jour, QTime(0, 0)), format);
}

} // namespace Kovalu::Core
