/*
 * Splits a stock across the sale levels greedily, passing what is left from each level to the next
 * smaller one.
 */
#include "features/stock/stock.h"

#include <QStringList>

namespace Kovalu::Stock {

QString stockLisible(qint64 stock, std::span<const NiveauVente> niveaux, const std::optional<QString> &unite)
{
    if (niveaux.empty())
        return unite ? quantiteLisible(stock, *unite) : QString::number(stock);
    if (stock <= 0)
        return quantiteLisible(stock, niveaux.front().nom);
    QStringList parties;
    qint64 reste = stock;
    // Levels are stored base first, hence the reverse walk: with factors 1, 10 and 120, a stock of
    // 275 gives 2, then 3, then 5.
    for (auto niveau = niveaux.rbegin(); niveau != niveaux.rend(); ++niveau) {
        const qint64 nombre = reste / std::max(niveau->facteur, 1);
        if (nombre < 1)
            continue;
        parties << QString::number(nombre) + u' ' + pluriel(enMinuscule(niveau->nom), nombre);
        reste -= nombre * niveau->facteur;
    }
    return parties.join(u" + "_qs);
}

} // namespace Kovalu::Stock
