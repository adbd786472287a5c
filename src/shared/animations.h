#pragma once

// The small animated elements every feature shares. Each consults AppMotion::reduit() (except
// ChargementDiscret) and then shows its end state at once.
//   EntreeLigne      a new list row that opens (200 ms) and fades in; quandFini() when entered.
//   ApparitionDuBas  a bar sliding up from the bottom edge when shown, down when hidden
//                    (250/200 ms); takes no room once hidden; slides out with its last look.
//   CocheValidee     the success mark: a disc that swells, then a tick drawn (350 ms, once).
//   MontantAnime     an amount that counts to its new value (200 ms).
//   CompteurAnime    a whole number whose digits roll up or down when it changes (150 ms).
//   ChargementDiscret a spinner that stays invisible for 300 ms, then fades in.
#include "shared/amount_text.h"
#include "shared/theme/typography.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPainter;

namespace Kovalu::Shared {

class EntreeLigne : public QWidget {
    Q_OBJECT
public:
    EntreeLigne(QWidget *enfant, bool animer, QWidget *parent = nullptr);
    qreal progression() const { return _t; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void quandFini();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void appliquer(qreal t);

    QWidget *_enfant;
    QGraphicsOpacityEffect *_opacite;
    QVariantAnimation _animation;
    qreal _t;
};

class ApparitionDuBas : public QWidget {
    Q_OBJECT
public:
    ApparitionDuBas(QWidget *enfant, bool visible, QWidget *parent = nullptr);
    void setAffiche(bool visible);
    bool affiche() const { return _visible; }
    // 1 in place, 0 one full height below.
    qreal progression() const { return _t; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void appliquer(qreal t);

    QWidget *_enfant;
    bool _visible;
    qreal _t;
    QPixmap _dernier; // the last look while visible, shown while sliding out
    QVariantAnimation _animation;
};

class CocheValidee : public QWidget {
    Q_OBJECT
public:
    explicit CocheValidee(int taille = 96, QColor fond = Qt::white, QColor trait = QColor::fromRgba(0xFF1B6B2F),
                          QWidget *parent = nullptr);
    qreal progression() const { return _t; }
    QSize sizeHint() const override { return {_taille, _taille}; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int _taille;
    QColor _fond;
    QColor _trait;
    qreal _t = 0;
    QVariantAnimation _animation;
};

class MontantAnime : public AmountText {
    Q_OBJECT
public:
    MontantAnime(double montant, const Theme::TextStyle &style, bool showCurrency = true, bool compact = false,
                 QWidget *parent = nullptr);
    // Counts from the value shown now (mid-way included) to `montant`.
    void setValeur(double montant);
    double valeur() const { return _cible; }

private:
    double _cible;
    QVariantAnimation _animation;
};

class CompteurAnime : public QWidget {
    Q_OBJECT
public:
    CompteurAnime(int valeur, const Theme::TextStyle &style, QWidget *parent = nullptr);
    void setValeur(int valeur);
    int valeur() const { return _valeur; }
    bool monte() const { return _monte; }
    bool enTransition() const { return _animation.state() == QAbstractAnimation::Running; }
    QSize sizeHint() const override;
    // The counter as painted in `zone` at progress `t` (1: at rest on `valeur`), for views that
    // paint their rows rather than hold widgets.
    static void peindre(QPainter &painter, const QRectF &zone, const QFont &police, const QColor &couleur, int valeur,
                        int ancienne, qreal t);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _valeur;
    int _ancienne;
    bool _monte = true;
    Theme::TextStyle _style;
    qreal _t = 1;
    QVariantAnimation _animation;
};

class ChargementDiscret : public QWidget {
    Q_OBJECT
public:
    explicit ChargementDiscret(int taille = 28, QWidget *parent = nullptr);
    qreal opacite() const;
    // Opacity `ms` after the indicator appeared: 0 up to 300 ms, 1 from 500 ms.
    static qreal opaciteA(qint64 ms);
    QSize sizeHint() const override { return {_taille, _taille}; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int _taille;
    QElapsedTimer _depuis;
    QTimer _image;
};

} // namespace Kovalu::Shared
