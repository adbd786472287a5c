/*
 * Searches normalised product names by substring without scanning the whole list. The constructor
 * records, for each character, the positions of the names that contain it; chercher starts from
 * the shortest such list and confirms the candidates against the stored names. When the product
 * list is replaced, apres keeps the index if the names are the same in the same order, and
 * rebuilds it otherwise.
 */
#include "features/catalogue/catalogue.h"

#include "core/utils/texte.h"

#include <QVarLengthArray>

#include <algorithm>

namespace Kovalu::Catalogue {

IndexRecherche::IndexRecherche(std::shared_ptr<const Local::ListeProduits> produits)
    : _produits(std::move(produits))
{
    _noms.reserve(_produits->size());
    int i = 0;
    for (auto produit = _produits->begin(); produit != _produits->end(); ++produit, ++i) {
        _noms.push_back(Core::normaliserTexte(produit->nom));
        const QString &nom = _noms.back();
        // One entry a character a product: the name's distinct characters.
        QVarLengthArray<char16_t, 64> vus;
        // A position must enter a character's list once, since a one-character search returns that
        // list as it is: "anna" adds its position once under 'a' and once under 'n'.
        for (QChar c : nom) {
            const char16_t u = c.unicode();
            if (std::find(vus.begin(), vus.end(), u) != vus.end())
                continue;
            vus.append(u);
            _parCaractere[u].push_back(i);
        }
    }
}

IndexRecherche IndexRecherche::apres(IndexRecherche ancien, std::shared_ptr<const Local::ListeProduits> produits)
{
    const bool memesNoms = ancien._produits && produits && ancien._produits->size() == produits->size() &&
                           std::equal(ancien._produits->begin(), ancien._produits->end(), produits->begin(),
                                      [](const Local::LocalProduit &a, const Local::LocalProduit &b) {
                                          // An untouched record shares its name with the old list.
                                          return (a.nom.constData() == b.nom.constData() && a.nom.size() == b.nom.size()) ||
                                                 a.nom == b.nom;
                                      });
    if (!memesNoms)
        return IndexRecherche(std::move(produits));
    // Names match one by one, so positions and normalised names stay right; only the list behind
    // them changes, bringing the new prices and stocks.
    ancien._produits = std::move(produits);
    return ancien;
}

// The text is compared as given, so the caller must normalise it like the names. With `parmi`,
// only those positions are tested, in their order.
std::vector<int> IndexRecherche::chercher(const QString &texte, const std::vector<int> *parmi) const
{
    std::vector<int> trouves;
    if (vide() || texte.isEmpty())
        return trouves;
    const std::vector<int> *depart = parmi;
    // A name that contains the text contains all its characters, so the shortest list cannot miss
    // a match, and one unknown character ends the search.
    if (!depart) {
        for (QChar c : texte) {
            const auto it = _parCaractere.constFind(c.unicode());
            if (it == _parCaractere.cend())
                return trouves;
            if (!depart || it->size() < depart->size())
                depart = &*it;
        }
    }
    const bool unCaractere = texte.size() == 1 && !parmi;
    if (unCaractere)
        return *depart;
    trouves.reserve(depart->size());
    for (int i : *depart) {
        if (_noms[size_t(i)].contains(texte))
            trouves.push_back(i);
    }
    return trouves;
}

} // namespace Kovalu::Catalogue
