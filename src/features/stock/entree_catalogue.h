#pragma once

// The catalogue as the till's grid shows it: one entry per plain product and one per model, the
// variants of a model (products sharing a `modeleId`) gathered where the first of them stands.
//   for (const EntreeCatalogue &e : regrouperCatalogue(produits))
//       tuile(e.nom(), e.prixMin(), e.prixUnique(), e.stockTotal());
// A model with one variant left in the list (the others deleted or filtered out) is a plain
// product under its full name.
#include "data/local/local_produit.h"

#include <QString>

#include <vector>

namespace Kovalu::Stock {

class EntreeCatalogue {
public:
    static EntreeCatalogue produit(Local::LocalProduit produit);
    // Two or more variants, in list order.
    static EntreeCatalogue modele(std::vector<Local::LocalProduit> variantes);

    bool estModele() const { return !_variantes.empty(); }
    // The product, or none for a model.
    const std::optional<Local::LocalProduit> &seul() const { return _produit; }
    // Empty for a plain product.
    const std::vector<Local::LocalProduit> &variantes() const { return _variantes; }

    // The product, or the model's first variant.
    const Local::LocalProduit &representant() const;
    // The product's name, or the model name of the first variant.
    QString nom() const;
    // The product's price, or the lowest of the variants'.
    double prixMin() const;
    // Whether every variant costs exactly what the first does (always for a product).
    bool prixUnique() const;
    // The product's stock, or the sum of the variants' (negative ones included).
    qint64 stockTotal() const;

private:
    std::optional<Local::LocalProduit> _produit;
    std::vector<Local::LocalProduit> _variantes;
};

// Entries in the order the products (or a model's first variant) first occur.
std::vector<EntreeCatalogue> regrouperCatalogue(const std::vector<Local::LocalProduit> &produits);

// A variant's name without its trailing " — " + `variante`; its whole name when it has no
// variant label or no longer ends so (renamed by hand).
QString nomModele(const Local::LocalProduit &produit);

} // namespace Kovalu::Stock
