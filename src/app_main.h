#pragma once

// The application's entry point, called by the host once its window exists.
#include <QStringList>

class QWidget;

namespace Kovalu {
namespace Platform {
struct Registry;
}

// Prepares the process (fonts, locale) and builds the root page; the host embeds it as its window's
// content and owns it from then on. `arguments` is the command line without the program path.
QWidget *appMain(Platform::Registry &platform, const QStringList &arguments);

} // namespace Kovalu
