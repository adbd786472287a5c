#pragma once

// A bar chart drawn by hand: one bar per value on a common baseline, scaled to the largest value
// (every bar 2 high when all are 0), an optional average line, one label under each bar. A press
// anywhere in a bar's column, or the arrow keys, choose a bar; the chart only reports it, and the
// owner gives the new selection back with setOptions. Each bar has a child object named "barre-"
// + its index, its key; colonne() gives where its column lies.
//   new Barres({.valeurs = ca, .couleur = regle, .selection = 3, .surChoix = choisir, .hauteurGraphique = 130});
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace Kovalu::Dashboard {

class Barres : public QWidget {
    Q_OBJECT
public:
    using RegleCouleur = std::function<QColor(int index, double valeur, double plusGrand)>;
    using RegleLibelle = std::function<QString(int index)>;
    struct Options {
        std::vector<double> valeurs{};
        RegleCouleur couleur{};
        int selection = -1;
        std::function<void(int)> surChoix{};
        int hauteurGraphique = 130;
        RegleLibelle libelle{};
        std::optional<double> moyenne{};
        bool sombre = false;
    };
    static constexpr QRgb kCouleurMoyenne = 0xE6FFC35A; // #FFC35A at 90 %

    explicit Barres(Options options, QWidget *parent = nullptr);
    void setOptions(Options options);
    const Options &options() const { return _options; }

    double plusGrand() const;
    // The drawn bar, in this widget's coordinates.
    QRectF barre(int index) const;
    // The whole height of the bar's share of the width, where a press chooses it.
    QRectF colonne(int index) const;
    // The bar whose column holds `x`, or -1.
    int indexA(qreal x) const;
    // The top of the average line, when one is drawn.
    std::optional<qreal> hauteurMoyenne() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qreal largeurColonne() const;
    QRectF barre(int index, double plusGrand) const;
    int hauteurLibelles() const;

    Options _options;
    std::vector<QObject *> _colonnes;
};

} // namespace Kovalu::Dashboard
