#include "shared/scanner/decodeur_codes.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <vector>

namespace Kovalu::Shared::Scanner {

namespace {

using F = ZXing::BarcodeFormat;

const ZXing::BarcodeFormats kLineaires =
    F::EAN8 | F::EAN13 | F::UPCA | F::UPCE | F::Code39 | F::Code93 | F::Code128 | F::ITF | F::Codabar;
const ZXing::BarcodeFormats kMatriciels = F::QRCode | F::DataMatrix;

std::vector<ZXing::Result> lire(const ZXing::ImageView &vue, ZXing::BarcodeFormats formats, int maximum)
{
    ZXing::DecodeHints indications;
    indications.setFormats(formats);
    indications.setTryHarder(true);
    indications.setTryRotate(true);
    indications.setMaxNumberOfSymbols(uint8_t(maximum));
    std::vector<ZXing::Result> lus;
    for (ZXing::Result &resultat : ZXing::ReadBarcodes(vue, indications)) {
        if (resultat.isValid())
            lus.push_back(std::move(resultat));
    }
    return lus;
}

// A UPC-A is an EAN-13 whose first digit is 0: products are recorded under the 13 digits.
QString texteDe(const ZXing::Result &resultat)
{
    const QString texte = QString::fromStdString(resultat.text());
    return resultat.format() == F::UPCA && texte.size() == 12 ? QLatin1Char('0') + texte : texte;
}

} // namespace

QStringList lireCodes(const QImage &image)
{
    QStringList codes;
    for (const CodeLu &code : lireCodesLus(image))
        codes.append(code.texte);
    return codes;
}

QList<CodeLu> lireCodesLus(const QImage &image)
{
    if (image.isNull())
        return {};
    // ZXing reads luminance; converting once is cheaper than letting it sample colours.
    const QImage gris = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView vue(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                               int(gris.bytesPerLine()));
    // The system library aborts when one pass holds two multi-line reads of the same linear code
    // (the same label twice in a frame, or read both upright and turned). One linear code per pass
    // never lets two meet; matrix codes are told apart by place and may all be read at once.
    std::vector<ZXing::Result> lus = lire(vue, kMatriciels, 0xff);
    for (ZXing::Result &lineaire : lire(vue, kLineaires, 1))
        lus.push_back(std::move(lineaire));
    std::stable_sort(lus.begin(), lus.end(), [](const ZXing::Result &a, const ZXing::Result &b) {
        const auto pa = a.position().topLeft();
        const auto pb = b.position().topLeft();
        return std::pair(pa.y, pa.x) < std::pair(pb.y, pb.x);
    });
    QList<CodeLu> codes;
    for (const ZXing::Result &resultat : lus)
        codes.append({.texte = texteDe(resultat), .lineaire = kLineaires.testFlag(resultat.format())});
    return codes;
}

QStringList AccordDesImages::retenir(const QList<CodeLu> &codes)
{
    QStringList retenus;
    for (const CodeLu &code : codes) {
        if (!code.lineaire) {
            retenus.append(code.texte);
            continue;
        }
        if (_dernierLineaire == code.texte)
            retenus.append(code.texte);
        _dernierLineaire = code.texte;
    }
    return retenus;
}

} // namespace Kovalu::Shared::Scanner
