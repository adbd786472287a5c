#pragma once

// One sale drawn as a list row (`VenteTile`: the history on phones and narrow windows, the open
// cash session, the customer card) or as a row of the history's desktop table (`ligneVente`).
// Both show what was sold, when, to whom and by whom, the amount and one state mark: returned,
// not sent yet, to be checked, or the payment kind. Others reach them through registre.h.
//   auto *tuile = new VenteTile(vente, /*avecJour=*/false);
//   connect(tuile, &VenteTile::touchee, this, [this, vente] { ouvrirDetail(vente); });
#include "features/registre/registre.h"

#include "data/models/vente_historique.h"
#include "shared/desktop/colonne.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace Kovalu::Registre {

// "Retournée", "À envoyer", the label to check, or nothing for an ordinary sale.
std::optional<QString> marqueEtat(const Models::VenteHistorique &vente);
// "À vérifier · à perte" when a line was sold at a loss, else "À vérifier".
QString libelleAVerifier(const Models::VenteHistorique &vente);
// The mark's colour, or the payment colour for an ordinary sale.
QColor couleurMarque(const Models::VenteHistorique &vente);

// "Commande 12 · Livraison", "Vente", "Riz × 3", "Riz et 2 autres".
QString titreVente(const Models::VenteHistorique &vente);
// Each line as "quantité × nom", joined by ", ".
QString articlesVente(const Models::VenteHistorique &vente);
// Time (with the day when `avecJour`), an order's articles, customer, price tier and seller.
QString sousTitreVente(const Models::VenteHistorique &vente, bool avecJour);

class VenteTile : public QWidget {
    Q_OBJECT
public:
    explicit VenteTile(const Models::VenteHistorique &vente, bool avecJour = false, QWidget *parent = nullptr);
    const Models::VenteHistorique &vente() const { return _vente; }

signals:
    void touchee();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Models::VenteHistorique _vente;
};

} // namespace Kovalu::Registre
