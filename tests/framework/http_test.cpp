// HttpClient against a loopback FakeServer: URLs, headers, JSON, failures, interceptors,
// cancellation, uploads and downloads.
#include "support/test_app.h"
#include "framework/http/http_client.h"
#include "support/fake_server.h"
#include "support/serveur_tls.h"
#include "support/temp_dir.h"

#include <QCoroTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace Kovalu;
using Kovalu::Testing::await;
using Kovalu::Testing::FakeServer;
using Kovalu::Testing::waitUntil;

namespace {

// Runs an HTTP client against a loopback server that logs what it receives, so a test can check
// both what the caller gets and what was sent. Most tests register a handler with route(), await a
// call on client(), then read the answer or the log. Handlers are registered under the full path
// with /api/v1, which the client's base URL adds to the short path of a call. Recorder writes the
// order of interceptor steps into a journal, and RawCapture stands in for the server where the raw
// bytes matter. Tests that need other options build a client of their own.
class HttpTest : public ::testing::Test {
protected:
    // Built on the first call and kept for the rest of the test, so interceptors added through it
    // stay in place for later calls. The base URL needs the server's port, which is known once
    // _server exists.
    Http::HttpClient &client()
    {
        if (!_client)
            _client = std::make_unique<Http::HttpClient>(Http::HttpOptions{
                .baseUrl = QUrl(_server.baseUrl().toString() + QStringLiteral("/api/v1")),
                .headers = {{"Accept", "application/json"}, {"X-App", "kovalu"}},
                .connectTimeout = std::chrono::seconds(5),
                .receiveTimeout = std::chrono::seconds(5)});
        return *_client;
    }
    void route(const char *method, const char *path, FakeServer::Handler handler)
    {
        _server.on(QString::fromLatin1(method), QString::fromLatin1(path), std::move(handler));
    }

    // Declared before _client, so it is destroyed after it: the client is gone before the server
    // it talks to.
    FakeServer _server;
    std::unique_ptr<Http::HttpClient> _client;
};

FakeServer::Response ok(const FakeServer::Request &)
{
    return FakeServer::json(200, QJsonObject{{QStringLiteral("ok"), true}});
}

TEST_F(HttpTest, JoinsPathsAndSendsHeadersAndQuery)
{
    route("GET", "/api/v1/produits", ok);
    // The value of q holds a plus, an ampersand, an equals sign, spaces and an accented letter.
    // Sent raw, the ampersand would split the pair in two. The header "x-app" differs in case from
    // the client's "X-App" and must still replace it.
    Http::HttpRequest request{.path = QStringLiteral("/produits"),
                              .query = {{QStringLiteral("q"), QStringLiteral("riz + huile & sel=1 é")}, {QStringLiteral("page"), QStringLiteral("2")}},
                              .headers = {{"x-app", "caisse"}, {"Authorization", "Bearer t"}}};
    const auto response = await(client().send(request));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.json().toObject().value(QStringLiteral("ok")).toBool(), true);

