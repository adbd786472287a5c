#pragma once

// How a failed server call becomes an `AppException`.
// The server client lets the HTTP layer's `Http::Error` through; `guardDio` reads it as an
// `HttpFailure` (its kind, and for an error status the status, decoded body and request path) and
// replaces it by `mapDioError(failure)`, so guarded callers only ever see the `AppException` family.
//   auto produits = co_await guardDio(client.get(u"/produits"_s));
//   catch (...) { toast(messageErreur(std::current_exception())); }
#include "core/errors/app_exception.h"
#include "framework/http/http_error.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>

#include <exception>
#include <optional>

namespace Kovalu::Core {

struct HttpFailure : std::exception {
    enum class Kind {
        ReceiveTimeout,
        BadCertificate,
        BadResponse, // the server answered with an error status
        Cancelled,
        ConnectionError,
        Unknown,
    };

    Kind kind = Kind::Unknown;
    std::optional<int> status;
    QJsonValue body;   // the decoded body; undefined when there is none
    QString path;      // the request's path, e.g. "/api/v1/auth/login"
    QString errorText; // the transport's own text; for diagnostics, never shown

    const char *what() const noexcept override { return "HTTP failure"; }
};

// The HTTP layer's failure in the neutral form. A failed TLS handshake is a bad certificate: not
// the "check your connection" of an unreachable server.
HttpFailure toHttpFailure(const Http::Error &error);

// Total: every failure gives exactly one exception; an error status keeps its status and detail code.
AppException mapDioError(const HttpFailure &failure);
AppException mapDioError(const Http::Error &error);

// The text to show for any error: an `AppException`'s message, a mapped HTTP failure's message,
// and "Une erreur est survenue. Réessayez." for anything else.
QString messageErreur(std::exception_ptr error);

// Runs a server call; an `HttpFailure` or `Http::Error` comes out as its mapped `AppException`, other errors unchanged.
template <typename T>
QCoro::Task<T> guardDio(QCoro::Task<T> call)
{
    try {
        co_return co_await std::move(call);
    } catch (const HttpFailure &failure) {
        mapDioError(failure).raise();
    } catch (const Http::Error &error) {
        mapDioError(error).raise();
    }
}

inline QCoro::Task<void> guardDio(QCoro::Task<void> call)
{
    try {
        co_await std::move(call);
    } catch (const HttpFailure &failure) {
        mapDioError(failure).raise();
    } catch (const Http::Error &error) {
        mapDioError(error).raise();
    }
}

} // namespace Kovalu::Core
