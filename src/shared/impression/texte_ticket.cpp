/*
 * Reduces application text to characters the ticket printer's page can show, then cuts, aligns or
 * encodes it. Text is split into code points, marks are composed with their letters, and each
 * result is kept, replaced, dropped or turned into a question mark. Widths are measured only after
 * this conversion because it can change the length. Converting already converted text changes
 * nothing, so the functions can safely be chained.
 */
#include "shared/impression/texte_ticket.h"

#include "shared/amount_text.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Kovalu::Shared::Impression {

namespace {

// One kept character and its single byte; a character belongs to the printable set above ASCII
// only by being listed in kGardes.
struct Octet {
    char16_t caractere;
    unsigned char octet;
};

// The characters above ASCII that are printed as themselves, with their byte.
constexpr Octet kGardes[] = {
    {u'Ç', 0x80}, {u'ü', 0x81}, {u'é', 0x82}, {u'â', 0x83}, {u'ä', 0x84}, {u'à', 0x85}, {u'å', 0x86},
    {u'ç', 0x87}, {u'ê', 0x88}, {u'ë', 0x89}, {u'è', 0x8A}, {u'ï', 0x8B}, {u'î', 0x8C}, {u'ì', 0x8D},
    {u'Ä', 0x8E}, {u'Å', 0x8F}, {u'É', 0x90}, {u'æ', 0x91}, {u'Æ', 0x92}, {u'ô', 0x93}, {u'ö', 0x94},
    {u'ò', 0x95}, {u'û', 0x96}, {u'ù', 0x97}, {u'ÿ', 0x98}, {u'Ö', 0x99}, {u'Ü', 0x9A}, {u'¢', 0x9B},
    {u'£', 0x9C}, {u'¥', 0x9D}, {u'á', 0xA0}, {u'í', 0xA1}, {u'ó', 0xA2}, {u'ú', 0xA3}, {u'ñ', 0xA4},
    {u'Ñ', 0xA5}, {u'ª', 0xA6}, {u'º', 0xA7}, {u'¿', 0xA8}, {u'¡', 0xAD}, {u'«', 0xAE}, {u'»', 0xAF},
    {u'°', 0xF8}, {u'\u00B7', 0xFA}, {u'²', 0xFD},
};

// Null means the character isn't kept. The comparison is done on 32 bits, so a code point beyond
// U+FFFF can't match an entry by truncation.
const Octet *garde(char32_t c)
{
    const auto it = std::find_if(std::begin(kGardes), std::end(kGardes), [c](const Octet &o) { return o.caractere == c; });
    return it == std::end(kGardes) ? nullptr : it;
}

// The replacement must stay printable ASCII, as it is appended without another check; it may hold
// several characters.
struct Repli {
    char32_t caractere;
    const char *remplacement;
};

// Looked up before anything else. É is kept; the lower-case á í ó ú pass while their capitals fold.
constexpr Repli kReplis[] = {
    {0x00C0, "A"}, {0x00C1, "A"}, {0x00C2, "A"}, {0x00C3, "A"}, {0x00C8, "E"}, {0x00CA, "E"}, {0x00CB, "E"},
    {0x00CC, "I"}, {0x00CD, "I"}, {0x00CE, "I"}, {0x00CF, "I"}, {0x00D2, "O"}, {0x00D3, "O"}, {0x00D4, "O"},
    {0x00D5, "O"}, {0x00D9, "U"}, {0x00DA, "U"}, {0x00DB, "U"}, {0x0178, "Y"}, {0x00E3, "a"}, {0x00F5, "o"},
    {0x0152, "OE"}, {0x0153, "oe"},
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"}, {0x2032, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x2033, "\""}, {0x2039, "<"}, {0x203A, ">"},
    {0x2010, "-"}, {0x2011, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2212, "-"}, {0x2026, "..."},
    {0x00D7, "x"}, {0x20AC, "EUR"}, {0x20A3, "F"}, {0x2022, "*"},
    {0x00A0, " "}, {0x2002, " "}, {0x2003, " "}, {0x2007, " "}, {0x2009, " "}, {0x202F, " "},
    {u'\t', " "}, {u'\n', " "}, {u'\r', " "},
};

