/*
 * Gives the application its look: the Fusion style, a palette, a font and a style sheet drawn from
 * the same colours. AppTheme::light applies them and installs an event filter on the application,
 * through which each scroll area gets touch scrolling with a bounce as it is polished. Call it
 * before the windows are shown, since an area polished earlier does not pass through the filter.
 * HGap and VGap are fixed spacers for layouts.
 */
#include "shared/theme/app_theme.h"

#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QAbstractItemView>
#include <QScroller>
#include <QStyleFactory>

namespace Kovalu::Theme {

namespace {
// Installed on the application, so it sees the events of all widgets and no screen has to set up
// its own scroll areas.
class PolissageDefilement final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Polish) {
            if (auto *zone = qobject_cast<QAbstractScrollArea *>(objet))
                DefilementIos::appliquer(zone);
        }
        // The event is only observed; returning true would keep the widget from being polished.
        return false;
    }
};

// Writes the colour as #AARRGGBB, which Qt style sheets accept: 0x552B1A0B becomes "#552b1a0b".
// fromRgba keeps the alpha, which the plain QColor(QRgb) constructor ignores.
QString hex(QRgb c)
{
    return QColor::fromRgba(c).name(QColor::HexArgb);
}
} // namespace

QPalette AppTheme::palette()
{
    using namespace Couleurs;
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, QRgb c) { p.setColor(role, QColor::fromRgba(c)); };
    set(QPalette::Window, fondPage);
    set(QPalette::WindowText, encre);
    set(QPalette::Base, blanc);
    set(QPalette::AlternateBase, fondPage);
    set(QPalette::Text, encre);
    set(QPalette::PlaceholderText, encreLegere);
    set(QPalette::Button, blanc);
    set(QPalette::ButtonText, encre);
    set(QPalette::BrightText, blanc);
    set(QPalette::Highlight, vert);
    set(QPalette::HighlightedText, blanc);
    set(QPalette::Link, vert);
    set(QPalette::ToolTipBase, vertFonce);
    set(QPalette::ToolTipText, blanc);
    set(QPalette::Light, blanc);
    set(QPalette::Midlight, grisClair);
    set(QPalette::Mid, bordure);
    set(QPalette::Dark, encreLegere);
    set(QPalette::Shadow, encre);
    // These must follow the calls above: setColor without a group writes to every group, Disabled
    // included, and would undo them.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgba(encreEteinte));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(encreEteinte));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgba(encreEteinte));
    p.setColor(QPalette::Disabled, QPalette::Button, QColor::fromRgba(grisClair));
    return p;
}

// The first arg() call fills %1 to %9 in one pass, the second fills %10, the lowest marker left; a
// new colour needs the next number and a place in the second call. The `erreur` rules come after
// the general focus rule so that a faulty field stays marked while focused. Qt does not
// re-evaluate such property selectors by itself: after changing the property, the field's style
// must be polished again.
QString AppTheme::feuilleDeStyle()
{
    using namespace Couleurs;
    // The kit's own elements paint themselves; this dresses the plain Qt controls alike.
    return QStringLiteral(R"(
QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QComboBox {
  background: %1; border: 1px solid %2; border-radius: 12px; padding: 12px 16px;
  selection-background-color: %3; color: %4; min-height: 26px;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QComboBox:focus {
  border: 2px solid %3;
}
QLineEdit[erreur="true"] { border: 1px solid %5; }
QLineEdit[erreur="true"]:focus { border: 2px solid %5; }
QToolTip { background: %6; color: %1; border: none; border-radius: 6px; padding: 4px 8px; }
QMenu { background: %1; border: 1px solid %7; border-radius: 12px; padding: 4px; }
QMenu::item { padding: 8px 16px; border-radius: 8px; color: %4; }
QMenu::item:selected { background: %8; }
QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }
QScrollBar::handle:vertical { background: %9; border-radius: 3px; min-height: 32px; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 2px; }
QScrollBar::handle:horizontal { background: %9; border-radius: 3px; min-width: 32px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QCheckBox::indicator:checked, QRadioButton::indicator:checked { background: %3; }
QTabBar::tab { color: %10; padding: 10px 14px; border: none; font-weight: 600; }
QTabBar::tab:selected { color: %4; border-bottom: 2px solid %3; }
)")
        .arg(hex(blanc), hex(bordure), hex(vert), hex(encre), hex(erreur), hex(vertFonce), hex(separateur),
             hex(survol), hex(0x552B1A0B))
        .arg(hex(encreLegere));
}

void AppTheme::light(QApplication &application)
{
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(palette());
    application.setFont(textFontPx(14, 400));
    application.setStyleSheet(feuilleDeStyle());
    // Created on the first call only and owned by the application. Installing the same filter
    // again just moves it, so a second call does not make it run twice.
    static auto *polissage = new PolissageDefilement(&application);
    application.installEventFilter(polissage);
}

// May be called again for the same area: the scroll modes are simply set anew, and the rest is
// skipped once the viewport has a scroller. Item views need per-pixel scrolling, as moving by
// whole rows would make the drag and the bounce jump.
void DefilementIos::appliquer(QAbstractScrollArea *zone)
{
    if (auto *vue = qobject_cast<QAbstractItemView *>(zone)) {
        vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        vue->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    QWidget *viewport = zone->viewport();
    if (QScroller::hasScroller(viewport))
        return;
    // TouchGesture reacts to touch alone, so dragging with the mouse still selects.
    QScroller::grabGesture(viewport, QScroller::TouchGesture);
    QScroller *scroller = QScroller::scroller(viewport);
    QScrollerProperties proprietes = scroller->scrollerProperties();
    const QVariant toujours = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn);
    // Vertically the bounce shows even when the content fits; horizontally only when there is
    // something to scroll.
    proprietes.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, toujours);
    proprietes.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootWhenScrollable));
    // While overshooting, a 100 px drag moves the content 50 px. A flick may overshoot by 15% of
    // the viewport, 90 px for a height of 600, and the bounce lasts 0.4 s.
    proprietes.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.5);
    proprietes.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.15);
    proprietes.setScrollMetric(QScrollerProperties::OvershootScrollTime, 0.4);
    // scrollerProperties() returned a copy, so the changes count only once written back.
    scroller->setScrollerProperties(proprietes);
}

// The zero height keeps the gap from affecting the height of its row. Fractions are rounded to
// whole pixels: 7.5 gives 8.
HGap::HGap(qreal largeur, QWidget *parent) : QWidget(parent)
{
    setFixedSize(qRound(largeur), 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

VGap::VGap(qreal hauteur, QWidget *parent) : QWidget(parent)
{
    setFixedSize(0, qRound(hauteur));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace Kovalu::Theme
