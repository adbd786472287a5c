#pragma once

// Counts the requests an HTTP client sends and the answers and failures it is handed, so a test can
// let a late one land before it asserts what that answer changed, or that it changed nothing. One
// request the network layer resends after a lost answer counts once here, twice on the server.
//   client->addInterceptor(reponses);   // the last one added sees the answer first
//   waitUntil([&] { return reponses->recues == reponses->envoyees; });
#include "framework/http/interceptor.h"

namespace Kovalu::Testing {

class ReponsesRecues final : public Http::Interceptor {
public:
    int envoyees = 0;
    int recues = 0;
    QCoro::Task<std::optional<Http::HttpResponse>> onRequest(Http::HttpRequest &) override
    {
        ++envoyees;
        co_return std::nullopt;
    }
    QCoro::Task<void> onResponse(const Http::HttpRequest &, Http::HttpResponse &) override
    {
        ++recues;
        co_return;
    }
    QCoro::Task<std::optional<Http::HttpResponse>> onError(const Http::HttpRequest &, const Http::Error &) override
    {
        ++recues;
        co_return std::nullopt;
    }
};

} // namespace Kovalu::Testing
