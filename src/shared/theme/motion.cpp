/*
 * Decides whether animations run and supplies their curves and spring formulas. duree() relies on
 * reduit(), which prefers the value set by forcerReduit() to the system's answer. The curve and
 * spring functions ignore that setting and depend on their arguments alone.
 */
#include "shared/theme/motion.h"

#include <cmath>
#include <optional>

namespace Kovalu::Theme {

namespace {
std::optional<bool> &forcage()
{
    static std::optional<bool> valeur;
    return valeur;
}

QEasingCurve bezier(qreal x1, qreal y1, qreal x2, qreal y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The last point must be (1, 1) for the curve to end at full progress.
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}
} // namespace

bool AppMotion::reduit()
{
    if (forcage())
        return *forcage();
    // The system is asked once; a setting changed while the application runs is not noticed.
    static const bool systeme = systemeDemandeMouvementReduit();
    return systeme;
}

int AppMotion::duree(int ms)
{
    return reduit() ? 0 : ms;
}

void AppMotion::forcerReduit(std::optional<bool> valeur)
{
    forcage() = valeur;
}

QEasingCurve AppMotion::easeOutCubic() { return bezier(0.215, 0.61, 0.355, 1.0); }
QEasingCurve AppMotion::standard() { return bezier(0.2, 0.0, 0.0, 1.0); }
QEasingCurve AppMotion::accelerating() { return bezier(0.4, 0.0, 1.0, 1.0); }

qreal AppMotion::intervalle(qreal t, qreal a, qreal b, const QEasingCurve &curve)
{
    if (t <= a)
        return 0;
    if (t >= b)
        return 1;
    // The two returns above also rule out a division by zero when a equals b. With a = 0 and b =
    // 0.6, t = 0.3 enters the curve at 0.5.
    return curve.valueForProgress((t - a) / (b - a));
}

// Critically damped: x(t) = (x0 + (v0 + ω x0) t) e^(−ω t), ω = √(k/m).
double AppMotion::Ressort::position(double x0, double v0, double t)
{
    const double w = std::sqrt(raideur / masse);
    return (x0 + (v0 + w * x0) * t) * std::exp(-w * t);
}

// Time derivative of position(), so the two must change together; at t = 0 it gives back v0.
double AppMotion::Ressort::vitesse(double x0, double v0, double t)
{
    const double w = std::sqrt(raideur / masse);
    const double b = v0 + w * x0;
    return (b - w * (x0 + b * t)) * std::exp(-w * t);
}

} // namespace Kovalu::Theme
