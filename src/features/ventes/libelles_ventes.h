#pragma once

// What the sale detail and the return sheet both write with.
#include "shared/theme/typography.h"

#include <QString>

#include <optional>

class QLabel;

namespace Kovalu::Ventes::Internal {

// A sale line's name; a line without one is "Autre article".
QString nomLigne(const std::optional<QString> &nom);
// A wrapping label in the style, named `nom` when one is given (so that tests find it).
QLabel *texte(const QString &t, const Theme::TextStyle &style, const QString &nom = {});

} // namespace Kovalu::Ventes::Internal
