/*
 * Turns the bytes of an imported file into a table of text cells, or throws TableurIllisible with
 * a message meant for the user. lireTableur checks the size, refuses old formats, then hands
 * workbooks to lireXlsx and the rest through decoderTexte to lireCsv. Text is decoded in full
 * before parsing, so the delimiter search and the parser work on characters, whatever the source
 * encoding. No state outlives a call, and a cap that is passed ends the read without a partial
 * table.
 */
#include "features/importation/lecture_tableur.h"

#include "features/importation/lecture_xlsx.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes keep their C1 code point.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString depuisWindows1252(const QByteArray &octets)
{
    QString texte(octets.size(), Qt::Uninitialized);
    QChar *sortie = texte.data();
    for (const char c : octets) {
        // Plain char may be signed: without the cast, 0xE9 would be negative and miss its mapping.
        // Here 0xE9 becomes U+00E9 unchanged, while 0x80 goes through the table to U+20AC, the
        // euro sign.
        const auto octet = static_cast<unsigned char>(c);
        *sortie++ = QChar(octet >= 0x80 && octet < 0xA0 ? kWindows1252[octet - 0x80] : char16_t(octet));
    }
    return texte;
}

QString decoder(QStringConverter::Encoding encodage, QByteArrayView octets)
{
    // Stateless makes a sequence cut off at the end an error instead of bytes held back for a next
    // call.
    QStringDecoder decodeur(encodage, QStringConverter::Flag::Stateless);
    return decodeur.decode(octets);
}

// Text written by Excel's "Texte Unicode" without a BOM: ASCII-heavy UTF-16LE has a NUL in most
// odd positions and almost none in even ones.
bool ressembleUtf16Le(const QByteArray &octets)
{
    // Samples whole byte pairs only, so an odd size never makes at(i + 1) read past the end.
    const qsizetype n = std::min<qsizetype>(octets.size(), 2048) & ~qsizetype(1);
    if (n < 4)
        return false;
    qsizetype nulsImpairs = 0;
    qsizetype nulsPairs = 0;
    for (qsizetype i = 0; i < n; i += 2) {
        nulsPairs += octets.at(i) == 0;
        nulsImpairs += octets.at(i + 1) == 0;
    }
    const qsizetype paires = n / 2;
    // At least 40% of the pairs need a NUL high byte and at most 10% a NUL low byte. For 1024
    // pairs that means 410 or more odd NULs and 102 or fewer even ones.
    return nulsImpairs * 10 >= paires * 4 && nulsPairs * 10 <= paires;
}

bool estOle2(const QByteArray &octets)
{
    return octets.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

// An OpenDocument package stores its "mimetype" entry first and uncompressed.
bool estOpenDocument(const QByteArray &octets)
{
    // The first zip entry's name starts at byte 30, after the fixed header, and the type string is
    // searched just behind it.
    return octets.startsWith("PK\x03\x04") && octets.size() > 38 && octets.mid(30, 8) == "mimetype"
        && octets.mid(30, 120).contains("application/vnd.oasis.opendocument");
}

int compterHorsGuillemets(QStringView ligne, QChar candidat)
{
    int compte = 0;
    bool dedans = false;
    for (const QChar c : ligne) {
        // A doubled quote flips the flag twice, so an escaped quote leaves the state as it was.
        if (c == u'"')
            dedans = !dedans;
        else if (!dedans && c == candidat)
            ++compte;
    }
    return compte;
}

std::optional<QChar> separateurDeLigne(QStringView ligne)
{
    std::optional<QChar> choisi;
    int meilleur = 0;
    for (const QChar candidat : {QChar(u';'), QChar(u','), QChar(u'\t')}) {
        const int compte = compterHorsGuillemets(ligne, candidat);
        // The strict comparison settles ties by list order: "a;b,c" has one of each and gives the
        // semicolon. A count of zero never wins, so a line without candidates returns nullopt.
        if (compte > meilleur) {
            meilleur = compte;
            choisi = candidat;
        }
    }
    return choisi;
}

} // namespace

void tropGrand(const QString &quoi)
{
    throw TableurIllisible(u"Ce fichier est trop grand pour être importé (plus de "_s + quoi
                           + u"). Coupez-le en plusieurs fichiers."_s);
}

Table lireTableur(const QString &nomFichier, const QByteArray &octets)
{
    if (octets.size() > Limites::kOctetsFichier)
        tropGrand(u"50 Mo"_s);
    // Content comes before the name, so an old workbook renamed to .csv gets the refusal message
    // instead of being parsed as text.
    if (estOle2(octets) || estOpenDocument(octets))
        throw TableurIllisible(QString::fromUtf16(kMessageFormatRefuse));
    const QString nom = nomFichier.toLower();
    if (nom.endsWith(u".xlsx"))
        return lireXlsx(octets);
    if (nom.endsWith(u".csv") || nom.endsWith(u".txt"))
        return lireCsv(decoderTexte(octets));
    if (nom.endsWith(u".xls") || nom.endsWith(u".ods"))
        throw TableurIllisible(QString::fromUtf16(kMessageFormatRefuse));
    if (octets.size() >= 3 && octets.startsWith("PK"))
        return lireXlsx(octets);
    return lireCsv(decoderTexte(octets));
}

