#pragma once

// At which level a product sold by the unit and in packagings goes into the cart: one row per
// level, the largest packaging first, with its price at the sale's tier and how many of it the
// stock still holds. No level is refused, even without enough stock.
//   auto niveau = co_await choisirNiveau(this, produit, niveauxDeVente(produit, cond), tarif);
#include <QAbstractButton>
#include <QCoroTask>
#include <QWidget>

#include "data/local/local_produit.h"
#include "features/catalogue/catalogue.h"
#include <functional>
#include <optional>
#include <vector>

namespace Kovalu::Caisse {

struct LigneNiveau {
    Catalogue::NiveauVente niveau;
    double prix = 0.0;
    QString detail;                // "À l’unité", "24 bouteilles"
    std::optional<qint64> enStock; // level units; none when the stock is not tracked
    // The detail, then " · " and the stock ("plus assez en stock" at 0 or less).
    QString ligneDetail() const;
    bool manque() const { return enStock && *enStock <= 0; }
};

// The rows in the order shown: the reverse of `niveaux`.
std::vector<LigneNiveau> lignesNiveau(const Local::LocalProduit &produit, Catalogue::Tarif tarif,
                                      const std::vector<Catalogue::NiveauVente> &niveaux);

class ChoixNiveau : public QWidget {
    Q_OBJECT
public:
    ChoixNiveau(const Local::LocalProduit &produit, Catalogue::Tarif tarif, const std::vector<Catalogue::NiveauVente> &niveaux,
                std::function<void(const Catalogue::NiveauVente &)> onChoisir, QWidget *parent = nullptr);
};

// The chosen level, or none when the sheet is dismissed.
QCoro::Task<std::optional<Catalogue::NiveauVente>> choisirNiveau(QWidget *contexte, Local::LocalProduit produit,
                                                             std::vector<Catalogue::NiveauVente> niveaux, Catalogue::Tarif tarif);

} // namespace Kovalu::Caisse
