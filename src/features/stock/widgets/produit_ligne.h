#pragma once

// A product as a row of the stock list's desktop table (`LigneProduitTableau`): check box,
// thumbnail, name, rayon, sale price, average cost, stock across its levels, and its state (or,
// for a restaurant's untracked dish, its availability), with one sort value a column.
//   tableau->setElements(elements, cle, [](const ElementTableauStock &e) { return ligneProduitTableau(e); });
#include "features/stock/widgets/produit_card.h"
#include "shared/desktop/colonne.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kovalu::Stock {

// The table's columns, in order; `caseTout`: the header's "Tout choisir" box.
enum ColonneStock { colChoix, colVignette, colProduit, colRayon, colPrix, colCout, colStock, colEtat };
QList<Shared::Desktop::Colonne> colonnesStock(std::function<QWidget *()> caseTout);

// What one row of the table shows, compared to make only the rows that changed again. The product
// is read in its list, so that a row costs no copy of it.
struct ElementTableauStock {
    bool groupe = false;
    bool aPlat = false;       // a product's row in list order, beside its row in its rayon's group
    QString cle{};            // product id, or the group's label
    std::shared_ptr<const Local::ListeProduits> liste{};
    int position = -1;
    quint64 revision = 0;     // the product's in its list (see ListeStock): equal while it is equal
    QString rayon{};
    QString stockLisible{};
    bool choisi = false;
    bool enChoix = false;
    bool restaurant = false;
    bool epuise = false;
    std::optional<QColor> couleurRayon{};
    QString photo{};          // absolute address, empty without
    int nombre = 0;           // a group's count
    bool ouvert = true;       // a group's flag

    const Local::LocalProduit &produit() const { return (*liste)[size_t(position)]; }
    bool operator==(const ElementTableauStock &o) const
    {
        if (groupe != o.groupe || aPlat != o.aPlat || cle != o.cle || rayon != o.rayon || stockLisible != o.stockLisible || choisi != o.choisi ||
            enChoix != o.enChoix || restaurant != o.restaurant || epuise != o.epuise || couleurRayon != o.couleurRayon || photo != o.photo ||
            nombre != o.nombre || ouvert != o.ouvert)
            return false;
        if (groupe)
            return true;
        if (revision && o.revision)
            return revision == o.revision;
        return (liste == o.liste && position == o.position) || produit() == o.produit();
    }
};
// One product alone, for a row made outside the list.
ElementTableauStock elementProduit(Local::LocalProduit produit);

Shared::Desktop::LigneTableau ligneProduitTableau(const ElementTableauStock &e);
// 0 sold out, 1 running low, 2 in stock, 3 untracked.
int rangEtat(const Local::LocalProduit &produit);

} // namespace Kovalu::Stock
