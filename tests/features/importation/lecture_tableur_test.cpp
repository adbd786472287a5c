// The readers of imported files: the choice of reader, workbooks as Excel, LibreOffice and .NET
// generators write them, delimited text in every encoding a shop's files come in, and the caps
// that stop a hostile file with a message.
#include "classeurs.h"

#include "features/importation/lecture_tableur.h"
#include "features/importation/lecture_xlsx.h"

#include <QStringEncoder>

#include <random>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {
namespace {

using namespace Essais;

// Returns the message of a refused reading. A reading that succeeds gives a marker text instead,
// so the comparison in the test fails and shows why. Exceptions other than TableurIllisible pass
// through and fail the test themselves.
QString messageDe(const std::function<void()> &lecture)
{
    try {
        lecture();
    } catch (const TableurIllisible &e) {
        return e.message();
    }
    return u"(aucune erreur)"_s;
}

// fromUtf16 is called without a length and therefore reads up to the terminating zero, which these
// message constants must have.
const QString kFormatRefuse = QString::fromUtf16(kMessageFormatRefuse);
const QString kIllisible = QString::fromUtf16(kMessageXlsxIllisible);

QByteArray classeurCoca()
{
    return Classeur().feuille(lignesEnLigne({{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"500"_s}})).octets();
}

TEST(ChoixDuLecteur, ByCertainContentFirstThenByNameThenByZipSignature)
{
    const Table coca{{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"500"_s}};
    const QByteArray ole2 = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0');
    // An OpenDocument file is a ZIP like .xlsx and is told apart by its mimetype entry, hence the
    // refusal message rather than the one for an unreadable workbook.
    const QByteArray ods = zipper({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true}, {"content.xml", "<a/>"}});
    struct Cas {
        const char *nom;
        QString fichier;
        QByteArray octets;
        // Holds a value when the reading must succeed and is empty when the message must match.
        // The empty file needs Table{}, a table without rows; a bare {} would mean that a failure
        // is expected.
        std::optional<Table> table;
        QString message;
    };
    // Plain text named .xlsx must fail as an unreadable workbook: once the name has chosen the
    // reader, there is no second attempt as CSV.
    const std::vector<Cas> cas{
        {"extension en capitales", u"PRODUITS.XLSX"_s, classeurCoca(), coca, {}},
        {".xls même quand c'est un zip", u"liste.xls"_s, classeurCoca(), {}, kFormatRefuse},
        {".ods refusé", u"liste.ods"_s, "Nom;Prix", {}, kFormatRefuse},
        {"PK sans extension", u"export"_s, classeurCoca(), coca, {}},
        {"ancien classeur nommé .xlsx", u"liste.xlsx"_s, ole2, {}, kFormatRefuse},
        {"ancien classeur nommé .csv", u"liste.csv"_s, ole2, {}, kFormatRefuse},
        {"OpenDocument nommé .xlsx", u"liste.xlsx"_s, ods, {}, kFormatRefuse},
        {"texte sans extension", u"liste"_s, "Nom;Prix\nCoca;500\n", coca, {}},
        {".txt", u"liste.txt"_s, "Nom\tPrix\r\nCoca\t500\r\n", coca, {}},
        {"fichier vide", u"vide.csv"_s, "", Table{}, {}},
        {".xlsx qui n'est pas un zip", u"faux.xlsx"_s, "Nom;Prix", {}, kIllisible},
        {"zip tronqué", u"coupe.xlsx"_s, classeurCoca().left(120), {}, kIllisible},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The optional decides which of the two outcomes is checked, so a case that fills in both
        // a table and a message would have its message ignored.
        if (c.table)
            EXPECT_EQ(lireTableur(c.fichier, c.octets), *c.table);
        else
            EXPECT_EQ(messageDe([&] { lireTableur(c.fichier, c.octets); }), c.message);
    }
}

