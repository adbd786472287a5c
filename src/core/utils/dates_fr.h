#pragma once

// The dates the application writes, one name per form, in French and in local time. A form that
// names no month or weekday is the same in any locale; the others use French names ("mars",
// "dimanche") and whatever abbreviation the French locale gives ("janv."). Nothing else spells a
// date pattern or formats through a QLocale: tests/checks/date_rule.h finds those.
//   Core::dateFr(vente.date, Core::FormatDate::ChiffresAHeure)   → "09/03/2025 à 14:05"
//   Core::dateFr(jour, Core::FormatDate::Longue)                  → "9 mars 2025"
#include <QDate>
#include <QDateTime>
#include <QString>

namespace Kovalu::Core {

enum class FormatDate {
    Chiffres,                 // "09/03/2025"
    ChiffresHeure,            // "09/03/2025 14:05"
    ChiffresAHeure,           // "09/03/2025 à 14:05"
    ChiffresPointHeure,       // "09/03/2025 · 14:05"
    ChiffresCourtsHeure,      // "09/03/25 14:05"
    JourMoisHeure,            // "09/03 14:05"
    Heure,                    // "14:05"
    JourMoisAbrege,           // "9 mars"
    JourMoisAbregeHeure,      // "9 mars, 14:05"
    JourMoisAbregePointHeure, // "9 mars · 14:05"
    Abregee,                  // "9 mars 2025"
    AbregeeDeuxChiffres,      // "09 mars 2025"
    AbregeeHeure,             // "9 mars 2025, 14:05"
    Longue,                   // "9 mars 2025"
    JourSemaine,              // "dimanche 9 mars"
    JourSemaineHeure,         // "dimanche 9 mars, 14:05"
    JourSemaineAnneeHeure,    // "dimanche 9 mars 2025, 14:05"
    JourSemaineAnnee,         // "dimanche 9 mars 2025"
    JourSemaineSeul,          // "dimanche"
    JourSemaineAbrege,        // "dim."
    JourSemaineNumero,        // "dimanche 9"
    JourSemaineAbregeJourMois, // "dim. 9 mars"
    MoisAnnee,                // "mars 2025"
    JourMois,                 // "09/03"
    JourMoisAHeureH,          // "09/03 à 14h05"
    HeureH,                   // "14h05", "8h30"
    // Digits only, for file names: "20250309", "20250309-1405", "1405".
    ChiffresCompacts,
    ChiffresCompactsHeure,
    HeureCompacte,
};

// Where an instant is read: in this machine's time zone, or in the zone the value holds (a name
// that must not move with the machine's zone, such as a payment receipt's file name).
enum class Fuseau { Local, TelQuel };

// The instant in this machine's time zone (or as held), in `format`.
QString dateFr(const QDateTime &instant, FormatDate format, Fuseau fuseau = Fuseau::Local);
// A calendar day; a form with an hour shows midnight.
QString dateFr(QDate jour, FormatDate format);

// The day heading of every journal (sales, stock movements, the restaurant's journal), judged on
// whole calendar days: "Aujourd'hui", "Hier", then "Mardi 3 juin" within `aujourdhui`'s year and
// "3 juin 2024" in another; a day after `aujourdhui` is written as a date.
QString libelleJour(QDate jour, QDate aujourdhui);

} // namespace Kovalu::Core
