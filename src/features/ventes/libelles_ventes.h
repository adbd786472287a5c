#pragma once

// What the sale detail and the return sheet both name a line with.
#include <QString>

#include <optional>

namespace Kovalu::Ventes::Internal {

// A sale line's name; a line without one is "Autre article".
QString nomLigne(const std::optional<QString> &nom);

} // namespace Kovalu::Ventes::Internal
