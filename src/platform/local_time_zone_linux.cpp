#include "platform/local_time_zone.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

namespace Kovalu::Platform {

void readLocalTimeZoneOnce()
{
    // An empty TZ is UTC to the C library: set, so kept as well.
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace Kovalu::Platform
