/*
 * Reads and writes plain text on the system clipboard through Qt, and throws when the application
 * has no clipboard, so that a copy is not lost in silence and a missing clipboard is not taken for
 * an empty one.
 */
#include "host_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <stdexcept>

namespace Kovalu::Host {

void DesktopClipboard::setText(const QString &text)
{
    QClipboard *presse = QGuiApplication::clipboard();
    if (!presse)
        throw std::runtime_error("no clipboard");
    presse->setText(text);
}

QString DesktopClipboard::text() const
{
    QClipboard *presse = QGuiApplication::clipboard();
    if (!presse)
        throw std::runtime_error("no clipboard");
    return presse->text();
}

} // namespace Kovalu::Host
