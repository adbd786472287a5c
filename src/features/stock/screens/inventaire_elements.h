#pragma once

// The pieces the inventory screens share: the note card that stands where a list has nothing to
// show, the gaps card (a row per product: expected and found, the verdict and the value of the
// difference), and the list of past inventories with its rows.
//   colonne->addWidget(noteInventaire(Shared::Icones::toutCoche, u"Tout correspond."_s));
//   colonne->addWidget(new CarteEcarts(rangees));
//   colonne->addWidget(new ListeInventaires(inventaires, [this](const QString &id) { ouvrir(id); }));
#include "data/remote/inventaires_api.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Stock {

// An icon action of a title bar, with its tooltip.
QToolButton *actionTitre(char16_t icone, const QString &aide, const QColor &couleur, const QString &nom);
// A screen's title bar: on a narrow window the way back to the page it was pushed over, the title
// (named "titre") and its actions at the right.
QWidget *barreTitre(State::ProviderContainer &container, const QString &titre, const QList<QWidget *> &actions);

// A white bordered card with an icon and a short grey text (its label is named "noteTexte").
QWidget *noteInventaire(char16_t icone, const QString &texte, QWidget *parent = nullptr);

// "+" or "−" (U+2212) and the amount's digits with U+00A0 between groups, then U+00A0 and "F";
// empty for 0.
QString valeurEcartTexte(double valeur);
// "Conforme", "Il manque 2", "3 en trop".
QString verdictEcart(qint64 attendu, qint64 compte);

struct RangeeEcart {
    QString nom;
    qint64 attendu = 0;
    qint64 compte = 0;
    double valeur = 0;
};

class CarteEcarts : public QWidget {
    Q_OBJECT
public:
    explicit CarteEcarts(const QList<RangeeEcart> &rangees, QWidget *parent = nullptr);
};

// "12 produits · 1 différence · Awa", "3 produits · tout correspond · Awa".
QString resumeInventaire(const Remote::Inventaire &inventaire);
// "lundi 3 mars": the count date in local time.
QString jourInventaire(const QDateTime &date);

class ListeInventaires : public QWidget {
    Q_OBJECT
public:
    ListeInventaires(const QList<Remote::Inventaire> &inventaires, std::function<void(const QString &)> ouvrir,
                     QWidget *parent = nullptr);
};

} // namespace Kovalu::Stock
