// The same small catalogue saved by French Excel as CSV, as "Texte Unicode", and by LibreOffice as
// a workbook reads as the same table, and its analysis keeps every product.
#include "features/importation/analyses_en_fond.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {
namespace {

QByteArray fichier(const QString &nom)
{
    QFile f(QStringLiteral(KOVALU_SOURCE_DIR "/tests/features/importation/fichiers/") + nom);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
    return f.readAll();
}

TEST(FichiersDeBoutique, ExcelCsvUnicodeTextAndLibreOfficeWorkbookGiveTheSameCatalogue)
{
    const Table attendu{{u"Désignation"_s, u"Prix de vente"_s, u"Stock"_s, u"Rayon"_s},
                        {u"Café l’Ivoirien 250 g"_s, u"1 500"_s, u"12"_s, u"Épicerie"_s},
                        {u"Bœuf séché"_s, u"2 000 €"_s, u"3"_s, u"Boucherie"_s},
                        {u"Eau minérale 1,5 L"_s, u"350"_s, u"48"_s, u"Boissons"_s}};
    EXPECT_EQ(lireTableur(u"catalogue_excel_fr.csv"_s, fichier(u"catalogue_excel_fr.csv"_s)), attendu);
    EXPECT_EQ(lireTableur(u"texte_unicode.txt"_s, fichier(u"texte_unicode.txt"_s)), attendu);

    const Table classeur = lireTableur(u"catalogue_libreoffice.xlsx"_s, fichier(u"catalogue_libreoffice.xlsx"_s));
    ASSERT_EQ(classeur.size(), 4u);
    EXPECT_EQ(classeur[2], (QStringList{u"Bœuf séché"_s, u"2000"_s, u"3"_s, u"Boucherie"_s}));
    EXPECT_EQ(classeur[3][1], u"349.99999999999994"_s);
    std::vector<double> prix;
    for (const ProduitImporte &p : analyserProduits(classeur, {}, std::nullopt, {}).retenues())
        prix.push_back(p.prixVente);
    EXPECT_EQ(prix, (std::vector<double>{1500, 2000, 350}));
}

} // namespace
} // namespace Kovalu::Importation
