// The A4 sheet of stickers: 24 a page, the barcodes drawn so that a scanner reads them off the
// printed page, and pages saved for a person to look at (KOVALU_SCREENSHOTS).
#include "shared/documents/etiquettes_pdf.h"
#include "shared/scanner/decodeur_codes.h"
#include "support/captures.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"

#include <QPixmap>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Documents;
using Kovalu::Shared::Impression::EtiquetteProduit;
using namespace Qt::StringLiterals;

namespace {

QImage pageRendue(const QByteArray &pdf, int page, int dpi)
{
    QTemporaryDir dossier;
    const QString document = dossier.filePath(u"document.pdf"_s);
    QFile fichier(document);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(pdf) != pdf.size())
        return {};
    fichier.close();
    const QString base = dossier.filePath(u"page"_s);
    Testing::executerOutilPdf(u"pdftoppm"_s,
                              {u"-png"_s, u"-r"_s, QString::number(dpi), u"-f"_s, QString::number(page), u"-l"_s,
                               QString::number(page), u"-singlefile"_s, document, base},
                              {});
    return QImage(base + u".png"_s).convertToFormat(QImage::Format_RGB32);
}

// The part of the page that holds ink: the box around every dark pixel.
QRect encre(const QImage &image)
{
    QRect boite;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                boite |= QRect(x, y, 1, 1);
    return boite;
}

// A band of the picture across the bars, as a scanner's line would cross them: the rows around
// the one with the most ink (the bars hold far more than a line of text).
QImage bandeDesBarres(const QImage &image)
{
    int meilleure = 0;
    int plusDEncre = -1;
    for (int y = 0; y < image.height(); ++y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
        if (n > plusDEncre) {
            plusDEncre = n;
            meilleure = y;
        }
    }
    return image.copy(0, std::max(meilleure - 20, 0), image.width(), 40);
}

} // namespace

TEST(EtiquettesPdf, TwentyFiveLabelsMakeTwoPages)
{
    const QList<EtiquetteProduit> etiquettes(25, EtiquetteProduit{u"Savon de Marseille"_s, u"3017620422003"_s, 1500});
    const QByteArray pdf = Testing::await(genererEtiquettesPdf(etiquettes));
    ASSERT_EQ(Testing::nombrePagesPdf(pdf), 2);
    EXPECT_EQ(Testing::taillePagePdf(pdf).toSize(), QSize(595, 842));
    EXPECT_EQ(Testing::infoPdf(pdf, u"Title"_s), u"Étiquettes code-barres"_s);
    const QStringList pages = Testing::texteDuPdf(pdf).split(u'\f');
    EXPECT_EQ(pages.value(0).count(u"Savon de Marseille"_s), 24);
    EXPECT_EQ(pages.value(0).count(u"3017620422003"_s), 24);
    EXPECT_EQ(pages.value(0).count(u"1 500 F"_s) + pages.value(0).count(u"1\u00A0500 F"_s), 24);
    EXPECT_EQ(pages.value(1).count(u"Savon de Marseille"_s), 1);

    // The last label alone in the top-left cell of the second page (cells of 65.3 × 33.9 mm
    // inside margins of 7 mm across and 13 mm down), at 72 dpi: one point a pixel.
    const QImage seconde = pageRendue(pdf, 2, 72);
    Testing::capture(QPixmap::fromImage(pageRendue(pdf, 1, 110)), u"etiquettes_a4"_s);
    const QRect zone = encre(seconde);
    ASSERT_FALSE(zone.isNull());
    const qreal mm = 72 / 25.4;
    EXPECT_GE(zone.left(), int(7 * mm));
    EXPECT_GE(zone.top(), int(13 * mm));
    EXPECT_LE(zone.right(), int((7 + 65.33) * mm) + 1);
    EXPECT_LE(zone.bottom(), int((13 + 33.875) * mm) + 1);
}

TEST(EtiquettesPdf, BarcodesScanOffThePage)
{
    for (const QString &code : {u"3017620422003"_s, u"KV-00042"_s, u"301762042200"_s}) {
        const QByteArray pdf = Testing::await(genererEtiquettesPdf({{u"Lait concentré sucré"_s, code, 650}}));
        const QImage page = pageRendue(pdf, 1, 300);
        // The top-left cell, with a little of the gap around it.
        const qreal point = 300 / 72.0;
        const QImage cellule = page.copy(QRect(0, 0, int(80 * 72 / 25.4 * point), int(50 * 72 / 25.4 * point)));
        Testing::capture(QPixmap::fromImage(bandeDesBarres(cellule)), u"etiquette_bande_"_s + code);
        EXPECT_EQ(Shared::Scanner::lireCodes(bandeDesBarres(cellule)), QStringList{code}) << code.toStdString();
    }
    EXPECT_ANY_THROW(Testing::await(genererEtiquettesPdf({{u"Lait"_s, u"café€"_s, 650}})));
}
