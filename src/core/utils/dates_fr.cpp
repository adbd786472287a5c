/*
 * Turns instants and calendar days into French text. Each form is mapped to one Qt date pattern by
 * `motif`, and both `dateFr` overloads end in the same QLocale call, the day version by way of
 * midnight. `libelleJour` adds the relative words for today and yesterday and hands other days to
 * `dateFr`.
 */
#include "core/utils/dates_fr.h"

#include "core/utils/texte.h"

#include <QLocale>

namespace Kovalu::Core {

namespace {

QString motif(FormatDate format)
{
    // With no `default`, a compiler can warn when a new form lacks its case; the return after the
    // switch serves a value outside the enumeration.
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
    case FormatDate::JourSemaineAnnee:
        return QStringLiteral("dddd d MMMM yyyy");
    case FormatDate::JourSemaineSeul:
        return QStringLiteral("dddd");
    case FormatDate::JourSemaineAbrege:
        return QStringLiteral("ddd");
    case FormatDate::JourSemaineNumero:
        return QStringLiteral("dddd d");
    case FormatDate::JourSemaineAbregeJourMois:
        return QStringLiteral("ddd d MMM");
    case FormatDate::MoisAnnee:
        return QStringLiteral("MMMM yyyy");
    case FormatDate::JourMois:
        return QStringLiteral("dd/MM");
    case FormatDate::JourMoisAHeureH:
        // The quotes make the second h a literal; bare, it would be read as an hour field. `HH`
        // pads the hour ("08h30"), while the single `H` of the next form gives "8h30".
        return QStringLiteral("dd/MM 'à' HH'h'mm");
    case FormatDate::HeureH:
        return QStringLiteral("H'h'mm");
    case FormatDate::ChiffresCompacts:
        return QStringLiteral("yyyyMMdd");
    case FormatDate::ChiffresCompactsHeure:
        return QStringLiteral("yyyyMMdd-HHmm");
    case FormatDate::HeureCompacte:
        return QStringLiteral("HHmm");
    }
    return QStringLiteral("dd/MM/yyyy");
}

} // namespace

QString dateFr(const QDateTime &instant, FormatDate format, Fuseau fuseau)
{
    // The conversion can change the day: 23:30 UTC on 9 March reads 00:30 on 10 March on a machine
    // at UTC+1. `TelQuel` skips it and keeps the zone held by the value.
    return QLocale(QLocale::French).toString(fuseau == Fuseau::Local ? instant.toLocalTime() : instant, motif(format));
}

QString dateFr(QDate jour, FormatDate format)
{
    // A QDateTime built without a zone is in local time, so the default conversion to local time
    // leaves the day where it is.
    return dateFr(QDateTime(jour, QTime(0, 0)), format);
}

QString libelleJour(QDate jour, QDate aujourdhui)
{
    // Positive for a past day: 8 March seen from 9 March gives 1. Tomorrow gives -1 and falls
    // through to the written date.
    const qint64 ecart = jour.daysTo(aujourdhui);
    if (ecart == 0)
        return QStringLiteral("Aujourd'hui");
    if (ecart == 1)
        return QStringLiteral("Hier");
    // The calendar year decides, not the distance: on 2 January 2025, 31 December 2024 is written
    // "31 décembre 2024".
    return majusculeInitiale(
        dateFr(jour, jour.year() == aujourdhui.year() ? FormatDate::JourSemaine : FormatDate::Longue));
}

} // namespace Kovalu::Core
