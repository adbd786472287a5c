/*
 * Draws a push button entirely by hand while QPushButton still supplies the clicks, focus and
 * enabled state. The setters store a piece of state, then ask for a repaint, a new layout or both,
 * and paintEvent() reads that state afresh each time. Whether the button can be pressed follows
 * from the action and the loading flag, combined in majEtat(). The looping animation draws nothing
 * itself: its ticks request repaints, and its current value is the spinner's angle.
 */
#include "shared/app_button.h"

#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QPainter>
#include <QPainterPath>

namespace Kovalu::Shared {

using namespace Theme::Couleurs;

AppButton::AppButton(const QString &libelle, std::function<void()> action, AppButtonVariant variant, QWidget *parent)
    : QPushButton(libelle, parent), _variant(variant)
{
    setFont(Theme::Styles::libelleBouton().font());
    setCursor(Qt::PointingHandCursor);
    _rotation.setStartValue(0);
    _rotation.setEndValue(360);
    _rotation.setDuration(1000);
    _rotation.setLoopCount(-1);
    connect(&_rotation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // The handler reads _action at the moment of the click, so setAction() can swap the callback
    // without reconnecting anything.
    connect(this, &QPushButton::clicked, this, [this] {
        if (_action && !_loading)
            _action();
    });
    // Going through the setter also runs majEtat(), so a button built without an action starts
    // disabled.
    setAction(std::move(action));
    setFullWidth(false);
}

void AppButton::setAction(std::function<void()> action)
{
    _action = std::move(action);
    majEtat();
}

// An icon adds 26 px to the size hint (18 for the glyph, 8 for the gap), so the layout must be
// told as well as the painting.
void AppButton::setIcone(std::optional<char16_t> codePoint)
{
    _icone = codePoint;
    updateGeometry();
    update();
}

void AppButton::setLoading(bool loading)
{
    _loading = loading;
    if (loading)
        _rotation.start();
    else
        _rotation.stop();
    majEtat();
}

void AppButton::setFullWidth(bool fullWidth)
{
    _fullWidth = fullWidth;
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

void AppButton::setCompact(bool compact)
{
    _compact = compact;
    updateGeometry();
}

void AppButton::setAccent(const QColor &accent)
{
    _accent = accent;
    update();
}

// Recomputes the enabled state from scratch: a setEnabled() made from outside lasts only until the
// next setAction() or setLoading(). Ending a load therefore enables the button only if it has an
// action.
void AppButton::majEtat()
{
    setEnabled(_action && !_loading);
    update();
}

QSize AppButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A 100 px label with an icon asks for 100 + 32 + 4 + 26 = 162 px; a 20 px label without one
    // gives 56, raised to 64 except in the texte variant, whose floor is 48.
    int largeur = metrics.horizontalAdvance(text()) + 32 + 4; // 4: rounding slack so the label never elides at its own size
    if (_icone)
        largeur += 18 + 8;
    const int hauteur = _compact ? 44 : 52;
    return {std::max(largeur, _variant == AppButtonVariant::texte ? 48 : 64), hauteur};
}

// Narrower than most labels need: with the Expanding policy of full width, a layout may squeeze
// the button down to this square, and paintEvent() then fits the label to what is left.
QSize AppButton::minimumSizeHint() const
{
    return {_compact ? 44 : 52, _compact ? 44 : 52};
}

void AppButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool actif = isEnabled();
    // The texte variant leaves the fill and the border transparent, and the alpha test further
    // down then skips its outline.
    QColor fond = Qt::transparent;
    QColor contenu;
    QColor bord = Qt::transparent;
    switch (_variant) {
    case AppButtonVariant::primary:
        fond = _accent.value_or(Theme::couleur(vert));
        contenu = Qt::white;
        break;
    case AppButtonVariant::secondary:
        fond = _accent.value_or(Theme::couleur(ambre));
        contenu = Theme::couleur(ambreEncre);
        break;
    case AppButtonVariant::outlined:
        fond = Qt::white;
        bord = Theme::couleur(bordure);
        contenu = _accent.value_or(Theme::couleur(vert));
        break;
    case AppButtonVariant::texte:
        contenu = _accent.value_or(Theme::couleur(vert));
        break;
    }
    // A loading button is busy, not unavailable: it keeps its colours under the spinner.
    if (!actif && !_loading) {
        if (_variant == AppButtonVariant::primary || _variant == AppButtonVariant::secondary)
            fond = Theme::couleur(grisClair);
        contenu = Theme::couleur(encreEteinte);
    }
    // The half-pixel inset centres the 1 px outline on whole pixels, which keeps it sharp and
    // inside the widget.
    const QRectF zone = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forme;
    forme.addRoundedRect(zone, 12, 12);
    painter.fillPath(forme, fond);
    // Painted over the fill, with the pressed colour taking precedence because a pressed button is
    // usually under the mouse too.
    if (actif && (underMouse() || isDown()))
        painter.fillPath(forme, Theme::couleur(isDown() ? Theme::Couleurs::appui : survol));
    if (bord.alpha() > 0) {
        painter.setPen(QPen(bord, 1));
        painter.drawPath(forme);
    }
    if (hasFocus() && actif) {
        painter.setPen(QPen(Theme::couleur(vert), 2));
        painter.drawRoundedRect(zone.adjusted(1, 1, -1, -1), 11, 11);
    }

    if (_loading) {
        painter.setPen(QPen(contenu, 2, Qt::SolidLine, Qt::RoundCap));
        const QRectF cercle(width() / 2.0 - 9, height() / 2.0 - 9, 18, 18); // 20 × 20 with the stroke
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The minus
        // sign makes the three-quarter arc turn clockwise: at 90 it starts from six o'clock.
        painter.drawArc(cercle, -_rotation.currentValue().toInt() * 16, 270 * 16);
        return;
    }
    painter.setPen(contenu);
    const int marge = 16;
    const int disponible = width() - 2 * marge;
    QFont police = font();
    const int iconeLargeur = _icone ? 18 + 8 : 0;
    QFontMetrics metrics(police);
    // Shrink the label to fit rather than cut it.
    while (metrics.horizontalAdvance(text()) + iconeLargeur > disponible && police.pointSizeF() > 7) {
        police.setPointSizeF(police.pointSizeF() - 0.5);
        metrics = QFontMetrics(police);
    }
    // Whatever still does not fit after the loop is elided. In a 200 px button with an icon, the
    // label has 200 - 32 - 26 = 142 px.
    const QString libelle = metrics.elidedText(text(), Qt::ElideRight, disponible - iconeLargeur);
    const int largeurTexte = metrics.horizontalAdvance(libelle) + 2;
    // Icon, gap and label are centred as one block: at 200 px wide with an 80 px label, x is (200
    // - 82 - 26) / 2 = 46 and the label starts at 72.
    int x = (width() - largeurTexte - iconeLargeur) / 2;
    if (_icone) {
        painter.setFont(Theme::iconFont(18));
        painter.drawText(QRect(x, 0, 18, height()), Qt::AlignCenter, QString(QChar(*_icone)));
        x += iconeLargeur;
    }
    painter.setFont(police);
    painter.drawText(QRect(x, 0, largeurTexte, height()), Qt::AlignVCenter | Qt::AlignLeft, libelle);
}

} // namespace Kovalu::Shared

#include "moc_app_button.cpp"
