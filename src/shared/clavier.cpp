/*
 * Reads Qt key events for the till: predicates recognise digits, erase and Enter, and an
 * application-wide event filter sends stray typing to a screen's search field. The filter first
 * checks that its screen is visible and its condition holds, then tests for Enter, then hands
 * other keys to versLaRecherche, which appends the text and moves the focus. From then on the
 * field receives its keys directly, because horsChamp turns the filter away.
 */
#include "shared/clavier.h"

#include "shared/layout.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Kovalu::Shared {

namespace {
bool avecModificateur(const QKeyEvent *event)
{
    return event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool enfoncee(const QKeyEvent *event)
{
    return event->type() == QEvent::KeyPress;
}

// Keypad keys with Num Lock off arrive as navigation keys.
std::optional<int> chiffreDuPaveNumerique(const QKeyEvent *event)
{
    if (!(event->modifiers() & Qt::KeypadModifier))
        return std::nullopt;
    const int touche = event->key();
    if (touche >= Qt::Key_0 && touche <= Qt::Key_9)
        return touche - Qt::Key_0;
    switch (touche) {
    case Qt::Key_Insert: return 0;
    case Qt::Key_End: return 1;
    case Qt::Key_Down: return 2;
    case Qt::Key_PageDown: return 3;
    case Qt::Key_Left: return 4;
    case Qt::Key_Clear: return 5;
    case Qt::Key_Right: return 6;
    case Qt::Key_Home: return 7;
    case Qt::Key_Up: return 8;
    case Qt::Key_PageUp: return 9;
    default: return std::nullopt;
    }
}

bool estChampTexte(const QWidget *widget)
{
    if (auto *ligne = qobject_cast<const QLineEdit *>(widget))
        return !ligne->isReadOnly();
    if (auto *texte = qobject_cast<const QTextEdit *>(widget))
        return !texte->isReadOnly();
    if (auto *texte = qobject_cast<const QPlainTextEdit *>(widget))
        return !texte->isReadOnly();
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return qobject_cast<const QAbstractSpinBox *>(widget) != nullptr;
}
} // namespace

bool toucheEffacer(const QKeyEvent *event)
{
    return enfoncee(event) && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete);
}

std::optional<QString> chiffreTape(const QKeyEvent *event)
{
    if (!enfoncee(event) || avecModificateur(event))
        return std::nullopt;
    if (auto chiffre = chiffreDuPaveNumerique(event))
        return QString::number(*chiffre);
    // The physical key is read before the text: the first key of an AZERTY top row types "&"
    // without Shift, and its position still gives 1. Keypad keys skip this step and fall back on
    // their text.
    if (!(event->modifiers() & Qt::KeypadModifier)) {
        if (auto chiffre = chiffreDePositionPhysique(event->nativeScanCode()))
            return QString::number(*chiffre);
    }
    const QString texte = event->text();
    if (texte.size() == 1 && texte.at(0) >= QLatin1Char('0') && texte.at(0) <= QLatin1Char('9'))
        return texte;
    return std::nullopt;
}

bool toucheEntree(const QKeyEvent *event)
{
    // Auto-repeat is left out so that holding Enter validates once.
    return enfoncee(event) && !event->isAutoRepeat() &&
           (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

bool horsChamp(const QWidget *ecran, const QWidget *recherche)
{
    const QWidget *focus = QApplication::focusWidget();
    // The search field already handles its own typing, cursor and selection.
    if (!focus || focus == recherche)
        return false;
    if (focus != ecran && !ecran->isAncestorOf(focus))
        return false;
    return !estChampTexte(focus);
}

bool versLaRecherche(const QKeyEvent *event, const QWidget *ecran, QLineEdit *recherche)
{
    if (!enfoncee(event) || event->isAutoRepeat() || avecModificateur(event) || !horsChamp(ecran, recherche))
        return false;
    const QString texte = event->text();
    if (texte.isEmpty())
        return false;
    // Escape (27), Tab (9) and Backspace (8) can also carry text, so control characters are
    // refused before they reach the field.
    const ushort premier = texte.at(0).unicode();
    if (premier <= 31 || premier == 127)
        return false;
    recherche->setText(recherche->text() + texte);
    recherche->deselect();
    recherche->setCursorPosition(recherche->text().size());
    recherche->setFocus(Qt::OtherFocusReason);
    return true;
}

SaisieHorsChamp::SaisieHorsChamp(QWidget *ecran, QLineEdit *recherche, std::function<void(const QString &)> valider)
    : QObject(ecran), _ecran(ecran), _recherche(recherche), _valider(std::move(valider))
{
    // Installed on the application, the filter sees a key press before the widget it is meant for;
    // as a child of the screen it goes away with it.
    qApp->installEventFilter(this);
}

bool SaisieHorsChamp::eventFilter(QObject *, QEvent *evenement)
{
    if (evenement->type() != QEvent::KeyPress || !_recherche || !estBureau(_ecran) || !_ecran->isVisible())
        return false;
    if (_condition && !_condition())
        return false;
    auto *touche = static_cast<QKeyEvent *>(evenement);
    if (toucheEntree(touche)) {
        // Enter validates only when the screen itself holds the focus; a focused button keeps its
        // own Enter.
        if (QApplication::focusWidget() == _ecran) {
            _valider(_recherche->text());
            return true;
        }
        return false;
    }
    // Returning true stops the key here, so the focused widget does not act on it as well.
    return versLaRecherche(touche, _ecran, _recherche);
}

} // namespace Kovalu::Shared

#include "moc_clavier.cpp"
