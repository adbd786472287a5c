/*
 * Keeps key-value pairs in one JSON file by loading the whole object, changing it in memory and
 * writing the whole object back. Nothing is cached, so a read sees the file as it stands. A change
 * runs load, edit and save with no suspension point between them, so two changes on one thread
 * cannot interleave and lose a key. The codec is the last step before writing and the first after
 * reading.
 */
#include "platform/secure_storage_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace Kovalu::Platform {

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto kOwnerOnlyFolder = kOwnerOnly | QFileDevice::ExeOwner;

} // namespace

FileSecureStorage::FileSecureStorage(QString filePath, Codec codec)
    : _filePath(std::move(filePath))
    , _codec(std::move(codec))
{
}

QString FileSecureStorage::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("secure_storage.dat"));
}

QCoro::Task<std::optional<QString>> FileSecureStorage::read(QString key)
{
    // A missing key yields an undefined JSON value, which is no string, so it ends as nothing
    // below.
    const auto value = load(OnUnreadable::Throw).value(key);
    if (!value.isString())
        co_return std::nullopt;
    co_return value.toString();
}

QCoro::Task<void> FileSecureStorage::write(QString key, QString value)
{
    auto values = load(OnUnreadable::StartAfresh);
    values.insert(key, value);
    save(values);
    co_return;
}

QCoro::Task<void> FileSecureStorage::remove(QString key)
{
    auto values = load(OnUnreadable::StartAfresh);
    if (!values.contains(key))
        co_return;
    values.remove(key);
    save(values);
}

QJsonObject FileSecureStorage::load(OnUnreadable onUnreadable) const
{
    QFile file(_filePath);
    if (!file.exists())
        return {};
    // Thrown in both modes: a file that cannot be opened may still be intact, so it is not set
    // aside.
    if (!file.open(QIODevice::ReadOnly))
        throw SecureStorageError("secure store file cannot be opened");
    QByteArray bytes = file.readAll();
    file.close();
    bool opened = true;
    // An empty file skips the codec and then fails to parse as JSON, so it counts as unreadable,
    // not as an empty store.
    if (_codec.open && !bytes.isEmpty()) {
        try {
            bytes = _codec.open(bytes);
        } catch (const SecureStorageError &) {
            opened = false;
        }
    }
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(bytes, &error);
    if (opened && error.error == QJsonParseError::NoError && document.isObject())
        return document.object();
    if (onUnreadable == OnUnreadable::Throw)
        throw SecureStorageError("secure store file is unreadable");
    // Its values are lost already (another user's key, a damaged disk); keep the file aside for
    // diagnosis and start a new store rather than refuse every later sign-in.
    const QString aside = _filePath + QStringLiteral(".illisible");
    // QFile::rename does not overwrite, so the earlier copy goes first; one is kept.
    QFile::remove(aside);
    QFile::rename(_filePath, aside);
    return {};
}

void FileSecureStorage::save(const QJsonObject &values) const
{
    const QFileInfo info(_filePath);
    if (!QDir().mkpath(info.absolutePath()))
        throw SecureStorageError("secure store folder cannot be created");
    QFile::setPermissions(info.absolutePath(), kOwnerOnlyFolder);

    QByteArray bytes = QJsonDocument(values).toJson(QJsonDocument::Compact);
    if (_codec.seal)
        bytes = _codec.seal(bytes);

    QSaveFile file(_filePath);
    if (!file.open(QIODevice::WriteOnly))
        throw SecureStorageError("secure store file cannot be written");
    // Set on the temporary file before anything is written, so the content is never exposed.
    file.setPermissions(kOwnerOnly);
    // Without a commit the temporary file is dropped and the old store stays.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw SecureStorageError("secure store file cannot be written");
}

} // namespace Kovalu::Platform
