// The spreadsheet exports, byte for byte: each kind of cell, then both documents' rows against
// hand-written files, then one export read back the way a spreadsheet splits it.
#include "shared/documents/csv_export.h"
#include "support/test_app.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Kovalu::Shared::Documents;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

QByteArray fixture(const char *nom)
{
    QFile f(QStringLiteral(KOVALU_SOURCE_DIR "/tests/shared/fixtures/") + QString::fromLatin1(nom));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QDateTime soir()
{
    return QDateTime(QDate(2026, 12, 31), QTime(18, 42));
}

RapportInventaireDonnees inventaire()
{
    return {.boutique = {.nom = u"Boutique Awa"_s},
            .date = soir(),
            .etat = u"Validé"_s,
            .auteur = u"Koffi"_s,
            .lignes = {{u"Savon"_s, 10, 7, -1500.5},
                       {u"=cmd"_s, 5, 6, 250.4},
                       {u"Épices"_s, 3, 3, 0},
                       {u"riz; sac"_s, 2, 4, 1000.4}}};
}

EtatStockDonnees etatStock()
{
    return {.boutique = {.nom = u"Boutique Awa"_s},
            .date = soir(),
            .lignes = {{u"Lait"_s, u"Épicerie"_s, 4, 250.1, 300, u"0012345"_s},
                       {u"Sucre"_s, u"epices"_s, -2, 100, 150, u"AB 12"_s},
                       {u"Bic \"bleu\""_s, kSansRayon, 10, 50.04, 100, std::nullopt},
                       {u"Allumettes"_s, u"Épicerie"_s, 0, 25, 50, u"3017620422003"_s}}};
}

// Rows and cells as a spreadsheet reads the file: ";" and CRLF split outside quotation marks, a
// doubled quotation mark inside them is one.
QList<QStringList> lireCommeUnTableur(const QByteArray &octets)
{
    const QString texte = QString::fromUtf8(octets.mid(kBom.size()));
    QList<QStringList> lignes{{}};
    QString cellule;
    bool citation = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (citation) {
            if (c == u'"' && i + 1 < texte.size() && texte.at(i + 1) == u'"') {
                cellule += u'"';
                ++i;
            } else if (c == u'"') {
                citation = false;
            } else {
                cellule += c;
            }
        } else if (c == u'"') {
            citation = true;
        } else if (c == u';') {
            lignes.back() << cellule;
            cellule.clear();
        } else if (c == u'\r' && i + 1 < texte.size() && texte.at(i + 1) == u'\n') {
            lignes.back() << cellule;
            cellule.clear();
            lignes.append(QStringList{});
            ++i;
        } else {
            cellule += c;
        }
    }
    lignes.back() << cellule;
    return lignes;
}

} // namespace

TEST(CsvExport, ChaqueGenreDeCellule)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infini = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<CelluleCsv, QByteArray>> cas{
        // Texts a spreadsheet would run as formulas.
        {u"=SUM(A1)"_s, "'=SUM(A1)"},
        {u"+33 07 07 12 34"_s, "'+33 07 07 12 34"},
        {u"-x"_s, "'-x"},
        {u"@a"_s, "'@a"},
        {u"\tx"_s, "'\tx"},
        {u"\rx"_s, "\"'\rx\""},
        {u" =x"_s, " =x"}, // only the very first character counts
        {u"=a;b"_s, "\"'=a;b\""},
        // Quoting.
        {u"a;b"_s, "\"a;b\""},
        {u"Bic \"bleu\""_s, "\"Bic \"\"bleu\"\"\""},
        {u"ligne\nsuite"_s, "\"ligne\nsuite\""},
        {u"Épices"_s, "\xC3\x89pices"},
        // Texts kept as text.
        {TexteCsv{u"0012345"_s}, "\"=\"\"0012345\"\"\""},
        {TexteCsv{u" 0012345 "_s}, "\"=\"\"0012345\"\"\""},
        {TexteCsv{u"AB 12"_s}, "AB 12"},
        {TexteCsv{u"-12"_s}, "'-12"},
        {TexteCsv{u"  "_s}, ""},
        // Numbers stay numbers, negative ones included.
        {1500, "1500"},
        {-4, "-4"},
        {qint64(1234567890123456789LL), "1234567890123456789"},
        {12.5, "12,5"},
        {3.0, "3"},
        {-4.25, "-4,25"},
        {1234567.891, "1234567,89"},
        {1e15, "1000000000000000"},
        {-2.5e16, "-25000000000000000"},
        {1e20, "100000000000000000000"},
        {nan, ""},
        {infini, ""},
        {-infini, ""},
        {CelluleCsv(), ""},
    };
    for (const auto &[cellule, attendu] : cas)
        EXPECT_EQ(csvOctets({{cellule}}), kBom + attendu) << attendu.toStdString();

    EXPECT_EQ(csvOctets({{u"a"_s, 1, CelluleCsv(), 2.5}, {}, {u"c"_s}}), kBom + "a;1;;2,5\r\n\r\nc");
    EXPECT_EQ(csvOctets({}), kBom);
}

TEST(CsvExport, LesDeuxDocumentsOctetPourOctet)
{
    const QByteArray attenduInventaire = fixture("csv_inventaire.csv");
    ASSERT_FALSE(attenduInventaire.isEmpty());
    EXPECT_EQ(csvOctets(lignesCsvInventaire(inventaire())), attenduInventaire);

    // Categories and products by their folded names; a negative stock counts in the quantity total
    // but as 0 in the values; the totals rounded once after summing (1 000,4 + 500,4 gives 1 501).
    const QByteArray attenduStock = fixture("csv_etat_stock.csv");
    ASSERT_FALSE(attenduStock.isEmpty());
    EXPECT_EQ(csvOctets(lignesCsvEtatStock(etatStock())), attenduStock);
}

TEST(CsvExport, UnTableurGardeLesColonnes)
{
    EtatStockDonnees d = etatStock();
    d.lignes.push_back({u"Pagne\n6 yards; wax"_s, u"Tissus \"pro\""_s, 3, 4000, 6000, u"=1+1"_s});
    d.lignes.push_back({u"+225 crédit"_s, u"@rayon"_s, 1, 100, 100, u"\r0001"_s});
    const auto lignes = lireCommeUnTableur(csvOctets(lignesCsvEtatStock(d)));
    ASSERT_EQ(lignes.size(), qsizetype(4 + d.lignes.size() + 2));
    for (qsizetype i = 3; i < lignes.size(); ++i) {
        if (lignes[i] == QStringList{QString()})
            continue; // the empty row before the totals
        EXPECT_EQ(lignes[i].size(), 8) << i;
    }
    const auto pagne = std::find_if(lignes.begin(), lignes.end(), [](const QStringList &l) { return l.value(1).startsWith(u"Pagne"); });
    ASSERT_NE(pagne, lignes.end());
    EXPECT_EQ(*pagne, (QStringList{u"Tissus \"pro\""_s, u"Pagne\n6 yards; wax"_s, u"'=1+1"_s, u"3"_s, u"4000"_s, u"6000"_s,
                                   u"12000"_s, u"18000"_s}));
    const auto credit = std::find_if(lignes.begin(), lignes.end(), [](const QStringList &l) { return l.value(0) == u"'@rayon"; });
    ASSERT_NE(credit, lignes.end());
    EXPECT_EQ(credit->value(1), u"'+225 crédit"_s);
    EXPECT_EQ(credit->value(2), u"=\"0001\""_s); // a barcode trimmed before it is recognised as digits
}
