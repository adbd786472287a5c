#pragma once

// What other features use of the stock: the product form's opener and the creation of a product
// by its kind, the stock-movement dialog and the menu to pick a level, the stock's side of an
// accepted return, the hook for the restaurant's options editor; and, for the application's route
// table, the stock pages. The catalogue itself
// (products, prices, levels, providers) is the catalogue feature's.
#include "data/local/app_database.h"
#include "data/local/local_produit.h"
#include "data/models/vente_historique.h"
#include "features/catalogue/catalogue.h"
#include "framework/router/route.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace Kovalu::Stock {

// The kinds of product a shop may start, each opening its own editor: the product form for a
// dish (stock not counted), a plain product or a telephone (serial numbers on), the new-model
// screen for sizes and colours (first axis "Taille") or shoes ("Pointure"). The kind is not stored
// with the product.
enum class TypeProduit { simple, plat, telephone, tailleCouleur, chaussures };

// The doors into product creation that the till and the stock list open: the product form for a
// product (new, or prefilled with a barcode or a name) and the chooser of a product's type. The
// form itself, `ProduitFormDialog`, lives in screens/produit_form_dialog.h. The opener is a
// provider, so that tests put a form of their own in its place:
//   const bool cree = co_await container.read(produitFormProvider)(this, container, {.codeBarre = code});
struct OptionsFormulaireProduit {
    std::optional<Local::LocalProduit> produit{}; // edited; none: a new product
    std::optional<QString> codeBarre{};
    std::optional<QString> nomInitial{};
    std::optional<TypeProduit> type{}; // chosen at creation: the form's starting values and texts
};

// True when the form changed something (a save, a deletion, products added).
using OuvreurFormulaireProduit =
    std::function<QCoro::Task<bool>(QWidget *, State::ProviderContainer &, OptionsFormulaireProduit)>;

extern const State::Provider<OuvreurFormulaireProduit> produitFormProvider;

// The stock-movement dialog of a product, for "ENTREE" or "SORTIE"; true once a movement was
// recorded. A provider too, for the same reason:
//   co_await container.read(mouvementStockDialogProvider)(this, container, produit, u"ENTREE"_s);
using OuvreurMouvementStock =
    std::function<QCoro::Task<bool>(QWidget *, State::ProviderContainer &, Local::LocalProduit, QString)>;

extern const State::Provider<OuvreurMouvementStock> mouvementStockDialogProvider;

// The restaurant's editor of options and supplements, which the stock list's tools open for a
// restaurant: the restaurant's screen, above this feature, so the application fills it at start-up.
using OuvreurOptionsMenu = std::function<QCoro::Task<void>(QWidget *, State::ProviderContainer &)>;
extern const State::Provider<OuvreurOptionsMenu> ouvrirOptionsMenuProvider;

// Starts the creation of a product named `nomInitial`: its kind first (asked only when the shop
// has more than plain products), then its editor — the product form, or the new-model screen for
// sizes and colours or shoes. True when the form saved a product, or the new-model screen was
// shown; false when the kind sheet was dismissed or the form closed without a result.
QCoro::Task<bool> nouveauProduitParType(QWidget *contexte, State::ProviderContainer &container, QString nomInitial);

// Inside the caller's transaction: each returned line's quantity × its factor back into its
// product's stock, or, for a serial-tracked product, its unit "VENDU" made "DISPONIBLE" again with
// the stock +1. Lines without a sale line, a product or a positive quantity are passed over.
void appliquerRetourLocal(Local::Requetes &r, const Models::VenteHistorique &vente, const Models::RetourHistorique &retour);

// The drop-down with which a screen lets the user pick the sale level a quantity is counted in:
// "En cartons de 12 ▾", its entries the largest level first; `niveaux` as `niveauxDeVente` gives them.
QWidget *menuNiveau(std::vector<Catalogue::NiveauVente> niveaux, const Catalogue::NiveauVente &courant,
                    std::function<void(const Catalogue::NiveauVente &)> choisir, QWidget *parent = nullptr);

// The dialog that takes goods in ("ENTREE") or out ("SORTIE") of a product's stock at one of its
// sale levels, with a reason; true once the movement was recorded.
QCoro::Task<bool> afficherMouvementStockDialog(QWidget *contexte, State::ProviderContainer &container,
                                               Local::LocalProduit produit, QString type);

// The pages of the route table: the stock list (a tab), the movements, a new model, the
// inventories, the counting and its summary, an inventory's detail (":id") and the categories.
QWidget *ecranStock(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranMouvementsStock(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranNouveauModele(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranInventaires(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranComptage(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranBilanComptage(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranInventaireDetail(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranCategories(State::ProviderContainer &container, const Router::RouteState &etat);

} // namespace Kovalu::Stock