    const auto log = _server.requests(QStringLiteral("GET"), QStringLiteral("/api/v1/produits"));
    ASSERT_EQ(log.size(), 1);
    // FullyDecoded undoes the whole percent-encoding; the default form may leave some characters
    // encoded. It does not turn a plus into a space, so the two must have been sent differently.
    EXPECT_EQ(log[0].query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("riz + huile & sel=1 é"));
    EXPECT_EQ(log[0].query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(log[0].header(QStringLiteral("Accept")), QStringLiteral("application/json"));
    EXPECT_EQ(log[0].header(QStringLiteral("X-App")), QStringLiteral("caisse")); // the request's own header wins
    EXPECT_EQ(log[0].header(QStringLiteral("Authorization")), QStringLiteral("Bearer t"));

    // Relative paths with or without their slash, and absolute URLs untouched.
    EXPECT_EQ(client().resolve(QStringLiteral("ventes")).path(), QStringLiteral("/api/v1/ventes"));
    EXPECT_EQ(client().resolve(QStringLiteral("https://autre.example/x")).toString(), QStringLiteral("https://autre.example/x"));
}

TEST_F(HttpTest, SendsAndReadsJson)
{
    // The handler returns the body it was sent, with a number and the received Content-Type added.
    // One answer thus shows that the JSON survived both directions, quotes and accents included,
    // and how it was labelled.
    route("POST", "/api/v1/ventes", [](const FakeServer::Request &request) {
        auto object = request.json().toObject();
        object.insert(QStringLiteral("numero"), 17);
        object.insert(QStringLiteral("type"), request.header(QStringLiteral("Content-Type")));
        return FakeServer::json(201, object);
    });
    const auto response = await(client().post(QStringLiteral("/ventes"), QJsonObject{{QStringLiteral("client"), QStringLiteral("Aïcha \"K\"")}}));
    EXPECT_EQ(response.status, 201);
    const auto answer = response.json().toObject();
    EXPECT_EQ(answer.value(QStringLiteral("client")).toString(), QStringLiteral("Aïcha \"K\""));
    EXPECT_EQ(answer.value(QStringLiteral("numero")).toInt(), 17);
    EXPECT_EQ(answer.value(QStringLiteral("type")).toString(), QStringLiteral("application/json"));
}

TEST_F(HttpTest, ErrorStatusesCarryTheirStatusAndBody)
{
    for (int status : {400, 401, 404, 409, 422, 500, 503}) {
        // The same route is registered again for each status, so the newest handler has to take
        // over from the one before. The body names the status too: 404 gives "motif 404", which
        // would expose an answer left from an earlier round.
        route("GET", "/api/v1/echec", [status](const auto &) {
            return FakeServer::json(status, QJsonObject{{QStringLiteral("detail"), QStringLiteral("motif %1").arg(status)}});
        });
        // Caught by hand rather than with EXPECT_THROW because the fields of the error are read
        // below. An error of another type is not caught here and fails the test.
        try {
            await(client().get(QStringLiteral("/echec")));
            ADD_FAILURE() << status << ": no error";
        } catch (const Http::BadResponseError &error) {
            EXPECT_EQ(error.kind(), Http::ErrorKind::BadResponse);
            EXPECT_EQ(error.status(), status);
            // The path is the one the caller passed, without the /api/v1 prefix of the resolved
            // URL.
            EXPECT_EQ(error.path(), QStringLiteral("/echec"));
            EXPECT_EQ(error.json().toObject().value(QStringLiteral("detail")).toString(), QStringLiteral("motif %1").arg(status));
        }
    }
}

TEST_F(HttpTest, SilenceEndsInATimeoutAndNoServerInAConnectionError)
{
    route("GET", "/api/v1/lent", [](const auto &) { return FakeServer::never(); });
    // Whichever time-out is the longer bounds the wait for a first answer.
    for (auto [connect, receive] : {std::pair{100, 200}, std::pair{200, 100}}) {
        // Both limits are set on the request, in place of the client's five seconds. The two
        // rounds swap which one is longer, so neither order may turn the silence into another kind
        // of error.
        Http::HttpRequest request{.path = QStringLiteral("/lent"),
                                  .connectTimeout = std::chrono::milliseconds(connect),
                                  .receiveTimeout = std::chrono::milliseconds(receive)};
        EXPECT_THROW(await(client().send(request)), Http::TimeoutError);
    }

    QUrl closed;
    {
        // The inner scope destroys this server before the call, which leaves an address whose port
        // was just in use and no longer has this listener. The URL is stored outside the scope to
        // outlive it.
        FakeServer gone;
        closed = gone.url(QStringLiteral("/x"));
    }
    try {
        await(client().get(closed.toString()));
        ADD_FAILURE() << "no error";
    } catch (const Http::Error &error) {
        EXPECT_EQ(error.kind(), Http::ErrorKind::Connection) << error.what();
    }
}

TEST_F(HttpTest, ARefusedCertificateOrAFailedHandshakeIsATlsFailure)
{
    Testing::ServeurTls serveur;
    serveur.on(QStringLiteral("/api/v1/ping"), {.corps = "{\"ok\":true}"});
    const QString adresse = serveur.url(QStringLiteral("/api/v1/ping")).toString();
    // A plain HTTP server does not answer the handshake.
    const QString sansTls = QStringLiteral("https://127.0.0.1:%1/api/v1/ping").arg(_server.port());
    // Two ways to fail before any HTTP exchange: a TLS server whose certificate is not accepted
    // yet, and an https address that points to the plain server's port. Both must give the Tls
    // kind, not a connection error.
    for (const QString &url : {adresse, sansTls}) {
        SCOPED_TRACE(url.toStdString());
        try {
            await(client().get(url));
            ADD_FAILURE() << "no error";
        } catch (const Http::Error &error) {
            EXPECT_EQ(error.kind(), Http::ErrorKind::Tls) << error.what();
        }
    }

    // Held in a named variable so that it lives through the call below. The same address now
    // answers, which shows that the first failure came from the certificate and not from the
    // route.
    Testing::ConfianceTls confiance(serveur.certificat());
    // The address is absolute, so an empty base URL is enough.
    Http::HttpClient autre(Http::HttpOptions{.baseUrl = QUrl()});
    EXPECT_EQ(await(autre.get(adresse)).json().toObject().value(QStringLiteral("ok")), true);
}

// Records its steps into a shared journal; may answer or reject, and waits a little first, as
// an interceptor reading a secure store does.
class Recorder : public Http::Interceptor {
public:
    // Answer and Reject act in onRequest, before anything is sent; Recover acts in onError. PassOn
    // lets every hook hand over to the next step.
    enum class Mode { PassOn, Answer, Reject, Recover };
    Recorder(QString name, QStringList &journal, Mode mode = Mode::PassOn)
        : _name(std::move(name))
        , _journal(journal)
        , _mode(mode)
    {
    }