const char *repli(char32_t c)
{
    const auto it = std::find_if(std::begin(kReplis), std::end(kReplis), [c](const Repli &r) { return r.caractere == c; });
    return it == std::end(kReplis) ? nullptr : it->remplacement;
}

// A pair whose result is an accented capital such as À still loses its accent later, through
// kReplis. A missing pair such as A with an acute gives plain A, the same result as folding Á.
struct Composition {
    char16_t base;
    char32_t marque;
    char16_t resultat;
};

constexpr char32_t kGrave = 0x0300, kAigu = 0x0301, kCirconflexe = 0x0302, kTilde = 0x0303,
                   kTrema = 0x0308, kCedille = 0x0327;

// The only pairs that compose: the letters of French (and ñ) in both cases.
constexpr Composition kCompositions[] = {
    {u'a', kGrave, u'à'}, {u'a', kAigu, u'á'}, {u'a', kCirconflexe, u'â'}, {u'a', kTrema, u'ä'},
    {u'e', kGrave, u'è'}, {u'e', kAigu, u'é'}, {u'e', kCirconflexe, u'ê'}, {u'e', kTrema, u'ë'},
    {u'i', kGrave, u'ì'}, {u'i', kAigu, u'í'}, {u'i', kCirconflexe, u'î'}, {u'i', kTrema, u'ï'},
    {u'o', kGrave, u'ò'}, {u'o', kAigu, u'ó'}, {u'o', kCirconflexe, u'ô'}, {u'o', kTrema, u'ö'},
    {u'u', kGrave, u'ù'}, {u'u', kAigu, u'ú'}, {u'u', kCirconflexe, u'û'}, {u'u', kTrema, u'ü'},
    {u'y', kTrema, u'ÿ'}, {u'c', kCedille, u'ç'}, {u'n', kTilde, u'ñ'},
    {u'A', kGrave, u'À'}, {u'A', kCirconflexe, u'Â'}, {u'A', kTrema, u'Ä'},
    {u'E', kGrave, u'È'}, {u'E', kAigu, u'É'}, {u'E', kCirconflexe, u'Ê'}, {u'E', kTrema, u'Ë'},
    {u'I', kCirconflexe, u'Î'}, {u'I', kTrema, u'Ï'}, {u'O', kCirconflexe, u'Ô'}, {u'O', kTrema, u'Ö'},
    {u'U', kGrave, u'Ù'}, {u'U', kCirconflexe, u'Û'}, {u'U', kTrema, u'Ü'},
    {u'Y', kTrema, u'\u0178'}, {u'C', kCedille, u'Ç'}, {u'N', kTilde, u'Ñ'},
};

// These ranges are the Unicode blocks of combining marks, which have no width of their own and
// attach to the character before them.
bool estMarque(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
        || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// Tab, line feed and carriage return fall in the first range too, but texteImprimable asks repli
// first, so they become spaces instead of vanishing and joining two words.
bool estInvisible(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF
        || (c >= 0xE0000 && c <= 0xE007F);
}

// The code points of UTF-16 text: a surrogate pair is one, a lone surrogate stands for itself.
std::vector<char32_t> pointsDeCode(const QString &texte)
{
    std::vector<char32_t> points;
    points.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        // The bound is tested before the next unit is read, so a high surrogate ending the text is
        // kept alone; it later prints as a question mark.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
            points.push_back(QChar::surrogateToUcs4(c, texte.at(i + 1)));
            ++i;
        } else {
            points.push_back(c.unicode());
        }
    }
    return points;
}

// Only the first mark after a letter is tried: e, acute, grave gives é, while e, cedilla, acute
// gives plain e because the first pair isn't listed. A mark with no letter before it is dropped.
std::vector<char32_t> composer(const std::vector<char32_t> &points)
{
    std::vector<char32_t> resultat;
    resultat.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (estMarque(c))
            continue;
        if (i + 1 == points.size() || !estMarque(points[i + 1])) {
            resultat.push_back(c);
            continue;
        }
        const char32_t marque = points[i + 1];
        const auto it = std::find_if(std::begin(kCompositions), std::end(kCompositions),
                                     [&](const Composition &p) { return p.base == c && p.marque == marque; });
        resultat.push_back(it == std::end(kCompositions) ? c : it->resultat);
        ++i;
        while (i + 1 < points.size() && estMarque(points[i + 1]))
            ++i;
    }
    return resultat;
}

