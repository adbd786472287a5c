/*
 * Sizes and paints the label through `AmountText` rather than through QLabel's own text drawing,
 * so the width asked of the layout is the width the drawn amount takes.
 */
#include "shared/libelle_montant.h"

#include "shared/amount_text.h"

#include <QPainter>

#include <cmath>

namespace Kovalu::Shared {

LibelleMontant::LibelleMontant(const QString &texte, QWidget *parent) : QLabel(texte, parent) {}

QSize LibelleMontant::sizeHint() const
{
    const QMargins m = contentsMargins();
    // Rounded up so that a fraction of a pixel is not cut off; the margins added here are those
    // `paintEvent` takes away.
    const int largeur = int(std::ceil(AmountText::largeur(text(), font()))) + m.left() + m.right() + 2 * margin();
    return {largeur, QLabel::sizeHint().height()};
}

QSize LibelleMontant::minimumSizeHint() const
{
    return sizeHint();
}

void LibelleMontant::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(palette().color(foregroundRole()));
    AmountText::dessiner(&p, QRectF(contentsRect()).adjusted(margin(), margin(), -margin(), -margin()), text(), font(),
                         alignment());
}

} // namespace Kovalu::Shared

#include "moc_libelle_montant.cpp"
