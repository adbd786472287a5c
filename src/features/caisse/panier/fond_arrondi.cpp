/*
 * Paints a rounded background, and gives a touch area a faint highlight under the pointer and a
 * callback on left release inside it.
 */
#include "features/caisse/panier/fond_arrondi.h"

#include <QMouseEvent>
#include <QPainter>

namespace Kovalu::Caisse {

FondArrondi::FondArrondi(QColor couleur, qreal rayon, QWidget *parent) : QWidget(parent), _couleur(couleur), _rayon(rayon) {}

void FondArrondi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_couleur);
    // A negative radius means a pill: half the current height, worked out at each paint so it
    // follows resizing (40 high gives 20).
    const qreal rayon = _rayon < 0 ? height() / 2.0 : _rayon;
    p.drawRoundedRect(QRectF(rect()), rayon, rayon);
}

ZoneTouche::ZoneTouche(std::function<void()> action, QWidget *parent) : QWidget(parent), _action(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
    // Repaints on enter and leave, without which the highlight would lag behind underMouse().
    setAttribute(Qt::WA_Hover);
}

void ZoneTouche::paintEvent(QPaintEvent *)
{
    if (!underMouse())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

void ZoneTouche::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the area cancels the click, and an empty action is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _action)
        _action();
}

} // namespace Kovalu::Caisse

#include "moc_fond_arrondi.cpp"
