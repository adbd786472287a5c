#pragma once

// The stored form of the till PIN: a random salt and an iterated SHA-256 digest, "salt:digest",
// both in base64url with padding. The salt enters the digest as its base64url text.
//   store.savePinHash(PinHasher::hash(pin));
//   if (PinHasher::verify(saisie, *store.getPinHash())) unlock();
#include <QString>

namespace Kovalu::Core {

class PinHasher {
public:
    PinHasher() = delete;

    static constexpr int kSaltBytes = 16;
    static constexpr int kRounds = 10'000;

    static QString hash(const QString &pin);
    // Takes the same time for every stored digest of the right length: the comparison never stops early.
    static bool verify(const QString &pin, const QString &stored);

    static QString digest(const QString &salt, const QString &pin);
};

} // namespace Kovalu::Core
