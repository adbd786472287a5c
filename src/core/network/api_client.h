#pragma once

// The shared HTTP client of every server call: base address from the build ("…/api/v1"), JSON
// headers, 10 s to connect and 20 s to receive unless the caller gives other time-outs, the bearer
// token read from the secure store at each request, and two steps around each request:
//  - in training mode every call outside "/auth/" is refused before anything is sent, as a
//    connection failure "Mode formation : rien n’est envoyé." (callers see the offline message);
//  - a 401 on a signed request outside "/auth/" clears the session and runs the session-expired
//    callback, once for however many requests fail together; the caller still gets its failure.
//   auto client = ApiClient::create(store, [&] { return enFormation; }, [&]() -> Task<void> { ... });
//   auto produits = co_await guardDio(client->get(u"/produits"_s));
//   auto impatient = ApiClient::create(store, {}, {}, adresse, {.connect = 100ms, .receive = 300ms});
#include "framework/http/http_client.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace Kovalu::Core {

class SecureStorageService;

// How long a request waits for its connection, then for each piece of the answer.
struct ApiTimeouts {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds receive{20'000};
    bool operator==(const ApiTimeouts &) const = default;
};

class ApiClient {
public:
    ApiClient() = delete;

    static constexpr auto kApiSuffix = "/api/v1";
    static constexpr auto kAuthPaths = "/auth/";
    static constexpr std::chrono::milliseconds kConnectTimeout = ApiTimeouts{}.connect;
    static constexpr std::chrono::milliseconds kReceiveTimeout = ApiTimeouts{}.receive;

    using TrainingTest = std::function<bool()>;
    using SessionExpired = std::function<QCoro::Task<void>()>;

    // `configured` defaults to the address compiled into the build.
    static std::shared_ptr<Http::HttpClient> create(std::shared_ptr<SecureStorageService> store,
                                                    TrainingTest enFormation, SessionExpired onSessionExpired,
                                                    QString configured = {}, ApiTimeouts timeouts = {});

    // The same base address whether or not the configured one already ends in "/api/v1".
    static QString baseAddress(QString configured);
};

} // namespace Kovalu::Core
