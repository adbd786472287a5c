/*
 * Compares the byte stream of tickets with hex fixtures and short hex strings. Full tickets are
 * built on TicketEscPos with init first and end last, while the layout test hands a list of lines
 * to octetsTicket, with and without a logo. Bytes are mostly turned into hex text before the
 * comparison, so that a failure can be read.
 */
#include "shared/impression/texte_ticket.h"
#include "shared/impression/ticket_escpos.h"

#include "support/fixture_hex.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Kovalu::Shared::Impression;

namespace {

QByteArray fixture(const char *nom)
{
    // The joined string is a temporary that lives until the end of this statement, long enough for
    // the call to read its c_str().
    return Kovalu::Testing::fixtureHex((std::string("tests/shared/fixtures/") + nom).c_str());
}

std::string lisible(const QByteArray &octets)
{
    return octets.toHex(' ').toUpper().toStdString();
}

} // namespace

TEST(TicketEscPos, EmptyTicketIsInitThenEnd)
{
    TicketEscPos ticket;
    ticket.init();
    ticket.end();
    const QByteArray attendu = fixture("ticket_vide.hex");
    ASSERT_EQ(attendu.size(), 14);
    EXPECT_EQ(lisible(ticket.bytes()), lisible(attendu));
}

TEST(TicketEscPos, BoldCentredLine)
{
    TicketEscPos ticket;
    ticket.text("TOTAL", AlignementTicket::Centre, true);
    EXPECT_EQ(lisible(ticket.bytes()), lisible(fixture("total_centre_gras.hex")));
}

TEST(TicketEscPos, TicketWithLogoLinesAndEnd)
{
    TicketEscPos ticket;
    ticket.init();
    ticket.logo(QByteArray::fromHex("1D 76 30 00 02 00 02 00 FF C0 80 40"));
    ticket.text(QString::fromUtf8("Café crème"), AlignementTicket::Centre, true);
    ticket.blankLine();
    ticket.text(QString::fromUtf8("Œuf x2"));
    ticket.plainLine(QString::fromUtf8("Écart -500\u202FF"));
    ticket.end();
    const QByteArray attendu = fixture("ticket_court.hex");
    ASSERT_FALSE(attendu.isEmpty());
    EXPECT_EQ(lisible(ticket.bytes()), lisible(attendu));
}

TEST(TicketEscPos, LayoutLinesWithAndWithoutLogo)
{
    // The second entry sets saut along with text, alignment and bold, so the fixture settles which
    // of them count.
    const QList<LigneThermique> lignes = {
        {.texte = "Chez Adjoua", .align = AlignementTicket::Centre, .gras = true},
        {.saut = true, .texte = "ignored", .align = AlignementTicket::Centre, .gras = true},
        {.texte = ligneGaucheDroite("Rendu", montantTicket(2500)), .gras = true},
        {.texte = QString::fromUtf8("Merci, à bientôt !"), .align = AlignementTicket::Centre},
    };
    const QByteArray avecLogo = octetsTicket(lignes, QByteArray::fromHex("1D 76 30 00 02 00 01 00 AA 55"));
    const QByteArray attendu = fixture("ticket_lignes.hex");
    ASSERT_FALSE(attendu.isEmpty());
    EXPECT_EQ(lisible(avecLogo), lisible(attendu));

    // Without a logo the block is simply absent: no centring, no feed.
    const QByteArray blocLogo = QByteArray::fromHex("1B 61 01  1D 76 30 00 02 00 01 00 AA 55  1B 64 01");
    // The expected bytes are the fixture minus the logo block: 3 bytes, the 10 of the image, then
    // 3 more, 16 in all, cut at offset 7. That offset is where the block starts, so it moves if
    // anything is added before the logo.
    QByteArray sansLogo = attendu;
    sansLogo.remove(7, blocLogo.size());
    EXPECT_EQ(lisible(octetsTicket(lignes)), lisible(sansLogo));

    EXPECT_EQ(lisible(octetsTicket({})), lisible(fixture("ticket_vide.hex")));
    EXPECT_EQ(kSautTicket, (LigneThermique{.saut = true}));
}

TEST(TicketEscPos, BuilderCommands)
{
    TicketEscPos ticket;
    ticket.feed(0);
    ticket.feed(-2);
    EXPECT_TRUE(ticket.bytes().isEmpty()) << "no feed command for zero lines";
    ticket.feed(2);
    ticket.align(AlignementTicket::Gauche);
    ticket.align(AlignementTicket::Centre);
    ticket.cut();
    ticket.raw(QByteArray::fromHex("00 FF"));
    EXPECT_EQ(lisible(ticket.bytes()), lisible(QByteArray::fromHex("1B 64 02  1B 61 00  1B 61 01  1D 56 42 00  00 FF")));

    // A line longer than the paper is sent whole: the printer wraps it.
    TicketEscPos longue;
    longue.text(QString(40, u'a'));
    // 3 bytes ahead of the text, 40 letters and 1 byte after it make 44, with no break added at
    // column 32.
    EXPECT_EQ(longue.bytes().size(), 3 + 40 + 1);
}
