#pragma once

// What leaves the till for the customer, made from the sale summary alone: the wording of a
// payment mode, the roll-ticket PDF (58 mm wide, as long as its content), the WhatsApp text, and
// the receipt laid out for the thermal printer.
//   const QByteArray pdf = co_await genererTicketPdf(vente);        // fails only without fonts
//   const QString texte = texteTicketWhatsApp(vente);
#include "features/caisse/caisse.h"
#include "framework/async/clock.h"
#include "framework/async/task.h"
#include "shared/impression/thermal_print_service.h"

#include <QByteArray>
#include <QString>

namespace Kovalu::Caisse {

// The receipt's wording of a payment mode (Shared::libelleModePaiement): "Espèces", "Par
// téléphone", "Espèces + téléphone", "À crédit"; codes joined by "+" are worded one by one and
// joined with " + "; an unknown code stays as written; a known operator is named.
QString libellePaiement(const QString &mode, const std::optional<QString> &operateur = std::nullopt);

// "Commande N° 17 · À emporter": the order a restaurant's quick sale gave the sale; none otherwise.
std::optional<QString> texteCommande(const VenteResume &vente);

// The PDF bytes of the roll ticket. The logo (when shown) is fetched within the image limit, on
// `horloge`; a missing one is left out.
Async::Task<QByteArray> genererTicketPdf(VenteResume vente, Async::Clock &horloge = Async::systemClock());
// "ticket_" + the local date as yyyyMMdd_HHmm + ".pdf".
QString nomFichierTicket(const VenteResume &vente);

// The plain-text ticket of a WhatsApp message; asterisks are the chat's bold marks.
QString texteTicketWhatsApp(const VenteResume &vente);

// The receipt's thermal lines (lignesTicketThermique) with the logo when the settings show it
// (never on a quick sale's short ticket).
Shared::Impression::TicketThermique ticketThermique(const VenteResume &vente);

} // namespace Kovalu::Caisse
