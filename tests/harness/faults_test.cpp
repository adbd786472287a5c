// The fake server's network faults, seen through the application's own HTTP client: what a client
// gets when an answer is lost, late, or refused for one chosen request.
#include "framework/http/http_client.h"
#include "support/fake_server.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <atomic>

using Kovalu::Testing::FakeServer;
using namespace Kovalu;
using namespace std::chrono_literals;

namespace {

// How one call made through send() can end. A caught exception becomes one of the last three
// values, so a table of cases can list failures beside successes.
enum class Outcome { Answered, ConnectionError, Timeout, ServerError };

// Gives the outcome as words, so that a failed EXPECT_STREQ prints "time-out" against "answered"
// and not two bare numbers. The last return is reached only by a value outside the enum.
const char *name(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Answered:
        return "answered";
    case Outcome::ConnectionError:
        return "connection error";
    case Outcome::Timeout:
        return "time-out";
    case Outcome::ServerError:
        return "500";
    }
    return "?";
}

// Posts a small JSON body and blocks in await() until the task ends, then turns a normal return or
// the exception thrown into an Outcome. An exception of another type is not caught here and fails
// the running test.
Outcome send(Http::HttpClient &client, const char *path, bool resendOnDrop = true)
{
    try {
        Http::HttpRequest request{.method = "POST", .path = QString::fromLatin1(path), .resendOnDrop = resendOnDrop};
        // The tests look for this "v1" in the server's log, to show that the body arrived and was
        // recorded.
        request.setJson(QJsonObject{{QStringLiteral("id_local"), QStringLiteral("v1")}});
        Testing::await(client.send(std::move(request)));
        return Outcome::Answered;
    } catch (const Http::TimeoutError &) {
        // Handlers are tried in order, so a time-out gets its own outcome before the wider
        // connection error is considered.
        return Outcome::Timeout;
    } catch (const Http::ConnectionError &) {
        return Outcome::ConnectionError;
    } catch (const Http::BadResponseError &error) {
        // A non-fatal check: another status fails the test, yet the call still counts as
        // ServerError and the remaining calls go on.
        EXPECT_EQ(error.status(), 500);
        return Outcome::ServerError;
    }
}

struct Case {
    const char *name;
    // Scripts the server; the route's handler counts its runs (the work the server did).
    std::function<void(FakeServer &, FakeServer::Handler counted)> script;
    // One entry for each call of send(). A resend made by Qt inside a call adds no entry here,
    // though it can add a run below.
    std::vector<Outcome> outcomes; // of successive calls
    // Total over all the calls of the case, resends included.
    int runs;
};

} // namespace

