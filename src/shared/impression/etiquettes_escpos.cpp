/*
 * Writes product labels as one continuous strip of ticket commands, where each label is a barcode
 * raster between lines of text and the separator is added only when another label follows.
 */
#include "shared/impression/etiquettes_escpos.h"

#include "shared/impression/codes_barres.h"
#include "shared/impression/texte_ticket.h"

namespace Kovalu::Shared::Impression {

void ecrireEtiquettesEscPos(TicketEscPos &ticket, const QList<EtiquetteProduit> &etiquettes)
{
    const QByteArray avance("\x1B\x64\x01", 3);
    // 16 pairs make a line of 32 characters.
    const QString separateur = QStringLiteral("- ").repeated(16);
    for (qsizetype i = 0; i < etiquettes.size(); ++i) {
        const EtiquetteProduit &e = etiquettes.at(i);
        ticket.text(tronquerTicket(e.nom, kColonnesTicket), AlignementTicket::Centre, true);
        // The raster is sent as raw bytes and carries no alignment of its own, so centring is set
        // just before it.
        ticket.align(AlignementTicket::Centre);
        ticket.raw(codeBarreRaster(e.code));
        ticket.text(e.code, AlignementTicket::Centre);
        ticket.text(montantTicket(e.prix), AlignementTicket::Centre, true);
        if (i + 1 < etiquettes.size()) {
            ticket.raw(avance);
            ticket.text(separateur, AlignementTicket::Centre);
            ticket.raw(avance);
        }
    }
}

} // namespace Kovalu::Shared::Impression
