/*
 * Creates the stock screens and the level menu behind plain functions, so callers need QWidget and
 * not the screen classes. Each screen gets the container, and the route state goes on only to the
 * new-model and inventory-detail screens. Screens are created without a parent, so the receiver
 * must take ownership, while the menu gets the parent its caller names.
 */
#include "features/stock/stock.h"

#include "features/stock/screens/categories_screen.h"
#include "features/stock/screens/comptage_screen.h"
#include "features/stock/screens/inventaire_bilan_screen.h"
#include "features/stock/screens/inventaire_detail_screen.h"
#include "features/stock/screens/inventaires_screen.h"
#include "features/stock/screens/mouvements_stock_screen.h"
#include "features/stock/screens/nouveau_modele_screen.h"
#include "features/stock/screens/stock_screen.h"
#include "features/stock/widgets/menu_niveau.h"

namespace Kovalu::Stock {

// The levels and the callback come by value and are moved on, so the caller need not keep its own;
// `courant` is a reference and must live until the constructor returns.
QWidget *menuNiveau(std::vector<Catalogue::NiveauVente> niveaux, const Catalogue::NiveauVente &courant,
                    std::function<void(const Catalogue::NiveauVente &)> choisir, QWidget *parent)
{
    return new MenuNiveau(std::move(niveaux), courant, std::move(choisir), parent);
}

QWidget *ecranStock(State::ProviderContainer &container, const Router::RouteState &)
{
    return new StockScreen(container);
}

QWidget *ecranMouvementsStock(State::ProviderContainer &container, const Router::RouteState &)
{
    return new MouvementsStockScreen(container);
}

// The route state goes along because this page can be pushed with an entry, as
// `nouveauProduitParType` does with a name and a first axis.
QWidget *ecranNouveauModele(State::ProviderContainer &container, const Router::RouteState &etat)
{
    return new NouveauModeleScreen(container, etat);
}

QWidget *ecranInventaires(State::ProviderContainer &container, const Router::RouteState &)
{
    return new InventairesScreen(container);
}

QWidget *ecranComptage(State::ProviderContainer &container, const Router::RouteState &)
{
    return new ComptageScreen(container);
}

QWidget *ecranBilanComptage(State::ProviderContainer &container, const Router::RouteState &)
{
    return new BilanComptageScreen(container);
}

QWidget *ecranInventaireDetail(State::ProviderContainer &container, const Router::RouteState &etat)
{
    return new InventaireDetailScreen(container, etat);
}

QWidget *ecranCategories(State::ProviderContainer &container, const Router::RouteState &)
{
    return new CategoriesScreen(container);
}

} // namespace Kovalu::Stock
