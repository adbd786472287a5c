#pragma once

// What the host asks of Windows itself, behind plain C++ so that the implementation
// (systeme_win32_win.cpp) compiles without Qt. Window handles travel as `void *` (an HWND).
namespace Kovalu::Host::Win32 {

// Started from a console: write to it. Otherwise, under a debugger, open a console of our own so
// that the logs show; otherwise none.
void attacherConsole();

// COM as a single-threaded apartment on the calling (main) thread, before Qt starts: Qt's own
// OleInitialize asks for the same apartment, so both agree. True when it must be undone at exit.
bool initialiserCom();
void terminerCom();

// Dark or light title bar after "AppsUseLightTheme"; nothing changes when it cannot be read.
void appliquerThemeSysteme(void *fenetre);

// `message` is an MSG: when it tells `fenetre` that the colour setting changed, the title bar is
// set again. Never consumes the message.
void suivreThemeSysteme(const void *message, void *fenetre);

} // namespace Kovalu::Host::Win32
