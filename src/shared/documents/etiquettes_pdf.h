#pragma once

// The A4 sheet of barcode stickers: 24 a page (3 columns, 8 rows), each with the product's name,
// its barcode drawn as vectors with the code under it, and its price.
//   const QByteArray pdf = co_await genererEtiquettesPdf(etiquettes);   // "etiquettes-" + code + ".pdf"
#include "framework/async/task.h"
#include "shared/impression/etiquettes_escpos.h"

#include <QByteArray>
#include <QList>

namespace Kovalu::Shared::Documents {

// Throws when a code cannot be drawn (a Code 128 text with characters outside its set).
Async::Task<QByteArray> genererEtiquettesPdf(QList<Impression::EtiquetteProduit> etiquettes);

} // namespace Kovalu::Shared::Documents
