// The French date forms: each name against a Sunday afternoon, the same instant read from UTC,
// and a day whose month the locale abbreviates with a dot.
#include "core/utils/dates_fr.h"

#include <gtest/gtest.h>

using namespace Kovalu::Core;
using namespace Qt::StringLiterals;

// Both dates are needed for each form. 9 March 2025 has a one-digit day and a month whose short
// name is the full one, so "9 mars 2025" reads the same for Abregee and Longue. 2 January 2026
// tells them apart, as "2 janv. 2026" and "2 janvier 2026".
TEST(DatesFr, EachFormAgainstOneInstant)
{
    // Without a time spec QDateTime holds local time, so 14:05 is the expected wall-clock hour
    // whatever zone the test runs in.
    const QDateTime dimanche(QDate(2025, 3, 9), QTime(14, 5));
    const QDateTime janvier(QDate(2026, 1, 2), QTime(8, 30));
    struct Cas {
        FormatDate format;
        QString attendu;
        QString enJanvier;
    };
    // Padding differs between forms that look alike: the morning hour gives "8h30" for HeureH but
    // "08h30" inside JourMoisAHeureH, and the day is "9" for Abregee but "09" for
    // AbregeeDeuxChiffres.
    const Cas cas[] = {
        {FormatDate::Chiffres, u"09/03/2025"_s, u"02/01/2026"_s},
        {FormatDate::ChiffresHeure, u"09/03/2025 14:05"_s, u"02/01/2026 08:30"_s},
        {FormatDate::ChiffresAHeure, u"09/03/2025 à 14:05"_s, u"02/01/2026 à 08:30"_s},
        {FormatDate::ChiffresPointHeure, u"09/03/2025 · 14:05"_s, u"02/01/2026 · 08:30"_s},
        {FormatDate::ChiffresCourtsHeure, u"09/03/25 14:05"_s, u"02/01/26 08:30"_s},
        {FormatDate::JourMoisHeure, u"09/03 14:05"_s, u"02/01 08:30"_s},
        {FormatDate::Heure, u"14:05"_s, u"08:30"_s},
        {FormatDate::JourMoisAbrege, u"9 mars"_s, u"2 janv."_s},
        {FormatDate::JourMoisAbregeHeure, u"9 mars, 14:05"_s, u"2 janv., 08:30"_s},
        {FormatDate::JourMoisAbregePointHeure, u"9 mars · 14:05"_s, u"2 janv. · 08:30"_s},
        {FormatDate::Abregee, u"9 mars 2025"_s, u"2 janv. 2026"_s},
        {FormatDate::AbregeeDeuxChiffres, u"09 mars 2025"_s, u"02 janv. 2026"_s},
        {FormatDate::AbregeeHeure, u"9 mars 2025, 14:05"_s, u"2 janv. 2026, 08:30"_s},
        {FormatDate::Longue, u"9 mars 2025"_s, u"2 janvier 2026"_s},
        {FormatDate::JourSemaine, u"dimanche 9 mars"_s, u"vendredi 2 janvier"_s},
        {FormatDate::JourSemaineHeure, u"dimanche 9 mars, 14:05"_s, u"vendredi 2 janvier, 08:30"_s},
        {FormatDate::JourSemaineAnneeHeure, u"dimanche 9 mars 2025, 14:05"_s, u"vendredi 2 janvier 2026, 08:30"_s},
        {FormatDate::JourSemaineAnnee, u"dimanche 9 mars 2025"_s, u"vendredi 2 janvier 2026"_s},
        {FormatDate::JourSemaineSeul, u"dimanche"_s, u"vendredi"_s},
        {FormatDate::JourSemaineAbrege, u"dim."_s, u"ven."_s},
        {FormatDate::JourSemaineNumero, u"dimanche 9"_s, u"vendredi 2"_s},
        {FormatDate::JourSemaineAbregeJourMois, u"dim. 9 mars"_s, u"ven. 2 janv."_s},
        {FormatDate::MoisAnnee, u"mars 2025"_s, u"janvier 2026"_s},
        {FormatDate::JourMois, u"09/03"_s, u"02/01"_s},
        {FormatDate::JourMoisAHeureH, u"09/03 à 14h05"_s, u"02/01 à 08h30"_s},
        {FormatDate::HeureH, u"14h05"_s, u"8h30"_s},
        {FormatDate::ChiffresCompacts, u"20250309"_s, u"20260102"_s},
        {FormatDate::ChiffresCompactsHeure, u"20250309-1405"_s, u"20260102-0830"_s},
        {FormatDate::HeureCompacte, u"1405"_s, u"0830"_s},
    };
    for (const auto &c : cas) {
        // All rows share the same three checks, so the expected text is added to a failure to tell
        // which row it came from.
        SCOPED_TRACE(c.attendu.toStdString());
        EXPECT_EQ(dateFr(dimanche, c.format), c.attendu);
        // Same instant, different time spec: dateFr must convert to local time before writing. On
        // a machine set to UTC this line checks nothing beyond the one before it.
        EXPECT_EQ(dateFr(dimanche.toUTC(), c.format), c.attendu) << "written in local time";
        EXPECT_EQ(dateFr(janvier, c.format), c.enJanvier);
    }
}

