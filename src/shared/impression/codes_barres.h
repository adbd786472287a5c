#pragma once

// Product barcodes: the EAN-13 check digit, the internal codes given to products that have none,
// the symbology a code is drawn with, and a code as a raster a receipt printer prints 384 dots wide.
//   const QString code = genererCodeInterne(codesExistants);    // "20" + 10 digits + check
//   ticket.raw(codeBarreRaster(code));
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>

namespace Kovalu::Shared::Impression {

enum class Symbologie { Ean13, Code128 };

// The EAN-13 check digit of the first 12 characters, which must be digits (std::invalid_argument
// otherwise: callers always pass at least 12 digits).
int cleEan13(const QString &code);
// Exactly 13 ASCII digits whose last one is the check digit of the others.
bool estEan13Valide(const QString &code);

// One random byte, uniformly 0..255.
using SourceOctets = std::function<std::uint8_t()>;
// The system's cryptographically secure source.
std::uint8_t octetSysteme();
// "20" (in-store numbering), 10 uniformly drawn digits and the check digit; drawn again while the
// result is one of `existants`.
QString genererCodeInterne(const QSet<QString> &existants, const SourceOctets &source = octetSysteme);

// EAN-13 for a valid EAN-13 code, Code 128 (automatic code sets) for anything else.
Symbologie symbologiePour(const QString &code);

// One bar or space of a drawn symbol, in the encoder's units.
struct ElementCode {
    double gauche = 0;
    double largeur = 0;
    bool sombre = false;
    bool operator==(const ElementCode &) const = default;
};
// The bars and spaces of the code's symbol, one unit a module, no text and no quiet zone; none for
// an empty code. A text that Code 128 cannot carry throws an AppException with the encoder's reason.
QList<ElementCode> elementsCode(const QString &code);

static constexpr auto kLargeurRasterCode = 384;
static constexpr auto kHauteurRasterCode = 90;

// The GS v 0 command of 384 × 90 dots printing the elements, centred, 1 to 3 dots a module;
// dots past either edge of a too-wide symbol are cut off. Empty when there are no elements.
QByteArray rasterCodeBarre(const QList<ElementCode> &elements);
// The same for a code, through its symbology.
QByteArray codeBarreRaster(const QString &code);

} // namespace Kovalu::Shared::Impression
