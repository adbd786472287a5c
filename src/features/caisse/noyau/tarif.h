#pragma once

// The price tier of a sale: normal, wholesale or reseller. A recorded sale stores its code
// (none for normal); the tier selector shows its label; lines are priced by the tier's rule.
//   const auto tarif = Tarif::depuisCode(vente.tarif);    // normal for none or an unknown code
//   ligne.prixUnitaire = prixSelonTarif(niveau.prixArticle(), ref.read(tarifProvider));
#include "data/models/activite/activite_boutique.h"
#include "features/stock/stock.h"
#include "framework/state/state.h"

#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Caisse {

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

// The tier's own price when it is set and above 0, else the normal price.
double prixSelonTarif(const Stock::PrixArticle &prix, Tarif tarif);

// The tiers a shop is offered: nothing for a shop without a trade, or whose trade has no wholesale
// prices; otherwise normal, then wholesale and reseller as the shop has them on (nothing when
// neither is on). The reseller tier too depends on the trade offering wholesale prices.
QList<Tarif> tarifsProposes(const Models::Activite::ActiviteBoutique &activite);

// The tier of the sale in progress.
inline const State::StateProvider<Tarif> tarifProvider{[](State::Ref &) { return Tarif(Tarif::normal); },
                                                       {.name = QStringLiteral("tarif")}};

} // namespace Kovalu::Caisse
