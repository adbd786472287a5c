/*
 * Small animated widgets, each driven by a progress or value that an animation or a timer advances
 * and that painting or geometry reads back. An animation's tick stores the new value, then asks
 * for a repaint, a new layout or both. Widgets built on an animation skip it when motion is
 * reduced or the duration is zero, and take their final state at once. Changing a target midway
 * stops the running animation and starts another, from the state on display or, for the counter,
 * from the number last set.
 */
#include "shared/animations.h"

#include "shared/theme/colors.h"
#include "shared/theme/motion.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace Kovalu::Shared {

using Theme::AppMotion;

// ---- EntreeLigne

EntreeLigne::EntreeLigne(QWidget *enfant, bool animer, QWidget *parent)
    : QWidget(parent), _enfant(enfant), _opacite(new QGraphicsOpacityEffect(this)), _t(animer ? 0 : 1)
{
    enfant->setParent(this);
    _enfant->setGraphicsEffect(_opacite);
    _animation.setDuration(200);
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { appliquer(v.toReal()); });
    connect(&_animation, &QVariantAnimation::finished, this, [this] {
        appliquer(1);
        emit quandFini();
    });
    appliquer(_t);
}

void EntreeLigne::appliquer(qreal t)
{
    _t = t;
    _opacite->setOpacity(AppMotion::intervalle(t, 0.3, 1.0, AppMotion::easeOutCubic()));
    // A finished row is painted directly, without the effect's detour through an off-screen image.
    _opacite->setEnabled(t < 1);
    updateGeometry();
    // Called directly because the child must be placed even when our own size has not changed; the
    // event is unused, so null will do.
    resizeEvent(nullptr);
}

void EntreeLigne::showEvent(QShowEvent *)
{
    // Plays once: showing the row again after the end, or during the run, changes nothing. A row
    // built with `animer` false stops here too, so it does not emit `quandFini`.
    if (_t >= 1 || _animation.state() == QAbstractAnimation::Running)
        return;
    if (AppMotion::reduit()) {
        appliquer(1);
        emit quandFini();
        return;
    }
    _animation.start();
}

QSize EntreeLigne::sizeHint() const
{
    const QSize plein = _enfant->sizeHint();
    // Only the height is eased: a child 48 high asks for 24 when the curve gives 0.5.
    return {plein.width(), int(std::ceil(plein.height() * AppMotion::standard().valueForProgress(_t)))};
}

QSize EntreeLigne::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void EntreeLigne::resizeEvent(QResizeEvent *)
{
    // Revealed from the top: the child keeps its full height and is cut by our bounds.
    const int hauteur = std::max(_enfant->heightForWidth(width()), _enfant->sizeHint().height());
    _enfant->setGeometry(0, 0, width(), hauteur);
}

// ---- ApparitionDuBas

ApparitionDuBas::ApparitionDuBas(QWidget *enfant, bool visible, QWidget *parent)
    : QWidget(parent), _enfant(enfant), _visible(visible), _t(visible ? 1 : 0)
{
    enfant->setParent(this);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { appliquer(v.toReal()); });
    connect(&_animation, &QVariantAnimation::finished, this, [this] { appliquer(_visible ? 1 : 0); });
    setVisible(visible);
    appliquer(_t);
}

void ApparitionDuBas::setAffiche(bool visible)
{
    if (visible == _visible)
        return;
    _visible = visible;
    _animation.stop();
    // The leaving content is replaced by a picture of itself, so what the child becomes meanwhile
    // does not show. If the child is already hidden, the earlier picture is kept.
    if (!visible && _enfant->isVisible() && width() > 0)
        _dernier = _enfant->grab();
    _enfant->setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
    if (AppMotion::reduit()) {
        appliquer(visible ? 1 : 0);
        return;
    }
    show();
    // Starts from the current progress, so a reversal at 0.6 turns back from there instead of
    // jumping.
    _animation.setStartValue(_t);
    _animation.setEndValue(visible ? 1.0 : 0.0);
    _animation.setDuration(visible ? 250 : 200);
    _animation.setEasingCurve(visible ? AppMotion::standard() : AppMotion::accelerating());
    _animation.start();
}

void ApparitionDuBas::appliquer(qreal t)
{
    _t = t;
    // Progress 0 ends things only when leaving; on arrival it is the first frame and must stay
    // shown.
    const bool fini = !_visible && t <= 0;
    if (fini) {
        _dernier = QPixmap();
        hide();
        return;
    }
    show();
    if (_visible)
        _dernier = QPixmap();
    // From here either the child or its picture is on show, not both.
    _enfant->setVisible(_dernier.isNull());
    resizeEvent(nullptr);
    update();
}

