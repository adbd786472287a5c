#pragma once

// A product's stock state, one rule for the stock list, its table and the till: sold out when its
// stock is tracked and at 0 or below, running low up to its alert, in stock above it; or not
// tracked at all. The order is the table's sort rank.
//   const EtatStock etat = etatStock(produit);
//   badge.setText(libelleEtat(etat));   // "Bientôt fini"
#include "features/stock/stock.h"

#include <QColor>
#include <QString>

namespace Kovalu::Stock {

enum class EtatStock { fini = 0, bientotFini = 1, enStock = 2, sansSuivi = 3 };

EtatStock etatStock(const Local::LocalProduit &produit);

QString libelleEtat(EtatStock etat); // "Fini", "Bientôt fini", "En stock", "Sans stock"

struct CouleursEtat {
    QColor texte;
    QColor fond;
};
CouleursEtat couleursEtat(EtatStock etat);

// The tooltip of a product's tappable stock figure, `stockLisible` its stock across its levels.
QString infobulleStock(const Local::LocalProduit &produit, const QString &stockLisible);

} // namespace Kovalu::Stock
