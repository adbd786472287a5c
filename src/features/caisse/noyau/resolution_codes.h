#pragma once

// What a code typed or scanned at the till is, and how a product goes into the cart, without
// widgets: the screen asks, then shows the question or the refusal the answer calls for.
//   const CodeResolu r = co_await resoudreCode(container, boutiqueId, code);
//   if (r.nature == CodeResolu::Nature::produit) ajouter(*r.produit);
// A code is looked up, in this order, as the serial number of one unit, then each of its
// `codesCandidats` as a packaging barcode, then each as a product barcode. A barcode of the
// catalogue in memory is answered from the indexes below, in the turn of the scan; the database
// is asked only for what they cannot answer for sure.
#include "data/local/local_produit.h"
#include "data/local/local_produit_unite.h"
#include "features/catalogue/catalogue.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace Kovalu::Caisse {

// The packaging barcodes of one emission of the products and their packagings: the same answer
// as `Catalogue::emballageDuCode` (the first product whose sale level has the code), at once. The
// codes are gathered once per emission of the packagings; an emission of the products (a pull
// writing thousands of them while the cashier scans) only pairs the new list with them.
class IndexEmballages {
public:
    // Each code's packagings: their products' ids and their own, in the packagings' order.
    using Codes = QHash<QString, QList<std::pair<QString, QString>>>;
    static std::shared_ptr<const Codes> codes(const Catalogue::ConditionnementsParProduit &conditionnements);

    IndexEmballages() = default;
    IndexEmballages(std::shared_ptr<const Local::ListeProduits> produits,
                    std::shared_ptr<const Catalogue::ConditionnementsParProduit> conditionnements);
    IndexEmballages(Catalogue::IndexProduits produits, std::shared_ptr<const Catalogue::ConditionnementsParProduit> conditionnements,
                    std::shared_ptr<const Codes> codes);
    const Local::LocalProduit *produitDuCode(const QString &code) const;
    bool operator==(const IndexEmballages &autre) const
    {
        return _produits == autre._produits && _conditionnements == autre._conditionnements && _codes == autre._codes;
    }

private:
    Catalogue::IndexProduits _produits;
    std::shared_ptr<const Catalogue::ConditionnementsParProduit> _conditionnements;
    std::shared_ptr<const Codes> _codes;
};

// Empty while the products or the packagings load or failed.
extern const State::Provider<IndexEmballages> indexEmballagesProvider;

// The product barcodes of one emission of the products, gathered on a pool thread (and released
// on one), so that a scanned barcode is a lookup rather than a query. Exact codes, as stored.
class CodesProduits {
public:
    CodesProduits() = default;
    explicit CodesProduits(const Local::ListeProduits &produits);
    // The id of the one product with this barcode; none when no product has it, or several do
    // (the database then picks, as it always has).
    std::optional<QString> produitDuCode(const QString &code) const;

private:
    std::shared_ptr<const QHash<QString, QString>> _ids; // code -> id; an empty id: several products
};

// Built again off the interface thread after each emission of the products; while it is being
// built, the previous one still answers (its answers are checked against the current list).
extern const State::FutureProvider<CodesProduits> codesProduitsProvider;
// The serial numbers of the current shop's units, whatever their state: a code that is none of
// them needs no look at the units.
extern const State::StreamProvider<QSet<QString>> numerosSerieProvider;

// Starts the indexes a scan reads, so that the first scan finds them ready: the tills call it
// when they open.
void preparerResolution(State::ProviderContainer &container);

// The code itself, then what scanners and shelf labels make of a 12-digit code: "0" + a 12-digit
// code, a "0" + 12-digit code without its "0".
QStringList codesCandidats(const QString &code);

struct CodeResolu {
    enum class Nature {
        unite,          // a unit for sale, in the catalogue: `produit` and `numeroSerie`
        uniteVendue,    // a unit no longer for sale: `numeroSerie`
        uniteDansLaVente, // a unit already in the cart: `numeroSerie`
        emballage,      // a packaging barcode: `produit`, whose level the cashier picks
        produit,        // a product barcode: `produit`
        inconnu,
    };
    Nature nature = Nature::inconnu;
    std::optional<Local::LocalProduit> produit{};
    std::optional<QString> numeroSerie{};

    bool operator==(const CodeResolu &) const = default;
};

// The code (already trimmed) in the current shop, against the cart of the moment. A unit whose
// product the catalogue does not hold is passed over, as if no unit had the number. Done without
// suspending when `resolutionEnMemoire` answers.
QCoro::Task<CodeResolu> resoudreCode(State::ProviderContainer &container, QString boutiqueId, QString code);

// The product whose own barcode is the code or one of its `codesCandidats`, neither serial
// numbers nor packagings considered: how a restaurant, which sells neither, reads a code. From
// the indexes in memory when they hold it, else from the database.
QCoro::Task<std::optional<Local::LocalProduit>> produitDuCodeBarre(State::ProviderContainer &container, QString boutiqueId,
                                                                  QString code);

// What the indexes in memory answer for sure, at once: none while they load, for a code that is
// a serial number, and for a code they do not find (the database has the last word on an unknown
// code); else its packaging, or the product the current list holds under that barcode.
std::optional<CodeResolu> resolutionEnMemoire(State::ProviderContainer &container, const QString &boutiqueId,
                                              const QString &code);

// The product just created from an unknown code: the one with `code` as its barcode, else the
// one with a packaging of that barcode; none when neither was saved.
QCoro::Task<std::optional<Local::LocalProduit>> produitCreeAvecCode(State::ProviderContainer &container,
                                                                   QString boutiqueId, QString code);

// How a product goes into the cart: one of its units by serial number, at a level the cashier
// picks among `niveaux` (a product sold by the unit and in packagings), or at once.
struct AjoutProduit {
    enum class Mode { parSerie, parNiveau, direct };
    Mode mode = Mode::direct;
    std::vector<Catalogue::NiveauVente> niveaux{};

    bool operator==(const AjoutProduit &) const = default;
};

AjoutProduit ajoutDuProduit(const Local::LocalProduit &produit, const Catalogue::ConditionnementsParProduit &conditionnements);
// The same over the packagings the catalogue holds now (none while they load).
AjoutProduit ajoutDuProduit(State::ProviderContainer &container, const Local::LocalProduit &produit);

// The units of a serial product still for sale and not yet in the cart, newest first, and
// whether the cart already holds a serial line (the refusal then says they all are in the sale).
struct UnitesAProposer {
    std::vector<Local::LocalProduitUnite> unites;
    bool ligneSerieAuPanier = false;
};
QCoro::Task<UnitesAProposer> unitesAProposer(State::ProviderContainer &container, QString produitId);

// What a search typed and validated names when it is not a code: the products whose name holds
// the text (any case) or whose barcode holds it, counted up to two.
struct ProduitsDuTexte {
    int nombre = 0;                            // 0, 1, or 2 for two or more
    const Local::LocalProduit *seul = nullptr; // the one product when `nombre` is 1
};
ProduitsDuTexte produitsDuTexte(const Local::ListeProduits &produits, const QString &texte);

// Six digits or more: an unknown text of that form is offered to become a new product's barcode.
bool ressembleACodeBarre(const QString &texte);

} // namespace Kovalu::Caisse
