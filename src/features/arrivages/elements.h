#pragma once

// Small pieces the supplier-order screens share: a styled label, a page's title, a card that reacts to a tap,
// the status chip of an order, a stepper button and a thin separator.
// Qt first: moc cannot read <concepts>, which the state header pulls in.
#include <QPointer>
#include <QWidget>

#include "data/remote/commandes_api.h"

#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <functional>

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Arrivages {

QLabel *texte(const QString &t, QRgb couleur, int taille = 14, bool gras = false);

// A white rounded card; a tap anywhere on it runs its action.
class Carte : public QFrame {
    Q_OBJECT
public:
    explicit Carte(std::function<void()> action = {}, QWidget *parent = nullptr);
    // A green outline (a product given a quantity).
    void setSoulignee(bool soulignee);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _action;
};

// A round minus or plus button of a quantity stepper, named `nom`.
QToolButton *boutonPas(const QString &symbole, const QString &infobulle, const char *nom);

// The order's status chip, objectName "statutCommande", its label in the property "libelle".
QWidget *pastilleStatut(const Remote::CommandeFournisseur &commande, const QDateTime &maintenant);

} // namespace Kovalu::Arrivages
