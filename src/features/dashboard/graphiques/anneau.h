#pragma once

// A ring of shares: the full ring in its empty colour, then one arc a positive value, clockwise
// from twelve o'clock, each in the colour of its position (positions taken round the colour
// list); a small gap between arcs when two or more are drawn. Strokes 16 wide, inset by 8.
//   new Anneau({30000, 30000, 0}, {vert, bleu, ambre});
#include <QColor>
#include <QWidget>

#include <vector>

namespace Kovalu::Dashboard {

class Anneau : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kVide = 0xFFF0EFEB;
    static constexpr qreal kEpaisseur = 16;

    struct Arc {
        qreal debut;   // radians, clockwise from three o'clock
        qreal etendue; // radians, clockwise
        QColor couleur;
    };
    // The arcs drawn over the empty ring for these values.
    static std::vector<Arc> arcs(const std::vector<double> &valeurs, const std::vector<QColor> &couleurs);

    Anneau(std::vector<double> valeurs, std::vector<QColor> couleurs, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<double> _valeurs;
    std::vector<QColor> _couleurs;
};

} // namespace Kovalu::Dashboard
