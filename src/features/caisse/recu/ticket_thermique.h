#pragma once

// The sale receipt as thermal ticket lines, 32 columns: shop header, date and reference, the cart's
// lines, discounts, the total, the customer, how it was paid and the footer; for a quick sale
// (`VenteResume::venteRapide`) its short counter ticket instead. Pure: the same summary always
// gives the same lines; TicketEscPos turns them into bytes.
//   const auto octets = Impression::octetsTicket(lignesTicketThermique(vente), logo);
#include "features/caisse/caisse.h"
#include "shared/impression/ligne_thermique.h"

#include <QList>

namespace Kovalu::Caisse {

QList<Shared::Impression::LigneThermique> lignesTicketThermique(const VenteResume &vente);

// The quick sale's ticket: the shop and the time, the order number and the order type (and a
// delivery's telephone and address), "2 x Garba" and its amount per line, the global discount,
// the total, "Payé : Wave", and the thanks ("Merci et bon appétit !" for a numbered order).
QList<Shared::Impression::LigneThermique> lignesTicketVenteRapide(const VenteResume &vente);

} // namespace Kovalu::Caisse