QString decoderTexte(const QByteArray &octets)
{
    QString texte;
    if (octets.startsWith("\xEF\xBB\xBF"))
        texte = decoder(QStringConverter::Utf8, QByteArrayView(octets).sliced(3));
    else if (octets.startsWith("\xFF\xFE"))
        texte = decoder(QStringConverter::Utf16LE, QByteArrayView(octets).sliced(2));
    else if (octets.startsWith("\xFE\xFF"))
        texte = decoder(QStringConverter::Utf16BE, QByteArrayView(octets).sliced(2));
    else if (ressembleUtf16Le(octets))
        texte = decoder(QStringConverter::Utf16LE, octets);
    else {
        QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        texte = strict.decode(octets);
        // decode() is lazy and runs when assigned to texte, so hasError() means something only
        // after that line. One invalid sequence sends the whole file to Windows-1252, which
        // accepts any byte.
        if (strict.hasError())
            texte = depuisWindows1252(octets);
    }
    if (texte.startsWith(QChar(0xFEFF)))
        texte.remove(0, 1);
    return texte;
}

QChar separateur(const QString &texte)
{
    // A record ends at a line feed outside quotes: a header cell may hold a line break.
    qsizetype debut = 0;
    for (int ligne = 0; ligne <= 10 && debut <= texte.size(); ++ligne) {
        qsizetype fin = debut;
        bool dedans = false;
        while (fin < texte.size() && (dedans || texte.at(fin) != u'\n')) {
            if (texte.at(fin) == u'"')
                dedans = !dedans;
            ++fin;
        }
        if (const auto choisi = separateurDeLigne(QStringView(texte).sliced(debut, fin - debut)))
            return *choisi;
        // Skips the line feed. When the text ran out, debut passes texte.size() and the loop ends.
        debut = fin + 1;
    }
    return u',';
}

Table lireCsv(const QString &texte)
{
    const QChar delimiteur = separateur(texte);
    Table table;
    QStringList ligne;
    QString cellule;
    qint64 cellules = 0;
    bool guillemets = false;
    int numeroLigne = 1;
    int ligneOuverture = 0;

    const auto finirCellule = [&] {
        ligne << cellule.trimmed();
        cellule.clear();
        if (ligne.size() > Limites::kColonnes)
            tropGrand(u"1 024 colonnes"_s);
    };
    const auto finirLigne = [&] {
        // A row such as ";;" holds three empty cells and is dropped, without counting towards the
        // row or cell caps.
        const bool vide = std::all_of(ligne.cbegin(), ligne.cend(), [](const QString &c) { return c.isEmpty(); });
        if (!vide) {
            cellules += ligne.size();
            if (table.size() >= size_t(Limites::kLignes))
                tropGrand(u"200 000 lignes"_s);
            if (cellules > Limites::kCellules)
                tropGrand(u"2 000 000 cellules"_s);
            table.push_back(std::move(ligne));
        }
        ligne = QStringList();
    };

    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte.at(i);
        // Counted before the quote handling, so line feeds inside quoted cells count too and the
        // reported line matches the file.
        if (c == u'\n')
            ++numeroLigne;
        if (guillemets) {
            if (c == u'"') {
                // Inside quotes, a pair of quotes stands for one: "a ""b""" yields a "b". The
                // extra increment consumes the second quote, which would otherwise close the cell.
                if (i + 1 < n && texte.at(i + 1) == u'"') {
                    cellule += u'"';
                    ++i;
                } else {
                    guillemets = false;
                }
            } else {
                cellule += c;
            }
            continue;
        }
        if (c == u'"') {
            guillemets = true;
            ligneOuverture = numeroLigne;
        } else if (c == delimiteur) {
            finirCellule();
        } else if (c == u'\n') {
            finirCellule();
            finirLigne();
        } else if (c != u'\r') {
            cellule += c;
        }
    }
    if (guillemets)
        throw TableurIllisible(u"Un guillemet n’est pas fermé (ligne %1). Corrigez le fichier puis réessayez."_s.arg(ligneOuverture));
    // Stores a last row without a final line feed. After a final line feed both are empty, and
    // nothing is added.
    if (!cellule.isEmpty() || !ligne.isEmpty()) {
        finirCellule();
        finirLigne();
    }
    return table;
}

} // namespace Kovalu::Importation
