#pragma once

// The desktop record page of a business partner: an action bar with its stage indicator, the
// white sheet (title, smart buttons, read-only fields, tabs) and the history of events, beside
// the sheet from a width of 1400 and under it below. These views only place what the screen
// gives and report taps; every change of data belongs to the screen.
//   auto *fiche = new FicheBureau(new BarreActions({payer, relancer}, new BarreStatut({"Doit", "Soldé"}, 0)),
//                                 new FeuilleFormulaire({...}), new Historique("Historique", entrees, "…"));
#include <QList>
#include <QString>
#include <QWidget>

class QScrollArea;

namespace Kovalu::Shared {
class SuiviBureau;
}

namespace Kovalu::Shared::Forms {

class FeuilleFormulaire;
class Historique;

// The stages as chevron segments; the current one white on green.
class BarreStatut : public QWidget {
    Q_OBJECT
public:
    BarreStatut(QStringList etapes, int actuelle, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    // The outline of segment `index` of width w and height h.
    static QPolygonF forme(qreal w, qreal h, bool premier, bool dernier);
    const QStringList &etapes() const { return _etapes; }
    int actuelle() const { return _actuelle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal largeurSegment(int index) const;
    QStringList _etapes;
    int _actuelle;
};

class BarreActions : public QWidget {
    Q_OBJECT
public:
    BarreActions(QList<QWidget *> actions, BarreStatut *statut, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void disposer();
    QList<QWidget *> _actions;
    BarreStatut *_statut;
    SuiviBureau *_suivi;
    bool _bureau = false;
    QWidget *_bande = nullptr;
};

class FicheBureau : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeurDeuxVolets = 1400;
    static constexpr int kColonneMax = 1140;
    static constexpr int kLargeurHistorique = 400;

    FicheBureau(BarreActions *actions, FeuilleFormulaire *formulaire, Historique *historique, QWidget *parent = nullptr);
    bool deuxVolets() const { return _deuxVolets; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void disposer(bool deuxVolets);
    BarreActions *_actions;
    FeuilleFormulaire *_formulaire;
    Historique *_historique;
    bool _deuxVolets = false;
    bool _construite = false;
};

} // namespace Kovalu::Shared::Forms
