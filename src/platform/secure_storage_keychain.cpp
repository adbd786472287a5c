/*
 * Sends secrets to the desktop keyring through QtKeychain jobs, or to the fallback store when a
 * probe read shows that no keyring answers. Each operation awaits the probe's verdict, which is
 * kept for the object's lifetime, then builds a job, runs it and judges its error. A keyring error
 * after a good probe is thrown and does not lead to the fallback.
 */
#include "platform/secure_storage_keychain.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

namespace Kovalu::Platform {

namespace {

constexpr auto kProbeKey = "kovalu_sonde_trousseau";

template <typename Job>
QCoro::Task<std::unique_ptr<Job>> run(std::unique_ptr<Job> job)
{
    // A QtKeychain job deletes itself once finished by default; here the unique_ptr owns it and
    // the caller still reads its result.
    job->setAutoDelete(false);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    co_return job;
}

} // namespace

KeychainSecureStorage::KeychainSecureStorage(QString service, std::shared_ptr<SecureStorage> fallback)
    : _service(std::move(service))
    , _fallback(std::move(fallback))
{
}

QCoro::Task<bool> KeychainSecureStorage::keyringAnswers()
{
    if (!_keyringAnswers) {
        auto job = std::make_unique<QKeychain::ReadPasswordJob>(_service);
        job->setKey(QString::fromLatin1(kProbeKey));
        job = co_await run(std::move(job));
        // No code here writes the probe key, so "entry not found" is the usual reply of a working
        // keyring.
        const bool answers = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        // Another call may have finished its own probe during the wait; the first verdict stands,
        // so calls do not split between two stores.
        if (!_keyringAnswers)
            _keyringAnswers = answers;
    }
    co_return *_keyringAnswers;
}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::read(QString key)
{
    const bool trousseau = co_await keyringAnswers();
    if (!trousseau)
        co_return co_await _fallback->read(std::move(key));
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(_service);
    job->setKey(key);
    job = co_await run(std::move(job));
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw SecureStorageError("keyring read failed");
    co_return job->textData();
}

QCoro::Task<void> KeychainSecureStorage::write(QString key, QString value)
{
    const bool trousseau = co_await keyringAnswers();
    if (!trousseau) {
        co_await _fallback->write(std::move(key), std::move(value));
        co_return;
    }
    auto job = std::make_unique<QKeychain::WritePasswordJob>(_service);
    job->setKey(key);
    job->setTextData(value);
    job = co_await run(std::move(job));
    if (job->error() != QKeychain::NoError)
        throw SecureStorageError("keyring write failed");
}

QCoro::Task<void> KeychainSecureStorage::remove(QString key)
{
    const bool trousseau = co_await keyringAnswers();
    if (!trousseau) {
        co_await _fallback->remove(std::move(key));
        co_return;
    }
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(_service);
    job->setKey(key);
    job = co_await run(std::move(job));
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw SecureStorageError("keyring delete failed");
}

} // namespace Kovalu::Platform
