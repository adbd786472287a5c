#pragma once

// What other features use of the catalogue's stock: a product's prices, the price tiers and the
// price at a tier, the sale levels of a product and the packaging found by a scanned barcode,
// quantities in readable French, the catalogue providers (products, packagings, categories and
// their colours) and the products by id, whether a product is sold out or running low, the till's
// catalogue entries and a model's name, the kinds of product, the product form's opener and the
// creation of a product by its kind, the menu to pick a level; the stock's side of an accepted
// return, the search index of a product list; and, for the application's route table, the stock
// pages.
#include "core/utils/accords.h"
#include "data/local/app_database.h"
#include "data/local/local_category.h"
#include "data/local/local_conditionnement.h"
#include "data/local/local_produit.h"
#include "data/models/activite/activite_boutique.h"
#include "data/models/vente_historique.h"
#include "features/stock/variantes.h"
#include "framework/router/route.h"
#include "framework/state/state.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace Kovalu::Stock {

// The prices of one unit of an article at one sale level: the normal price and, when the shop
// sells wholesale or to resellers, the prices of those tiers (absent when not set).
struct PrixArticle {
    double normal = 0.0;
    std::optional<double> grossiste{};
    std::optional<double> revendeur{};

    bool operator==(const PrixArticle &) const = default;
};

// The price rules of a sale: its tier (normal, wholesale or reseller), the tiers a shop is
// offered, a product's own prices and the price of an article at a tier. A recorded sale stores
// its tier's code (none for normal); the tier selector shows its label; lines are priced by
// `prixSelonTarif`. Pure functions: the till keeps the tier of the sale in progress.
//   const auto tarif = Tarif::depuisCode(vente.tarif);    // normal for none or an unknown code
//   ligne.prixUnitaire = prixSelonTarif(niveau.prixArticle(), tarif);
class Tarif {
public:
    enum Valeur { normal, grossiste, revendeur };

    constexpr Tarif(Valeur valeur) : _valeur(valeur) {}
    constexpr operator Valeur() const { return _valeur; }

    // "GROSSISTE", "REVENDEUR"; none for the normal tier.
    std::optional<QString> code() const;
    // "Normal", "Grossiste", "Revendeur".
    QString libelle() const;
    // "Prix normal", "Prix grossiste", "Prix revendeur".
    QString libellePrix() const;
    // "Tarif.grossiste".
    QString toString() const;

    static Tarif depuisCode(const std::optional<QString> &code);
    static QList<Tarif> tous();

private:
    Valeur _valeur;
};

// The product's own prices: suggested sale price, wholesale and reseller prices.
PrixArticle prixDuProduit(const Local::LocalProduit &produit);

// The tier's own price when it is set and above 0, else the normal price.
double prixSelonTarif(const PrixArticle &prix, Tarif tarif);

// The tiers a shop is offered: nothing for a shop without a trade, or whose trade has no wholesale
// prices; otherwise normal, then wholesale and reseller as the shop has them on (nothing when
// neither is on). The reseller tier too depends on the trade offering wholesale prices.
QList<Tarif> tarifsProposes(const Models::Activite::ActiviteBoutique &activite);

// A product's sale levels: its base unit, then each packaging that holds more than one base unit,
// by increasing factor. The checkout sells at a level, stock dialogs and orders count in one, and
// a packaging barcode finds its level. Pure functions over the local rows: no storage, no state.
//   const auto niveaux = niveauxDeVente(produit, conditionnements.value(produit.id));
//   if (auto trouve = emballageDuCode(code, produits, conditionnements)) panier.addProduit(trouve->produit, trouve->niveau);
// A product is sold by retail only when it has a base unit and at least one packaging row.
struct NiveauVente {
    std::optional<QString> id{}; // the packaging; absent for the base unit
    QString nom{};               // the product's unit for the base level, else the packaging's name
    int facteur = 1;             // base units in one item of the level
    double prix = 0.0;
    std::optional<double> prixGrossiste{};
    std::optional<double> prixRevendeur{};

