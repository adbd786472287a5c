#pragma once

// The kinds of product a shop may start, each opening its own editor: the product form for a
// dish (stock not counted), a plain product or a telephone (serial numbers on), the new-model
// screen for sizes and colours (first axis "Taille") or shoes ("Pointure"). The kind is not stored
// with the product.
//   for (TypeProduit type : typesProposes(activite)) …   // plat?, simple, telephone?, tailleCouleur?, chaussures?
#include "features/stock/stock.h"

#include <QList>
#include <QString>

namespace Kovalu::Stock {

// In the order of the kind sheet: `plat` in a restaurant, always `simple`, `telephone` with the
// IMEI feature, both `tailleCouleur` and `chaussures` with the sizes-and-colours feature.
QList<TypeProduit> typesProposes(const Models::Activite::ActiviteBoutique &activite);

// The first axis of the new-model screen for a model kind ("Taille", or "Pointure" for shoes).
QString premierAxe(TypeProduit type);

} // namespace Kovalu::Stock
