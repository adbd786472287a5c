#pragma once

// The one family of failures that clients, services and screens exchange. Every kind carries a
// French message that screens show unchanged.
//   try { co_await client.produits(); }
//   catch (const NetworkException &) { ... offline ... }
//   catch (const AppException &error) { toast(error.message()); }
// An `AppException` is also a plain value (kind + message): `mapDioError` returns one and
// `raise()` throws it as its own subclass, so callers can catch by kind.
// A failure the server answered also keeps its HTTP status and the code of its
// {"detail": {"code": …, "message": …}} body, for callers whose next step depends on them:
//   catch (const AppException &error) { if (error.status() >= 500) reporter(); else if (error.status()) refuser(); }
//   if (error.status() == 422 && error.code() == u"PRIX_NEGATIF") ...
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <exception>
#include <optional>

namespace Kovalu::Core {

class AppException : public std::exception {
public:
    enum class Kind { Unknown, Server, Conflict, NotFound, Forbidden, AccountDisabled, Unauthorized, Timeout, Network };

    AppException(Kind kind, QString message);
    // The kind with its default message.
    explicit AppException(Kind kind);
    // A failure the server answered with `status` (and `code` in its detail, empty when none).
    AppException(Kind kind, QString message, std::optional<int> status, QString code = {});

    Kind kind() const { return _kind; }
    const QString &message() const { return _message; }
    // The HTTP status of the server's answer; nothing when no answer came (time-out, network).
    std::optional<int> status() const { return _status; }
    // The server's code for the refusal, from an object detail; empty when it gave none.
    const QString &code() const { return _code; }
    const char *what() const noexcept override { return _what.constData(); }

    // Throws this value as the subclass of its kind.
    [[noreturn]] void raise() const;

    static QString defaultMessage(Kind kind);

private:
    Kind _kind;
    QString _message;
    std::optional<int> _status;
    QString _code;
    QByteArray _what;
};

template <AppException::Kind K>
class AppExceptionOf : public AppException {
public:
    static constexpr auto kKind = K;
    AppExceptionOf() : AppException(K) {}
    explicit AppExceptionOf(QString message) : AppException(K, std::move(message)) {}
    AppExceptionOf(QString message, std::optional<int> status, QString code = {})
        : AppException(K, std::move(message), status, std::move(code))
    {
    }
};

using UnknownException = AppExceptionOf<AppException::Kind::Unknown>;
using ServerException = AppExceptionOf<AppException::Kind::Server>;
using ConflictException = AppExceptionOf<AppException::Kind::Conflict>;
using NotFoundException = AppExceptionOf<AppException::Kind::NotFound>;
using ForbiddenException = AppExceptionOf<AppException::Kind::Forbidden>;
using AccountDisabledException = AppExceptionOf<AppException::Kind::AccountDisabled>;
using UnauthorizedException = AppExceptionOf<AppException::Kind::Unauthorized>;
using TimeoutException = AppExceptionOf<AppException::Kind::Timeout>;
using NetworkException = AppExceptionOf<AppException::Kind::Network>;

} // namespace Kovalu::Core