    QCoro::Task<std::optional<Http::HttpResponse>> onRequest(Http::HttpRequest &request) override
    {
        // The wait really suspends the coroutine. A client that went on without awaiting the hook
        // would send the request before X-Steps is filled in.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        _journal << _name + QStringLiteral(" request");
        // Adds its name to what earlier interceptors left in the header: "A" after the first, "AB"
        // after the second. The request is taken by reference, so the change reaches the next
        // interceptor and the server.
        request.setHeader("X-Steps", request.header("X-Steps") + _name.toUtf8());
        // A returned response ends the way out: later interceptors and the network are skipped.
        // Returning nullopt means carry on.
        if (_mode == Mode::Answer)
            co_return Http::HttpResponse{.status = 200, .headers = {}, .body = "{\"cache\":true}", .url = {}};
        if (_mode == Mode::Reject)
            throw Http::ConnectionError(QStringLiteral("Hors ligne"), request.path);
        co_return std::nullopt;
    }
    QCoro::Task<void> onResponse(const Http::HttpRequest &, Http::HttpResponse &response) override
    {
        _journal << _name + QStringLiteral(" response");
        response.headers.append({"X-Seen", _name.toUtf8()});
        co_return;
    }
    QCoro::Task<std::optional<Http::HttpResponse>> onError(const Http::HttpRequest &, const Http::Error &error) override
    {
        // The status is 0 for an error without an HTTP answer, so a rejection is noted as "A error
        // 0" and a refused call as "A error 401".
        _journal << _name + QStringLiteral(" error %1").arg(error.status());
        if (_mode == Mode::Recover)
            co_return Http::HttpResponse{.status = 299, .headers = {}, .body = {}, .url = {}};
        co_return std::nullopt;
    }

private:
    QString _name;
    // Held by reference and shared by the recorders of a test, which puts their steps in one
    // common order. The list has to exist whenever a hook runs.
    QStringList &_journal;
    Mode _mode;
};

TEST_F(HttpTest, InterceptorsRunAsAnOnion)
{
    route("GET", "/api/v1/x", ok);
    QStringList journal;
    client().addInterceptor(std::make_shared<Recorder>(QStringLiteral("A"), journal));
    client().addInterceptor(std::make_shared<Recorder>(QStringLiteral("B"), journal));
    await(client().get(QStringLiteral("/x")));
    EXPECT_EQ(journal, (QStringList{QStringLiteral("A request"), QStringLiteral("B request"), QStringLiteral("B response"),
                                    QStringLiteral("A response")}));
    EXPECT_EQ(_server.requests().at(0).header(QStringLiteral("X-Steps")), QStringLiteral("AB"));

    // Only the journal is emptied; both interceptors stay on the client. The error then passes
    // through them in reverse order, as the response did.
    journal.clear();
    route("GET", "/api/v1/refus", [](const auto &) { return FakeServer::json(401, QJsonObject{}); });
    EXPECT_THROW(await(client().get(QStringLiteral("/refus"))), Http::BadResponseError);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("A request"), QStringLiteral("B request"), QStringLiteral("B error 401"),
                                    QStringLiteral("A error 401")}));
}

