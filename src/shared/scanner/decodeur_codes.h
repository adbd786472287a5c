#pragma once

// Reads barcodes and QR codes in a picture (a camera frame, a scanned slip).
//   const QStringList codes = lireCodes(image);   // texts in reading order, possibly empty
#include <QImage>
#include <QStringList>

namespace Kovalu::Shared::Scanner {

// Every linear and matrix format shops meet: EAN-8/13, UPC-A/E, Code 39/93/128, ITF, Codabar,
// QR and Data Matrix. Texts are as encoded, untrimmed, except a UPC-A, given as its EAN-13 form
// ("0" + its 12 digits). At most one linear code is read in a picture.
QStringList lireCodes(const QImage &image);

} // namespace Kovalu::Shared::Scanner
