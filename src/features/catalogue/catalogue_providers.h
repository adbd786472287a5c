#pragma once

// The catalogue providers' own helpers, tested apart.
#include "features/catalogue/catalogue.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <vector>

namespace Kovalu::Catalogue {

// The categories' display colours, in list order.
QHash<QString, QColor> couleursDesRayons(const std::vector<Local::LocalCategory> &categories);
// The rows in tree order.
std::vector<Local::LocalCategory> enOrdreDArbre(const std::vector<Local::LocalCategory> &categories);

} // namespace Kovalu::Catalogue
