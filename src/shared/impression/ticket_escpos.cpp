/*
 * Builds a ticket by appending ESC/POS commands and encoded text to one buffer, which is never
 * cleared, so each ticket needs a new object. octetsTicket shows the expected order: init, the
 * logo if any, the lines, then end.
 */
#include "shared/impression/ticket_escpos.h"

#include "shared/impression/texte_ticket.h"

#include <algorithm>
#include <initializer_list>

namespace Kovalu::Shared::Impression {

namespace {

constexpr char kEsc = 0x1B, kFs = 0x1C, kGs = 0x1D, kLf = 0x0A;

// Takes a counted list because several commands contain a zero byte, where a C string would stop.
void ajouter(QByteArray &octets, std::initializer_list<char> commande)
{
    octets.append(commande.begin(), qsizetype(commande.size()));
}

} // namespace

void TicketEscPos::init()
{
    ajouter(_octets, {kEsc, '@', kFs, '.', kEsc, 't', 0});
}

void TicketEscPos::text(const QString &texte, AlignementTicket align, bool bold)
{
    // Sent for every line because an alignment stays in force on the printer: after a centred
    // logo, a left line must say so.
    this->align(align);
    if (bold)
        ajouter(_octets, {kEsc, 'E', 1});
    _octets.append(octetsPc437(texte));
    _octets.append(kLf);
    if (bold)
        ajouter(_octets, {kEsc, 'E', 0});
}

void TicketEscPos::plainLine(const QString &texte)
{
    text(texte);
}

void TicketEscPos::logo(const QByteArray &raster)
{
    align(AlignementTicket::Centre);
    _octets.append(raster);
    feed(1);
}

void TicketEscPos::blankLine()
{
    feed(1);
}

void TicketEscPos::line(const LigneThermique &ligne)
{
    if (ligne.saut)
        blankLine();
    else
        text(ligne.texte, ligne.align, ligne.gras);
}

void TicketEscPos::end()
{
    feed(3);
    cut();
}

void TicketEscPos::align(AlignementTicket align)
{
    ajouter(_octets, {kEsc, 'a', char(align == AlignementTicket::Centre ? 1 : 0)});
}

void TicketEscPos::feed(int lignes)
{
    // The count travels in one byte: 300 is sent as 255, where a plain cast would keep only 44.
    if (lignes > 0)
        ajouter(_octets, {kEsc, 'd', char(std::min(lignes, 255))});
}

void TicketEscPos::cut()
{
    ajouter(_octets, {kGs, 'V', 'B', 0});
}

void TicketEscPos::raw(const QByteArray &octets)
{
    _octets.append(octets);
}

QByteArray octetsTicket(const QList<LigneThermique> &lignes, const std::optional<QByteArray> &logo)
{
    TicketEscPos ticket;
    ticket.init();
    if (logo)
        ticket.logo(*logo);
    for (const LigneThermique &ligne : lignes)
        ticket.line(ligne);
    ticket.end();
    return ticket.bytes();
}

} // namespace Kovalu::Shared::Impression
