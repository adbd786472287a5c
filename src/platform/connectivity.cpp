#include "platform/connectivity.h"

#include <QNetworkInformation>

namespace Kovalu::Platform {

SystemConnectivity::SystemConnectivity(QObject *parent)
    : Connectivity(parent)
{
    if (QNetworkInformation::loadDefaultBackend()) {
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
                [this] { emit onlineChanged(isOnline()); });
    }
}

bool SystemConnectivity::isOnline() const
{
    auto *info = QNetworkInformation::instance();
    if (!info)
        return true;
    const auto reachability = info->reachability();
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

} // namespace Kovalu::Platform
