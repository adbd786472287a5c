/*
 * Turns a PIN into a salted, iterated SHA-256 text and checks a typed PIN against it. hash puts a
 * fresh salt in front of the digest; verify cuts the stored text at its first colon and runs the
 * same digest again.
 */
#include "core/utils/pin_hasher.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace Kovalu::Core {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding;

} // namespace

QString PinHasher::digest(const QString &salt, const QString &pin)
{
    QByteArray bytes = (salt + pin).toUtf8();
    QCryptographicHash sha(QCryptographicHash::Sha256);
    for (int round = 0; round < kRounds; ++round) {
        sha.reset();
        sha.addData(bytes);
        // The next round hashes only these 32 raw bytes, so another kRounds would make the digests
        // already stored fail.
        bytes = sha.result();
    }
    return QString::fromLatin1(bytes.toBase64(kBase64Url));
}

QString PinHasher::hash(const QString &pin)
{
    // QRandomGenerator::system() draws from the operating system's cryptographic source.
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    for (auto &byte : salt)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QString saltText = QString::fromLatin1(salt.toBase64(kBase64Url));
    return saltText + u':' + digest(saltText, pin);
}

bool PinHasher::verify(const QString &pin, const QString &stored)
{
    const qsizetype separator = stored.indexOf(u':');
    // Refuses a missing colon (-1) and an empty salt (0) alike.
    if (separator <= 0)
        return false;
    const QString expected = stored.mid(separator + 1);
    const QString actual = digest(stored.left(separator), pin);
    // Keeps at(i) in range below; a digest has 44 characters.
    if (actual.size() != expected.size())
        return false;
    char16_t difference = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        difference |= actual.at(i).unicode() ^ expected.at(i).unicode();
    return difference == 0;
}

} // namespace Kovalu::Core
