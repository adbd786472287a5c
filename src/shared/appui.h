#pragma once

// Press feedback: while pressed the element shrinks to `echelle` (0.97) about its centre and,
// when released, springs back with the application's spring. Widgets cannot be transformed, so
// an element that wants the effect paints itself through it:
//   _appui = new Appui(this);                       // in the constructor
//   Appui::Echelle e(painter, rect(), _appui->echelle()); // at the top of paintEvent
// It only watches mouse events; the element still receives every click. Sliding more than 18
// pixels away from the press point releases it (scrolling a list over a tile).
#include <QElapsedTimer>
#include <QObject>
#include <QPainter>
#include <QPointF>
#include <QVariantAnimation>

#include <optional>

namespace Kovalu::Shared {

class Appui : public QObject {
    Q_OBJECT
public:
    static constexpr qreal kDistanceRelache = 18;

    explicit Appui(QWidget *cible, qreal echelle = 0.97);

    void setActif(bool actif) { _actif = actif; }
    bool actif() const { return _actif; }
    // Controller value: 0 at rest, 1 pressed (the spring may carry it slightly beyond).
    qreal valeur() const { return _valeur; }
    qreal echelle() const;

    // Scales a painter about the centre of `zone` for the lifetime of the object.
    class Echelle {
    public:
        Echelle(QPainter &painter, const QRectF &zone, qreal echelle);
        ~Echelle();

    private:
        QPainter &_painter;
    };

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void presser(const QPointF &position);
    void relacher();
    void fixer(qreal valeur);

    QWidget *_cible;
    qreal _echelle;
    bool _actif = true;
    qreal _valeur = 0;
    qreal _vitesse = 0;
    std::optional<QPointF> _depart;
    QVariantAnimation _animation;
    QElapsedTimer _horloge;
};

} // namespace Kovalu::Shared
