#pragma once

// What the program sets up around Qt on its system: on Windows the console, COM and a title bar
// that follows the colour setting; on Linux nothing, since the window manager draws the title bar
// after the desktop's theme.
//   Host::ProcessusHote processus;      // before QApplication
//   QApplication application(argc, argv);
//   processus.suivreTheme(fenetre);     // before the window is shown
#include <memory>

class QWidget;

namespace Kovalu::Host {

class ProcessusHote {
public:
    ProcessusHote();
    ~ProcessusHote();
    ProcessusHote(const ProcessusHote &) = delete;
    ProcessusHote &operator=(const ProcessusHote &) = delete;

    // Needs the QApplication.
    void suivreTheme(QWidget &fenetre);

private:
    struct Etat;
    std::unique_ptr<Etat> _etat;
};

} // namespace Kovalu::Host
