#pragma once

// The trends of one period on the owner home: the takings day by day with a day to choose, the
// sales, average basket and best day, and, when they have something to show, the peak hours, how
// customers pay (a ring), the takings by department and the best products. Everything is computed
// from the trends record; nothing is fetched here. A new record of the same period keeps the day
// and the hour chosen (the day clamped into the new list).
//   auto *g = new GraphiquesAccueil(tendances, u"mois"_s);
//   g->setTendances(nouvelles, u"mois"_s);
// The cards are named "graphique-jours", "graphique-heures", "graphique-paiements",
// "graphique-rayons", "graphique-produits"; the figures "chiffre-ventes", "chiffre-panier",
// "chiffre-meilleur-jour"; from 720 wide the optional cards go two by two.
#include "features/dashboard/donnees/tendances.h"

#include <QWidget>

#include <array>
#include <optional>

class QGridLayout;

namespace Kovalu::Dashboard {

// A change in percent without its sign or "%": whole from 10 on ("13"), else one decimal ("3,3").
QString pourcent(double valeur);

// The hours the peak-hour chart shows, from the smaller of the first busy hour and 8 to the larger
// of the last busy hour and 20, and its peak: the busiest shown hour, the earliest on a tie.
struct PlageHeures {
    int debut = 8;
    int fin = 20;
    int pointe = 8;
    bool operator==(const PlageHeures &) const = default;
};
PlageHeures plageHeures(const std::array<int, 24> &heures);

// The label under a day's bar: a weekday initial on a short chart (7 days or fewer); on a longer
// one "d/M" only every 7 days back from the last, empty otherwise.
QString libelleJour(const std::vector<JourVentes> &jours, int index);

class CarteJours;
class CarteHeures;

class GraphiquesAccueil : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeurDeuxColonnes = 720;

    GraphiquesAccueil(Tendances tendances, QString periode, QWidget *parent = nullptr);
    void setTendances(Tendances tendances, QString periode);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void remplirOptionnelles();
    void disposer();

    Tendances _tendances;
    QString _periode;
    CarteJours *_jours;
    QWidget *_chiffres = nullptr;
    CarteHeures *_heures = nullptr;
    QList<QWidget *> _optionnelles;
    QGridLayout *_grille;
    std::optional<bool> _deuxColonnes;
};

} // namespace Kovalu::Dashboard
