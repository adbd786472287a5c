#pragma once

// What other features use of sales history and quotes: the quote being turned into a sale at the
// checkout (its server identifier, and the reference its banner shows as "Devis " + reference),
// the quote creation sheet of the checkout, and the drawer's share of money given back.
#include "features/ventes/caisse_retours.h"
#include "features/ventes/devis.h"

#include <QString>

namespace Kovalu::Ventes {

struct DevisEnCaisse {
    QString id{};
    QString reference{};

    bool operator==(const DevisEnCaisse &) const = default;
};

} // namespace Kovalu::Ventes
