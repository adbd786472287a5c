#pragma once

// The price rules of a sale: its tier (normal, wholesale or reseller), the tiers a shop is
// offered, a product's own prices and the price of an article at a tier. A recorded sale stores
// its tier's code (none for normal); the tier selector shows its label; lines are priced by
// `prixSelonTarif`. Pure functions: the till keeps the tier of the sale in progress.
//   const auto tarif = Tarif::depuisCode(vente.tarif);    // normal for none or an unknown code
//   ligne.prixUnitaire = prixSelonTarif(niveau.prixArticle(), tarif);
#include "data/local/local_produit.h"
#include "data/models/activite/activite_boutique.h"
#include "features/stock/prix_article.h"

#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Stock {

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

} // namespace Kovalu::Stock
