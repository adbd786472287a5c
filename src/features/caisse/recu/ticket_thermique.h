#pragma once

// The sale receipt as thermal ticket lines, 32 columns: shop header, date and reference, the cart's
// lines, discounts, the total, the customer, how it was paid and the footer. Pure: the same summary
// always gives the same lines; TicketEscPos turns them into bytes.
//   const auto octets = Impression::octetsTicket(lignesTicketThermique(vente), logo);
#include "features/caisse/caisse.h"
#include "shared/impression/ligne_thermique.h"

#include <QList>

namespace Kovalu::Caisse {

QList<Shared::Impression::LigneThermique> lignesTicketThermique(const VenteResume &vente);

} // namespace Kovalu::Caisse
