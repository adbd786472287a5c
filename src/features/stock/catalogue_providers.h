#pragma once

// The current shop's catalogue as the local database holds it, for every screen: the products,
// their packagings, the categories ("rayons") in tree order and each category's colour. Screens
// watch these and never query the catalogue tables; whoever writes products or categories
// invalidates `stockProvider` or `categoriesProvider`.
//   const auto produits = ref.watch(stockProvider);           // AsyncValue<std::vector<LocalProduit>>
//   const QColor c = ref.watch(couleursRayonsProvider).value(categorieId);
// Computing the product list asks the synchronisation engine for a full pass in the background
// (one more after the running one, never a second beside it); computing the category list first
// refreshes the categories from the server when the machine is online, in the engine's turn. All
// four live as long as the container.
#include "features/stock/stock.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <vector>

namespace Kovalu::Stock {

// The categories' display colours, in list order.
QHash<QString, QColor> couleursDesRayons(const std::vector<Local::LocalCategory> &categories);
// The rows in tree order.
std::vector<Local::LocalCategory> enOrdreDArbre(const std::vector<Local::LocalCategory> &categories);

} // namespace Kovalu::Stock
