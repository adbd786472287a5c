// The test harness itself: the fake server, the awaiting helpers and the prepared application.
#include "support/fake_server.h"
#include "support/test_app.h"

#include "shared/theme/fonts.h"

#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <gtest/gtest.h>

using Kovalu::Testing::FakeServer;

namespace {

// Sends a GET when the body is null and a POST otherwise; an empty but non-null body still posts.
// The request and body are taken by value so that they live in the coroutine while it is
// suspended, but the manager is a reference and must outlive the task. An HTTP error such as 404
// does not throw: it comes back as the status.
QCoro::Task<std::pair<int, QByteArray>> fetch(QNetworkAccessManager &nam, QNetworkRequest request,
                                              QByteArray body = {})
{
    std::unique_ptr<QNetworkReply> reply(body.isNull() ? nam.get(request) : nam.post(request, body));
    // Suspends until the reply has finished, so the status and the whole body can be read below.
    co_await reply.get();
    co_return std::pair{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

} // namespace

TEST(FakeServer, AnswersScriptedRoutesAndLogsRequests)
{
    FakeServer server;
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/echo"), [](const FakeServer::Request &request) {
        auto object = request.json().toObject();
        // Puts the decoded query value beside the posted fields, so a single answer shows that
        // both the body and the query were understood.
        object.insert(QStringLiteral("seen"), request.query.queryItemValue(QStringLiteral("q")));
        return FakeServer::json(201, object);
    });