TEST_F(HttpTest, AnInterceptorMayAnswerRejectOrRecover)
{
    struct Case {
        const char *name;
        Recorder::Mode mode;
        QStringList journal;
        int status; // 0: the call fails with a connection error
        int sent;
    };
    // B is absent from both journals: once A answers or rejects, the way back starts at A itself.
    // Nothing is sent in either case.
    const Case cases[] = {
        {"answer", Recorder::Mode::Answer, {"A request", "A response"}, 200, 0},
        {"reject", Recorder::Mode::Reject, {"A request", "A error 0"}, 0, 0},
    };
    route("GET", "/api/v1/x", ok);
    for (const auto &test : cases) {
        QStringList journal;
        // A new client for each case, since interceptors would otherwise pile up. Its base URL has
        // no /api/v1, so the call spells out the full path.
        Http::HttpClient client({.baseUrl = _server.baseUrl()});
        client.addInterceptor(std::make_shared<Recorder>(QStringLiteral("A"), journal, test.mode));
        client.addInterceptor(std::make_shared<Recorder>(QStringLiteral("B"), journal));
        // The server is shared by the cases; emptying its log makes the count below that of this
        // case alone.
        _server.clearRequests();
        try {
            const auto response = await(client.get(QStringLiteral("/api/v1/x")));
            EXPECT_EQ(response.status, test.status) << test.name;
            EXPECT_EQ(response.json().toObject().value(QStringLiteral("cache")).toBool(), true) << test.name;
        } catch (const Http::ConnectionError &error) {
            EXPECT_EQ(test.status, 0) << test.name;
            EXPECT_EQ(error.message(), QStringLiteral("Hors ligne"));
        }
        EXPECT_EQ(journal, test.journal) << test.name;
        EXPECT_EQ(_server.requests().size(), test.sent) << test.name;
    }

    QStringList journal;
    Http::HttpClient recovering({.baseUrl = _server.baseUrl()});
    recovering.addInterceptor(std::make_shared<Recorder>(QStringLiteral("R"), journal, Recorder::Mode::Recover));
    // No handler is registered for this path, so the call fails and onError supplies the response.
    // The 299 is written only in Recorder, so it cannot have come from a handler of this test.
    EXPECT_EQ(await(recovering.get(QStringLiteral("/absent"))).status, 299);
}

TEST_F(HttpTest, CancellationAbortsARunningOrWaitingRequest)
{
    route("GET", "/api/v1/lent", [](const auto &) { return FakeServer::never(); });
    Async::StopSource source;
    // The task is kept instead of awaited so that the stop can come while the request is under
    // way. The handler never answers, and the wait below makes sure that the request has reached
    // the server first.
    auto task = client().send({.path = QStringLiteral("/lent"), .stop = source.token()});
    ASSERT_TRUE(waitUntil([&] { return !_server.requests().isEmpty(); }));
    source.requestStop();
    EXPECT_THROW(await(std::move(task)), Http::CancelledError);

    // A token stopped before the request leaves nothing sent.
    _server.clearRequests();
    // The source was stopped above and remains so, which makes its token one that is already
    // stopped when the request starts.
    EXPECT_THROW(await(client().send({.path = QStringLiteral("/lent"), .stop = source.token()})), Http::CancelledError);
    EXPECT_TRUE(_server.requests().isEmpty());
}

