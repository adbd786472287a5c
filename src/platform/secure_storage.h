#pragma once

// A key-value store for secrets (the session token, the PIN hash) and device preferences.
// Values never go to a log.
#include <QCoroTask>
#include <QString>
#include <optional>

namespace Kovalu::Platform {

class SecureStorage {
public:
    virtual ~SecureStorage() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};

} // namespace Kovalu::Platform