TEST(LectureXlsx, ReadsTheCellsAsExcelAndLibreOfficeWriteThem)
{
    const QByteArray tableurNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    struct Cas {
        const char *nom;
        QByteArray lignes;
        // When empty, the workbook is built without setting any shared texts.
        QStringList partages;
        Table attendu;
    };
    // Columns come from the cell references: A1, C1 and D1 leave an empty second cell. A reference
    // that goes backwards does not overwrite anything, so B1 followed by A1 reads as empty, b, a.
    // Numbers keep the characters of the file, with no rounding and no conversion to a date, so
    // 45292 stays 45292. A shared index outside the list and an error value both read as empty
    // cells.
    const std::vector<Cas> cas{
        {"B1 absente : cellule vide comblée",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a</t></is></c><c r="C1"><v>3</v></c><c r="D1"><v>4</v></c></row>)",
         {}, {{u"a"_s, u""_s, u"3"_s, u"4"_s}}},
        {"index partagé hors liste", R"(<row><c t="s"><v>99</v></c><c t="s"><v>1</v></c></row>)",
         {u"zéro"_s, u"un"_s}, {{u""_s, u"un"_s}}},
        {"booléens et erreurs", R"(<row><c t="b"><v>1</v></c><c t="b"><v>0</v></c><c t="e"><v>#N/A</v></c><c><v>x</v></c></row>)",
         {}, {{u"VRAI"_s, u"FAUX"_s, u""_s, u"x"_s}}},
        {"nombres tels qu'écrits et résultat de formule",
         R"(<row><c><v>1500</v></c><c><v>0.5</v></c><c><v>1499.9999999999998</v></c><c><v>6.1234567890123E+12</v></c><c><v>45292</v></c><c t="str"><f>A1&amp;"x"</f><v>1500x</v></c></row>)",
         {}, {{u"1500"_s, u"0.5"_s, u"1499.9999999999998"_s, u"6.1234567890123E+12"_s, u"45292"_s, u"1500x"_s}}},
        {"lignes vides et trous de numérotation ignorés",
         R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="2"><c r="A2" s="3"/></row><row r="9"><c r="B9"><v>2</v></c></row>)",
         {}, {{u"1"_s}, {u""_s, u"2"_s}}},
        {"référence avant la position : ajoutée au bout", R"(<row><c r="B1"><v>b</v></c><c r="A1"><v>a</v></c></row>)",
         {}, {{u""_s, u"b"_s, u"a"_s}}},
        {"cellules rognées, texte en ligne riche",
         R"(<row><c t="inlineStr"><is><r><t> Co</t></r><r><t>ca </t></r></is></c><c t="inlineStr"/></row>)",
         {}, {{u"Coca"_s, u""_s}}},
        {"seul le premier v compte", R"(<row><c><v>1</v><v>2</v></c></row>)", {}, {{u"1"_s}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Classeur classeur;
        classeur.feuille(c.lignes);
        if (!c.partages.isEmpty())
            classeur.partages(c.partages);
        EXPECT_EQ(lireXlsx(classeur.octets()), c.attendu);
    }
}

// The runs must be joined before trimming: "Riz " and "parfumé" give "Riz parfumé", while trimming
// each run first would lose the space between the words. The text under rPh is a reading aid for
// the same words and would otherwise end up in the product name.
TEST(LectureXlsx, SharedStringsJoinRichRunsAndLeaveOutPhoneticGuides)
{
    const QByteArray partages =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><r><rPr><b/></rPr><t>Riz </t></r><r><t>parfumé</t></r><rPh sb="0" eb="1"><t>リ</t></rPh></si><si><t>Sucre</t></si></sst>)";
    const QByteArray xlsx = Classeur()
                                .partie("xl/sharedStrings.xml", partages)
                                .feuille(R"(<row><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)")
                                .octets();
    EXPECT_EQ(lireXlsx(xlsx), (Table{{u"Riz parfumé"_s, u"Sucre"_s}}));
}

// The first tab is the first sheet element in the workbook, whatever its sheetId or the name of
// its part. Here that is "Stock", with sheetId 3, and its rId7 leads to sheet3.xml, while
// sheet1.xml holds the second tab.
TEST(LectureXlsx, FindsTheFirstTabThroughTheWorkbookAndItsRelationships)
{
    const QByteArray classeurDeuxOnglets =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Stock" sheetId="3" r:id="rId7"/><sheet name="Vieux" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    // Both forms of target are covered: one relative to the folder of the workbook part, and one
    // starting with a slash, which counts from the root of the package.
    const QByteArray relations =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId7" Target="/xl/worksheets/sheet3.xml"/></Relationships>)";
    const QByteArray premier = lignesEnLigne({{u"premier onglet"_s}});
    const QByteArray vieux = lignesEnLigne({{u"sheet1"_s}});
    EXPECT_EQ(lireXlsx(Classeur()
                           .partie("xl/workbook.xml", classeurDeuxOnglets)
                           .partie("xl/_rels/workbook.xml.rels", relations)
                           .feuille(vieux)
                           .feuille(premier, "xl/worksheets/sheet3.xml")
                           .octets()),
              (Table{{u"premier onglet"_s}}));
    // Without the relationships the tab cannot be followed to its part, and sheet1.xml is read
    // instead, even though sheet3.xml is there as well.
    EXPECT_EQ(lireXlsx(Classeur().sans("xl/_rels/workbook.xml.rels").feuille(vieux).feuille(premier, "xl/worksheets/sheet3.xml").octets()),
              (Table{{u"sheet1"_s}}));
    // A workbook to which no sheet was added has its own message, distinct from the one for an
    // unreadable file.
    EXPECT_EQ(messageDe([] { lireXlsx(Classeur().octets()); }), QString::fromUtf16(kMessageSansFeuille));
}

