/*
 * Opens a link with the desktop's registered handler through QDesktopServices.
 */
#include "platform/url_launcher.h"

#include <QDesktopServices>

namespace Kovalu::Platform {

bool DesktopUrlLauncher::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace Kovalu::Platform
