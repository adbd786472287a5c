#pragma once

// A product of the stock list as it is painted, never a widget a product: the row of the list
// (`ProduitCard`: thumbnail, name, price per unit, stock across its levels, and the stock chip,
// "Sans stock" or, for a restaurant's untracked dish, the availability switch) and the card of
// the card grid (the kit's `CarteKanban`: name, thumbnail, price and stock tag), drawn by the kit's
// elements (`FeuilleListe`, `CaseChoix`, `ProduitVignette`, `CarteKanban`, `Etiquette`).
//   const ApercuProduit a = apercu(produit);
//   peindreProduitCard(painter, zone, a, photos.photo(a.photo, vue), dernierDeSonBloc);
//   if (zoneFinDeLigne(zone, a).contains(clic)) ouvrirStock(produit);
#include "data/local/local_produit.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace Kovalu::Stock {

struct ApercuProduit {
    const Local::LocalProduit *produit = nullptr;
    QString rayon{};                  // its rayon text
    std::optional<bool> choisi{};     // absent: no selection going on
    bool restaurant = false;
    bool epuise = false;              // marked sold out today (restaurant)
    QString unite{};                  // the base unit, lower-cased, when sold by levels
    QString stockNiveaux{};           // its stock across its levels, when sold by levels and tracked
    std::optional<QColor> couleurRayon{};
    QString photo{};                  // absolute address, empty without
};

// What the trailing part holds.
enum class FinDeLigne { puceStock, sansStock, disponibilite };
FinDeLigne finDeLigne(const ApercuProduit &a);
// The price line: "1 500 F", followed by the unit for a product sold by levels ("500 F pièce").
QString lignePrix(const ApercuProduit &a);
// "Disponible" or "Pas disponible".
QString libelleDisponibilite(bool epuise);

inline constexpr int kHauteurProduitCard = 76;
// The rows' dividers start this far in.
inline constexpr qreal kRetraitFeuille = 16;
inline constexpr qreal kVignetteCarte = 40;
inline constexpr qreal kHauteurPiedCarte = 24;

// A row of a block of rows, its divider in its last pixel row; `dernier`: the block's last row,
// over the block's bottom border. `photo`: null until it is in memory.
void peindreProduitCard(QPainter &p, const QRectF &zone, const ApercuProduit &a, const QPixmap &photo, bool dernier);
// The stock chip, the "Sans stock" text or the switch of a row painted in `zone`.
QRectF zoneFinDeLigne(const QRectF &zone, const ApercuProduit &a);

// The card grid's card; its height for a text scale.
int hauteurCarteProduit(qreal echelleTexte = 1.0);
void peindreCarteProduit(QPainter &p, const QRectF &zone, const ApercuProduit &a, const QPixmap &photo);
// The tag of a card: "Sans stock", "Fini", or the raw stock followed by " en stock".
QString texteEtiquetteCarte(const Local::LocalProduit &produit);

} // namespace Kovalu::Stock
