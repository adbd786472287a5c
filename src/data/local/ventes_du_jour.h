#pragma once

// A day's sales as the stock journal counts them: the sales, and their lines' quantities at the
// level they were sold in.
#include <QtGlobal>

namespace Kovalu::Local {

struct VentesDuJour {
    qint64 articles = 0;
    qint64 ventes = 0;
    bool operator==(const VentesDuJour &) const = default;
};

} // namespace Kovalu::Local
