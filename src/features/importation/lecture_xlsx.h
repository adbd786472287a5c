#pragma once

// The workbook reader: the first tab of a zip-and-XML workbook as a table of text cells.
//   const Table table = lireXlsx(octets); // throws TableurIllisible
// Each part is inflated in chunks and parsed as it comes, so a part is never held whole, and every
// cap of Limites is counted while streaming, never trusted from the archive's headers. Elements
// are matched by namespace and local name, so prefixed workbooks (x:row, x:c) read too. A DTD ends
// the read: a workbook never has one, and no entity is ever expanded.
#include "features/importation/lecture_tableur.h"

namespace Kovalu::Importation {

Table lireXlsx(const QByteArray &octets);

} // namespace Kovalu::Importation
