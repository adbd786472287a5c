// Draws assets/images/logo.png: a till printing a receipt, white on a teal
// rounded square. Needs no display. Build and run (Debian 12, Qt 6.4):
//   g++ -std=c++20 -fPIC make_logo.cpp -o make_logo $(pkg-config --cflags --libs Qt6Gui)
//   ./make_logo logo.png
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char **argv) {
    const QString out = argc > 1 ? argv[1] : "logo.png";
    QImage img(512, 512, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    const QColor teal("#0f6b63");
    QLinearGradient bg(0, 16, 0, 496);
    bg.setColorAt(0, QColor("#13877c"));
    bg.setColorAt(1, QColor("#0b4f49"));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(16, 16, 480, 480), 112, 112);

    // Receipt with a torn (zigzag) top edge.
    QPainterPath receipt;
    const qreal left = 184, right = 328, top = 104, tooth = 36, depth = 16;
    receipt.moveTo(left, 236);
    receipt.lineTo(left, top + depth);
    for (qreal x = left; x < right; x += tooth) {
        receipt.lineTo(x + tooth / 2, top);
        receipt.lineTo(x + tooth, top + depth);
    }
    receipt.lineTo(right, 236);
    receipt.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(receipt);
    p.setBrush(teal);
    p.drawRoundedRect(QRectF(210, 150, 92, 14), 7, 7);
    p.drawRoundedRect(QRectF(210, 182, 60, 14), 7, 7);

    // Till body: keys on top, drawer below.
    // A sloped trapezoid grown by a round-joined stroke to round its corners.
    QPainterPath body;
    body.addPolygon(QPolygonF({{150, 268}, {362, 268}, {384, 384}, {128, 384}, {150, 268}}));
    QPainterPathStroker grow;
    grow.setWidth(32);
    grow.setJoinStyle(Qt::RoundJoin);
    body = body.united(grow.createStroke(body)).simplified();
    p.setBrush(Qt::white);
    p.drawPath(body);
    p.setBrush(teal);
    p.setClipPath(body);
    p.drawRect(QRectF(100, 330, 312, 14));
    p.setClipping(false);
    for (qreal x : {196.0, 256.0, 316.0})
        p.drawEllipse(QPointF(x, 291), 12, 12);
    p.drawRoundedRect(QRectF(222, 362, 68, 14), 7, 7);
    p.end();
    return img.save(out) ? 0 : 1;
}
