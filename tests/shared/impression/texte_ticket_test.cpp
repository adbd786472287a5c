/*
 * Checks how ticket text is folded to what a code page 437 printer can show, then cut, aligned in
 * columns and formatted as amounts. The byte tests feed UTF-16 text to octetsPc437 and compare the
 * result with hand-written hex. The later ones compare strings, where a cut counts characters
 * after folding. No test shares state with another.
 */
#include "shared/impression/texte_ticket.h"

#include <gtest/gtest.h>

using namespace Kovalu::Shared::Impression;

namespace {

// Bytes written by hand from the code page 437 chart, spaces between them for reading.
QByteArray hex(const char *octets)
{
    return QByteArray::fromHex(octets);
}

// One letter in its Unicode spellings, with the bytes expected for either. The bytes are a list
// because a ligature such as œ folds to two letters.
struct Lettre {
    const char16_t *lettre;    // precomposed
    const char16_t *decompose; // base + combining mark, or null when Unicode has no such pair
    const char *octets;
};

// Every French letter, both cases: kept with its byte, or folded to ASCII.
const Lettre kLettres[] = {
    {u"à", u"a\u0300", "85"}, {u"â", u"a\u0302", "83"}, {u"ä", u"a\u0308", "84"}, {u"ç", u"c\u0327", "87"},
    {u"é", u"e\u0301", "82"}, {u"è", u"e\u0300", "8A"}, {u"ê", u"e\u0302", "88"}, {u"ë", u"e\u0308", "89"},
    {u"î", u"i\u0302", "8C"}, {u"ï", u"i\u0308", "8B"}, {u"ô", u"o\u0302", "93"}, {u"ö", u"o\u0308", "94"},
    {u"ù", u"u\u0300", "97"}, {u"û", u"u\u0302", "96"}, {u"ü", u"u\u0308", "81"}, {u"ÿ", u"y\u0308", "98"},
    {u"œ", nullptr, "6F 65"}, {u"æ", nullptr, "91"},
    {u"À", u"A\u0300", "41"}, {u"Â", u"A\u0302", "41"}, {u"Ä", u"A\u0308", "8E"}, {u"Ç", u"C\u0327", "80"},
    {u"É", u"E\u0301", "90"}, {u"È", u"E\u0300", "45"}, {u"Ê", u"E\u0302", "45"}, {u"Ë", u"E\u0308", "45"},
    {u"Î", u"I\u0302", "49"}, {u"Ï", u"I\u0308", "49"}, {u"Ô", u"O\u0302", "4F"}, {u"Ö", u"O\u0308", "99"},
    {u"Ù", u"U\u0300", "55"}, {u"Û", u"U\u0302", "55"}, {u"Ü", u"U\u0308", "9A"}, {u"Ÿ", u"Y\u0308", "59"},
    {u"Œ", nullptr, "4F 45"}, {u"Æ", nullptr, "92"},
};

} // namespace

TEST(TexteTicket, EveryFrenchLetterPrecomposedAndDecomposed)
{
    for (const Lettre &l : kLettres) {
        const QString lettre = QString::fromUtf16(l.lettre);
        EXPECT_EQ(octetsPc437(lettre).toHex(' '), hex(l.octets).toHex(' ')) << lettre.toStdString();
        if (l.decompose) {
            const QString decompose = QString::fromUtf16(l.decompose);
            // The composed form is checked apart from the bytes: À and a bare A both end as 41, so
            // the bytes alone would not show that the mark was joined to its letter.
            EXPECT_EQ(normaliserNfc(decompose), lettre) << lettre.toStdString();
            EXPECT_EQ(octetsPc437(decompose).toHex(' '), hex(l.octets).toHex(' ')) << "decomposed " << lettre.toStdString();
        }
    }
}

