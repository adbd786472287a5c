/*
 * Builds the HTTP client for server calls and hangs one interceptor on it. Before a request, the
 * interceptor refuses it in training mode or signs it with the stored token; after a 401, it may
 * close the session. Both steps leave paths containing "/auth/" out of their refusals, and the
 * failure still goes back to the caller.
 */
#include "core/network/api_client.h"

#include "build_config.h"
#include "core/storage/secure_storage_service.h"
#include "framework/async/task.h"

#include <QDebug>

namespace Kovalu::Core {

namespace {

constexpr auto kBearer = "Bearer ";

bool surAuth(const QString &path)
{
    return path.contains(QLatin1StringView(ApiClient::kAuthPaths));
}

class ServerInterceptor final : public Http::Interceptor {
public:
    ServerInterceptor(std::shared_ptr<SecureStorageService> store, ApiClient::TrainingTest enFormation,
                      ApiClient::SessionExpired onSessionExpired)
        : _store(std::move(store))
        , _enFormation(std::move(enFormation))
        , _onSessionExpired(std::move(onSessionExpired))
    {
    }

    QCoro::Task<std::optional<Http::HttpResponse>> onRequest(Http::HttpRequest &request) override
    {
        // Tested before the store is read, so a refused call touches neither store nor network. An
        // empty callback means training mode is never on.
        if (_enFormation && _enFormation() && !surAuth(request.path))
            throw Http::ConnectionError(QStringLiteral("Mode formation : rien n’est envoyé."), request.path);
        // Read at every request: no copy of the token is kept in memory.
        const auto token = co_await _store->getToken();
        // Without a token the request leaves unsigned, and onError then ignores its 401 because
        // the header is missing.
        if (token && !token->isEmpty()) {
            request.setHeader("Authorization", QByteArray(kBearer) + token->toUtf8());
        }
        co_return std::nullopt;
    }

    QCoro::Task<std::optional<Http::HttpResponse>> onError(const Http::HttpRequest &request,
                                                           const Http::Error &error) override
    {
        if (error.kind() == Http::ErrorKind::BadResponse && error.status() == 401
            && request.hasHeader("Authorization") && !surAuth(request.path))
            co_await sessionExpiree(QString::fromUtf8(request.header("Authorization").mid(qstrlen(kBearer))));
        co_return std::nullopt;
    }

private:
    // Requests failing together share one expiry: the flag holds the others off while it runs, and
    // a late 401 for a token that is no longer stored (cleared, or a new sign-in) changes nothing.
    QCoro::Task<void> sessionExpiree(QString tokenEnvoye)
    {
        if (_expiring)
            co_return;
        // Set before the first co_await: nothing can suspend between the test above and this line,
        // so a second failure arriving during the wait finds the flag up.
        _expiring = true;
        try {
            const auto stocke = co_await _store->getToken();
            if (stocke && *stocke == tokenEnvoye) {
                // The session is cleared before the callback runs, and a failure to clear it skips
                // the callback.
                co_await _store->clearSession();
                if (_onSessionExpired)
                    co_await _onSessionExpired();
            }
        } catch (const Async::Cancelled &) {
            // Lowered before the stop is passed on; left up, it would make this client ignore
            // later expiries.
            _expiring = false;
            throw;
        } catch (...) {
            // The caller gets its own 401 below; this failure only goes to the log.
            qWarning().noquote() << "Session expirée : fermeture incomplète :" << Async::describe(std::current_exception());
        }
        _expiring = false;
    }

    std::shared_ptr<SecureStorageService> _store;
    ApiClient::TrainingTest _enFormation;
    ApiClient::SessionExpired _onSessionExpired;
    bool _expiring = false;
};

} // namespace

QString ApiClient::baseAddress(QString configured)
{
    const auto suffix = QLatin1StringView(kApiSuffix);
    // "hote/api/v1//" loses its slashes, then its suffix, and gets the suffix back: "hote/api/v1".
    // A plain "hote/" ends the same way.
    while (configured.endsWith(u'/'))
        configured.chop(1);
    if (configured.endsWith(suffix))
        configured.chop(suffix.size());
    return configured + suffix;
}

std::shared_ptr<Http::HttpClient> ApiClient::create(std::shared_ptr<SecureStorageService> store,
                                                    TrainingTest enFormation, SessionExpired onSessionExpired,
                                                    QString configured, ApiTimeouts timeouts)
{
    if (configured.isEmpty())
        configured = QString::fromUtf8(BuildConfig::kServerUrl);
    auto client = std::make_shared<Http::HttpClient>(Http::HttpOptions{
        .baseUrl = QUrl(baseAddress(configured)),
        .headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}},
        .connectTimeout = timeouts.connect,
        .receiveTimeout = timeouts.receive,
    });
    client->addInterceptor(
        std::make_shared<ServerInterceptor>(std::move(store), std::move(enFormation), std::move(onSessionExpired)));
    return client;
}

} // namespace Kovalu::Core
