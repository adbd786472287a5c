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

} // namespace Kovalu::Core
