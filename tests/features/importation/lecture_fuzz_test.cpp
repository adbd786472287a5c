// Robustness of the readers and analyses on bad input, with fixed seeds: mutated CSV, text and
// workbooks end as a table or a TableurIllisible with a message, never a crash or another failure;
// generated well-formed files read back exactly, whatever their encoding and delimiter.
#include "classeurs.h"

#include "features/importation/analyses_en_fond.h"
#include "features/importation/lecture_xlsx.h"
#include "support/test_app.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {
namespace {

using namespace Essais;

// Cells as shops write them: accents, quotes, delimiters, amounts, barcodes, dates.
const QStringList kMots{
    u"Coca 33 cl"_s, u"Café"_s, u"Thé vert"_s, u"Bœuf"_s, u"l’eau"_s, u"10 €"_s, u"1 500 F"_s, u"1,5"_s, u"1.500.000"_s,
    u"(200)"_s, u"6.1234567890123E+12"_s, u"0012345"_s, u"12/05/2024"_s, u"45292"_s, u"Riz; 5 kg"_s, u"a,b"_s,
    u"Écran 24\""_s, u"\"cité\""_s, u"x\ty"_s, u"deux\nlignes"_s, u"Épicerie"_s, u"VRAI"_s, u"N/A"_s, u"-"_s, u"Nom"_s,
    u"Prix de vente"_s, u"Stock"_s, u"Téléphone"_s, u"0701020304"_s, u"1e3"_s, u"5k"_s, u"99999999999999999999"_s,
};

// Both bounds of the distribution are included, so the upper one is the last index; size() itself
// would read past the end of the list.
QString motAuHasard(std::mt19937 &alea)
{
    return kMots[std::uniform_int_distribution<qsizetype>(0, kMots.size() - 1)(alea)];
}

// The first row has the full width of 2 to 6 cells, so at least one delimiter is written in it;
// later rows may be shorter. With avecVides, a cell before the last is left empty about one time
// in five, but the last one never is: a workbook stores nothing for an empty cell, so a row ending
// in one would read back shorter than it was generated.
Table tableAuHasard(std::mt19937 &alea, bool avecVides)
{
    const int colonnes = std::uniform_int_distribution(2, 6)(alea);
    const int lignes = std::uniform_int_distribution(1, 40)(alea);
    Table table;
    for (int r = 0; r < lignes; ++r) {
        QStringList ligne;
        const int n = r == 0 ? colonnes : std::uniform_int_distribution(1, colonnes)(alea);
        for (int c = 0; c < n; ++c)
            ligne << (avecVides && c + 1 < n && alea() % 5 == 0 ? QString() : motAuHasard(alea));
        table.push_back(ligne);
    }
    return table;
}

// A cell holding a quote, a line feed or one of the three delimiters is quoted even when that
// delimiter is not the one in use, because the reader has to work out the delimiter from the text.
// Inner quotes are doubled, so Écran 24" is written "Écran 24""". A line feed inside a cell stays
// bare even when the rows end in CRLF.
QString versCsv(const Table &table, QChar delimiteur, const QString &finDeLigne)
{
    QString texte;
    for (const QStringList &ligne : table) {
        QStringList cellules;
        for (const QString &c : ligne) {
            const bool guillemets = c.contains(u'"') || c.contains(u';') || c.contains(u',') || c.contains(u'\t') || c.contains(u'\n');
            cellules << (guillemets ? u'"' + QString(c).replace(u"\""_s, u"\"\""_s) + u'"' : c);
        }
        texte += cellules.join(delimiteur) + finDeLigne;
    }
    return texte;
}

// Values 0 to 4 give UTF-8 without and with a byte order mark, UTF-16LE with and without one, and
// UTF-16BE with one; any other value gives Windows-1252. QStringEncoder writes no mark by default,
// so each one is prepended by hand.
QByteArray encoder(const QString &texte, int encodage)
{
    const auto enc = [&](QStringConverter::Encoding e) { QStringEncoder x(e); return QByteArray(x.encode(texte)); };
    switch (encodage) {
    case 0: return texte.toUtf8();
    case 1: return "\xEF\xBB\xBF" + texte.toUtf8();
    case 2: return "\xFF\xFE" + enc(QStringConverter::Utf16LE);
    case 3: return enc(QStringConverter::Utf16LE);
    case 4: return "\xFE\xFF" + enc(QStringConverter::Utf16BE);
    default: {
        // The cast keeps the low byte, which is right for characters below U+0100. The curly
        // apostrophe, œ and € lie above and need their own bytes: without its case, € (U+20AC)
        // would come out as 0xAC, the sign ¬.
        QByteArray cp1252;
        for (const QChar c : texte)
            cp1252 += c == u'’' ? '\x92' : c == u'œ' ? '\x9C' : c == u'€' ? '\x80' : char(c.unicode());
        return cp1252;
    }
    }
}

// Column letters are computed as a single character, so a table may have at most 26 columns.
// Shared texts are added without looking for duplicates, which is why the index of a cell is the
// size of the list minus one, taken just after its text is added.
QByteArray xlsxDe(const Table &table, bool partagees)
{
    QByteArray lignes;
    QStringList partages;
    for (qsizetype r = 0; r < qsizetype(table.size()); ++r) {
        lignes += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (qsizetype c = 0; c < table[size_t(r)].size(); ++c) {
            const QString &v = table[size_t(r)][c];
            if (v.isEmpty())
                continue; // a gap, filled again from the next cell's reference
            const QByteArray ref = QByteArray(1, char('A' + c)) + QByteArray::number(r + 1);
            if (partagees) {
                partages << v;
                lignes += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(partages.size() - 1) + "</v></c>";
            } else {
                // The text goes straight into the XML here, so characters such as & and < must be
                // escaped or the sheet would no longer parse.
                lignes += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + v.toHtmlEscaped().toUtf8() + "</t></is></c>";
            }
        }
        lignes += "</row>";
    }
    Classeur classeur;
    classeur.feuille(lignes);
    if (partagees)
        classeur.partages(partages);
    return classeur.octets();
}

// What a reader keeps of a table: trimmed cells, blank rows dropped.
Table attendu(const Table &table)
{
    Table t;
    for (QStringList ligne : table) {
        for (QString &c : ligne)
            c = c.trimmed();
        if (!ligneVide(ligne))
            t.push_back(ligne);
    }
    return t;
}

// Applies one to six random changes, each on the result of the one before. The loop stops once no
// byte is left, as after a truncation at position 0, because a position could then only be drawn
// from the invalid range 0 to -1.
QByteArray muter(QByteArray octets, std::mt19937 &alea)
{
    // The NUL byte is built with an explicit length, since a plain "\0" literal would make an
    // empty array and insert nothing.
    static const QList<QByteArray> morceaux{"\"", ";", ",", "\t", "\r", "\n", "\r\n", QByteArray(1, '\0'), "\xC3", "\xFF\xFE", "\xE2\x80\xAF",
                                            "1 500", "1,5", "6.1E+12", "<!DOCTYPE x>", "<row r=\"A99999999\">", "&amp;", "PK\x03\x04",
                                            "\xD0\xCF\x11\xE0"};
    const int n = std::uniform_int_distribution(1, 6)(alea);
    for (int i = 0; i < n && !octets.isEmpty(); ++i) {
        const qsizetype pos = std::uniform_int_distribution<qsizetype>(0, octets.size() - 1)(alea);
        switch (alea() % 5) {
        case 0: octets[pos] = char(alea()); break;
        case 1: octets.insert(pos, morceaux[qsizetype(alea() % morceaux.size())]); break;
        case 2: octets.truncate(pos); break;
        // A length running past the end is cut there by remove, as it is by mid below, so neither
        // needs a bounds check.
        case 3: octets.remove(pos, std::uniform_int_distribution<qsizetype>(1, 64)(alea)); break;
        // Repeats an earlier stretch of the data: at position 300, up to 200 bytes starting from
        // 150 are inserted again.
        default: octets.insert(pos, octets.mid(pos / 2, 200)); break;
        }
    }
    return octets;
}

// A table or a message: never another failure. The analyses then account for every row.
void lireSansPanne(const QString &nom, const QByteArray &octets)
{
    Table table;
    // Only TableurIllisible is an accepted failure. Any other exception leaves this function and
    // makes the running test fail.
    try {
        table = lireTableur(nom, octets);
    } catch (const TableurIllisible &e) {
        EXPECT_FALSE(e.message().isEmpty());
        return;
    }
    for (const QStringList &ligne : table) {
        EXPECT_FALSE(ligneVide(ligne));
        for (const QString &c : ligne)
            EXPECT_EQ(c, c.trimmed());
    }
    if (table.empty())
        return;
    // Both analyses receive an empty set of user choices rather than none at all, and with that a
    // missing header row counts as a failure.
    for (const bool produits : {true, false}) {
        try {
            std::vector<int> numeros;
            int entete = 0;
            if (produits) {
                const auto a = analyserProduits(table, {}, Forcees{}, {u"Café"_s});
                for (const auto &l : a.lignes)
                    numeros.push_back(l.numero);
                // The analysis result is compared against the header row found separately, with
                // the same fields and the same choices; different arguments here could point to
                // another row.
                entete = ligneEntete(table, champsProduits(), Forcees{});
                // The numbering is compared only when a name column was recognised; otherwise the
                // loop moves on to the next analysis.
                if (!a.colonnes.a(u"nom"_s))
                    continue;
            } else {
                const auto a = analyserTiers(table, Forcees{}, {}, {}, u"CLIENT"_s);
                for (const auto &l : a.lignes)
                    numeros.push_back(l.numero);
                entete = ligneEntete(table, champsTiers(), Forcees{});
                if (!a.colonnes.a(u"nom"_s))
                    continue;
            }
            std::vector<int> attendus;
            // The header is an index counted from 0 while the reported numbers count from 1: with
            // the header at index 0 in a table of four rows, 2, 3 and 4 are expected, in that
            // order.
            for (int i = entete + 1; i < int(table.size()); ++i)
                attendus.push_back(i + 1);
            EXPECT_EQ(numeros, attendus);
        } catch (const EnteteIntrouvable &) {
            ADD_FAILURE() << "user choices always give a header row";
        }
    }
}

TEST(Robustesse, MutatedCsvAndTextEndAsATableOrAMessage)
{
    // One generator serves the whole loop, so a trial depends on those before it: replaying trial
    // 700 means running from the seed up to it, and adding a draw anywhere changes the trials that
    // follow.
    std::mt19937 alea(20240501);
    for (int essai = 0; essai < 1500; ++essai) {
        const Table table = tableAuHasard(alea, true);
        const QString texte = versCsv(table, QString(u";,\t"_s).at(essai % 3), essai % 2 ? u"\r\n"_s : u"\n"_s);
        const QByteArray octets = muter(encoder(texte, essai % 6), alea);
        SCOPED_TRACE(essai);
        // One trial in four has a name without extension, which leaves the reader only the content
        // to choose by.
        lireSansPanne(essai % 4 ? u"liste.csv"_s : u"liste"_s, octets);
    }
}

TEST(Robustesse, MutatedWorkbooksEndAsATableOrAMessage)
{
    std::mt19937 alea(7);
    const QStringList noms{u"a.xlsx"_s, u"a"_s, u"a.csv"_s, u"a.XLSX"_s, u"a.xls"_s};
    for (int essai = 0; essai < 800; ++essai) {
        const QByteArray xlsx = xlsxDe(tableAuHasard(alea, true), essai % 2);
        SCOPED_TRACE(essai);
        // Five names against two ways of storing text: the ten combinations come round every ten
        // trials, including workbooks named as CSV or as .xls.
        lireSansPanne(noms[essai % noms.size()], muter(xlsx, alea));
    }
}

TEST(Robustesse, MalformedWorkbookPartsEndAsATableOrAMessage)
{
    const QByteArray ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    // The expected outcome is not fixed for each sheet: a table or a message both pass, so the
    // reader may become stricter or more lenient without breaking this list.
    const std::vector<QByteArray> feuilles{
        "",
        "<worksheet",
        "<?xml version=\"1.0\"?><!DOCTYPE worksheet SYSTEM \"file:///etc/passwd\"><worksheet xmlns=\"" + ns + "\"/>",
        "<worksheet xmlns=\"urn:faux\"><sheetData><row><c><v>1</v></c></row></sheetData></worksheet>",
        feuilleXml("<row><c r=\"XFD1048576\"><v>1</v></c></row>"),
        feuilleXml("<row><c r=\"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ1\"><v>1</v></c></row>"),
        feuilleXml("<row><c r=\"1\"><v>sans lettres</v></c><c r=\"\"><v>vide</v></c></row>"),
        feuilleXml("<row><c t=\"inlineStr\"><is><r><t>a</t></r><rPh><t>b</t></rPh></is><v>ignoré</v></c><c><f>SUM(A1)</f><v>3</v></c></row>"),
        feuilleXml("<row><c t=\"s\"><v>-1</v></c><c t=\"s\"><v>1e3</v></c><c t=\"s\"><v>99999999999999999999</v></c></row>"),
        feuilleXml("<row><c><v>&lt;&#x41;&#0;</v></c></row>"),
        feuilleXml("<row><row><c><v>1</v></c></row></row><c><v>hors ligne</v></c>"),
        feuilleXml("<row><c><v><![CDATA[1 500 F]]></v></c></row>"),
    };
    for (const QByteArray &f : feuilles) {
        SCOPED_TRACE(f.left(80).toStdString());
        lireSansPanne(u"a.xlsx"_s, Classeur().partie("xl/worksheets/sheet1.xml", f).octets());
    }
    // The same tolerance applies to the parts around the sheet: a workbook part and a shared
    // string list cut short, then a relationship whose target climbs out of the package.
    lireSansPanne(u"a.xlsx"_s, Classeur().partie("xl/workbook.xml", "<workbook").feuille(lignesEnLigne({{u"a"_s}})).octets());
    lireSansPanne(u"a.xlsx"_s, Classeur().partie("xl/sharedStrings.xml", "<sst><si><t>x").feuille("<row><c t=\"s\"><v>0</v></c></row>").octets());
    lireSansPanne(u"a.xlsx"_s, Classeur().partie("xl/_rels/workbook.xml.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Target=\"../../../etc/passwd\"/></Relationships>").octets());
    const QByteArray xlsx = xlsxDe({{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"500"_s}}, true);
    // Cuts the file at 0, 37, 74 bytes and so on, so that the end falls in many different places
    // of the ZIP structure without trying each length.
    for (qsizetype coupe = 0; coupe < xlsx.size(); coupe += 37)
        lireSansPanne(u"coupe.xlsx"_s, xlsx.left(coupe));
    lireSansPanne(u"vide.xlsx"_s, {});
    lireSansPanne(u"vide.csv"_s, {});
    lireSansPanne(u"vide"_s, {});
}

TEST(Robustesse, GeneratedWellFormedFilesReadBackExactly)
{
    std::mt19937 alea(42);
    for (int essai = 0; essai < 900; ++essai) {
        SCOPED_TRACE(essai);
        Table table = tableAuHasard(alea, true);
        const bool classeur = essai % 3 == 0;
        if (classeur) {
            // Multiples of three test workbooks, alternating between texts in the cells and shared
            // texts, because those multiples are even and odd in turn.
            EXPECT_EQ(lireTableur(u"t.xlsx"_s, xlsxDe(table, essai % 2)), attendu(table));
            continue;
        }
        const int encodage = essai % 6;
        if (encodage == 5) // Windows-1252 has no narrow no-break space
            for (QStringList &ligne : table)
                for (QString &c : ligne)
                    c.replace(QChar(0x202F), u' ');
        // Dividing by three first is needed: multiples of three have already left the loop, so
        // essai % 3 would be 1 or 2 here and the semicolon at index 0 would never be used.
        const QChar delimiteur = QString(u";,\t"_s).at((essai / 3) % 3);
        const QString texte = versCsv(table, delimiteur, essai % 2 ? u"\r\n"_s : u"\n"_s);
        // Neither the encoding nor the delimiter is passed on, so an exact match shows that the
        // reader found both from the bytes.
        EXPECT_EQ(lireTableur(u"t.csv"_s, encoder(texte, encodage)), attendu(table));
    }
}

TEST(Robustesse, TheBackgroundReadersRethrowTheirFailuresOnTheCallersThread)
{
    EXPECT_EQ(Testing::await(lireTableurEnFond(u"a.csv"_s, "Nom;Prix\nCoca;5")), (Table{{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"5"_s}}));
    EXPECT_THROW(Testing::await(lireTableurEnFond(u"a.xls"_s, "x")), TableurIllisible);
    // With no user choices, the header has to be recognised from its words: "Nom" is, and one
    // product is kept, whereas the lone "x" below is not and ends in EnteteIntrouvable.
    EXPECT_EQ(Testing::await(analyserProduitsEnFond({{u"Nom"_s}, {u"Coca"_s}}, {}, std::nullopt, {})).retenues().size(), 1u);
    EXPECT_THROW(Testing::await(analyserTiersEnFond({{u"x"_s}}, std::nullopt, {}, {}, u"CLIENT"_s)), EnteteIntrouvable);
    EXPECT_EQ(Testing::await(lireTexteColleEnFond(u"Coca 500 F"_s, true)).size(), 2u);
}

} // namespace
} // namespace Kovalu::Importation