QSize ApparitionDuBas::sizeHint() const
{
    return _enfant->sizeHint();
}

void ApparitionDuBas::resizeEvent(QResizeEvent *)
{
    // At 0 the child lies a full height below; at 0.75 in a height of 200 it is 50 down. Our
    // bounds cut the rest.
    _enfant->setGeometry(0, int(std::round((1 - _t) * height())), width(), height());
}

void ApparitionDuBas::paintEvent(QPaintEvent *)
{
    if (_dernier.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, (1 - _t) * height()), _dernier);
}

// ---- CocheValidee

CocheValidee::CocheValidee(int taille, QColor fond, QColor trait, QWidget *parent)
    : QWidget(parent), _taille(taille), _fond(fond), _trait(trait)
{
    setFixedSize(taille, taille);
    setAccessibleName(QStringLiteral("Validé"));
    _animation.setDuration(350);
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _t = v.toReal();
        update();
    });
}

void CocheValidee::showEvent(QShowEvent *)
{
    if (AppMotion::reduit()) {
        _animation.stop();
        _t = 1;
        update();
    } else if (_t == 0 && _animation.state() != QAbstractAnimation::Running) {
        // Starts from 0 alone, so a tick already drawn is not replayed when shown again.
        _animation.start();
    }
}

void CocheValidee::paintEvent(QPaintEvent *)
{
    // The two spans overlap: the stroke begins at 0.35, before the disc has settled at 0.45.
    const qreal d = AppMotion::intervalle(_t, 0, 0.45, AppMotion::standard());
    const qreal k = AppMotion::intervalle(_t, 0.35, 1.0, AppMotion::easeOutCubic());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal c = std::min(width(), height());
    const QPointF centre = rect().center() + QPointF(0.5, 0.5);
    QColor disque = _fond;
    disque.setAlphaF(disque.alphaF() * d);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disque);
    // With a side of 40 the radius grows from 16 to 20.
    const qreal rayon = c / 2 * (0.8 + 0.2 * d);
    painter.drawEllipse(centre, rayon, rayon);
    if (k <= 0)
        return;
    const QPointF origine((width() - c) / 2, (height() - c) / 2);
    QPainterPath trace(origine + QPointF(0.28 * c, 0.52 * c));
    trace.lineTo(origine + QPointF(0.44 * c, 0.67 * c));
    trace.lineTo(origine + QPointF(0.73 * c, 0.36 * c));
    QPainterPath partiel(trace.pointAtPercent(0));
    const int pas = 48;
    for (int i = 1; i <= pas; ++i) {
        // Cuts the stroke by length: at k 0.5, step 24 of 48 stands a quarter of the way along,
        // and the last step halfway.
        const qreal pct = trace.percentAtLength(trace.length() * k * i / pas);
        partiel.lineTo(trace.pointAtPercent(pct));
    }
    QPen stylo(_trait, std::max(0.09 * c, 2.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(stylo);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(partiel);
}

// ---- MontantAnime

MontantAnime::MontantAnime(double montant, const Theme::TextStyle &style, bool showCurrency, bool compact,
                           QWidget *parent)
    : AmountText(montant, style, showCurrency, compact, Qt::AlignLeft | Qt::AlignVCenter, parent), _cible(montant)
{
    _animation.setEasingCurve(AppMotion::easeOutCubic());
    connect(&_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setMontant(v.toDouble()); });
}

void MontantAnime::setValeur(double montant)
{
    // Compared with the target, not with the amount on display, so repeating a value during a run
    // does not restart it.
    if (montant == _cible)
        return;
    _cible = montant;
    _animation.stop();
    const int duree = AppMotion::duree(200);
    if (duree == 0) {
        setMontant(montant);
        return;
    }
    // Leaves from the amount on display: heading for 2000 and stopped at 1600, a new 500 counts
    // from 1600 down.
    _animation.setStartValue(AmountText::montant());
    _animation.setEndValue(montant);
    _animation.setDuration(duree);
    _animation.start();
}

// ---- CompteurAnime

CompteurAnime::CompteurAnime(int valeur, const Theme::TextStyle &style, QWidget *parent)
    : QWidget(parent), _valeur(valeur), _ancienne(valeur), _style(style)
{
    setAccessibleName(QString::number(valeur));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _t = v.toReal();
        update();
    });
    connect(&_animation, &QVariantAnimation::finished, this, [this] {
        _t = 1;
        update();
    });
}