    QNetworkAccessManager nam;
    // %C3%A9 is é in UTF-8; the handler must see "café", not the escapes.
    QNetworkRequest request(server.url(QStringLiteral("/api/v1/echo?q=caf%C3%A9")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer abc");
    const auto [status, body] = Kovalu::Testing::await(fetch(nam, request, R"({"nom":"Aïcha"})"));

    EXPECT_EQ(status, 201);
    const auto answer = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(answer.value(QStringLiteral("nom")).toString(), QStringLiteral("Aïcha"));
    EXPECT_EQ(answer.value(QStringLiteral("seen")).toString(), QStringLiteral("café"));

    const auto log = server.requests(QStringLiteral("POST"), QStringLiteral("/api/v1/echo"));
    // Fatal, since first() must not be called on an empty list.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().header(QStringLiteral("Authorization")), QStringLiteral("Bearer abc"));
    EXPECT_EQ(log.first().json().toObject().value(QStringLiteral("nom")).toString(), QStringLiteral("Aïcha"));
}

TEST(FakeServer, UnknownRouteIsNotFoundWithDetail)
{
    FakeServer server;
    QNetworkAccessManager nam;
    // No body is passed, so this is a GET, on a server with no route at all.
    const auto [status, body] = Kovalu::Testing::await(fetch(nam, QNetworkRequest(server.url(QStringLiteral("/nope")))));
    EXPECT_EQ(status, 404);
    EXPECT_EQ(QJsonDocument::fromJson(body).object().value(QStringLiteral("detail")).toString(),
              QStringLiteral("Not Found"));
}

// The demo server listens on a fixed port: a second server there must fail rather than share
// the port and take half the requests. The longest prefix answers, whatever the order of routes.
TEST(FakeServer, AGivenPortIsItsOwnAndTheLongestPrefixAnswers)
{
    // Must stay alive through the next check: it is what keeps the port taken.
    FakeServer libre;
    const quint16 port = libre.port();
    EXPECT_THROW(FakeServer({.port = port}), std::runtime_error);

    FakeServer::Options options;
    options.journal = false;
    FakeServer server(options);
    // The longest prefix is registered in the middle on purpose. /api/v1/auth/options matches all
    // three, so a server taking the first match would answer "all" and one taking the last would
    // answer "api".
    for (const auto &[prefix, name] : {std::pair{"/", "all"}, std::pair{"/api/v1/auth/", "auth"}, std::pair{"/api/", "api"}}) {
        server.onPrefix(QStringLiteral("GET"), QString::fromLatin1(prefix),
                        [name](const FakeServer::Request &) { return FakeServer::text(200, name); });
    }
    QNetworkAccessManager nam;
    for (const auto &[path, expected] : {std::pair{"/api/v1/auth/options", "auth"}, std::pair{"/api/v1/ventes/", "api"},
                                         std::pair{"/favicon.ico", "all"}}) {
        const auto [status, body] = Kovalu::Testing::await(fetch(nam, QNetworkRequest(server.url(QString::fromLatin1(path)))));
        EXPECT_EQ(body, QByteArray(expected)) << path;
    }
    // Three requests were served above, so an empty log shows that the journal option was obeyed.
    EXPECT_TRUE(server.requests().isEmpty()) << "no log was asked for";
}

// A handler that never answers must not keep the server's destructor waiting.
TEST(FakeServer, StopsWithAHangingRequest)
{
    // Declared outside the block so that the client side outlives the server. The reply comes
    // after its manager and is therefore destroyed before it.
    auto nam = std::make_unique<QNetworkAccessManager>();
    std::unique_ptr<QNetworkReply> reply;
    {
        FakeServer server;
        server.on(QStringLiteral("GET"), QStringLiteral("/slow"), [](const auto &) { return FakeServer::never(); });
        reply.reset(nam->get(QNetworkRequest(server.url(QStringLiteral("/slow")))));
        // Waits until the request is logged; otherwise the server could be destroyed before it had
        // anything pending, and the test would prove nothing.
        ASSERT_TRUE(Kovalu::Testing::waitUntil([&] { return !server.requests().isEmpty(); }));
    }
    // The server's end must also finish the reply on the client side, although no answer was sent.
    EXPECT_TRUE(Kovalu::Testing::waitUntil([&] { return reply->isFinished(); }));
}

TEST(Application, LoadsItsFonts)
{
    const auto families = Kovalu::Theme::loadApplicationFonts();
    for (const auto *family : {Kovalu::Theme::kTextFamily, Kovalu::Theme::kMonoFamily, Kovalu::Theme::kIconFamily,
                               Kovalu::Theme::kIconFilledFamily})
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
    // QFontInfo describes the font really used, not the one requested, so a silent fallback to
    // another family shows here.
    EXPECT_EQ(QFontInfo(Kovalu::Theme::textFont(12)).family(), QStringLiteral("Inter"));
    // A default-constructed QLocale is the application's default locale.
    EXPECT_EQ(QLocale().language(), QLocale::French);
}

TEST(Await, RethrowsWhatTheTaskThrew)
{
    auto failing = []() -> QCoro::Task<int> {
        // Sleeping first makes the throw happen after a suspension, when the event loop resumes
        // the coroutine, not during the call that creates the task.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("échec");
    };
    EXPECT_THROW(Kovalu::Testing::await(failing()), std::runtime_error);
    // A task without a result is checked apart, with a different exception type to show that the
    // type survives.
    auto failingVoid = []() -> QCoro::Task<> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::logic_error("échec");
    };
    EXPECT_THROW(Kovalu::Testing::await(failingVoid()), std::logic_error);
    // Never suspends, so await() is also tried on a task that has nothing to wait for.
    auto fine = []() -> QCoro::Task<QString> { co_return QStringLiteral("ok"); };
    EXPECT_EQ(Kovalu::Testing::await(fine()), QStringLiteral("ok"));
}

TEST(FakeServer, KeepsTheRawTargetAndMultipartParts)
{
    FakeServer server;
    server.on(QStringLiteral("POST"), QStringLiteral("/uploads/image"), [](const auto &) {
        return FakeServer::json(200, QJsonObject{{QStringLiteral("url"), QStringLiteral("https://x/y.jpg")}});
    });

    QNetworkAccessManager nam;
    // On the heap because Qt reads it while sending: it must live as long as the reply, which
    // becomes its parent once post() has returned it and then deletes it.
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral(R"(form-data; name="file"; filename="photo.jpg")"));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/jpeg"));
    part.setBody("JPEGDATA");
    multipart->append(part);
    // b comes before a and é stays escaped, so that reordering or decoding would show in the raw
    // target compared below.
    QNetworkRequest request(server.url(QStringLiteral("/uploads/image?b=2&a=caf%C3%A9")));
    std::unique_ptr<QNetworkReply> reply(nam.post(request, multipart));
    multipart->setParent(reply.get());
    ASSERT_TRUE(Kovalu::Testing::waitUntil([&] { return reply->isFinished(); }));

    const auto log = server.requests();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().target, QByteArray("/uploads/image?b=2&a=caf%C3%A9"));
    // Fatal, like the log size above, because the part is read through first().
    ASSERT_EQ(log.first().parts.size(), 1);
    EXPECT_EQ(log.first().parts.first().name, QStringLiteral("file"));
    EXPECT_EQ(log.first().parts.first().fileName, QStringLiteral("photo.jpg"));
    EXPECT_EQ(log.first().parts.first().contentType, QStringLiteral("image/jpeg"));
    EXPECT_EQ(log.first().parts.first().content, QByteArray("JPEGDATA"));
}
