#pragma once

// The shop's catalogue as every till and screen reads it, below the tills and the stock screens:
// a product's prices, the price tiers and the price at a tier, the amount after a global discount,
// the sale levels of a product and the packaging found by a scanned barcode, quantities in
// readable French, the catalogue providers (products, packagings, categories and their colours,
// the sold-out dishes) and the products by id, a product's stock state, the till's catalogue
// entries and a model's name, variants' names, the search index of a product list, and the one
// service that writes products (with the creation of a starter catalogue's product).
#include "data/local/local_category.h"
#include "data/local/local_conditionnement.h"
#include "data/local/local_produit.h"
#include "data/models/activite/activite_boutique.h"
#include "data/models/conditionnement_model.h"
#include "framework/state/state.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

namespace Kovalu::Catalogue {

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

// round(montant × (1 − p / 100)), p clamped to 0..100 (NaN as 0), halves away from zero: the one
// rule for an amount after a global discount, the checkout's carts and the restaurant's bills alike.
std::int64_t totalApresRemise(double montant, double pourcent);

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
std::optional<EmballageTrouve> emballageDuCode(const QString &code, const Local::ListeProduits &produits,
                                               const ConditionnementsParProduit &conditionnements);

// Quantities in readable French for every screen and document that shows stock: "2 cartons +
// 1 paquet + 5 pièces" across the sale levels, "3 cartons" at one level.
//   stockLisible(produit.stockActuel, niveauxDeVente(produit, conditionnements), produit.unite);
// Without levels: the figure alone, or with the unit when there is one. With levels (as
// `niveauxDeVente` gives them) and a positive stock: the largest levels first, each that fits at
// least once, joined by " + "; a stock of 0 or below in the base level's name.
QString stockLisible(qint64 stock, std::span<const NiveauVente> niveaux, const std::optional<QString> &unite = std::nullopt);

// The current shop's catalogue as the local database holds it, for every screen: the products,
// their packagings, the categories ("rayons") in tree order and each category's colour. Screens
// watch these and never query the catalogue tables; whoever writes products or categories
// invalidates `stockProvider` or `categoriesProvider`.
//   const auto produits = ref.watch(stockProvider);           // AsyncValue<Local::ListeProduits>
//   const QColor c = ref.watch(couleursRayonsProvider).value(categorieId);
// Computing the product list asks the synchronisation engine for a full pass in the background
// (one more after the running one, never a second beside it); computing the category list first
// refreshes the categories from the server when the machine is online, beside the engine's passes
// (an upload held by a slow network never holds the shelves). All live as long as the container.

// In name order; empty without a signed-in user or a current shop.
extern const State::StreamProvider<Local::ListeProduits> stockProvider;
// Product id → its packagings by factor ascending; a product without packagings has no entry.
extern const State::StreamProvider<ConditionnementsParProduit> conditionnementsProvider;
// In tree order (roots first, each followed by its descendants, siblings by name); read once
// per computation, not live.
extern const State::FutureProvider<std::vector<Local::LocalCategory>> categoriesProvider;
// Category id → its colour: the stored "#RRGGBB", else the fallback colour of its id.
extern const State::Provider<QHash<QString, QColor>> couleursRayonsProvider;
// The same categories followed live, in stored order, for a picker that stays open while another
// device edits them (the restaurant's menu); empty without a current shop.
extern const State::StreamProvider<std::vector<Local::LocalCategory>> categoriesSuiviesProvider;

// The product list of one emission of `stockProvider` and its products by id, built once per
// emission so that a view looks a product up without scanning the catalogue.
class IndexProduits {
public:
    IndexProduits() = default;
    explicit IndexProduits(std::shared_ptr<const Local::ListeProduits> produits);
    const Local::LocalProduit *trouver(const QString &id) const;
    const Local::LocalProduit *trouver(const std::optional<QString> &id) const { return id ? trouver(*id) : nullptr; }
    // The product's place in the list; -1 when the list does not hold it.
    qsizetype position(const QString &id) const;
    const Local::ListeProduits &produits() const;
    bool operator==(const IndexProduits &autre) const { return _produits == autre._produits; }

private:
    std::shared_ptr<const Local::ListeProduits> _produits;
    QHash<QString, qsizetype> _positions;
};
// Empty while the product list loads or failed.
extern const State::Provider<IndexProduits> indexProduitsProvider;

// A product's stock state, one rule for the stock list, its table and the till: sold out when its
// stock is tracked and at 0 or below, running low up to its alert, in stock above it; or not
// tracked at all. The order is the stock table's sort rank.
enum class EtatStock { fini = 0, bientotFini = 1, enStock = 2, sansSuivi = 3 };
EtatStock etatStock(const Local::LocalProduit &produit);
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

// The catalogue as the till's grid shows it: products that share a `modeleId` with another of the
// list form one entry, placed where the first of them stands; every other product is an entry of
// its own, in the order the products come.
//   for (const EntreeCatalogue &e : regrouperCatalogue(produitsFiltres)) … e.nom() … e.prixMin() …
std::vector<EntreeCatalogue> regrouperCatalogue(std::span<const Local::LocalProduit> produits);
// The same grouping of the products at `positions` (indices into `produits`, in list order), each
// entry given as the positions of its products: for a view that keeps positions, not copies.
std::vector<std::vector<int>> regrouperCatalogue(const Local::ListeProduits &produits, std::span<const int> positions);

// A model sold in sizes, shoe sizes or colours is one product per variant: the variants share a
// model identifier, each carries its label ("S · Noir") and is named after the model and it.
//   combinaisons({{u"S"_s, u"M"_s}, {u"Noir"_s, u"Blanc"_s}}) // S · Noir, S · Blanc, M · Noir, M · Blanc
//   nomVariante(u" T-shirt "_s, u"S · Noir"_s)               // "T-shirt — S · Noir"
// Every label made of one value of each axis, the first axis varying slowest. Values are trimmed,
// blank ones and repeats of an earlier value of the same axis (case aside) dropped, then axes
// left empty are ignored; no axis left gives no label.
QStringList combinaisons(const QList<QStringList> &axes);

// The model name trimmed, " — ", then the label as it is.
QString nomVariante(const QString &nomModele, const QString &libelle);

// The dishes marked sold out in the current shop, and marking one. A mark is written locally,
// unsynchronised, for the restaurant's synchronisation to send.
//   const auto epuises = ref.watch(epuisesProvider);            // AsyncValue<QSet<QString>>
//   co_await marquerEpuise(container, produit.id, true);
// Product ids; empty without a current shop.
extern const State::StreamProvider<QSet<QString>> epuisesProvider;
// Sold out (`epuise` true) or available again; false, and nothing written, without a current shop.
QCoro::Task<bool> marquerEpuise(State::ProviderContainer &container, QString produitId, bool epuise);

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
    explicit IndexRecherche(std::shared_ptr<const Local::ListeProduits> produits);
    // The index of a new emission of the list. A sale changes stocks, not names: when the names
    // are the same, in the same order, the old index is kept over the new list instead of being
    // built again on the interface thread.
    static IndexRecherche apres(IndexRecherche ancien, std::shared_ptr<const Local::ListeProduits> produits);

