#pragma once

// What other features use of sales history and quotes: what the checkout asks of them (the quote
// creation sheet, a quote's printable data, the drawer's share of a cancelled sale), and the
// drawer's share of money given back.
#include "features/ventes/caisse_retours.h"
#include "features/ventes/devis.h"

#include <QString>

namespace Kovalu::Caisse {
struct CrochetsVentes;
} // namespace Kovalu::Caisse

namespace Kovalu::Ventes {

// What the checkout asks of sales: the quote creation sheet, a quote's printable data, the
// drawer's share of a cancelled sale. The application hands it to the checkout at start.
Caisse::CrochetsVentes crochetsDeLaCaisse();

} // namespace Kovalu::Ventes
