/*
 * Prepares the console and COM in the constructor, then `suivreTheme` colours the title bar once
 * and installs a filter that colours it again when the setting changes. The destructor removes the
 * filter and leaves COM if this object entered it.
 */
#include "processus_hote.h"

#include "systeme_win32.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace Kovalu::Host {

namespace {

// Offers every message of the window to the theme check; lets all of them through.
class FiltreTheme final : public QAbstractNativeEventFilter {
public:
    explicit FiltreTheme(QWidget &fenetre) : _fenetre(&fenetre) {}

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        // `message` points to an MSG only for this event type. Messages can still arrive once the
        // window is destroyed, when the pointer is null.
        if (_fenetre && type == "windows_generic_MSG")
            Win32::suivreThemeSysteme(message, reinterpret_cast<void *>(_fenetre->winId()));
        return false;
    }

private:
    QPointer<QWidget> _fenetre;
};

} // namespace

struct ProcessusHote::Etat {
    // Whether COM was entered, and so has to be left in the destructor.
    bool com = false;
    std::unique_ptr<FiltreTheme> filtre;
};

ProcessusHote::ProcessusHote() : _etat(std::make_unique<Etat>())
{
    Win32::attacherConsole();
    _etat->com = Win32::initialiserCom();
}

ProcessusHote::~ProcessusHote()
{
    // In `main` this object is declared before the QApplication and outlives it, so there may be
    // no instance left to remove the filter from.
    if (_etat->filtre && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(_etat->filtre.get());
    _etat->filtre.reset();
    if (_etat->com)
        Win32::terminerCom();
}

void ProcessusHote::suivreTheme(QWidget &fenetre)
{
    // `winId` creates the native window if there is none yet, so the colour is set before the
    // first display.
    Win32::appliquerThemeSysteme(reinterpret_cast<void *>(fenetre.winId()));
    _etat->filtre = std::make_unique<FiltreTheme>(fenetre);
    // Qt does not take ownership of the filter; `_etat` keeps it alive while it is installed.
    QCoreApplication::instance()->installNativeEventFilter(_etat->filtre.get());
}

} // namespace Kovalu::Host
