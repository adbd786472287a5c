#pragma once

// A scripted HTTP server on 127.0.0.1 with an ephemeral port (or a given one), for tests of every
// server exchange and for the development demo server.
//   FakeServer server;
//   server.on("GET", "/api/v1/app/version", [](auto &) { return FakeServer::json(200, {{"min", "1.0"}}); });
//   ... client.get(server.url("/api/v1/app/version")) ...
//   EXPECT_EQ(server.requests().size(), 1);
// Handlers run on the server's own thread: keep them to scripted data. Every answer carries
// "Connection: close", so the server stops at once when the test ends.
//
// Faults of a real network, for the client's side of them:
//   return FakeServer::dropped();                      // the handler's work is done, its answer lost
//   return FakeServer::delayed(3s, FakeServer::json(200, {})); // answered late
//   server.failRequest("POST", "/api/v1/ventes", 2, FakeServer::json(500, {})); // the 2nd one fails
// Qt 6.4 resends a request once when its connection closes before any answer, whatever its
// method: a dropped answer is then seen as two requests (the handler runs twice) and, when the
// second is dropped too, the client reports a connection error.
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
        std::chrono::milliseconds delay{0}; // waited before answering (or dropping)
        bool hang = false; // never answer (until the server stops)
        bool drop = false; // close the connection without sending anything
        bool held = false; // answered once releaseHeld() is called after it (or the server stops)
    };

    using Handler = std::function<Response(const Request &)>;

    struct Options {
        QString adresse = QStringLiteral("127.0.0.1");
        quint16 port = 0;     // 0: an ephemeral port, chosen by the system
        bool journal = true;  // keep every request for requests(); a long-running server does not
        bool ouvert = true;   // false: requests wait, unanswered, until open() is called
    };

    // Throws std::runtime_error when the address and port cannot be bound.
    FakeServer() : FakeServer(Options{}) {}
    explicit FakeServer(Options options);
    ~FakeServer();
    FakeServer(const FakeServer &) = delete;
    FakeServer &operator=(const FakeServer &) = delete;

    // A handler for one method and one exact path (without query). A later call for the same
    // route replaces the earlier one. Unknown routes answer 404 {"detail":"Not Found"}.
    void on(const QString &method, const QString &path, Handler handler);
    // A handler for every request whose path starts with `prefix` (checked after the exact routes;
    // the longest matching prefix wins).
    void onPrefix(const QString &method, const QString &prefix, Handler handler);

    static Response json(int status, const QJsonValue &body);
    static Response text(int status, const QByteArray &body, const QByteArray &contentType = "text/plain");
    static Response never();
    // No answer at all: the connection is closed once the handler has returned.
    static Response dropped();
    // `response`, sent after `delay`.
    static Response delayed(std::chrono::milliseconds delay, Response response);
    // `response`, sent once the test calls releaseHeld(): a request kept in flight for as long as
    // the test needs, whatever the machine's load.
    static Response held(Response response);
    // Sends the answers held now; heldNow() tells how many are waiting.
    void releaseHeld();
    int heldNow() const;

    // Whether the route's handler runs for a request that `failRequest` picked.
    enum class Handling {
        Skipped, // the server refused it before doing anything
        Applied, // the work is done; only the answer is replaced (with dropped(): a lost reply)
    };
    // The `rank`th request (1 for the next one) to `method path` from now on gets `response`
    // instead of the handler's answer; the requests before and after it are served as usual.
    void failRequest(const QString &method, const QString &path, int rank, Response response,
                     Handling handling = Handling::Skipped);

    // Runs the route's handler for `request` here, on the caller's thread, as if it had come in:
    // no scripted failure, not logged, not passed to the observer. For a state rebuilt from
    // recorded requests.
    Response handle(const Request &request) const;
    // Called on the server's thread with each request a handler answered and its answer (not with
    // scripted failures), in the order the handlers returned.
    void onServed(std::function<void(const Request &, const Response &)> observer);

    // Starts answering the requests that wait (Options::ouvert false) and those to come.
    void open();

    quint16 port() const;
    QUrl baseUrl() const;                     // http://address:port
    QUrl url(const QString &path) const;      // baseUrl() + path

    QList<Request> requests() const;          // every request received, in order
    // Requests the server is done with: its answer written (or the connection dropped). A test that
    // lets a late answer land waits until this reaches requests().size() (both count from the last
    // clearRequests()).
    int answered() const;
    QList<Request> requests(const QString &method, const QString &path) const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Kovalu::Testing