// Code points above U+FFFF are split back into two units, undoing pointsDeCode; lone surrogates go
// through as they came.
QString depuisPoints(const std::vector<char32_t> &points)
{
    QString texte;
    texte.reserve(qsizetype(points.size()));
    for (const char32_t c : points) {
        if (QChar::requiresSurrogates(c)) {
            texte.append(QChar(QChar::highSurrogate(c)));
            texte.append(QChar(QChar::lowSurrogate(c)));
        } else {
            texte.append(QChar(char16_t(c)));
        }
    }
    return texte;
}

QString sansEspacesFinales(QString texte)
{
    qsizetype fin = texte.size();
    while (fin > 0 && texte.at(fin - 1).isSpace())
        --fin;
    texte.truncate(fin);
    return texte;
}

} // namespace

QString normaliserNfc(const QString &texte)
{
    return depuisPoints(composer(pointsDeCode(texte)));
}

QString texteImprimable(const QString &texte)
{
    // Plain ASCII, and empty text, is returned as is without decoding or table look-ups.
    if (std::all_of(texte.cbegin(), texte.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }))
        return texte;
    QString resultat;
    resultat.reserve(texte.size());
    // The order of the tests matters: replacements win over the invisible test, and what reaches
    // the last branch is in kGardes. \"Œuf 5 €\" becomes \"OEuf 5 EUR\", three characters longer.
    // Working on code points makes an emoji outside the 16-bit range one question mark, not two.
    for (const char32_t c : pointsDeCode(normaliserNfc(texte))) {
        // Printable ASCII is never folded: most of a ticket skips the tables.
        if (c >= 0x20 && c < 0x7F)
            resultat.append(QChar(char16_t(c)));
        else if (const char *r = repli(c))
            resultat.append(QLatin1StringView(r));
        else if (estInvisible(c))
            continue;
        else if (c >= 0x80 && !garde(c))
            resultat.append(u'?');
        else
            resultat.append(QChar(char16_t(c)));
    }
    return resultat;
}

QByteArray octetsPc437(const QString &texte)
{
    const QString imprimable = texteImprimable(texte);
    QByteArray octets;
    octets.reserve(imprimable.size());
    for (const QChar c : imprimable) {
        // After texteImprimable, anything from 0x80 up has an entry in kGardes, so each character
        // gives exactly one byte and a 32-character line stays 32 bytes long.
        const Octet *o = c.unicode() >= 0x80 ? garde(c.unicode()) : nullptr;
        octets.append(char(o ? o->octet : c.unicode()));
    }
    return octets;
}

QString tronquerTicket(const QString &texte, int largeur)
{
    const QString t = texteImprimable(texte);
    if (largeur >= t.size())
        return t;
    // One place is reserved for the dot, and spaces before it are removed, so the result can be
    // shorter than the width: \"Jus d'orange\" cut to 5 gives \"Jus.\". Width 1 gives the first
    // character without a dot, and zero or less gives empty text.
    if (largeur > 1)
        return sansEspacesFinales(t.left(largeur - 1)) + u'.';
    return t.left(std::max(largeur, 0));
}

QString ligneGaucheDroite(const QString &gauche, const QString &droite)
{
    QString g = texteImprimable(gauche);
    QString d = texteImprimable(droite);
    // One column is set aside for the gap and up to 10 for the left text, so the right side may
    // take 21 to 31 columns. With 20 characters on the left and 25 on the right, the right is cut
    // to at most 21.
    const int maxDroite = kColonnesTicket - 1 - int(std::min<qsizetype>(g.size(), 10));
    if (d.size() > maxDroite)
        d = tronquerTicket(d, maxDroite);
    // This must follow the cut of the right side, whose final length decides what is left. Both
    // sides then total at most 31, so the padding below is at least one space: \"TOTAL\" and \"12
    // 500 F\" get 32 - 5 - 8 = 19.
    g = tronquerTicket(g, kColonnesTicket - 1 - int(d.size()));
    return g + QString(kColonnesTicket - g.size() - d.size(), u' ') + d;
}

// The amount isn't passed through texteImprimable here; ligneGaucheDroite and octetsPc437 do that
// themselves.
QString montantTicket(double montant)
{
    return AmountText::texteSimple(montant);
}

} // namespace Kovalu::Shared::Impression
