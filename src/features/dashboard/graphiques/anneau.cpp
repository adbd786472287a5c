/*
 * Draws a ring of shares: arcs() turns the values into angles in radians, and paintEvent strokes
 * them over a complete empty ring.
 */
#include "features/dashboard/graphiques/anneau.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kovalu::Dashboard {

std::vector<Anneau::Arc> Anneau::arcs(const std::vector<double> &valeurs, const std::vector<QColor> &couleurs)
{
    double total = 0;
    int positifs = 0;
    for (double v : valeurs) {
        total += v;
        positifs += v > 0 ? 1 : 0;
    }
    std::vector<Arc> resultat;
    if (total <= 0 || couleurs.empty())
        return resultat;
    // A single positive value gets no gap, so its ring closes.
    const qreal ecart = positifs >= 2 ? 0.02 : 0;
    qreal debut = -std::numbers::pi / 2;
    for (size_t i = 0; i < valeurs.size(); ++i) {
        // A skipped value still uses up its colour, so later arcs keep the colour of their own
        // position.
        if (valeurs[i] <= 0)
            continue;
        const qreal balayage = valeurs[i] / total * 2 * std::numbers::pi;
        // The gap is taken off both ends: 30000 and 30000 each sweep π and are drawn π - 0.04
        // long. The floor of 0.01 keeps a tiny share's length positive.
        resultat.push_back({debut + ecart, std::max(balayage - 2 * ecart, 0.01), couleurs[i % couleurs.size()]});
        debut += balayage;
    }
    return resultat;
}

Anneau::Anneau(std::vector<double> valeurs, std::vector<QColor> couleurs, QWidget *parent)
    : QWidget(parent), _valeurs(std::move(valeurs)), _couleurs(std::move(couleurs))
{
}

void Anneau::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal retrait = kEpaisseur / 2;
    const QRectF ovale = QRectF(rect()).adjusted(retrait, retrait, -retrait, -retrait);
    QPen trait(QColor::fromRgba(kVide), kEpaisseur, Qt::SolidLine, Qt::FlatCap);
    p.setPen(trait);
    p.drawEllipse(ovale);
    // Qt counts angles anticlockwise in sixteenths of a degree.
    constexpr qreal kSeiziemes = 180.0 * 16 / std::numbers::pi;
    for (const Arc &arc : arcs(_valeurs, _couleurs)) {
        trait.setColor(arc.couleur);
        p.setPen(trait);
        // Negated because Qt turns the other way: a start of -π/2 becomes 1440 sixteenths, 90
        // degrees, twelve o'clock.
        p.drawArc(ovale, int(std::lround(-arc.debut * kSeiziemes)), int(std::lround(-arc.etendue * kSeiziemes)));
    }
}

} // namespace Kovalu::Dashboard

#include "moc_anneau.cpp"
