#pragma once

// One line of an order on the order screen, with every action on that line alone: the quantity,
// note and course of a line not sent yet, "Servi" on a ready line, and for those who may cash in,
// offering it or removing a sent line with a reason. The screen keeps one row per line and hands
// it the line again at each change of the order; the row redraws only when the line or the right
// changed.
//   auto *rangee = new LigneArticle(container, this);
//   rangee->afficher(ligne, utilisateur.encaisse());
#include "data/local/local_ligne_commande.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace Kovalu::Restaurant {

class LigneArticle : public QWidget {
public:
    explicit LigneArticle(State::ProviderContainer &container, QWidget *parent = nullptr);

    void afficher(const Local::LocalLigneCommande &ligne, bool encaisse);
    const Local::LocalLigneCommande &ligne() const { return *_ligne; }

private:
    void construire();
    // Every tap counts: the quantity asked last, not the one drawn, is what the next tap changes,
    // until the stored quantity has caught up with all of them.
    void changerQuantite(int delta);
    QCoro::Task<> ecrireQuantite(Local::LocalLigneCommande ligne, int quantite);
    QCoro::Task<> modifierNote();
    QCoro::Task<> changerMoment();
    QCoro::Task<> offrir();
    QCoro::Task<> retirer();
    void servi();

    State::ProviderContainer &_container;
    std::optional<Local::LocalLigneCommande> _ligne;
    bool _encaisse = false;
    qint64 _quantite = 0;
    int _ecrituresEnCours = 0;
    bool _relueEnEcriture = false;
    QHBoxLayout *_racine;
    QWidget *_contenu = nullptr;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Restaurant
