#pragma once

// A product of the stock list as it is painted, never a widget a product: the row of the list
// (`ProduitCard`: thumbnail, name, price per unit, stock across its levels, and the stock chip,
// "Sans stock" or, for a restaurant's untracked dish, the availability switch) and the card of
// the card grid (`CarteKanban` look: thumbnail, name, price, stock tag).
//   const ApercuProduit a = apercu(produit);
//   peindreProduitCard(painter, zone, a);
//   if (zoneFinDeLigne(zone, a).contains(clic)) ouvrirStock(produit);
#include "data/local/local_produit.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;
class QWidget;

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
inline constexpr int kHauteurEnTeteGroupe = 48;

// `vue`: the widget repainted when a photo arrives.
void peindreProduitCard(QPainter &p, const QRectF &zone, const ApercuProduit &a, QWidget *vue);
// The stock chip, the "Sans stock" text or the switch of a row painted in `zone`.
QRectF zoneFinDeLigne(const QRectF &zone, const ApercuProduit &a);

// The card grid's card; its height for a text scale.
int hauteurCarteProduit(qreal echelleTexte = 1.0);
void peindreCarteProduit(QPainter &p, const QRectF &zone, const ApercuProduit &a, QWidget *vue);
// The tag of a card: "Sans stock", "Fini", or the raw stock followed by " en stock".
QString texteEtiquetteCarte(const Local::LocalProduit &produit);

// The header of a group: chevron, title, "(n)".
void peindreEnTeteGroupe(QPainter &p, const QRectF &zone, const QString &titre, int nombre, bool ouvert);

// The thumbnail (`ProduitVignette`'s look): photo when it has arrived, else the tinted tile.
void peindreVignette(QPainter &p, const QRectF &zone, const ApercuProduit &a, bool grise, QWidget *vue);

} // namespace Kovalu::Stock
