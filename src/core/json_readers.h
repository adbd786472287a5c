#pragma once

// Tolerant readers of single JSON values, for wire fields that the server sends in more than one
// form (amounts as numbers or as texts, flags as booleans, numbers or words). Pass the value as
// it comes from QJsonObject::value(): a missing key (undefined) and JSON null both count as absent.
#include <optional>

#include <QJsonValue>

namespace Kovalu::Core {

// A number as a real; a text holding a finite number is parsed; anything else gives 0.
double parseDouble(const QJsonValue &value);

// As parseDouble, but absence, a truth value, an unreadable text or another type give no value.
std::optional<double> parseDoubleNullable(const QJsonValue &value);

// An integer as itself, a real truncated toward zero, a text of whole digits parsed ("12.5" does
// not parse); anything else gives 0. Values beyond the range of int are clamped to it.
int parseInt(const QJsonValue &value);

// A boolean as itself, an integer true unless 0, a real with a fraction false, a text true when
// trimmed and lower-cased it is "true", "1", "oui" or "yes"; anything else, absence included,
// false. Qt's parser keeps no difference between 1 and 1.0, so a whole real counts as an integer.
bool parseBool(const QJsonValue &value);

// As parseBool, except that absence means true: for flags older server answers do not send.
bool parseBoolVrai(const QJsonValue &value);

} // namespace Kovalu::Core
