#include "host_share.h"

#include <QDesktopServices>
#include <QUrl>

namespace Kovalu::Host {

QCoro::Task<void> DesktopShare::shareFiles(QList<Platform::SharedFile> files, QString text, QString subject)
{
    // The message and subject belong to a share sheet; a file viewer has nowhere to put them.
    Q_UNUSED(text);
    Q_UNUSED(subject);
    for (const Platform::SharedFile &fichier : files) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(fichier.path)))
            throw Platform::NoAppForFile("no program opens " + fichier.path.toStdString());
    }
    co_return;
}

} // namespace Kovalu::Host
