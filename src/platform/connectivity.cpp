/*
 * Turns the reports of QNetworkInformation into a list of connection kinds and announces its
 * changes. A backend signal leads to relire(), which maps the current state through depuis(),
 * stores a list that differs from the last one and has the base class emit. The base class stores
 * nothing: it works out being online from connexions().
 */
#include "platform/connectivity.h"

namespace Kovalu::Platform {

Connectivity::Connectivity(QObject *parent)
    : QObject(parent)
{
}

bool Connectivity::isOnline() const
{
    return !connexions().contains(TypeConnexion::aucune);
}

void Connectivity::annoncer(bool etaitEnLigne)
{
    emit connexionsChanged(connexions());
    if (const bool enLigne = isOnline(); enLigne != etaitEnLigne)
        emit onlineChanged(enLigne);
}

SystemConnectivity::SystemConnectivity(QObject *parent)
    : Connectivity(parent)
{
    if (QNetworkInformation::loadDefaultBackend()) {
        auto *information = QNetworkInformation::instance();
        connect(information, &QNetworkInformation::reachabilityChanged, this, &SystemConnectivity::relire);
        connect(information, &QNetworkInformation::transportMediumChanged, this, &SystemConnectivity::relire);
    }
    // Without a backend instance() is null and depuis() answers `autre`. This first list is stored
    // without a signal.
    _connexions = depuis(QNetworkInformation::instance());
}

QList<TypeConnexion> SystemConnectivity::depuis(const QNetworkInformation *information)
{
    if (!information)
        return {TypeConnexion::autre};
    return depuis(information->reachability(), information->transportMedium());
}

QList<TypeConnexion> SystemConnectivity::depuis(QNetworkInformation::Reachability reachability,
                                                QNetworkInformation::TransportMedium medium)
{
    using Reachability = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    // Checked before the medium, so a medium still reported cannot hide the loss. Any other
    // reachability, unknown or local included, counts as connected.
    if (reachability == Reachability::Disconnected)
        return {TypeConnexion::aucune};
    switch (medium) {
    case Medium::Ethernet:
        return {TypeConnexion::ethernet};
    case Medium::WiFi:
        return {TypeConnexion::wifi};
    case Medium::Cellular:
        return {TypeConnexion::mobile};
    case Medium::Bluetooth:
    case Medium::Unknown:
        break;
    }
    return {TypeConnexion::autre};
}

void SystemConnectivity::relire()
{
    // The backend reports reachability and medium apart: one change of network may come as two
    // signals, and the second then repeats the list.
    auto nouvelles = depuis(QNetworkInformation::instance());
    if (nouvelles == _connexions)
        return;
    // Read before the list is replaced, since isOnline() is derived from it. From {wifi} to
    // {aucune} this holds true and annoncer() then finds false, so both signals go out; from
    // {wifi} to {ethernet} only connexionsChanged does.
    const bool etaitEnLigne = isOnline();
    _connexions = std::move(nouvelles);
    annoncer(etaitEnLigne);
}

} // namespace Kovalu::Platform

#include "moc_connectivity.cpp"
