#pragma once

// An in-memory secure store for tests, with switches to make it fail like a broken keyring.
//   auto storage = std::make_shared<FakeSecureStorage>();
//   storage->values[u"mode_formation"_s] = u"1"_s;
//   storage->failReads = true; // every read throws SecureStorageError
//   storage->writes.clear(); … ; EXPECT_TRUE(storage->writes.isEmpty()) // nothing written meanwhile
#include "platform/secure_storage.h"

#include <QList>
#include <QMap>

#include <optional>

namespace Kovalu::Testing {

class FakeSecureStorage final : public Platform::SecureStorage {
public:
    QMap<QString, QString> values;
    bool failReads = false;
    bool failWrites = false;
    int writeCount = 0;
    int removeCount = 0;
    // Every write and removal that went through, in order; a removal has no value.
    struct Write {
        QString key;
        std::optional<QString> value;
        bool operator==(const Write &) const = default;
    };
    QList<Write> writes;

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
        writes.append({key, value});
        values.insert(key, value);
        co_return;
    }

    QCoro::Task<void> remove(QString key) override
    {
        if (failWrites)
            throw Platform::SecureStorageError("fake store: remove refused");
        ++removeCount;
        writes.append({key, std::nullopt});
        values.remove(key);
        co_return;
    }
};

} // namespace Kovalu::Testing
