#pragma once

// How the stock screens show a product's stock state (the catalogue's `etatStock`): its label, its
// colours and the tooltip of its stock figure.
//   badge.setText(libelleEtat(Catalogue::etatStock(produit)));   // "Bientôt fini"
#include "features/stock/stock.h"

#include <QColor>
#include <QString>

namespace Kovalu::Stock {

QString libelleEtat(Catalogue::EtatStock etat); // "Fini", "Bientôt fini", "En stock", "Sans stock"

struct CouleursEtat {
    QColor texte;
    QColor fond;
};
CouleursEtat couleursEtat(Catalogue::EtatStock etat);

// The tooltip of a product's tappable stock figure, `stockLisible` its stock across its levels.
QString infobulleStock(const Local::LocalProduit &produit, const QString &stockLisible);

} // namespace Kovalu::Stock