void CompteurAnime::setValeur(int valeur)
{
    if (valeur == _valeur)
        return;
    _monte = valeur > _valeur;
    // The number last set, even if its roll was cut short: 3, 4, 5 in quick succession ends by
    // rolling 4 to 5.
    _ancienne = _valeur;
    _valeur = valeur;
    setAccessibleName(QString::number(valeur));
    updateGeometry();
    _animation.stop();
    const int duree = AppMotion::duree(150);
    _t = duree == 0 ? 1 : 0;
    if (duree > 0) {
        _animation.setDuration(duree);
        _animation.start();
    }
    update();
}

QSize CompteurAnime::sizeHint() const
{
    const QFontMetrics metrics(_style.font());
    // Room for both numbers, so neither is cut while they cross; after 10 to 9 the width of 10
    // stays until the next change.
    const int largeur = std::max(metrics.horizontalAdvance(QString::number(_valeur)),
                                 metrics.horizontalAdvance(QString::number(_ancienne)));
    return {largeur, metrics.height()};
}

void CompteurAnime::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    peindre(painter, QRectF(rect()), _style.font(), _style.color(), _valeur, _t < 1 ? _ancienne : _valeur, _t);
}

void CompteurAnime::peindre(QPainter &painter, const QRectF &zone, const QFont &police, const QColor &couleur, int valeur,
                            int ancienne, qreal t)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(zone);
    painter.setFont(police);
    const qreal h = zone.height();
    const qreal entree = AppMotion::standard().valueForProgress(t);
    const qreal sortie = AppMotion::accelerating().valueForProgress(t);
    const qreal sens = valeur >= ancienne ? 1 : -1; // rising: the new number comes from below
    const auto dessiner = [&](int nombre, qreal decalage, qreal opacite) {
        if (opacite <= 0)
            return;
        QColor c = couleur;
        c.setAlphaF(c.alphaF() * opacite);
        painter.setPen(c);
        painter.drawText(zone.translated(0, decalage), Qt::AlignCenter, QString::number(nombre));
    };
    const bool roule = t < 1 && ancienne != valeur;
    // Rising in a height of 20, the old number leaves from 0 to -12 while the new one comes from
    // 12 to 0; falling swaps the signs.
    if (roule)
        dessiner(ancienne, -sens * 0.6 * h * sortie, 1 - sortie);
    dessiner(valeur, roule ? sens * 0.6 * h * (1 - entree) : 0, roule ? entree : 1);
    painter.restore();
}

// ---- ChargementDiscret

ChargementDiscret::ChargementDiscret(int taille, QWidget *parent) : QWidget(parent), _taille(taille)
{
    setMinimumSize(taille, taille);
    _depuis.start();
    _image.setInterval(16);
    connect(&_image, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

qreal ChargementDiscret::opaciteA(qint64 ms)
{
    // Nothing shows for the first 300 ms (0.6 of 500), so a short wait has no flicker; full at 500
    // and held there by the cap.
    return AppMotion::intervalle(std::min<qint64>(ms, 500) / 500.0, 0.6, 1.0, AppMotion::easeOutCubic());
}

qreal ChargementDiscret::opacite() const
{
    return opaciteA(_depuis.elapsed());
}

void ChargementDiscret::showEvent(QShowEvent *)
{
    _depuis.restart();
    _image.start();
}

void ChargementDiscret::hideEvent(QHideEvent *)
{
    _image.stop();
}

void ChargementDiscret::paintEvent(QPaintEvent *)
{
    const qreal opacite = this->opacite();
    if (opacite <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacite);
    const qreal trait = 2.5;
    // Inset by half the stroke so that the ring's outer edge stays within `_taille`: 24 gives a
    // box of 21.5.
    const QRectF zone(QPointF((width() - _taille) / 2.0 + trait / 2, (height() - _taille) / 2.0 + trait / 2),
                      QSizeF(_taille - trait, _taille - trait));
    painter.setPen(QPen(Theme::couleur(Theme::Couleurs::vert), trait, Qt::SolidLine, Qt::RoundCap));
    const int tour = int(_depuis.elapsed() % 1333);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise when positive, so the minus
    // turns the ring clockwise, once every 1333 ms.
    const int debut = -tour * 360 * 16 / 1333;
    painter.drawArc(zone, debut, 270 * 16);
}

} // namespace Kovalu::Shared

#include "moc_animations.cpp"
