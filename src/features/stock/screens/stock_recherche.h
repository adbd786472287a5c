#pragma once

// A product list's normalised names, kept from one emission of the list to the next while the
// names stay the same, so that a search never normalises a name on a keystroke.
//   _index = IndexRecherche::apres(std::move(_index), produits);   // on each emission
//   const std::vector<int> trouves = _index.chercher(Core::normaliserTexte(texte));
#include "data/local/local_produit.h"

#include <QHash>

#include <memory>
#include <vector>

namespace Kovalu::Stock {

// The products' normalised names with, for each character, the products whose name holds it:
// a search starts from the rarest character of the text, then narrows on the previous answer
// while the text only grows.
class IndexRecherche {
public:
    IndexRecherche() = default;
    explicit IndexRecherche(std::shared_ptr<const std::vector<Local::LocalProduit>> produits);
    // The index of a new emission of the list. A sale changes stocks, not names: when the names
    // are the same, in the same order, the old index is kept over the new list instead of being
    // built again on the interface thread.
    static IndexRecherche apres(IndexRecherche ancien, std::shared_ptr<const std::vector<Local::LocalProduit>> produits);

    const std::vector<Local::LocalProduit> &produits() const { return *_produits; }
    bool vide() const { return !_produits || _produits->empty(); }
    const QString &nomNormalise(int i) const { return _noms[size_t(i)]; }
    // Positions of the products whose normalised name contains `texte` (already normalised, not
    // empty), in list order; `parmi`: only those positions (ascending), else all.
    std::vector<int> chercher(const QString &texte, const std::vector<int> *parmi = nullptr) const;

private:
    std::shared_ptr<const std::vector<Local::LocalProduit>> _produits;
    std::vector<QString> _noms;
    QHash<char16_t, std::vector<int>> _parCaractere;
};

} // namespace Kovalu::Stock
