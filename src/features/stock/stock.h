#pragma once

// What other features use of the catalogue's stock: the catalogue providers (products,
// packagings, categories and their colours), a product's stock state, the sale levels of a
// product, the price tiers and the price at a tier, the menu to pick a level, the packaging found
// by a scanned barcode, quantities in readable French, the one service that writes products, the
// kinds of product, the sheet to pick one, the naming and grouping of a model's variants; stock
// movements and their journal, the stock's side of an accepted return, serial-numbered units, the
// search index of a product list; and, for the application's route table, the stock pages.
#include "features/stock/catalogue_providers.h"
#include "features/stock/entrees_catalogue.h"
#include "features/stock/etat_stock.h"
#include "features/stock/formulaire_produit.h"
#include "features/stock/inventaire.h"
#include "features/stock/inventaire_comptage.h"
#include "features/stock/inventaire_exports.h"
#include "features/stock/journal_mouvements.h"
#include "features/stock/mouvements_stock.h"
#include "features/stock/niveaux_vente.h"
#include "features/stock/nouveau_modele.h"
#include "features/stock/prix_article.h"
#include "features/stock/produit_unites.h"
#include "features/stock/providers/categories_crud_notifier.h"
#include "features/stock/providers/produits_crud_notifier.h"
#include "features/stock/quantites_lisibles.h"
#include "features/stock/saisie_detail.h"
#include "features/stock/tarif.h"
#include "features/stock/type_produit.h"
#include "features/stock/variantes.h"
#include "data/local/app_database.h"
#include "data/local/local_produit.h"
#include "data/models/vente_historique.h"
#include "framework/router/route.h"

#include <QCoroTask>
#include <QHash>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace Kovalu::Stock {

// Inside the caller's transaction: each returned line's quantity × its factor back into its
// product's stock, or, for a serial-tracked product, its unit "VENDU" made "DISPONIBLE" again with
// the stock +1. Lines without a sale line, a product or a positive quantity are passed over.
void appliquerRetourLocal(Local::Requetes &r, const Models::VenteHistorique &vente, const Models::RetourHistorique &retour);
QCoro::Task<void> appliquerRetourLocal(Local::AppDatabase &db, Models::VenteHistorique vente, Models::RetourHistorique retour);

// A product list's normalised names, kept from one emission of the list to the next while the
// names stay the same, so that a search never normalises a name on a keystroke.
//   _index = IndexRecherche::apres(std::move(_index), produits);   // on each emission
//   const std::vector<int> trouves = _index.chercher(Core::normaliserTexte(texte));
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

// The drop-down with which a screen lets the user pick the sale level a quantity is counted in:
// "En cartons de 12 ▾", its entries the largest level first; `niveaux` as `niveauxDeVente` gives them.
QWidget *menuNiveau(std::vector<NiveauVente> niveaux, const NiveauVente &courant,
                    std::function<void(const NiveauVente &)> choisir, QWidget *parent = nullptr);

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
