#pragma once

// The secure store as one file: a JSON object of keys and values, optionally sealed by a codec
// (DPAPI on Windows). The file and its folder are readable by their owner only, and every change
// replaces the file atomically, so a power cut leaves either the old or the new content.
//   FileSecureStorage store(FileSecureStorage::defaultFilePath());
#include "platform/secure_storage.h"

#include <QByteArray>
#include <QJsonObject>

#include <functional>

namespace Kovalu::Platform {

class FileSecureStorage final : public SecureStorage {
public:
    // Seals the bytes before they are written and opens them after they are read; identity when empty.
    struct Codec {
        std::function<QByteArray(const QByteArray &)> seal;
        std::function<QByteArray(const QByteArray &)> open;
    };

    explicit FileSecureStorage(QString filePath, Codec codec = {});

    // "secure_storage.dat" in the application's data folder.
    static QString defaultFilePath();
    QString filePath() const { return _filePath; }

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    enum class OnUnreadable { Throw, StartAfresh };
    QJsonObject load(OnUnreadable onUnreadable) const;
    void save(const QJsonObject &values) const;

    QString _filePath;
    Codec _codec;
};

} // namespace Kovalu::Platform
