/*
 * Paints a code pad as a single widget and turns clicks and key presses into a submitted code.
 * Mouse and keyboard both end in taper or effacer, which change _code; the digit that fills it
 * starts soumettre, a coroutine that keeps the pad busy until the completion action answers.
 * rectTouche gives the key geometry to painting and hit testing alike, so the two cannot drift
 * apart.
 */
#include "shared/clavier_pin.h"

#include "shared/clavier.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"

#include <QCoroSignal>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace Kovalu::Shared {

namespace {
constexpr int kTouche = 72;
constexpr int kEcartTouches = 20;
constexpr int kEcartRangees = 12;
constexpr int kHauteurPoints = 24;
constexpr int kEspacePoints = 24;
constexpr int kPoint = 18;
constexpr int kIndexVide = 9;
constexpr int kIndexZero = 10;
constexpr int kIndexEffacer = 11;

int largeurPave()
{
    return 3 * kTouche + 2 * kEcartTouches;
}
} // namespace

ClavierPin::ClavierPin(Completion completion, QWidget *parent) : QWidget(parent), _completion(std::move(completion))
{
    setObjectName(QStringLiteral("ClavierPin"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Code à 4 chiffres"));
    _secousse.setDuration(180);
    _secousse.setStartValue(0.0);
    _secousse.setEndValue(1.0);
    connect(&_secousse, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    _point.setDuration(150);
    _point.setStartValue(0.0);
    _point.setEndValue(1.0);
    connect(&_point, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    _rotation.setStartValue(0);
    _rotation.setEndValue(360);
    _rotation.setDuration(1000);
    _rotation.setLoopCount(-1);
    connect(&_rotation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ClavierPin::setEnabledPad(bool enabled)
{
    _enabled = enabled;
    update();
}

void ClavierPin::setDark(bool dark)
{
    _dark = dark;
    update();
}

qreal ClavierPin::decalageSecousse() const
{
    if (_secousse.state() != QAbstractAnimation::Running)
        return 0;
    const qreal v = _secousse.currentValue().toReal();
    // Three full swings of up to 12 pixels that fade linearly to nothing: at v = 0.25 the sine is
    // -1 and the offset is -1 × 12 × 0.75 = -9.
    return std::sin(M_PI * v * 6) * 12 * (1 - v);
}

void ClavierPin::taper(const QString &chiffre)
{
    // A full code refuses further digits, so an extra one cannot submit it again; after an
    // acceptance it stays full until something is erased.
    if (bloque() || _code.size() >= kLongueur)
        return;
    _code += chiffre;
    animerPoint(int(_code.size()) - 1, true);
    update();
    // The task is not awaited: it runs up to its first suspension here and carries on by itself
    // later.
    if (_code.size() == kLongueur)
        soumettre(_code);
}

void ClavierPin::effacer()
{
    if (bloque() || _code.isEmpty())
        return;
    _code.chop(1);
    // Once the digit is gone, the new size is the index of the dot it filled: from three digits to
    // two, dot 2 empties.
    animerPoint(int(_code.size()), false);
    update();
}

void ClavierPin::animerPoint(int index, bool seRemplit)
{
    _point.stop();
    _pointAnime = index;
    _pointSeRemplit = seRemplit;
    if (Theme::AppMotion::reduit())
        return;
    _point.start();
}

qreal ClavierPin::remplissagePoint(int index) const
{
    const qreal plein = index < _code.size() ? 1.0 : 0.0;
    if (index != _pointAnime || _point.state() != QAbstractAnimation::Running)
        return plein;
    const qreal t = _point.currentValue().toReal();
    // While emptying, the progress is read backwards: 0.3 of the way through, the dot is still 0.7
    // full.
    return _pointSeRemplit ? t : 1.0 - t;
}

QCoro::Task<> ClavierPin::soumettre(QString code)
{
    // Taken while the pad surely exists. After each wait the token is tested before any member is
    // touched, because the pad may have been destroyed meanwhile.
    const Async::StopToken stop = _lifetime.token();
    _busy = true;
    _rotation.start();
    update();
    bool accepte = false;
    // The frame keeps its own copy: a lambda coroutine reads its captures from the closure,
    // which must outlive the pad if the pad is removed while the verdict is pending.
    const Completion completion = _completion;
    try {
        accepte = co_await completion(code);
    } catch (const Async::Cancelled &) {
        // Cancellation is not a verdict, so it is passed on instead of becoming a refusal. This
        // handler must stay ahead of the catch-all.
        throw;
    } catch (...) {
        // A verification that failed decides nothing: the code is refused and may be typed again.
        accepte = false;
    }
    if (stop.stopRequested())
        co_return;
    if (!accepte) {
        _secousse.stop();
        // Reduced motion uses 1 ms rather than 0: an animation of no length could finish inside
        // start(), before the wait below listens for its signal.
        _secousse.setDuration(Theme::AppMotion::reduit() ? 1 : 180);
        _secousse.start();
        co_await qCoro(&_secousse, &QAbstractAnimation::finished);
        if (stop.stopRequested())
            co_return;
        // The pad stays busy up to here, so the code cleared is the refused one and no newer digit
        // goes with it.
        _code.clear();
    }
    _busy = false;
    _rotation.stop();
    update();
    // Emitted last, with the pad no longer busy: a listener finds code() empty after a refusal and
    // still full after an acceptance.
    emit verdict(accepte);
}

QSize ClavierPin::sizeHint() const
{
    return {largeurPave(), kHauteurPoints + kEspacePoints + 4 * kTouche + 3 * kEcartRangees};
}

QRectF ClavierPin::rectTouche(int index) const
{
    // The keypad is centred across the width. In a pad 300 wide x0 is 22, so index 4 (the digit 5)
    // starts at x = 22 + 92 = 114 and y = 48 + 84 = 132.
    const qreal x0 = (width() - largeurPave()) / 2.0;
    const qreal y0 = kHauteurPoints + kEspacePoints;
    const int rangee = index / 3;
    const int colonne = index % 3;
    return {x0 + colonne * (kTouche + kEcartTouches), y0 + rangee * (kTouche + kEcartRangees), kTouche, kTouche};
}

int ClavierPin::toucheA(const QPointF &point) const
{
    for (int i = 0; i < 12; ++i) {
        if (i == kIndexVide)
            continue;
        const QRectF r = rectTouche(i);
        const QPointF d = point - r.center();
        // Keys are discs of radius 36: the corners of their squares and the gaps between them hit
        // nothing.
        if (std::hypot(d.x(), d.y()) <= kTouche / 2.0)
            return i;
    }
    return -1;
}

bool ClavierPin::toucheActive(int index) const
{
    if (index == kIndexEffacer)
        return !bloque() && !_code.isEmpty();
    return _enabled && !_busy;
}

void ClavierPin::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const int index = toucheA(event->position());
    _pressee = toucheActive(index) ? index : -1;
    update();
}

void ClavierPin::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = toucheA(event->position());
    const int pressee = _pressee;
    _pressee = -1;
    update();
    // The release must fall on the pressed key, so sliding off it cancels. taper and effacer test
    // bloque() again, in case the pad was blocked between press and release.
    if (index < 0 || index != pressee)
        return;
    if (index == kIndexEffacer)
        effacer();
    else
        taper(QString::number(index == kIndexZero ? 0 : index + 1));
}

void ClavierPin::keyPressEvent(QKeyEvent *event)
{
    // A digit is accepted even when taper drops it, so it does not reach the parent; keys that are
    // neither digit nor erase are ignored and go up to it.
    if (auto chiffre = chiffreTape(event)) {
        taper(*chiffre);
        event->accept();
    } else if (toucheEffacer(event)) {
        effacer();
        event->accept();
    } else {
        event->ignore();
    }
}

void ClavierPin::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void ClavierPin::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ClavierPin::showEvent(QShowEvent *)
{
    if (_autofocus)
        setFocus(Qt::OtherFocusReason);
}

void ClavierPin::paintEvent(QPaintEvent *)
{
    using namespace Theme::Couleurs;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor encreTouche = _dark ? QColor(Qt::white) : Theme::couleur(encre);
    const QColor accent = Theme::couleur(_dark ? ambre : vert);
    const QColor contourVide = _dark ? Theme::attenuee(blanc, 0.25) : Theme::couleur(bordure);

    // Dots, or the progress indicator while the verdict is pending.
    if (_busy && _code.size() == kLongueur) {
        painter.setPen(QPen(accent, 2.5, Qt::SolidLine, Qt::RoundCap));
        const QRectF cercle(width() / 2.0 - 12 + 1.25, 1.25, 24 - 2.5, 24 - 2.5);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise; the minus sign makes
        // the three-quarter arc turn clockwise.
        painter.drawArc(cercle, -_rotation.currentValue().toInt() * 16, 270 * 16);
    } else {
        const qreal largeurPoints = kLongueur * (kPoint + 20);
        qreal x = (width() - largeurPoints) / 2.0 + 10 + decalageSecousse();
        for (int i = 0; i < kLongueur; ++i) {
            const qreal remplissage = remplissagePoint(i);
            const QRectF r(x + 1, (kHauteurPoints - kPoint) / 2.0 + 1, kPoint - 2, kPoint - 2);
            painter.setPen(QPen(remplissage > 0 || hasFocus() ? accent : contourVide, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(r);
            if (remplissage > 0) {
                // The fill grows from the centre of the ring.
                const qreal d = (kPoint - 2) * remplissage;
                painter.setPen(Qt::NoPen);
                painter.setBrush(accent);
                painter.drawEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
            }
            x += kPoint + 20;
        }
    }

    for (int i = 0; i < 12; ++i) {
        if (i == kIndexVide)
            continue;
        const QRectF r = rectTouche(i);
        const bool active = toucheActive(i);
        painter.save();
        if (i == _pressee && !Theme::AppMotion::reduit()) {
            const QPointF c = r.center();
            // Scaling acts from the origin, so the key's centre is moved there and back to shrink
            // the key in place.
            painter.translate(c);
            painter.scale(0.97, 0.97);
            painter.translate(-c);
        }
        if (active) {
            painter.setPen(_dark ? QPen(Qt::NoPen) : QPen(Theme::couleur(separateur), 1));
            painter.setBrush(_dark ? Theme::attenuee(blanc, 0.08) : QColor(Qt::white));
            painter.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            if (i == _pressee) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(_dark ? Theme::attenuee(blanc, 0.12) : Theme::couleur(Theme::Couleurs::appui));
                painter.drawEllipse(r);
            }
        }
        QColor encreActive = encreTouche;
        if (!active)
            encreActive.setAlphaF(0.45);
        painter.setPen(encreActive);
        if (i == kIndexEffacer) {
            painter.setFont(Theme::iconFont(26));
            painter.drawText(r, Qt::AlignCenter, QString(QChar(Icones::effacerArriere)));
        } else {
            painter.setFont(Theme::textFontPx(24, 500));
            painter.drawText(r, Qt::AlignCenter, QString::number(i == kIndexZero ? 0 : i + 1));
        }
        painter.restore();
    }
}

} // namespace Kovalu::Shared

#include "moc_clavier_pin.cpp"
