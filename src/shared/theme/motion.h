#pragma once

// How everything in the application moves. Every decorative animation asks reduit() and then
// shows its end state at once; duree() already gives 0 in that case:
//   anim->setDuration(AppMotion::duree(200));
//   anim->setEasingCurve(AppMotion::easeOutCubic());
#include <QEasingCurve>

#include <cmath>
#include <optional>

namespace Kovalu::Theme {

class AppMotion {
public:
    // True when the system asks for reduced motion (or a test forced it).
    static bool reduit();
    // 0 under reduced motion, else `ms` unchanged.
    static int duree(int ms);
    // Overrides the system's setting; std::nullopt returns to it.
    static void forcerReduit(std::optional<bool> valeur);

    static QEasingCurve easeOutCubic();  // cubic 0.215, 0.61, 0.355, 1.0
    static QEasingCurve standard();      // cubic 0.2, 0.0, 0.0, 1.0
    static QEasingCurve accelerating();  // cubic 0.4, 0.0, 1.0, 1.0
    // Interval a..b of an animation through `curve`: 0 below a, 1 above b.
    static qreal intervalle(qreal t, qreal a, qreal b, const QEasingCurve &curve);

    // The standard spring: mass 1, stiffness (2π/0.25)², critically damped.
    struct Ressort {
        static constexpr double masse = 1.0;
        static constexpr double raideur = 631.654681670; // (2π / 0.25)²
        static constexpr double amortissement = 50.265482457; // 2 √raideur
        // Position at `t` seconds of a spring released at `x0` with velocity `v0` toward 0.
        static double position(double x0, double v0, double t);
        static double vitesse(double x0, double v0, double t);
        // Close enough to rest to stop animating.
        static bool auRepos(double x, double v) { return std::abs(x) < 1e-3 && std::abs(v) < 1e-2; }
    };
};

// Whether the operating system asks for reduced motion (platform files beside this one).
bool systemeDemandeMouvementReduit();

} // namespace Kovalu::Theme
