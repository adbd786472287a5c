#pragma once

// The cart on a phone: a floating bar along the bottom with the number of articles and the
// amount due (a tap opens the cart in a sheet, "Encaisser" goes straight to payment), and the
// sheet itself with the lines and the footer. The sheet closes itself when the cart empties.
//   auto *barre = new BarrePanierFlottante(container, {.ouvrir = [this] { Async::launch(afficherPanierMobile(this, container)); },
//                                                     .encaisser = payer}, this);   // placed along the bottom edge
#include <QWidget>

#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace Kovalu::Shared {
class ApparitionDuBas;
class CompteurAnime;
class MontantAnime;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

class ListeCartes;
class PiedTicket;

// The sum of the lines' quantities (a lot's lines count their own).
int nombreArticles(State::ProviderContainer &container);

class MobilePanierBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> ouvrir{};
        std::function<void()> encaisser{};
    };
    explicit MobilePanierBar(Options options, QWidget *parent = nullptr);

    void afficher(int articles, double du);
    int articles() const;
    double du() const;
    QPushButton *boutonEncaisser() const { return _encaisser; }

private:
    Options _options;
    QWidget *_zone;
    Shared::CompteurAnime *_compteur;
    Shared::MontantAnime *_montant;
    QPushButton *_encaisser;
};

// The bar as the till places it along the bottom of the phone layout: fed from the cart and the
// global discount, sliding in while the cart has lines and out when it empties.
class BarrePanierFlottante : public QWidget {
    Q_OBJECT
public:
    BarrePanierFlottante(State::ProviderContainer &container, MobilePanierBar::Options options, QWidget *parent = nullptr);
    bool affichee() const;
    MobilePanierBar *barre() const { return _barre; }

private:
    void rafraichir();

    State::ProviderContainer &_container;
    MobilePanierBar *_barre;
    Shared::ApparitionDuBas *_apparition;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

class MobilePanierSheet : public QWidget {
    Q_OBJECT
public:
    // `ecran`: where the payment opens once the sheet has closed.
    MobilePanierSheet(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *ecran,
                      QWidget *parent = nullptr);

    ListeCartes *liste() const { return _liste; }
    PiedTicket *pied() const { return _pied; }
    QPushButton *boutonVider() const { return _vider; }

private:
    void rafraichir();

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QPointer<QWidget> _ecran;
    QPushButton *_vider;
    ListeCartes *_liste;
    PiedTicket *_pied;
    State::Subscription _suivi;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

// Opens the sheet over `ecran`; completes when it closes.
QCoro::Task<void> afficherPanierMobile(QWidget *ecran, State::ProviderContainer &container);

} // namespace Kovalu::Caisse
