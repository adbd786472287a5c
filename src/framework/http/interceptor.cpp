/*
 * Default steps that change nothing: nullopt lets a request go on and a failure pass unchanged, so
 * a subclass overrides only what it needs.
 */
#include "framework/http/interceptor.h"

namespace Kovalu::Http {

QCoro::Task<std::optional<HttpResponse>> Interceptor::onRequest(HttpRequest &)
{
    co_return std::nullopt;
}

QCoro::Task<void> Interceptor::onResponse(const HttpRequest &, HttpResponse &)
{
    co_return;
}

QCoro::Task<std::optional<HttpResponse>> Interceptor::onError(const HttpRequest &, const Error &)
{
    co_return std::nullopt;
}

} // namespace Kovalu::Http
