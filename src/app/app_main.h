#pragma once

// The application's entry point, called by the host once its window exists.
#include "framework/state/state.h"

#include <QStringList>

#include <vector>

class QWidget;

namespace Kovalu {
namespace Platform {
struct Registry;
}

// Prepares the process (fonts, locale) and builds the root page; the host embeds it as its window's
// content and owns it from then on. `arguments` is the command line without the program path.
QWidget *appMain(Platform::Registry &platform, const QStringList &arguments);

// appMain with providers replaced on top of the platform's (tests point the server client at a
// loopback server this way).
QWidget *appMainWith(Platform::Registry &platform, std::vector<State::Override> overrides);

} // namespace Kovalu
