#pragma once

// The catalogue as the till's grid shows it: the variants of one model gathered into one entry,
// every other product an entry of its own, in the order the products come.
//   for (const EntreeCatalogue &e : regrouperCatalogue(produitsFiltres)) … e.nom() … e.prixMin() …
#include "data/local/local_produit.h"

#include <QString>

#include <span>
#include <vector>

namespace Kovalu::Stock {

// The name without its trailing " — " + variant, when it ends so.
QString nomModele(const Local::LocalProduit &produit);

// One product, or the variants of one model (at least two).
class EntreeCatalogue {
public:
    explicit EntreeCatalogue(std::vector<Local::LocalProduit> produits) : _produits(std::move(produits)) {}

    bool estModele() const { return _produits.size() > 1; }
    const std::vector<Local::LocalProduit> &variantes() const { return _produits; }
    // The product, or the first variant.
    const Local::LocalProduit &representant() const { return _produits.front(); }
    QString nom() const;
    double prixMin() const;
    // Always for a product; for a model, every variant at the first one's price.
    bool prixUnique() const;
    qint64 stockTotal() const;

private:
    std::vector<Local::LocalProduit> _produits;
};

// Products that share a `modeleId` with another of the list form one entry, placed where the
// first of them stands.
std::vector<EntreeCatalogue> regrouperCatalogue(std::span<const Local::LocalProduit> produits);

} // namespace Kovalu::Stock
