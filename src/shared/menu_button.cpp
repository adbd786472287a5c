/*
 * Keeps a flat icon button in step with the window it stands in. It installs itself as event
 * filter on its whole chain of ancestors: a reparented ancestor makes it rebuild the chain, and a
 * resize or show of the window makes it decide again whether to hide.
 */
#include "shared/menu_button.h"

#include "framework/state/state.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/navigation.h"
#include "shared/theme/fonts.h"

#include <QEvent>

namespace Kovalu::Shared {

MenuButton::MenuButton(State::ProviderContainer &container, QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("menu"));
    setToolTip(QStringLiteral("Menu"));
    setAccessibleName(QStringLiteral("Menu"));
    setText(QString(QChar(Icones::menu)));
    setFont(Theme::iconFont(22));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(44, 44);
    connect(this, &QToolButton::clicked, this, [this, &container] {
        // Read at each click, so a hook filled later counts; an empty hook does nothing. The
        // container is held by reference and must outlive the button.
        if (const auto &ouvrir = container.read(navigationProvider).ouvrirMenu)
            ouvrir(this);
    });
    suivreAncetres();
}

bool MenuButton::event(QEvent *evenement)
{
    if (evenement->type() == QEvent::ParentChange)
        suivreAncetres();
    return QToolButton::event(evenement);
}

bool MenuButton::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::ParentChange)
        suivreAncetres();
    else if (objet == window() && (evenement->type() == QEvent::Resize || evenement->type() == QEvent::Show))
        disposer();
    return false;
}

void MenuButton::suivreAncetres()
{
    for (const auto &ancetre : _ancetres) {
        // An ancestor destroyed meanwhile reads as null here.
        if (ancetre)
            ancetre->removeEventFilter(this);
    }
    _ancetres.clear();
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        w->installEventFilter(this);
        _ancetres.emplace_back(w);
    }
    disposer();
}

void MenuButton::disposer()
{
    // Without a parent it would show as a window of its own.
    setHidden(!parentWidget() || estBureau(this));
}

} // namespace Kovalu::Shared

#include "moc_menu_button.cpp"