// Parts are read as UTF-8 whatever they declare: a byte that is not (a Latin-1 letter written by
// another program) becomes U+FFFD and the rest of the workbook is read.
TEST(LectureXlsx, AMalformedByteIsReplacedAndTheRestRead)
{
    const QString remplace(QChar(0xFFFD));
    // A hexadecimal escape in a C++ literal takes in every hex digit that follows, so the
    // character after one must not be a digit or a letter from a to f; split the literal if a new
    // text needs that.
    const QByteArray enLigne = feuilleXml("<row><c r=\"A1\" t=\"inlineStr\"><is><t>Th\xE9</t></is></c><c r=\"B1\"><v>500</v></c></row>"
                                          "<row><c r=\"A1\" t=\"inlineStr\"><is><t>Caf\xC3\xA9</t></is></c></row>");
    // The bytes C3 A9 must read as é and the lone E9 as U+FFFD. If the Latin-1 declaration were
    // followed, the same bytes would give "Ã©té".
    const QByteArray declareLatin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                     "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                                     "<row><c t=\"inlineStr\"><is><t>\xC3\xA9t\xE9</t></is></c></row></sheetData></worksheet>";
    const QByteArray partages = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                "<si><t>\xC9picerie</t></si><si><t>Riz</t></si></sst>";
    // A part read in chunks of 64 KiB, after a row that fills the first chunk up to the byte of
    // `texte` at `coupure`, which ends it.
    const auto auBoutDuMorceau = [](const QByteArray &texte, qsizetype coupure) {
        const auto lignes = [&](qsizetype remplissage) {
            return "<row><c t=\"inlineStr\"><is><t>" + QByteArray(remplissage, 'x') + "</t></is></c></row>"
                   "<row><c t=\"inlineStr\"><is><t>" + texte + "</t></is></c></row>";
        };
        // A first sheet without padding shows where the text falls. Each padding character is one
        // byte placed before it, so adding n of them moves the text by exactly n bytes, and the
        // padding needed is 65535 minus the unpadded position of the chosen byte.
        const QByteArray essai = feuilleXml(lignes(0));
        const qsizetype remplissage = 64 * 1024 - 1 - (essai.lastIndexOf(texte) + coupure);
        const QByteArray xml = feuilleXml(lignes(remplissage));
        // Checks the construction itself: if feuilleXml changed so that the byte no longer fell at
        // offset 65535, the cases below would still pass without testing the boundary.
        EXPECT_EQ(xml.lastIndexOf(texte) + coupure, 64 * 1024 - 1);
        // The padding is returned with the workbook because it is the text of the first row and
        // belongs in the expected table.
        return std::pair{Classeur().partie("xl/worksheets/sheet1.xml", xml).octets(), QString(remplissage, u'x')};
    };
    // Byte 2 is the E8 itself. In UTF-8 that byte announces a three-byte letter, so only the next
    // chunk, starting with "m", shows that it stands alone; "me" must then still be read.
    const auto [creme, remplissageCreme] = auBoutDuMorceau("Cr\xE8me", 2);
    // Here the stray byte is followed by the closing tag. Taking the "<" as part of the broken
    // letter would damage the XML and lose the sheet.
    const auto [avantBalise, remplissageBalise] = auBoutDuMorceau("Caf\xE8", 3);
    // Byte 3 is C3, the first half of é, whose second half A9 opens the next chunk. Decoding each
    // chunk on its own would give two replacement characters instead of the letter.
    const auto [entier, remplissageEntier] = auBoutDuMorceau("Caf\xC3\xA9 cr\xE2\x82\xAC", 3);
    const auto [troisOctets, remplissageTrois] = auBoutDuMorceau("Caf\xC3\xA9 cr\xE2\x82\xAC", 10);
    struct Cas {
        const char *nom;
        QByteArray xlsx;
        Table attendu;
    };
    const std::vector<Cas> cas{
        {"au bout d'un morceau", creme, {{remplissageCreme}, {u"Cr"_s + remplace + u"me"_s}}},
        {"au bout d'un morceau, devant une balise", avantBalise, {{remplissageBalise}, {u"Caf"_s + remplace}}},
        {"une lettre entière coupée entre deux morceaux", entier, {{remplissageEntier}, {u"Café cr€"_s}}},
        {"une lettre de trois octets coupée après le deuxième", troisOctets, {{remplissageTrois}, {u"Café cr€"_s}}},
        {"dans une cellule", Classeur().partie("xl/worksheets/sheet1.xml", enLigne).octets(),
         {{u"Th"_s + remplace, u"500"_s}, {u"Café"_s}}},
        {"dans une partie qui se dit Latin-1", Classeur().partie("xl/worksheets/sheet1.xml", declareLatin1).octets(),
         {{u"é"_s + u"t"_s + remplace}}},
        {"dans les textes partagés",
         Classeur().partie("xl/sharedStrings.xml", partages).feuille(R"(<row><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)").octets(),
         {{remplace + u"picerie"_s, u"Riz"_s}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lireXlsx(c.xlsx), c.attendu);
    }
}

// Elements are recognised by their namespace and not by their prefix. The second sheet shows the
// reverse: the usual names in another namespace are passed over, which gives an empty table and no
// error.
TEST(LectureXlsx, PrefixedElementsInTheSpreadsheetNamespaceReadLikeUnprefixedOnes)
{
    const QByteArray feuille =
        R"(<?xml version="1.0"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData><x:row><x:c r="A1" t="inlineStr"><x:is><x:t>Coca</x:t></x:is></x:c><x:c r="B1"><x:v>500</x:v></x:c></x:row></x:sheetData></x:worksheet>)";
    const QByteArray autreEspace =
        R"(<worksheet xmlns="urn:autre"><sheetData><row><c><v>1</v></c></row></sheetData></worksheet>)";
    EXPECT_EQ(lireXlsx(Classeur().partie("xl/worksheets/sheet1.xml", feuille).octets()), (Table{{u"Coca"_s, u"500"_s}}));
    EXPECT_EQ(lireXlsx(Classeur().partie("xl/worksheets/sheet1.xml", autreEspace).octets()), Table{});
}

TEST(LectureXlsx, HostileWorkbooksStopWithAMessageSayingWhatWasTooLarge)
{
    // The entity would expand to only 50 characters, five times ten, so the refusal comes from the
    // presence of a DTD and not from a size limit.
    const QByteArray dtd = R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;">]>)"
                           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row><c t="inlineStr"><is><t>&b;</t></is></c></row></sheetData></worksheet>)";
    QByteArray bombe = feuilleXml(QByteArray(30 * 1024 * 1024, ' '));
    // Noise after the bomb brings the part's whole ratio below the cap; the start still inflates 1000:1.
    QByteArray bruit(2 * 1024 * 1024, Qt::Uninitialized);
    std::mt19937 alea(67);
    std::generate(bruit.begin(), bruit.end(), [&] { return char(alea()); });
    // Random bytes would also break the XML, so the expected message about compression shows that
    // the reading stops in the run of spaces, before the noise is parsed.
    const QByteArray bombeBruitee = feuilleXml(QByteArray(12 * 1024 * 1024, ' ') + bruit);
    // Each row holds a value because blank rows are dropped from the table; one row more than the
    // limit is enough to be refused.
    QByteArray trop;
    for (int i = 0; i < Limites::kLignes + 1; ++i)
        trop += "<row><c><v>1</v></c></row>";
    struct Cas {
        const char *nom;
        QByteArray xlsx;
        QString message;
    };
    // The oversized reference repeats the letter Z far beyond what a 64-bit column number can
    // hold, since 26 to the power 14 already exceeds it. It must still end in the message about
    // columns, not in a small number left by an overflow.
    const std::vector<Cas> cas{
        {"DTD refusée", Classeur().partie("xl/worksheets/sheet1.xml", dtd).octets(), kIllisible},
        {"bombe de compression", Classeur().partie("xl/worksheets/sheet1.xml", bombe).octets(),
         u"Ce fichier Excel est anormalement compressé et n’est pas lu. Ré-enregistrez-le en .xlsx ou en CSV puis réessayez."_s},
        {"bombe suivie de bruit", Classeur().partie("xl/worksheets/sheet1.xml", bombeBruitee).octets(),
         u"Ce fichier Excel est anormalement compressé et n’est pas lu. Ré-enregistrez-le en .xlsx ou en CSV puis réessayez."_s},
        {"trop de lignes", Classeur().feuille(trop).octets(),
         u"Ce fichier est trop grand pour être importé (plus de 200 000 lignes). Coupez-le en plusieurs fichiers."_s},
        {"référence démesurée", Classeur().feuille(R"(<row><c r="ZZZZZZZZZZZZZZZZZZZZ1"><v>1</v></c></row>)").octets(),
         u"Ce fichier est trop grand pour être importé (plus de 1 024 colonnes). Coupez-le en plusieurs fichiers."_s},
        {"XML coupé", Classeur().partie("xl/worksheets/sheet1.xml", feuilleXml("<row><c><v>1</v>")).octets(), kIllisible},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(messageDe([&] { lireXlsx(c.xlsx); }), c.message);
    }
    // One cell plus kColonnes more makes 1 025 columns, the first count above the limit of 1 024.
    EXPECT_EQ(messageDe([] { lireCsv(u"a"_s + QString(u";a"_s).repeated(Limites::kColonnes)); }),
              u"Ce fichier est trop grand pour être importé (plus de 1 024 colonnes). Coupez-le en plusieurs fichiers."_s);
    // A single byte above the limit is enough, and the message speaks of the size of the file
    // although its content is one plain cell.
    EXPECT_EQ(messageDe([] { lireTableur(u"gros.csv"_s, QByteArray(Limites::kOctetsFichier + 1, 'a')); }),
              u"Ce fichier est trop grand pour être importé (plus de 50 Mo). Coupez-le en plusieurs fichiers."_s);
}

