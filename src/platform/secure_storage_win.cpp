/*
 * Builds this system's store: one file whose bytes pass through the user's data-protection key on
 * the way in and out.
 */
#include "platform/secure_storage.h"
#include "platform/secure_storage_dpapi.h"
#include "platform/secure_storage_file.h"

namespace Kovalu::Platform {

namespace {

// Refusals are rethrown as SecureStorageError because FileSecureStorage::load catches that type
// alone to treat the file as unreadable; a bare runtime_error would escape it.
template <typename Fn>
QByteArray through(Fn fn, const QByteArray &bytes)
{
    try {
        const std::string result = fn(bytes.toStdString());
        return QByteArray(result.data(), static_cast<qsizetype>(result.size()));
    } catch (const std::runtime_error &) {
        throw SecureStorageError("data protection refused the secure store");
    }
}

} // namespace

std::shared_ptr<SecureStorage> createSystemSecureStorage()
{
    FileSecureStorage::Codec dpapi{
        [](const QByteArray &plain) { return through(Dpapi::protect, plain); },
        [](const QByteArray &sealed) { return through(Dpapi::unprotect, sealed); },
    };
    return std::make_shared<FileSecureStorage>(FileSecureStorage::defaultFilePath(), std::move(dpapi));
}

} // namespace Kovalu::Platform