    const Local::ListeProduits &produits() const { return *_produits; }
    bool vide() const { return !_produits || _produits->empty(); }
    const QString &nomNormalise(int i) const { return _noms[size_t(i)]; }
    // Positions of the products whose normalised name contains `texte` (already normalised, not
    // empty), in list order; `parmi`: only those positions (ascending), else all.
    std::vector<int> chercher(const QString &texte, const std::vector<int> *parmi = nullptr) const;

private:
    std::shared_ptr<const Local::ListeProduits> _produits;
    std::vector<QString> _noms;
    QHash<char16_t, std::vector<int>> _parCaractere;
};

// The catalogue's one service for writing products. A creation is local first: the row and its
// packaging levels are written at once under a new UUID, then uploaded inside the synchronisation
// engine's exclusive chain; only the server's refusal (409, 422) takes them out again, any other
// failure leaves them for the next push. An edit, a bulk edit and a deletion go to the server
// first and the local copy follows its answer. Every change invalidates `stockProvider`.
//   auto &produits = container.read(produitsCrudProvider.notifier());
//   Catalogue::OptionsProduit options;
//   options.codeBarre = u"6130001"_s;
//   const QString id = co_await produits.createProduit(u"Riz 5 kg"_s, 10, 2, 3000, 3500, options);
// Without a current shop every write fails with "Aucune boutique sélectionnée" and writes nothing.
// What a creation may carry beyond its name, stock, alert and prices.
struct OptionsProduit {
    std::optional<QString> categorieId{};
    std::optional<QString> codeBarre{};
    QList<Models::ConditionnementModel> emballages{}; // a product sold by retail
    bool gereParSerie = false;                        // stock then starts at 0: it follows the units
    std::optional<QString> imageUrl{};
    std::optional<QString> modeleId{};
    std::optional<double> prixGrossiste{};            // kept only above 0
    std::optional<double> prixRevendeur{};
    bool suiviStock = true;
    std::optional<QString> unite{};
    std::optional<QString> variante{};
};

