#pragma once

// A key-value store for secrets (the session token, the PIN hash) and device preferences.
// Values never go to a log. A failure of the store (unreadable file, refused keyring) is thrown
// as a `SecureStorageError`; the typed front in core turns it into the application's exceptions.
//   auto store = Platform::createSystemSecureStorage();
//   co_await store->write(u"kovalu_jwt"_s, token);
//   auto token = co_await store->read(u"kovalu_jwt"_s); // nothing when the key was never written
#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace Kovalu::Platform {

class SecureStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SecureStorage {
public:
    virtual ~SecureStorage() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Removing a missing key is not an error.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

// This machine's store: on Windows a file protected with the user's data-protection key; elsewhere
// the desktop keyring when one answers, otherwise a file only its user may read.
std::shared_ptr<SecureStorage> createSystemSecureStorage();

} // namespace Kovalu::Platform
