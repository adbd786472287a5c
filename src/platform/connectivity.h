#pragma once

// Whether the machine has a network, and when that changes.
#include <QObject>

namespace Kovalu::Platform {

class Connectivity : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isOnline() const = 0;
signals:
    void onlineChanged(bool online);
};

// Follows QNetworkInformation; without a backend the machine is taken as online,
// so that work is attempted and fails softly rather than never being tried.
class SystemConnectivity final : public Connectivity {
    Q_OBJECT
public:
    explicit SystemConnectivity(QObject *parent = nullptr);
    bool isOnline() const override;
};

} // namespace Kovalu::Platform