TEST(TexteTicket, SignsSpacesAndInvisibleCharacters)
{
    struct Cas {
        const char16_t *texte;
        const char *octets;
    };
    // The number of bytes need not match the number of characters: Œ and … grow, a zero width
    // space or a stray mark vanishes, and a character with no equivalent leaves one 3F. A line
    // break gives one space for \r and one for \n, so neither can break the line.
    const Cas cas[] = {
        {u"Café crème", "43 61 66 82 20 63 72 8A 6D 65"},
        {u"Œuf à 500 €", "4F 45 75 66 20 85 20 35 30 30 20 45 55 52"},
        {u"«½» 20° ·²", "AE 3F AF 20 32 30 F8 20 FA FD"},
        {u"10 ₣ • 2×3", "31 30 20 46 20 2A 20 32 78 33"},
        {u"‘l’‚‛′ “x”„″ ‹›", "27 6C 27 27 27 27 20 22 78 22 22 22 20 3C 3E"},
        {u"a‐b‑c–d—e−f…", "61 2D 62 2D 63 2D 64 2D 65 2D 66 2E 2E 2E"},
        {u"1\u00A0500\u202F000\u2002\u2003\u2007\u2009!", "31 20 35 30 30 20 30 30 30 20 20 20 20 21"},
        {u"Riz\tparfumé\r\n", "52 69 7A 20 70 61 72 66 75 6D 82 20 20"},
        {u"a\u200Db\uFEFFc\u2066d\u200Be\u00ADf\u0007g\u007Fh", "61 62 63 64 65 3F 66 67 68"},
        {u"e\u0301\u0301", "82"},          // a second mark on the same letter is dropped
        {u"x\u0301", "78"},                // no composed form: the mark goes
        {u"\u0301eau", "65 61 75"},        // a mark with nothing before it
        {u"A\u0301", "41"},                // Á composes nowhere in our table
        {u"ß ½ µ ±", "3F 20 3F 20 3F 20 3F"},
        {u"ok \U0001F600!", "6F 6B 20 3F 21"}, // one emoji, one "?"
        {u"ãõÃÕáíóúÁÍÓÚ", "61 6F 41 4F A0 A1 A2 A3 41 49 4F 55"},
        {u"ñÑ¿¡ª ºåÅì ò¢£¥", "A4 A5 A8 AD A6 20 A7 86 8F 8D 20 95 9B 9C 9D"},
    };
    for (const Cas &c : cas) {
        const QString texte = QString::fromUtf16(c.texte);
        EXPECT_EQ(octetsPc437(texte).toHex(' '), hex(c.octets).toHex(' ')) << texte.toStdString();
    }

    QString surrogateSeul = QStringLiteral("a");
    surrogateSeul.append(QChar(0xD83D)).append(u'b');
    EXPECT_EQ(octetsPc437(surrogateSeul), QByteArray("a?b"));
    QString basSeul = QStringLiteral("a");
    basSeul.append(QChar(0xDE00));
    EXPECT_EQ(texteImprimable(basSeul), QStringLiteral("a?"));
    // Both tag characters take two UTF-16 units, yet nothing is left of them, not even a "?".
    EXPECT_EQ(texteImprimable(QString::fromUtf16(u"Tag\U000E0041\U000E007F")), QStringLiteral("Tag"));
}

TEST(TexteTicket, TronquerKeepsThePointInsideTheWidth)
{
    struct Cas {
        const char16_t *texte;
        int largeur;
        const char16_t *attendu;
    };
    // The point takes one of the columns and a space before it is dropped: width 5 keeps "Eau ",
    // trims it and gives "Eau.", four characters. At width 1 there is no room for the point, and
    // zero or less gives an empty text.
    const Cas cas[] = {
        {u"Boisson gazeuse", 8, u"Boisson."},
        {u"Eau minérale", 5, u"Eau."},
        {u"Eau minérale", 12, u"Eau minérale"},
        {u"Eau minérale", 40, u"Eau minérale"},
        {u"Eau minérale", 2, u"E."},
        {u"Eau minérale", 1, u"E"},
        {u"Eau minérale", 0, u""},
        {u"Eau minérale", -3, u""},
        {u"Œuf", 2, u"O."},  // cut after folding: "OEuf"
    };
    for (const Cas &c : cas)
        EXPECT_EQ(tronquerTicket(QString::fromUtf16(c.texte), c.largeur), QString::fromUtf16(c.attendu))
            << c.largeur;
}

TEST(TexteTicket, LigneGaucheDroiteIsAlways32Columns)
{
    EXPECT_EQ(ligneGaucheDroite("TOTAL", "12 500 F"), "TOTAL" + QString(19, u' ') + "12 500 F");
    EXPECT_EQ(ligneGaucheDroite({}, {}), QString(32, u' '));

    const QString gauche = "Riz parfumé sac 25k";                                  // 19 + "g" = 20
    const QString droite = "Une très longue désignation de quarante.";             // 40
    ASSERT_EQ(gauche.size() + 1, 20);
    ASSERT_EQ(droite.size(), 40);
    // 20 + 40 cannot fit. The left text is cut to 10, one space follows and the right one gets the
    // remaining 21, both cuts ending in a point.
    const QString ligne = ligneGaucheDroite(gauche + "g", droite);
    EXPECT_EQ(ligne, "Riz parfu. Une très longue dési.");
    EXPECT_EQ(ligne.size(), 32);

    // A short left text gives its room to the right one; accented letters count once.
    const QString courte = ligneGaucheDroite("Dû", QString(40, u'x'));
    EXPECT_EQ(courte, "Dû " + QString(28, u'x') + ".");
    // Line breaks in a customer name become spaces rather than breaking the line.
    EXPECT_EQ(ligneGaucheDroite("Client", "Awa\nKoné"), "Client" + QString(18, u' ') + "Awa Koné");
}

TEST(TexteTicket, MontantTicket)
{
    // Halves round away from zero, so 0.5 gives 1 and -0.5 gives -1, while -0.4 becomes a zero
    // with no minus sign.
    const std::pair<double, const char *> cas[] = {
        {2345678.4, "2 345 678 F"}, {-1500, "-1 500 F"}, {-0.4, "0 F"}, {-0.5, "-1 F"}, {999, "999 F"},
        {0.5, "1 F"}, {1000, "1 000 F"}, {12500, "12 500 F"}, {100000, "100 000 F"},
    };
    for (const auto &[montant, attendu] : cas)
        EXPECT_EQ(montantTicket(montant), QString::fromLatin1(attendu)) << montant;
}
