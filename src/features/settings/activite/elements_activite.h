#pragma once

// What the trade question and "Mon activité" share: the card of one trade and the switches of
// the features a trade proposes. Both are inert without an action, for users who may only look.
//   auto *carte = new CarteMetier(Metier::restaurant, choisi, [this] { choisir(Metier::restaurant); });
//   auto *liste = new ListeFonctions(metier, fonctions, utilisees, [this](Fonction f, bool on) { … });
#include "data/models/activite/activite_boutique.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace Kovalu::Settings {

// Exposed to accessibility as a checkable button whose checked state is the selection; a tap
// never changes that state itself, the action decides.
class CarteMetier : public QAbstractButton {
    Q_OBJECT
public:
    CarteMetier(Models::Activite::Metier metier, bool selectionnee, std::function<void()> action, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}

private:
    std::function<void()> _action;
};

class ListeFonctions : public QWidget {
    Q_OBJECT
public:
    using Changement = std::function<void(Models::Activite::Fonction, bool)>;
    ListeFonctions(Models::Activite::Metier metier, const QList<Models::Activite::Fonction> &fonctions,
                   const QList<Models::Activite::Fonction> &utilisees, Changement changement, QWidget *parent = nullptr);
};

// The subtitle of a feature's switch: a feature the shop's data uses and that is switched off
// says that nothing of it is lost.
QString sousTitreFonction(Models::Activite::Fonction fonction, bool active, bool utilisee);

} // namespace Kovalu::Settings
