#pragma once

// The A4 sheet of barcode stickers: 24 a page (3 columns, 8 rows), each with the product's name,
// its barcode drawn as vectors with the code under it, and its price.
//   const QByteArray pdf = co_await genererEtiquettesPdf(etiquettes);   // "etiquettes-" + code + ".pdf"
#include "framework/async/task.h"
#include "shared/documents/mise_en_page.h"
#include "shared/impression/etiquettes_escpos.h"

#include <QByteArray>
#include <QList>

namespace Kovalu::Shared::Documents {

// Throws when a code cannot be drawn (a Code 128 text with characters outside its set).
Async::Task<QByteArray> genererEtiquettesPdf(QList<Impression::EtiquetteProduit> etiquettes);

// The barcode of `code` over the block's width, `hauteur` high in all, the code's text (7 points)
// under the bars.
BlocPtr codeBarrePdf(const QString &code, qreal hauteur);

} // namespace Kovalu::Shared::Documents
