#pragma once

// The catalogue's one service for writing products. A creation is local first: the row and its
// packaging levels are written at once under a new UUID, then uploaded inside the synchronisation
// engine's exclusive chain; only the server's refusal (409, 422) takes them out again, any other
// failure leaves them for the next push. An edit, a bulk edit and a deletion go to the server
// first and the local copy follows its answer. Every change invalidates `stockProvider`.
//   auto &produits = container.read(produitsCrudProvider.notifier());
//   Stock::OptionsProduit options;
//   options.codeBarre = u"6130001"_s;
//   const QString id = co_await produits.createProduit(u"Riz 5 kg"_s, 10, 2, 3000, 3500, options);
// Without a current shop every write fails with "Aucune boutique sélectionnée" and writes nothing.
#include "data/local/local_produit.h"
#include "data/models/conditionnement_model.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace Kovalu::Stock {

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

} // namespace Kovalu::Stock
