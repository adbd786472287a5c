#pragma once

// The one family of failures that clients, services and screens exchange. Every kind carries a
// French message that screens show unchanged.
//   try { co_await client.produits(); }
//   catch (const NetworkException &) { ... offline ... }
//   catch (const AppException &error) { toast(error.message()); }
// An `AppException` is also a plain value (kind + message): `mapDioError` returns one and
// `raise()` throws it as its own subclass, so callers can catch by kind.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <exception>

namespace Kovalu::Core {

class AppException : public std::exception {
public:
    enum class Kind { Unknown, Server, Conflict, NotFound, Forbidden, AccountDisabled, Unauthorized, Timeout, Network };

    AppException(Kind kind, QString message);
    // The kind with its default message.
    explicit AppException(Kind kind);

    Kind kind() const { return _kind; }
    const QString &message() const { return _message; }
    const char *what() const noexcept override { return _what.constData(); }

    // Throws this value as the subclass of its kind.
    [[noreturn]] void raise() const;

    static QString defaultMessage(Kind kind);

private:
    Kind _kind;
    QString _message;
    QByteArray _what;
};

template <AppException::Kind K>
class AppExceptionOf : public AppException {
public:
    static constexpr auto kKind = K;
    AppExceptionOf() : AppException(K) {}
    explicit AppExceptionOf(QString message) : AppException(K, std::move(message)) {}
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
