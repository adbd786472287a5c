#pragma once

// Ivorian telephone numbers: ten digits with an operator prefix, written with or without the
// country code (+225 / 00225) and any spaces, dashes, dots or brackets.
#include <QString>

#include <optional>

namespace Kovalu::Core {

// The ten digits alone, or nothing when the text is not a valid Ivorian number.
std::optional<QString> telephoneCi(const QString &texte);
// "07 01 02 03 04" for a valid number; any other text is returned unchanged.
QString formaterTelephoneCi(const QString &texte);
// The validator of telephone fields: an error text, or nothing for a valid number.
std::optional<QString> verifierTelephoneCi(const QString &texte);

// The text with every decimal digit of another script (full-width, Arabic-Indic, Devanagari…)
// written as its ASCII digit: a number typed with them is read as it was meant, never cut short
// of those digits nor passed on with them.
QString enChiffresAscii(const QString &texte);

// The stored form of a customer's or supplier's number: trimmed and reduced to its digits; an
// Ivorian number with its country code ("+225", "00225" or 13 digits from "225") becomes its ten
// national digits, any other "+"/"00" number keeps one "+"; none outside 8 to 15 digits.
std::optional<QString> normaliserTelephoneInternational(const QString &texte);
// Whether two numbers are one: by their stored forms when both have one, else by their bare
// digits; a missing or digitless first number matches nothing.
bool memeTelephone(const std::optional<QString> &a, const QString &b);

} // namespace Kovalu::Core