TEST(FakeServerFaults, ReachTheClientAsANetworkWouldDeliverThem)
{
    // Captured by copy in the route handlers, because the server keeps them after the script that
    // registered them has returned.
    const auto ok = [] { return FakeServer::json(201, QJsonObject{{QStringLiteral("id"), 7}}); };
    const std::vector<Case> cases = {
        {"answer lost after the work: Qt resends once, then gives up",
         [](FakeServer &server, FakeServer::Handler counted) {
             // The count comes before the drop, and this route drops each answer: one call, the
             // first attempt plus one resend, gives 2 runs and a single connection error.
             server.on("POST", "/ventes", [counted](const auto &request) {
                 counted(request);
                 return FakeServer::dropped();
             });
         },
         {Outcome::ConnectionError}, 2},
        {"answer later than the receive time-out",
         [ok](FakeServer &server, FakeServer::Handler counted) {
             server.on("POST", "/ventes", [counted, ok](const auto &request) {
                 counted(request);
                 // 2500 ms is past the client's 800 ms receive time-out. The handler has already
                 // counted its run by then, hence 1 run for a call that failed.
                 return FakeServer::delayed(2'500ms, ok());
             });
         },
         {Outcome::Timeout}, 1},
        {"answer late but within the time-out",
         [ok](FakeServer &server, FakeServer::Handler counted) {
             server.on("POST", "/ventes", [counted, ok](const auto &request) {
                 counted(request);
                 return FakeServer::delayed(50ms, ok());
             });
         },
         {Outcome::Answered}, 1},
        {"the second request refused before the work, the third served",
         [ok](FakeServer &server, FakeServer::Handler counted) {
             server.on("POST", "/ventes", [counted, ok](const auto &request) {
                 counted(request);
                 return ok();
             });
             // With no Handling given, the refused request never reaches the handler: three calls,
             // 2 runs.
             server.failRequest("POST", "/ventes", 2, FakeServer::json(500, QJsonObject{}));
         },
         {Outcome::Answered, Outcome::ServerError, Outcome::Answered}, 2},
        {"the first reply lost after the work: Qt's resend is served, so the work is done twice",
         [ok](FakeServer &server, FakeServer::Handler counted) {
             server.on("POST", "/ventes", [counted, ok](const auto &request) {
                 counted(request);
                 return ok();
             });
             // The handler runs for request 1 and its reply is then dropped. The resend is request
             // 2, which no failure matches, so the one call ends Answered after 2 runs.
             server.failRequest("POST", "/ventes", 1, FakeServer::dropped(), FakeServer::Handling::Applied);
         },
         {Outcome::Answered}, 2},
        {"the first request lost before the work: the resend does it once",
         [ok](FakeServer &server, FakeServer::Handler counted) {
             server.on("POST", "/ventes", [counted, ok](const auto &request) {
                 counted(request);
                 return ok();
             });
             // Same drop without Applied: request 1 is not counted, only its resend is, hence 1
             // run.
             server.failRequest("POST", "/ventes", 1, FakeServer::dropped());
         },
         {Outcome::Answered}, 1},
        {"an applied 500 keeps the work",
         [ok](FakeServer &server, FakeServer::Handler counted) {
             server.on("POST", "/ventes", [counted, ok](const auto &request) {
                 counted(request);
                 return ok();
             });
             // A 500 is an answer, so nothing is resent: each of the two calls runs the handler
             // once, and only the first reply is replaced.
             server.failRequest("POST", "/ventes", 1, FakeServer::json(500, QJsonObject{}), FakeServer::Handling::Applied);
         },
         {Outcome::ServerError, Outcome::Answered}, 2},
    };
    for (const auto &c : cases) {
        // A new server for each case, so that request ranks, routes and the log start afresh.
        FakeServer server;
        // Shared, since the handler holding it is copied into the server while the test reads it
        // at the end; atomic, so the count holds whichever thread runs the handler.
        auto runs = std::make_shared<std::atomic<int>>(0);
        c.script(server, [runs](const FakeServer::Request &) {
            ++*runs;
            // The scripts call this handler only for its count and drop this empty response.
            return FakeServer::Response{};
        });
        // The receive time-out must stay between the 50 ms and 2500 ms delays scripted above, or
        // the two late-answer cases lose their meaning.
        Http::HttpClient client({.baseUrl = server.baseUrl(), .connectTimeout = 400ms, .receiveTimeout = 800ms});
        for (size_t i = 0; i < c.outcomes.size(); ++i)
            EXPECT_STREQ(name(send(client, "/ventes")), name(c.outcomes[i])) << c.name << ", call " << i + 1;
        EXPECT_EQ(runs->load(), c.runs) << c.name;
        EXPECT_EQ(server.requests("POST", "/ventes").first().json().toObject().value("id_local").toString(), "v1")
            << c.name << ": every request is logged, failed or not";
    }
}

// A failure is counted on its own route only: other routes, and the rank after it, are unaffected.
TEST(FakeServerFaults, FailsOnlyTheChosenRequestOfItsRoute)
{
    FakeServer server;
    server.on("POST", "/ventes", [](const auto &) { return FakeServer::json(201, QJsonObject{}); });
    server.on("POST", "/depenses", [](const auto &) { return FakeServer::json(201, QJsonObject{}); });
    server.failRequest("POST", "/ventes", 2, FakeServer::json(500, QJsonObject{}));
    Http::HttpClient client({.baseUrl = server.baseUrl()});
    // The failure is set for rank 2 of /ventes. The calls to /depenses do not advance that rank,
    // so it falls on the fourth call overall; the fifth and sixth are ranks 3 and 4 and succeed.
    const std::vector<std::pair<const char *, Outcome>> calls = {
        {"/depenses", Outcome::Answered}, {"/ventes", Outcome::Answered},  {"/depenses", Outcome::Answered},
        {"/ventes", Outcome::ServerError}, {"/ventes", Outcome::Answered}, {"/ventes", Outcome::Answered},
    };
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_STREQ(name(send(client, calls[i].first)), name(calls[i].second)) << "call " << i + 1;
}

// A request the server cannot tell from a repeat (a creation without a client key) is never sent
// twice: whatever becomes of its answer the work is done at most once, and its body arrives whole.
TEST(FakeServerFaults, ARequestNotToBeResentRunsAtMostOnce)
{
    const struct {
        const char *name;
        // Empty when no fault is scripted.
        std::optional<FakeServer::Handling> lost; // the first answer dropped, the work done or not
        Outcome outcome;
        int runs;
    } cases[] = {
        {"answered", std::nullopt, Outcome::Answered, 1},
        {"answer lost after the work", FakeServer::Handling::Applied, Outcome::ConnectionError, 1},
        {"request lost before the work", FakeServer::Handling::Skipped, Outcome::ConnectionError, 0},
    };
    for (const auto &c : cases) {
        FakeServer server;
        auto runs = std::make_shared<std::atomic<int>>(0);
        server.on("POST", "/categories", [runs](const auto &) {
            ++*runs;
            return FakeServer::json(201, QJsonObject{{QStringLiteral("id"), 7}});
        });
        if (c.lost)
            server.failRequest("POST", "/categories", 1, FakeServer::dropped(), *c.lost);
        Http::HttpClient client({.baseUrl = server.baseUrl(), .connectTimeout = 400ms, .receiveTimeout = 800ms});
        // The false turns resendOnDrop off: a dropped first attempt now surfaces as a connection
        // error, where the default would have let the resend succeed.
        EXPECT_STREQ(name(send(client, "/categories", false)), name(c.outcome)) << c.name;
        EXPECT_EQ(runs->load(), c.runs) << c.name;
        const auto requests = server.requests("POST", "/categories");
        // Fatal, because first() below needs an entry. The request lost before the work is logged
        // too, so 1 is expected even where runs is 0.
        ASSERT_EQ(requests.size(), 1) << c.name << ": sent once";
        EXPECT_EQ(requests.first().json().toObject().value("id_local").toString(), "v1") << c.name;
    }
}
