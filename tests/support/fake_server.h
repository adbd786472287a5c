#pragma once

// A scripted HTTP server on 127.0.0.1 with an ephemeral port, for tests of every server exchange.
//   FakeServer server;
//   server.on("GET", "/api/v1/app/version", [](auto &) { return FakeServer::json(200, {{"min", "1.0"}}); });
//   ... client.get(server.url("/api/v1/app/version")) ...
//   EXPECT_EQ(server.requests().size(), 1);
// Handlers run on the server's own thread: keep them to scripted data. Every answer carries
// "Connection: close", so the server stops at once when the test ends.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>

namespace Kovalu::Testing {

class FakeServer {
public:
    struct Request {
        QString method;
        QString path;                          // without the query, percent-decoded
        QByteArray target;                     // the request target as sent: path and query, encoded
        QUrlQuery query;
        QMap<QString, QString> headers;        // names lower-cased
        QByteArray body;                       // empty for multipart requests: see parts
        struct Part {
            QString name;
            QString fileName;
            QString contentType;
            QByteArray content;
        };
        QList<Part> parts;                     // the parts of a multipart/form-data body
        QJsonValue json() const;               // the body parsed as JSON (undefined when not JSON)
        QString header(const QString &name) const { return headers.value(name.toLower()); }
    };

    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        std::chrono::milliseconds delay{0};
        bool hang = false; // never answer (until the server stops)
    };

    using Handler = std::function<Response(const Request &)>;

    FakeServer();
    ~FakeServer();
    FakeServer(const FakeServer &) = delete;
    FakeServer &operator=(const FakeServer &) = delete;

    // A handler for one method and one exact path (without query). A later call for the same
    // route replaces the earlier one. Unknown routes answer 404 {"detail":"Not Found"}.
    void on(const QString &method, const QString &path, Handler handler);
    // A handler for every request whose path starts with `prefix` (checked after the exact routes).
    void onPrefix(const QString &method, const QString &prefix, Handler handler);

    static Response json(int status, const QJsonValue &body);
    static Response text(int status, const QByteArray &body, const QByteArray &contentType = "text/plain");
    static Response never();

    quint16 port() const;
    QUrl baseUrl() const;                     // http://127.0.0.1:port
    QUrl url(const QString &path) const;      // baseUrl() + path

    QList<Request> requests() const;          // every request received, in order
    QList<Request> requests(const QString &method, const QString &path) const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Kovalu::Testing