// lireCsv gets text that is already decoded and finds the delimiter itself; the cases fix how it
// chooses, and which rows and characters survive.
TEST(LectureCsv, DelimiterQuotesAndLineEnds)
{
    struct Cas {
        const char *nom;
        QString texte;
        Table attendu;
    };
    // With one semicolon and one comma in the header, the semicolon wins, and the comma stays in
    // "Prix,HT" and "5,5". A title line without any separator does not settle the choice: the line
    // after it does. Cells are trimmed after the quotes are resolved, so "Écran 24"" " gives Écran
    // 24". Rows left with nothing but separators and spaces disappear, and short rows are not
    // padded to the width of the header.
    const std::vector<Cas> cas{
        {"point-virgule", u"Nom;Prix;Stock\nCoca;500;3"_s, {{u"Nom"_s, u"Prix"_s, u"Stock"_s}, {u"Coca"_s, u"500"_s, u"3"_s}}},
        {"virgule", u"Nom,Prix,Stock\nCoca,500,3"_s, {{u"Nom"_s, u"Prix"_s, u"Stock"_s}, {u"Coca"_s, u"500"_s, u"3"_s}}},
        {"un ; et une , : le ;", u"Nom;Prix,HT\nCoca;5,5"_s, {{u"Nom"_s, u"Prix,HT"_s}, {u"Coca"_s, u"5,5"_s}}},
        {"tabulation", u"Nom\tPrix\nCoca\t500"_s, {{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"500"_s}}},
        {"aucun séparateur", u"Nom\nCoca"_s, {{u"Nom"_s}, {u"Coca"_s}}},
        {"ligne de titre sans séparateur", u"Mon catalogue\nNom;Prix\nCoca;1,5"_s,
         {{u"Mon catalogue"_s}, {u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"1,5"_s}}},
        {"virgule entre guillemets", u"Nom,Prix\n\"Riz, 5 kg\",3500"_s, {{u"Nom"_s, u"Prix"_s}, {u"Riz, 5 kg"_s, u"3500"_s}}},
        {"guillemet doublé", u"Nom,Prix\n\"Écran 24\"\" \",9"_s, {{u"Nom"_s, u"Prix"_s}, {u"Écran 24\""_s, u"9"_s}}},
        {"titre sur deux lignes dans l'en-tête", u"\"Prix\nde vente\";Nom,court\n5;Coca"_s,
         {{u"Prix\nde vente"_s, u"Nom,court"_s}, {u"5"_s, u"Coca"_s}}},
        {"cellule sur deux lignes", u"Nom;Note\n\"Coca\nfrais\";x"_s, {{u"Nom"_s, u"Note"_s}, {u"Coca\nfrais"_s, u"x"_s}}},
        {"lignes de séparateurs et vides", u"Nom;Prix\n;;;\n\n  ;  \nCoca;5\n"_s, {{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"5"_s}}},
        {"CRLF comme LF", u"Nom;Prix\r\nCoca;5\r\n"_s, {{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"5"_s}}},
        {"lignes de longueurs inégales", u"a;b;c\nd\n"_s, {{u"a"_s, u"b"_s, u"c"_s}, {u"d"_s}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lireCsv(c.texte), c.attendu);
    }
}

TEST(LectureCsv, AnUnclosedQuoteNamesTheLineWhereItOpenedInsteadOfSwallowingTheRest)
{
    EXPECT_EQ(messageDe([] { lireCsv(u"Nom;Prix\nCoca;500\n\"Fanta;600\nSprite;700\nEau;200"_s); }),
              u"Un guillemet n’est pas fermé (ligne 3). Corrigez le fichier puis réessayez."_s);
    EXPECT_EQ(messageDe([] { lireCsv(u"Nom;Prix\n\"Coca\nfrais\";5\nÉcran 24\";9"_s); }),
              u"Un guillemet n’est pas fermé (ligne 4). Corrigez le fichier puis réessayez."_s);
}

TEST(DecodageTexte, TheSameCatalogueInEveryEncodingGivesTheSameTable)
{
    const QString catalogue = u"Nom;Prix;Rayon\nCafé l’Ivoirien;1\u202F500 F;Épicerie\nBœuf séché;2\u202F000 €;Boucherie\n"_s;
    // The Windows-1252 bytes are made from this copy. Casting U+202F to one byte would give 0x2F,
    // a slash, and turn the price into "1/500 F".
    const QString sansEspaceFine = QString(catalogue).replace(QChar(0x202F), u' ');
    // The expected table comes from lireCsv on the same text, so this test compares the decoding
    // alone and leaves the splitting into cells to the tests above.
    const Table attendu = lireCsv(catalogue);
    const auto encoder = [](QStringConverter::Encoding e, const QString &t) {
        QStringEncoder enc(e);
        return QByteArray(enc.encode(t));
    };
    // Windows-1252 has no U+202F: French Excel writes its amounts with a plain space there.
    QByteArray cp1252;
    // These three characters lie above U+00FF and need their Windows-1252 byte; for the other
    // characters of the catalogue the code point is already the byte.
    for (const QChar c : sansEspaceFine) {
        switch (c.unicode()) {
        case 0x2019: cp1252 += '\x92'; break;
        case 0x0153: cp1252 += '\x9C'; break;
        case 0x20AC: cp1252 += '\x80'; break;
        default: cp1252 += char(c.unicode());
        }
    }
    struct Cas {
        const char *nom;
        QByteArray octets;
        Table attendu;
    };
    // Windows-1252 is compared with the plain-space version because the narrow space was lost
    // before encoding. The Latin-1 text uses only letters with the same byte in both encodings, é
    // as E9 and É as C9, so the reader does not have to tell the two apart.
    const std::vector<Cas> cas{
        {"UTF-8", catalogue.toUtf8(), attendu},
        {"UTF-8 avec BOM", "\xEF\xBB\xBF" + catalogue.toUtf8(), attendu},
        {"UTF-16LE avec BOM", "\xFF\xFE" + encoder(QStringConverter::Utf16LE, catalogue), attendu},
        {"UTF-16LE sans BOM", encoder(QStringConverter::Utf16LE, catalogue), attendu},
        {"UTF-16BE avec BOM", "\xFE\xFF" + encoder(QStringConverter::Utf16BE, catalogue), attendu},
        {"Windows-1252", cp1252, lireCsv(sansEspaceFine)},
        {"Latin-1", QString(u"Nom;Rayon\nThé;Épicerie\n"_s).toLatin1(), Table{{u"Nom"_s, u"Rayon"_s}, {u"Thé"_s, u"Épicerie"_s}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lireTableur(u"catalogue.csv"_s, c.octets), c.attendu);
    }
    // The mark must not stay in front of the first cell: a header starting with an invisible
    // U+FEFF would no longer equal "Nom".
    EXPECT_EQ(decoderTexte("\xEF\xBB\xBFNom"), u"Nom"_s);
}

} // namespace
} // namespace Kovalu::Importation
