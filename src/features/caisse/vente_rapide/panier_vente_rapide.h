#pragma once

// The quick sale's basket on narrow windows: the bar at the bottom of the screen, which the screen
// shows while the basket holds lines, and the sheet it opens. Both follow the checkout's basket
// and global discount live; the sheet closes itself once the basket is empty.
//   auto *barre = new BarrePanier(container, {.voirPanier = …, .vider = …, .encaisser = …}, this);
//   co_await ouvrirFeuillePanier(container, this, payer, vider);   // ends when the sheet closes
#include <QWidget>

#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace Kovalu::Shared {
class CompteurAnime;
class Dialogue;
class MontantAnime;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

class ListeCartes;
class PiedTicket;

// "3 articles · Voir" under the bar's count: the sum of the quantities, with a plural from 2 on.
QString texteVoirPanier(qint64 articles);
// "Panier · 3 articles", the sheet's heading.
QString titreFeuillePanier(qint64 articles);

class BarrePanier : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> voirPanier{};
        std::function<void()> vider{};
        std::function<void()> encaisser{};
    };
    BarrePanier(State::ProviderContainer &container, Actions actions, QWidget *parent = nullptr);

    qint64 articles() const { return _articles; }
    double total() const { return _total; }
    QString texteArticles() const;
    QWidget *zoneVoir() const { return _zone; }
    QToolButton *boutonVider() const { return _vider; }
    QPushButton *boutonEncaisser() const { return _encaisser; }

private:
    void rafraichir();

    State::ProviderContainer &_container;
    Actions _actions;
    qint64 _articles = 0;
    double _total = 0;
    QWidget *_zone;
    Shared::CompteurAnime *_compteur;
    QLabel *_texte;
    Shared::MontantAnime *_montant;
    QToolButton *_vider;
    QPushButton *_encaisser;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

// The basket sheet's content: heading and "Vider le panier", the lines as the checkout's cards
// (large, touch size), and the checkout's footer whose "Encaisser" closes the sheet, then pays.
class FeuillePanier : public QWidget {
    Q_OBJECT
public:
    FeuillePanier(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *racine,
                  std::function<void()> payer, std::function<void()> vider, QWidget *parent = nullptr);

    QLabel *titre() const { return _titre; }
    QPushButton *boutonVider() const { return _vider; }
    ListeCartes *liste() const { return _liste; }
    PiedTicket *pied() const { return _pied; }

private:
    void rafraichir();

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QWidget *_racine;
    QLabel *_titre;
    QPushButton *_vider;
    ListeCartes *_liste;
    PiedTicket *_pied;
    bool _fermetureDemandee = false;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

// Opens the sheet over the window of `contexte`; `payer` and `vider` are the screen's own.
QCoro::Task<void> ouvrirFeuillePanier(State::ProviderContainer &container, QWidget *contexte,
                                      std::function<void()> payer, std::function<void()> vider);

} // namespace Kovalu::Caisse