    PrixArticle prixArticle() const { return {prix, prixGrossiste, prixRevendeur}; }
    bool operator==(const NiveauVente &) const = default;
};

// A shop's packagings grouped by product identifier, each list in stored order.
using ConditionnementsParProduit = QHash<QString, std::vector<Local::LocalConditionnement>>;

// Empty unless sold by retail; otherwise the base level then the packagings of factor above 1,
// smallest factor first (equal factors in no defined order).
std::vector<NiveauVente> niveauxDeVente(const Local::LocalProduit &produit,
                                        std::span<const Local::LocalConditionnement> conditionnements);

struct EmballageTrouve {
    NiveauVente niveau;
    Local::LocalProduit produit;
};

// The sale level whose packaging barcode is `code` (trimmed, any case), searching the products in
// their order; a packaging that is not a sale level of its product is passed over. Only packaging
// barcodes count: a product's own barcode is the caller's to look up. A blank code finds nothing.
std::optional<EmballageTrouve> emballageDuCode(const QString &code, std::span<const Local::LocalProduit> produits,
                                               const ConditionnementsParProduit &conditionnements);

// Quantities in readable French for every screen and document that shows stock: "2 cartons +
// 1 paquet + 5 pièces" across the sale levels, "3 cartons" at one level.
//   stockLisible(produit.stockActuel, niveauxDeVente(produit, conditionnements), produit.unite);
// Without levels: the figure alone, or with the unit when there is one. With levels (as
// `niveauxDeVente` gives them) and a positive stock: the largest levels first, each that fits at
// least once, joined by " + "; a stock of 0 or below in the base level's name.
QString stockLisible(qint64 stock, std::span<const NiveauVente> niveaux, const std::optional<QString> &unite = std::nullopt);

// The agreement of counted words lives in the core, so that documents and tickets write counts
// the same way.
using Core::enMajuscule;
using Core::enMinuscule;
using Core::pluriel;
using Core::quantiteLisible;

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

// A product's stock state (see etatStock): whether the till shows it sold out or running low.
bool estFini(const Local::LocalProduit &produit);
bool estBientotFini(const Local::LocalProduit &produit);

// The name without its trailing " — " + variant, when it ends so.
QString nomModele(const Local::LocalProduit &produit);

// One product, or the variants of one model (at least two), as the till's grid shows it.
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

// A product of a starter catalogue, through the product notifier: its name and sale price, no stock
// (what `Settings::creationProduitProvider` asks for). A refusal reaches the caller.
QCoro::Task<void> creerProduitDeCatalogue(State::ProviderContainer &container, QString nom, double prixVente);

// The stock-movement dialog of a product, for "ENTREE" or "SORTIE"; true once a movement was
// recorded. A provider too, for the same reason:
//   co_await container.read(mouvementStockDialogProvider)(this, container, produit, u"ENTREE"_s);
using OuvreurMouvementStock =
    std::function<QCoro::Task<bool>(QWidget *, State::ProviderContainer &, Local::LocalProduit, QString)>;

extern const State::Provider<OuvreurMouvementStock> mouvementStockDialogProvider;

// The catalogue import, a feature that itself writes through this one: the application fills it;
// without it "Importer" opens a titled stand-in.
using OuvreurImport = std::function<QCoro::Task<void>(QWidget *, State::ProviderContainer &)>;
extern const State::Provider<OuvreurImport> ouvrirImportProvider;

// Starts the creation of a product named `nomInitial`: its kind first (asked only when the shop
// has more than plain products), then its editor — the product form, or the new-model screen for
// sizes and colours or shoes. True when the form saved a product, or the new-model screen was
// shown; false when the kind sheet was dismissed or the form closed without a result.
QCoro::Task<bool> nouveauProduitParType(QWidget *contexte, State::ProviderContainer &container, QString nomInitial);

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
