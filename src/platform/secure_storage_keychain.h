#pragma once

// The secure store in the desktop keyring (Secret Service, KWallet) through QtKeychain, with a
// fallback store for machines where no keyring answers. The first call probes the keyring once;
// from then on every call goes either to the keyring or to the fallback.
//   KeychainSecureStorage store(u"Kovalu"_s, std::make_shared<FileSecureStorage>(path));
#include "platform/secure_storage.h"

namespace Kovalu::Platform {

class KeychainSecureStorage final : public SecureStorage {
public:
    KeychainSecureStorage(QString service, std::shared_ptr<SecureStorage> fallback);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QCoro::Task<bool> keyringAnswers();

    QString _service;
    std::shared_ptr<SecureStorage> _fallback;
    std::optional<bool> _keyringAnswers;
};

} // namespace Kovalu::Platform
