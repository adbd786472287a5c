#pragma once

// Reads barcodes and QR codes in a picture (a camera frame, a scanned slip).
//   const QStringList codes = lireCodes(image);   // texts in reading order, possibly empty
#include <QImage>
#include <QList>
#include <QStringList>

#include <optional>

namespace Kovalu::Shared::Scanner {

// Every linear and matrix format shops meet: EAN-8/13, UPC-A/E, Code 39/93/128, ITF, Codabar,
// QR and Data Matrix. Texts are as encoded, untrimmed, except a UPC-A, given as its EAN-13 form
// ("0" + its 12 digits). At most one linear code is read in a picture.
QStringList lireCodes(const QImage &image);

// A code read with its kind: a linear code has a check digit at most, a matrix code its own
// error correction.
struct CodeLu {
    QString texte;
    bool lineaire = false;
    bool operator==(const CodeLu &) const = default;
};
QList<CodeLu> lireCodesLus(const QImage &image);

// The codes a live camera may report, frame after frame: a matrix code at once, a linear code
// once two decoded frames read it alike (a noisy frame now and then reads another valid EAN-13;
// two noisy frames agreeing is beyond chance). Frames without a linear code leave the last one
// standing, so that one blurred frame between two good ones costs nothing.
//   AccordDesImages accord;
//   const QStringList codes = accord.retenir(lireCodesLus(image));
class AccordDesImages {
public:
    QStringList retenir(const QList<CodeLu> &codes);

private:
    std::optional<QString> _dernierLineaire;
};

} // namespace Kovalu::Shared::Scanner
