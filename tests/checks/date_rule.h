#pragma once

// Finds dates written by hand: a string literal that is a date or time pattern ("dd/MM/yyyy",
// "HH:mm", "d MMM", "yyyyMMdd-HHmm"), and the named textual forms Qt::TextDate and
// Qt::RFC2822Date. Core::dateFr (src/core/utils/dates_fr.cpp) names every form the application
// writes; elsewhere a date is written through it. It reads tokens, so comments are left alone.
//   for (const auto &f : Checks::dateFormats(text)) report(f.line, f.text);
//
// A literal counts as a pattern when it holds only Qt's date fields (d, M, y, H, h, m, s, z, AP),
// quoted text and separators, and either one field that nothing else spells (a year, a month or
// weekday name, two-digit hours) or two fields with a ":" or "/" between them. So "mm" (the unit)
// or "ms" are not patterns, and a format assembled at run time ("%1h%2") is not seen.
//
// Also finds formatting through a QLocale (`QLocale(…).toString(…)`, or `toString`, `monthName`,
// `dayName`, `dateFormat`… on a variable declared as a QLocale): it formats dates and numbers
// alike, which Core::dateFr and Shared::AmountText do, each in one place.
#include <string>
#include <string_view>
#include <vector>

namespace Kovalu::Checks {

struct DateFormat {
    int line;         // 1-based
    std::string text; // that line, trimmed
};

std::vector<DateFormat> dateFormats(std::string_view source);
// Whether the text between a literal's quotes is a date or time pattern, as above.
bool isDatePattern(std::string_view contents);

struct LocaleFormatting {
    int line;
    std::string text;
};

std::vector<LocaleFormatting> localeFormatting(std::string_view source);

} // namespace Kovalu::Checks
