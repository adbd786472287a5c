#pragma once

// An in-memory secure store for tests, with switches to make it fail like a broken keyring.
//   auto storage = std::make_shared<FakeSecureStorage>();
//   storage->values[u"mode_formation"_s] = u"1"_s;
//   storage->failReads = true; // every read throws SecureStorageError
#include "platform/secure_storage.h"

#include <QMap>

namespace Kovalu::Testing {

class FakeSecureStorage final : public Platform::SecureStorage {
public:
    QMap<QString, QString> values;
    bool failReads = false;
    bool failWrites = false;
    int writeCount = 0;
    int removeCount = 0;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        if (failReads)
            throw Platform::SecureStorageError("fake store: read refused");
        const auto it = values.constFind(key);
        if (it == values.constEnd())
            co_return std::nullopt;
        co_return *it;
    }

    QCoro::Task<void> write(QString key, QString value) override
    {
        if (failWrites)
            throw Platform::SecureStorageError("fake store: write refused");
        ++writeCount;
        values.insert(key, value);
        co_return;
    }

    QCoro::Task<void> remove(QString key) override
    {
        if (failWrites)
            throw Platform::SecureStorageError("fake store: remove refused");
        ++removeCount;
        values.remove(key);
        co_return;
    }
};

} // namespace Kovalu::Testing
