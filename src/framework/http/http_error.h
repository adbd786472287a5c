#pragma once

// The failures of HttpClient: one family under Http::Error with a kind, and for a bad response
// the status and the body the server sent. The application maps them to its own exceptions.
#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <exception>
#include <string>

namespace Kovalu::Http {

enum class ErrorKind {
    Timeout,     // no connection within the connect time-out, or silence beyond the receive time-out
    Connection,  // refused, unreachable, reset: no usable answer
    Tls,         // the TLS handshake failed: a certificate refused, no protocol in common
    Cancelled,   // cancelled by the caller
    BadResponse, // the server answered with a status outside 200–299
    File,        // a download could not be written to its file
};

class Error : public std::exception {
public:
    Error(ErrorKind kind, QString message, QString path = {}, int status = 0, QByteArray body = {});

    const char *what() const noexcept override { return _what.c_str(); }
    ErrorKind kind() const { return _kind; }
    const QString &message() const { return _message; }
    const QString &path() const { return _path; } // the request's path, as the caller gave it
    int status() const { return _status; }         // 0 without a response
    const QByteArray &body() const { return _body; }
    QJsonValue json() const; // the body as JSON; undefined when it is not JSON

private:
    ErrorKind _kind;
    QString _message;
    QString _path;
    int _status;
    QByteArray _body;
    std::string _what;
};

class TimeoutError : public Error {
public:
    TimeoutError(QString message, QString path) : Error(ErrorKind::Timeout, std::move(message), std::move(path)) {}
};

class ConnectionError : public Error {
public:
    ConnectionError(QString message, QString path) : Error(ErrorKind::Connection, std::move(message), std::move(path)) {}
};

class TlsError : public Error {
public:
    TlsError(QString message, QString path) : Error(ErrorKind::Tls, std::move(message), std::move(path)) {}
};

class CancelledError : public Error {
public:
    explicit CancelledError(QString path) : Error(ErrorKind::Cancelled, QStringLiteral("Cancelled"), std::move(path)) {}
};

class BadResponseError : public Error {
public:
    BadResponseError(QString path, int status, QByteArray body)
        : Error(ErrorKind::BadResponse, QStringLiteral("HTTP status %1").arg(status), std::move(path), status, std::move(body))
    {
    }
};

} // namespace Kovalu::Http
