#pragma once

// Text for 58 mm thermal tickets: 32 characters a line, printed in code page 437.
// Any application text goes through texteImprimable before it reaches the printer; the bytes come
// from our own table, never from a system codec (which may lack the page or map it differently).
//   ticket.text(ligneGaucheDroite("TOTAL", montantTicket(12500)));   // "TOTAL" … "12 500 F"
#include <QByteArray>
#include <QString>

namespace Kovalu::Shared::Impression {

static constexpr auto kColonnesTicket = 32;

// Combining marks composed with the letter before them where a French letter results, otherwise
// dropped; a letter followed by several marks keeps at most the first.
QString normaliserNfc(const QString &texte);
// Only ASCII 0x20..0x7E and the 45 letters and signs of the page we keep: accented capitals other
// than É, Ä, Ö, Ü, Ç, Ñ, Å and Æ lose their accent, typographic signs and spaces become plain ones,
// invisible characters are dropped and anything else is "?".
QString texteImprimable(const QString &texte);
// The code page 437 bytes of the printable text.
QByteArray octetsPc437(const QString &texte);
// The printable text cut to `largeur` characters, ending with "." when cut (from a width of 2).
QString tronquerTicket(const QString &texte, int largeur);
// One 32-character line: the left text, at least one space, the right text flush right. Each side
// is cut when needed, the left one always keeping its first 10 characters.
QString ligneGaucheDroite(const QString &gauche, const QString &droite);
// "2 345 678 F": AmountText::texteSimple, the printer's form of an amount.
QString montantTicket(double montant);

} // namespace Kovalu::Shared::Impression