// The fake server's parser keeps multipart bodies to itself, so this loopback socket keeps the bytes.
class RawCapture {
public:
    RawCapture()
    {
        _server.listen(QHostAddress::LocalHost);
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            QTcpSocket *socket = _server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // TCP may deliver the request in several pieces, so they are gathered until the
                // whole body is in. The buffer is not emptied between connections: one object
                // captures one request.
                _received += socket->readAll();
                const qsizetype end = _received.indexOf("\r\n\r\n");
                const QByteArray head = _received.left(end).toLower();
                const qsizetype at = head.indexOf("content-length: ");
                // Waits while the blank line, the length header or part of the body is still to
                // come. The body starts 4 bytes after `end`, and 16 is the length of
                // "content-length: ". With a length of 10, a head ending at 100 needs 114 bytes in
                // all. The head was lowered because header names ignore case.
                if (end < 0 || at < 0 || _received.size() - end - 4 < head.mid(at + 16).split('\r').first().toLongLong())
                    return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
                // Closes only after the pending answer has been written out.
                socket->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/uploads/image").arg(_server.serverPort()); }
    const QByteArray &received() const { return _received; }

private:
    QTcpServer _server;
    QByteArray _received;
};

TEST_F(HttpTest, UploadsMultipartBodies)
{
    RawCapture capture;
    QByteArray image("\x89PNG\r\n\x1a\n", 8);
    // 8 + 3000 + 3 = 3011 bytes, with line breaks and zeros inside. Code that treated the data as
    // text or as a C string would cut or alter it.
    image.append(QByteArray(3000, '\0')).append("fin");
    // The file name holds a quote and a line break, either of which would break the quoted header
    // value. Both are expected to be dropped, giving "photo.png" below.
    const auto response = await(client().upload(
        capture.url(), {{.name = "boutique_id", .data = "b1"},
                        {.name = "file", .data = image, .fileName = QStringLiteral("pho\"to\r\n.png"), .contentType = "image/png"}}));
    EXPECT_EQ(response.status, 200);

    // Complete by now, since the capture answers only after the announced length has arrived.
    const QByteArray &received = capture.received();
    EXPECT_TRUE(received.startsWith("POST /uploads/image HTTP/1.1\r\n"));
    EXPECT_TRUE(received.toLower().contains("\r\ncontent-type: multipart/form-data; boundary="));
    EXPECT_TRUE(received.contains("Content-Disposition: form-data; name=\"boutique_id\"\r\n\r\nb1\r\n"));
    EXPECT_TRUE(received.contains("Content-Disposition: form-data; name=\"file\"; filename=\"photo.png\"\r\n"));
    // The part's bytes must sit untouched between the blank line and the line break that precedes
    // the next boundary.
    EXPECT_TRUE(received.contains("Content-Type: image/png\r\n\r\n" + image + "\r\n--"));
}

TEST_F(HttpTest, DownloadsIntoAFileWithProgress)
{
    QByteArray payload;
    // 7 and 256 have no common factor, so the bytes run through all 256 values before repeating.
    // The size makes arrival in several pieces likely.
    for (int i = 0; i < 300'000; ++i)
        payload.append(char(i * 7));
    route("GET", "/api/v1/setup.exe", [payload](const auto &) { return FakeServer::text(200, payload, "application/octet-stream"); });
    Testing::TempDir dir;
    const QString target = dir.filePath(QStringLiteral("setup.exe"));
    std::vector<std::pair<qint64, qint64>> progress;
    await(client().download(QStringLiteral("/setup.exe"), target,
                                  [&](qint64 received, qint64 total) { progress.emplace_back(received, total); }));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), payload);
    ASSERT_FALSE(progress.empty());
    // The last report must show everything received, with the total known.
    EXPECT_EQ(progress.back(), std::pair(qint64(payload.size()), qint64(payload.size())));
    // Pairs compare by their first member, then by the second, so the received count may repeat
    // but never go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // A failed download leaves no file behind.
    const QString missing = dir.filePath(QStringLiteral("absent.exe"));
    // No handler exists for this path, so the server's error answer must not end up in the target
    // file.
    EXPECT_THROW(await(client().download(QStringLiteral("/absent.exe"), missing)), Http::BadResponseError);
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
