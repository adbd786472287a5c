#pragma once

// A step around every request of an HttpClient. Interceptors run as an onion: request steps in
// the order they were added, then the network, then the response (or error) steps of those whose
// request step ran, in reverse order. Every step may be asynchronous (read a token from a store).
//   onRequest:  change the request; answer it (return a response: nothing is sent and later request
//               steps are skipped); or reject it (throw an Http::Error).
//   onResponse: change the response, or throw an Http::Error to turn it into a failure.
//   onError:    observe a failure; return a response to recover, nullopt to pass it on unchanged.
#include "framework/http/http_error.h"
#include "framework/http/http_response.h"

#include <QCoroTask>

#include <optional>

namespace Kovalu::Http {

class Interceptor {
public:
    virtual ~Interceptor() = default;

    virtual QCoro::Task<std::optional<HttpResponse>> onRequest(HttpRequest &request);
    virtual QCoro::Task<void> onResponse(const HttpRequest &request, HttpResponse &response);
    virtual QCoro::Task<std::optional<HttpResponse>> onError(const HttpRequest &request, const Error &error);
};

} // namespace Kovalu::Http
