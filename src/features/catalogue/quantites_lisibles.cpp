/*
 * Writes a stock as text, split over the sales levels when it is positive and as a single quantity
 * otherwise.
 */
#include "features/catalogue/catalogue.h"

#include "core/utils/accords.h"

#include <QStringList>

namespace Kovalu::Catalogue {

QString stockLisible(qint64 stock, std::span<const NiveauVente> niveaux, const std::optional<QString> &unite)
{
    if (niveaux.empty())
        return unite ? Core::quantiteLisible(stock, *unite) : QString::number(stock);
    if (stock <= 0)
        return Core::quantiteLisible(stock, niveaux.front().nom);
    QStringList parties;
    qint64 reste = stock;
    // Goes from the last level to the first, so the largest factor must come last: with factors 1
    // and 12, a stock of 30 gives 2 of the second, then 6 of the first.
    for (auto niveau = niveaux.rbegin(); niveau != niveaux.rend(); ++niveau) {
        const qint64 nombre = reste / std::max(niveau->facteur, 1);
        if (nombre < 1)
            continue;
        parties << QString::number(nombre) + u' ' + Core::pluriel(Core::enMinuscule(niveau->nom), nombre);
        reste -= nombre * niveau->facteur;
    }
    return parties.join(u" + "_qs);
}

} // namespace Kovalu::Catalogue
