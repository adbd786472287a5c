#pragma once

// The plain painted pieces of the basket's bars and footers:
//   FondArrondi  a widget whose background is one colour in a rounded rectangle, or a pill
//   ZoneTouche   an area that lights up under the pointer and runs its action on a click
//   auto *pilule = new FondArrondi(Theme::couleur(Couleurs::ambre), FondArrondi::kPilule, parent);
//   auto *zone = new ZoneTouche([this] { ouvrir(); }, barre);
#include <QColor>
#include <QWidget>

#include <functional>

namespace Kovalu::Caisse {

class FondArrondi : public QWidget {
    Q_OBJECT
public:
    // Corners of half the height, whatever the height.
    static constexpr qreal kPilule = -1;

    FondArrondi(QColor couleur, qreal rayon, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _couleur;
    qreal _rayon;
};

class ZoneTouche : public QWidget {
    Q_OBJECT
public:
    ZoneTouche(std::function<void()> action, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _action;
};

} // namespace Kovalu::Caisse
