/*
 * Turns mouse events on a widget into a press value and a paint scale. The event filter calls
 * presser or relacher, which take turns on one animation; its ticks write _valeur and _vitesse and
 * ask for a repaint. The speed measured during the press starts the spring, so a quick tap carries
 * on smoothly.
 */
#include "shared/appui.h"

#include "shared/theme/motion.h"

#include <QMouseEvent>
#include <QWidget>

namespace Kovalu::Shared {

using Theme::AppMotion;

Appui::Appui(QWidget *cible, qreal echelle) : QObject(cible), _cible(cible), _echelle(echelle)
{
    cible->installEventFilter(this);
    _horloge.start();
}

qreal Appui::echelle() const
{
    // At 0.97, a value of 0.5 gives 0.985. The lower bound stops a spring swinging below 0 from
    // enlarging the element.
    return 1.0 - (1.0 - _echelle) * std::clamp(_valeur, 0.0, 1.2);
}

void Appui::fixer(qreal valeur)
{
    // The floor of 1 ms avoids dividing by zero when two ticks share a millisecond.
    const qreal dt = std::max<qreal>(_horloge.restart() / 1000.0, 1e-3);
    _vitesse = (valeur - _valeur) / dt;
    _valeur = valeur;
    _cible->update();
}

bool Appui::eventFilter(QObject *, QEvent *evenement)
{
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
        presser(static_cast<QMouseEvent *>(evenement)->position());
        break;
    case QEvent::MouseMove:
        if (_depart) {
            const QPointF ecart = static_cast<QMouseEvent *>(evenement)->position() - *_depart;
            if (std::hypot(ecart.x(), ecart.y()) > kDistanceRelache)
                relacher();
        }
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
    case QEvent::Hide:
        relacher();
        break;
    default:
        break;
    }
    return false;
}

void Appui::presser(const QPointF &position)
{
    // _depart stays empty here, so the matching release does nothing either.
    if (!_actif || AppMotion::reduit())
        return;
    _depart = position;
    _animation.stop();
    // Without this, the slots of the previous press or release would keep writing _valeur too.
    _animation.disconnect(this);
    _animation.setStartValue(_valeur);
    _animation.setEndValue(1.0);
    _animation.setDuration(100);
    _animation.setEasingCurve(AppMotion::easeOutCubic());
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { fixer(v.toReal()); });
    _horloge.restart();
    _animation.start();
}

void Appui::relacher()
{
    // Leave often follows a release; without this test it would restart the spring.
    if (!_depart)
        return;
    _depart.reset();
    _animation.stop();
    _animation.disconnect(this);
    const double x0 = _valeur;
    const double v0 = _vitesse;
    // The spring's own curve is followed through the animation's clock; 600 ms is well past rest.
    _animation.setStartValue(0.0);
    _animation.setEndValue(1.0);
    _animation.setDuration(600);
    _animation.setEasingCurve(QEasingCurve::Linear);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this, x0, v0](const QVariant &) {
        const double t = _animation.currentTime() / 1000.0;
        const double x = AppMotion::Ressort::position(x0, v0, t);
        const double v = AppMotion::Ressort::vitesse(x0, v0, t);
        _valeur = AppMotion::Ressort::auRepos(x, v) ? 0.0 : x;
        _vitesse = v;
        _cible->update();
    });
    // Lands exactly on 0, even if the last tick was not yet at rest.
    connect(&_animation, &QVariantAnimation::finished, this, [this] {
        _valeur = 0;
        _vitesse = 0;
        _cible->update();
    });
    _animation.start();
}

// Transforms apply in reverse order: centre to origin, scale, then back, so the centre stays put.
Appui::Echelle::Echelle(QPainter &painter, const QRectF &zone, qreal echelle) : _painter(painter)
{
    _painter.save();
    const QPointF centre = zone.center();
    _painter.translate(centre);
    _painter.scale(echelle, echelle);
    _painter.translate(-centre);
}

Appui::Echelle::~Echelle()
{
    _painter.restore();
}

} // namespace Kovalu::Shared

#include "moc_appui.cpp"