// A bare QDate goes through the same forms as a date-time. Those with an hour show 00:00 rather
// than leaving it out.
TEST(DatesFr, ADayIsWrittenAsItsMidnight)
{
    const QDate jour(2025, 3, 9);
    EXPECT_EQ(dateFr(jour, FormatDate::Longue), u"9 mars 2025"_s);
    EXPECT_EQ(dateFr(jour, FormatDate::ChiffresHeure), u"09/03/2025 00:00"_s);
    // Invalid input gives an empty text, with no error and no placeholder. The comparison accepts
    // a null QString as well as an empty one, since Qt treats them as equal.
    EXPECT_EQ(dateFr(QDate(), FormatDate::Chiffres), QString());
    EXPECT_EQ(dateFr(QDateTime(), FormatDate::Chiffres), QString());
}

TEST(DatesFr, AnInstantReadAsHeldKeepsItsZone)
{
    // 14:05 at five hours ahead of UTC is 09:05 UTC, so a conversion to nearly any other zone
    // would change the hour written.
    const QDateTime decale(QDate(2025, 3, 9), QTime(14, 5), Qt::OffsetFromUTC, 5 * 3600);
    EXPECT_EQ(dateFr(decale, FormatDate::ChiffresCompactsHeure, Fuseau::TelQuel), u"20250309-1405"_s);
    // The default reading converts to local time, so it must match a value already converted and
    // then written as held. Comparing two calls avoids a fixed hour, which would depend on the
    // machine's zone.
    EXPECT_EQ(dateFr(decale, FormatDate::Heure), dateFr(decale.toLocalTime(), FormatDate::Heure, Fuseau::TelQuel));
}

// One heading for the days of every journal, on calendar days whatever the hour, across a year's end.
TEST(DatesFr, JournalDayHeadings)
{
    const QDate dimanche(2025, 3, 9);
    const QDate nouvelAn(2026, 1, 1);
    struct Cas {
        QDate jour;
        QDate aujourdhui;
        QString attendu;
    };
    // The year decides the long form, not the distance: 1 January 2025 is 67 days before 9 March
    // yet shows its weekday without a year, while 30 December 2025 is only two days before 1
    // January 2026 and shows its year without a weekday. "Hier" is chosen before the year is
    // compared, as 31 December shows. A day to come takes the weekday form, and the first letter
    // is a capital.
    const Cas cas[] = {
        {dimanche, dimanche, u"Aujourd'hui"_s},
        {dimanche.addDays(-1), dimanche, u"Hier"_s},
        {dimanche.addDays(-2), dimanche, u"Vendredi 7 mars"_s},
        {QDate(2025, 1, 1), dimanche, u"Mercredi 1 janvier"_s},
        {dimanche.addDays(1), dimanche, u"Lundi 10 mars"_s},
        {QDate(2025, 12, 31), nouvelAn, u"Hier"_s},
        {QDate(2025, 12, 30), nouvelAn, u"30 décembre 2025"_s},
        {QDate(2026, 1, 2), nouvelAn, u"Vendredi 2 janvier"_s},
    };
    for (const auto &c : cas)
        EXPECT_EQ(libelleJour(c.jour, c.aujourdhui), c.attendu) << c.jour.toString(Qt::ISODate).toStdString();
}
