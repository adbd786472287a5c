/*
 * Opens a menu of tools from a gear button and hands the chosen entry's value to the screen's
 * callback. The entries are copied at construction and do not change afterwards; each click builds
 * a fresh menu from them, which destroys itself on closing. A triggered action goes through
 * choisir, which looks the value up again in the entries and decides whether the callback runs.
 * Values therefore serve as keys and should differ from one entry to the next.
 */
#include "shared/desktop/roue_outils.h"

#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace Kovalu::Shared::Desktop {

namespace {

using namespace Theme::Couleurs;

// Builds the widget shown for one menu entry. It has no parent here; the QWidgetAction that
// receives it as default widget takes ownership.
QWidget *ligneEntree(const EntreeOutil &e)
{
    auto *w = new QWidget;
    w->setObjectName("EntreeOutil");
    w->setMinimumHeight(48);
    w->setMinimumWidth(300);
    w->setEnabled(e.actif);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#EntreeOutil { background: white; } #EntreeOutil:hover { background: %1; }")
                         .arg(QColor::fromRgba(grisClair).name()));
    auto *ligne = new QHBoxLayout(w);
    ligne->setContentsMargins(16, 6, 16, 6);
    ligne->setSpacing(16);
    // A disabled entry is drawn at 0.38 opacity. The colours must carry this themselves, since the
    // style sheets below fix the text colour whatever the enabled state.
    const qreal opacite = e.actif ? 1.0 : 0.38;
    auto *icone = new Icone(e.icone, 22, Theme::attenuee(vert, opacite), true);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(0);
    auto *titre = new QLabel(e.titre);
    titre->setFont(Theme::textFontPx(14, QFont::DemiBold));
    // HexArgb keeps the alpha in the colour's name; the plain name() used for opaque colours would
    // drop it, and a disabled title would look active.
    titre->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::attenuee(encre, opacite).name(QColor::HexArgb)));
    auto *sous = new QLabel(e.sousTitre);
    sous->setFont(Theme::textFontPx(12.5));
    sous->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::attenuee(encreDouce, opacite).name(QColor::HexArgb)));
    textes->addWidget(titre);
    textes->addWidget(sous);
    ligne->addWidget(icone);
    ligne->addLayout(textes, 1);
    // Zero means nothing to count, so no badge is drawn; a negative count is treated the same way.
    if (e.compte >= 1) {
        auto *badge = new QLabel(QString::number(e.compte));
        badge->setObjectName("CompteOutil");
        badge->setFont(Theme::textFontPx(12, QFont::Bold));
        badge->setAlignment(Qt::AlignCenter);
        badge->setMinimumWidth(22);
        badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 2px 6px;")
                                 .arg(QColor::fromRgba(ambre).name(), QColor::fromRgba(ambreEncre).name()));
        ligne->addWidget(badge);
    }
    return w;
}

} // namespace

EntreeOutil entreeOutil(QVariant valeur, char16_t icone, QString titre, QString sousTitre, OptionsEntreeOutil options)
{
    // Filled by position, so this list must follow the field order of EntreeOutil. The last value
    // marks it as a normal entry, not a separator.
    return {std::move(valeur), icone, std::move(titre), std::move(sousTitre), options.actif, options.compte, false};
}

// Its value stays an invalid QVariant. choisir skips separators explicitly, so a search for an
// invalid value cannot stop at one.
EntreeOutil separateurOutil()
{
    EntreeOutil e;
    e.separateur = true;
    e.actif = false;
    return e;
}

RoueOutils::RoueOutils(QList<EntreeOutil> entrees, std::function<void(const QVariant &)> onChoisi, bool pastille,
                       QColor couleur, QWidget *parent)
    : QToolButton(parent), _entrees(std::move(entrees)), _onChoisi(std::move(onChoisi)), _pastille(pastille)
{
    setObjectName("RoueOutils");
    setText(QString(QChar(Icones::reglages)));
    setFont(Theme::iconFont(24));
    setToolTip(QStringLiteral("Outils"));
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; color: %1; }"
                                 "QToolButton:hover { background: %2; }")
                      .arg(couleur.name(), QColor::fromRgba(survol).name(QColor::HexArgb)));
    // popup returns at once instead of waiting for a choice, so the menu has to delete itself when
    // it closes. It opens with its corner on the button's top left, covering the button.
    connect(this, &QToolButton::clicked, this, [this] {
        QMenu *menu = construireMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(QPoint(0, 0)));
    });
}

QMenu *RoueOutils::construireMenu()
{
    auto *menu = new QMenu(this);
    menu->setStyleSheet("QMenu { background: white; border: 1px solid #E2DFD9; border-radius: 8px; padding: 4px 0; }");
    for (const EntreeOutil &e : _entrees) {
        if (e.separateur) {
            menu->addSeparator();
            continue;
        }
        // The menu is the action's parent, so actions and their row widgets are destroyed together
        // with it.
        auto *action = new QWidgetAction(menu);
        action->setDefaultWidget(ligneEntree(e));
        action->setEnabled(e.actif);
        action->setData(e.valeur);
        // Captures a copy of the value, not the entry, and leaves the checks to choisir, so a menu
        // choice and a direct call follow the same rules.
        connect(action, &QAction::triggered, this, [this, v = e.valeur] { choisir(v); });
        menu->addAction(action);
    }
    return menu;
}

// The first entry with an equal value decides. If two entries share a value and the first is
// disabled, the result is false and the second is never reached. True means that an active entry
// was found, even when there is no callback to run.
bool RoueOutils::choisir(const QVariant &valeur)
{
    for (const EntreeOutil &e : _entrees) {
        if (!e.separateur && e.valeur == valeur) {
            if (!e.actif)
                return false;
            if (_onChoisi)
                _onChoisi(valeur);
            return true;
        }
    }
    return false;
}

void RoueOutils::paintEvent(QPaintEvent *event)
{
    // The button is painted first so that the dot lies on top of the gear.
    QToolButton::paintEvent(event);
    if (!_pastille)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(ambre));
    // The dot is placed from the right edge: in the 40-pixel button it spans x from 28 to 36 and y
    // from 6 to 14.
    p.drawEllipse(QRectF(width() - 12, 6, 8, 8));
}

} // namespace Kovalu::Shared::Desktop

#include "moc_roue_outils.cpp"
