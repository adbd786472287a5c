#pragma once

// Product labels: the name, the barcode and the price of one product, printed as many times as
// asked, on the receipt printer as a strip (this file) or on an A4 sheet of stickers
// (shared/documents/etiquettes_pdf.h).
//   TicketEscPos ticket;
//   ticket.init();
//   ecrireEtiquettesEscPos(ticket, QList<EtiquetteProduit>(3, {u"Savon"_s, u"2012345678901"_s, 500}));
//   ticket.end();
#include "shared/impression/ticket_escpos.h"

#include <QList>
#include <QString>

namespace Kovalu::Shared::Impression {

struct EtiquetteProduit {
    QString nom{};
    QString code{};
    double prix = 0; // francs

    bool operator==(const EtiquetteProduit &) const = default;
};

// Each label: the name cut to the paper (centred, bold), the barcode raster, the code (centred),
// the price (centred, bold); a dashed line between two labels. Throws when the code cannot be
// drawn (a Code 128 text with characters outside its set).
void ecrireEtiquettesEscPos(TicketEscPos &ticket, const QList<EtiquetteProduit> &etiquettes);

} // namespace Kovalu::Shared::Impression
