/*
 * Builds this system's store: the desktop keyring first, backed by an unsealed file in the
 * application's data folder.
 */
#include "platform/secure_storage.h"
#include "platform/secure_storage_file.h"
#include "platform/secure_storage_keychain.h"

namespace Kovalu::Platform {

std::shared_ptr<SecureStorage> createSystemSecureStorage()
{
    return std::make_shared<KeychainSecureStorage>(
        QStringLiteral("Kovalu"), std::make_shared<FileSecureStorage>(FileSecureStorage::defaultFilePath()));
}

} // namespace Kovalu::Platform
