#pragma once

// The current shop's catalogue as the local database holds it, for every screen: the products,
// their packagings, the categories ("rayons") in tree order and each category's colour. Screens
// watch these and never query the catalogue tables; whoever writes products or categories
// invalidates `stockProvider` or `categoriesProvider`.
//   const auto produits = ref.watch(stockProvider);           // AsyncValue<std::vector<LocalProduit>>
//   const QColor c = ref.watch(couleursRayonsProvider).value(categorieId);
// Computing the product list asks the synchronisation engine for a full pass in the background
// (one more after the running one, never a second beside it); computing the category list first
// refreshes the categories from the server when the machine is online, in the engine's turn. All
// four live as long as the container.
#include "data/local/local_category.h"
#include "data/local/local_conditionnement.h"
#include "data/local/local_produit.h"
#include "framework/state/state.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace Kovalu::Stock {

using ConditionnementsParProduit = QHash<QString, std::vector<Local::LocalConditionnement>>;

// In name order; empty without a signed-in user or a current shop.
extern const State::StreamProvider<std::vector<Local::LocalProduit>> stockProvider;
// Product id → its packagings by factor ascending; a product without packagings has no entry.
extern const State::StreamProvider<ConditionnementsParProduit> conditionnementsProvider;
// In tree order (roots first, each followed by its descendants, siblings by name); read once
// per computation, not live.
extern const State::FutureProvider<std::vector<Local::LocalCategory>> categoriesProvider;
// Category id → its colour: the stored "#RRGGBB", else the fallback colour of its id.
extern const State::Provider<QHash<QString, QColor>> couleursRayonsProvider;

// The product list of one emission of `stockProvider` and its products by id, built once per
// emission so that a view looks a product up without scanning the catalogue.
class IndexProduits {
public:
    IndexProduits() = default;
    explicit IndexProduits(std::shared_ptr<const std::vector<Local::LocalProduit>> produits);
    const Local::LocalProduit *trouver(const QString &id) const;
    const Local::LocalProduit *trouver(const std::optional<QString> &id) const { return id ? trouver(*id) : nullptr; }
    const std::vector<Local::LocalProduit> &produits() const;
    bool operator==(const IndexProduits &autre) const { return _produits == autre._produits; }

private:
    std::shared_ptr<const std::vector<Local::LocalProduit>> _produits;
    QHash<QString, qsizetype> _positions;
};
// Empty while the product list loads or failed.
extern const State::Provider<IndexProduits> indexProduitsProvider;

// The categories' display colours, in list order.
QHash<QString, QColor> couleursDesRayons(const std::vector<Local::LocalCategory> &categories);
// The rows in tree order.
std::vector<Local::LocalCategory> enOrdreDArbre(const std::vector<Local::LocalCategory> &categories);

} // namespace Kovalu::Stock
