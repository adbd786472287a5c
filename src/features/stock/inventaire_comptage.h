#pragma once

// What the counting screen computes: which countable products pass its filters (with the names
// normalised once per catalogue, so that each keystroke only compares), the note when none does,
// what a scanned code opens, and the quantity sheets' arithmetic, bounded so that no entry can
// overflow.
//   const ListeComptage liste(produitsAInventorier(produits));
//   for (int i : liste.filtrer({.filtre = FiltreComptage::aCompter, .recherche = texte}, comptes)) ...
#include "data/local/comptage_inventaire.h"
#include "data/local/local_produit.h"
#include "features/catalogue/catalogue.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace Kovalu::Stock {

// The largest quantity a field of the quantity sheets holds, and its digits.
inline constexpr qint64 kQuantiteMax = 999999;
inline constexpr int kChiffresQuantite = 6;

enum class FiltreComptage { aCompter, comptes, tous };

struct FiltresComptage {
    FiltreComptage filtre = FiltreComptage::aCompter;
    QString recherche{};
    // None: every shelf; the empty text: products without a known category; else a category id.
    std::optional<QString> rayon{};
};

class ListeComptage {
public:
    ListeComptage() = default;
    // `produits` in display order; `categories` the ids of the shop's categories (a product whose
    // category is not among them counts as without category).
    ListeComptage(std::vector<Local::LocalProduit> produits, const QSet<QString> &categories);

    const std::vector<Local::LocalProduit> &produits() const { return _produits; }
    // The positions of the products that pass, in order.
    std::vector<int> filtrer(const FiltresComptage &filtres, const QSet<QString> &comptes) const;

private:
    std::vector<Local::LocalProduit> _produits;
    QStringList _noms;   // normalised
    QStringList _codes;  // lower-cased, empty for none
    QStringList _rayons; // empty for none or unknown
};

// The note that replaces an empty list.
QString noteListeVide(const FiltresComptage &filtres);

struct ProduitScanne {
    Local::LocalProduit produit;
    // The previous count the sheet opens with: the current count plus one unit or one pack.
    qint64 quantite = 0;
};
// A product's own barcode (exact) first, else a packaging's; none for anything else (serial
// products are not among `comptables`).
std::optional<ProduitScanne> produitDuCode(const QString &code, std::span<const Local::LocalProduit> comptables,
                                           const Catalogue::ConditionnementsParProduit &conditionnements,
                                           const std::vector<Local::ComptageInventaire> &comptages);

// The field's value (0 when empty or unreadable) plus `pas`, within 0..kQuantiteMax.
qint64 quantiteAjustee(const QString &texte, int pas);
// `quantite` split from the largest level down (the order of the result), the base unit taking
// what is left.
std::vector<qint64> repartirParNiveaux(qint64 quantite, std::span<const Catalogue::NiveauVente> niveaux);
// Σ field × factor over the levels from the largest down; empty or unreadable fields count 0,
// and the total stops at the largest count the server takes.
qint64 totalDesNiveaux(const QStringList &champs, std::span<const Catalogue::NiveauVente> niveaux);

} // namespace Kovalu::Stock
