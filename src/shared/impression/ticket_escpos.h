#pragma once

// The ESC/POS byte stream of one thermal ticket, written by appending only. These few commands
// are the only ones sent to a receipt printer (no drawer pulse, no character size, no printer-side
// barcode: barcodes and logos travel as rasters).
//   envoyer(octetsTicket(lignes, logo));                   // a layout's lines, the logo raster if any
// or command by command:
//   TicketEscPos ticket;
//   ticket.init();
//   ticket.text("TOTAL", AlignementTicket::Centre, true);
//   ticket.end();
#include "shared/impression/ligne_thermique.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Shared::Impression {

class TicketEscPos {
public:
    // Printer reset, out of the double-byte mode, character table 0 (code page 437).
    void init();
    // One line in code page 437, between bold on and off when asked; never cut here, a line longer
    // than the paper wraps on the printer.
    void text(const QString &texte, AlignementTicket align = AlignementTicket::Gauche, bool bold = false);
    // A line of a plain text listing: left, no bold commands.
    void plainLine(const QString &texte);
    // The logo block, centred, with one line of space under it; `raster` is a whole GS v 0 command.
    void logo(const QByteArray &raster);
    // The blank line of a layout.
    void blankLine();
    // A layout's line: the blank line, or the text with its alignment and weight.
    void line(const LigneThermique &ligne);
    // Three lines of paper to clear the tear bar, then the partial cut.
    void end();

    void align(AlignementTicket align);
    // Nothing is sent for n ≤ 0.
    void feed(int lignes);
    void cut();
    void raw(const QByteArray &octets);

    const QByteArray &bytes() const { return _octets; }

private:
    QByteArray _octets;
};

// A whole ticket: init, the logo block when there is a raster, one block a line, the end.
QByteArray octetsTicket(const QList<LigneThermique> &lignes, const std::optional<QByteArray> &logo = std::nullopt);

} // namespace Kovalu::Shared::Impression
