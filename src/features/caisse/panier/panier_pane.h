#pragma once

// The cart outside the desktop ticket: the cart column of the medium layout, the card of a line
// on the narrow layouts (edit on tap, lot actions on a long press), the clearing of the whole sale
// with its undo, the customer chip, and the chip that counts the sales waiting for the server.
//   viderLaCaisse(this, container);          // "Panier vidé" with "Annuler" for 8 s
//   auto *pane = new PanierPane(container, [this] { payer(); });
#include <QWidget>

#include "features/caisse/caisse.h"
#include "features/caisse/panier/liste_cartes.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QPushButton>
#include <QWidget>

#include <chrono>
#include <functional>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace Kovalu::Caisse {

class PiedTicket;

inline constexpr std::chrono::seconds kDureeAnnulerVider{8};

// Empties the sale in progress (lines, global discount, quote, restaurant order, customer) and
// offers to put it back while the cart is still empty; the tier and the exchange credit stay.
// An empty cart: nothing at all.
void viderLaCaisse(QWidget *contexte, State::ProviderContainer &container);

// The data of the card of line `index` on the narrow layouts: a line outside a lot opens its edit
// dialog on a tap and the lot dialog on a long press; a lot line offers to split its lot.
ListeCartes::Donnees donneesCarteEtroite(QWidget *contexte, State::ProviderContainer &container,
                                         std::span<const PanierItem> panier, const FiguresPanier &figures,
                                         const Catalogue::IndexProduits &produits, const QHash<QString, QColor> &couleurs,
                                         const QString &origine, int index);
// A source of such cards over the current cart and catalogue.
ListeCartes::Source sourceCartesEtroites(QWidget *contexte, State::ProviderContainer &container, Ui::Watcher &watch);

// The customer of the sale as a chip: "Client" or the customer's name; opens the customer picker.
class ClientBouton : public QPushButton {
    Q_OBJECT
public:
    ClientBouton(State::ProviderContainer &container, QWidget *parent = nullptr);

private:
    void rafraichir();
    State::ProviderContainer &_container;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

// The cart column of the medium layout (360 wide).
class PanierPane : public QWidget {
    Q_OBJECT
public:
    PanierPane(State::ProviderContainer &container, std::function<void()> encaisser, QWidget *parent = nullptr);

    PiedTicket *pied() const { return _pied; }
    ListeCartes *liste() const { return _liste; }
    QPushButton *boutonVider() const { return _vider; }
    bool videAffiche() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rafraichir();

    State::ProviderContainer &_container;
    std::function<void()> _encaisser;
    QPushButton *_vider;
    QStackedWidget *_corps;
    QWidget *_vide;
    ListeCartes *_liste;
    QScrollArea *_defilePied;
    PiedTicket *_pied;
    State::Subscription _suiviRemise;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

// The top bar's chip for the sales waiting for upload: hidden at 0, "1 vente gardée",
// "N ventes gardées"; a tap sends them now and tells how it went.
class VentesAEnvoyer : public QPushButton {
    Q_OBJECT
public:
    explicit VentesAEnvoyer(State::ProviderContainer &container, QWidget *parent = nullptr);
    bool envoiEnCours() const { return _envoi; }
    static QString texte(qint64 nombre);

private:
    void rafraichir();
    static QCoro::Task<void> envoyer(VentesAEnvoyer *moi, Async::StopToken stop, State::ProviderContainer &container);

    State::ProviderContainer &_container;
    bool _envoi = false;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Caisse