// The new values of an edited product.
struct ModificationProduit {
    QString id{};
    QString nom{};
    std::optional<QString> categorieId{};
    std::optional<QString> codeBarre{};
    // None leaves the stored levels alone; an empty list removes them.
    std::optional<QList<Models::ConditionnementModel>> emballages{};
    // Single units in one former unit, when a product is first sold by the unit.
    std::optional<int> facteurConversion{};
    bool gereParSerie = false;
    double prixGrossiste = 0; // 0: no price
    double prixRevendeur = 0;
    double prixVenteSuggere = 0;
    std::optional<QString> imageUrl{};
    std::optional<double> prixAchatMoyen{}; // none: unchanged
    qint64 stockAlerte = 0;
    bool suiviStock = true;
    std::optional<QString> unite{};
};

// Variant label → initial stock, in the order they are created.
using StocksParVariante = std::vector<std::pair<QString, qint64>>;

class ProduitsCrudNotifier : public State::Notifier<std::monostate> {
public:
    std::monostate build() override { return {}; }

    // The new product's identifier once its upload is done or put off.
    QCoro::Task<QString> createProduit(QString nom, qint64 stock, qint64 alerte, double prixAchat, double prixVente,
                                       OptionsProduit options = {});
    // One product per variant under one model identifier, named by nomVariante, alert 1, one after
    // the other; the first failure stops the loop and reaches the caller, earlier variants stay.
    QCoro::Task<void> creerVariantes(std::optional<QString> categorieId, QString nomModele, StocksParVariante stocks,
                                     double prixAchat, double prixVente);
    // Server first, then the same columns of those of `ids` that belong to the current shop. With
    // `changerRayon` the category is set, or cleared when `categorieId` is none.
    QCoro::Task<void> modifierPlusieurs(std::optional<QString> categorieId, bool changerRayon, QStringList ids,
                                        std::optional<double> prixAchat, std::optional<double> prixVente,
                                        std::optional<int> alerte);

    QCoro::Task<void> updateProduit(ModificationProduit modification);
    // Refused while an unsent sale names the product; the server's failure comes as it is.
    QCoro::Task<void> deleteProduit(QString id);
    QCoro::Task<std::optional<Local::LocalProduit>> produitLocal(QString id);
};

extern const State::NotifierProvider<ProduitsCrudNotifier> produitsCrudProvider;


// A product of a starter catalogue, through the product notifier: its name and sale price, no stock.
// A refusal reaches the caller.
QCoro::Task<void> creerProduitDeCatalogue(State::ProviderContainer &container, QString nom, double prixVente);

} // namespace Kovalu::Catalogue
