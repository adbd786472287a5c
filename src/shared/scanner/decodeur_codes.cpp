#include "shared/scanner/decodeur_codes.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace Kovalu::Shared::Scanner {

QStringList lireCodes(const QImage &image)
{
    if (image.isNull())
        return {};
    // ZXing reads luminance; converting once is cheaper than letting it sample colours.
    const QImage gris = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView vue(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                               int(gris.bytesPerLine()));
    ZXing::DecodeHints indications;
    using F = ZXing::BarcodeFormat;
    indications.setFormats(F::EAN8 | F::EAN13 | F::UPCA | F::UPCE | F::Code39 | F::Code93 | F::Code128 | F::ITF |
                           F::Codabar | F::QRCode | F::DataMatrix);
    indications.setTryHarder(true);
    indications.setTryRotate(true);
    QStringList codes;
    for (const ZXing::Result &resultat : ZXing::ReadBarcodes(vue, indications)) {
        if (resultat.isValid())
            codes.append(QString::fromStdString(resultat.text()));
    }
    return codes;
}

} // namespace Kovalu::Shared::Scanner
