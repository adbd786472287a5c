#pragma once

// Where new identifiers come from: records made on this device (sales, payments, sessions, …) carry
// a random UUID version 4 until the server gives its own. Code that makes one takes the source from
// the container, so that a test can hand out known identifiers instead.
//   const QString idLocal = ref.read(uuidSourceProvider)->next(); // "3f2b…-4…"
//   ProviderContainer container({uuidSourceProvider.overrideWithValue(std::make_shared<FakeUuidSource>())});
#include "framework/state/state.h"

#include <QString>

#include <memory>

namespace Kovalu::Core {

class UuidSource {
public:
    virtual ~UuidSource() = default;
    // A fresh identifier in its usual text form: lower case, 36 characters, without braces.
    virtual QString next() = 0;
};

// From the system's secure random generator.
class RandomUuidSource final : public UuidSource {
public:
    QString next() override;
};

// The random source unless a test puts another in its place.
extern const State::Provider<std::shared_ptr<UuidSource>> uuidSourceProvider;

} // namespace Kovalu::Core
