/*
 * Runs a real HTTP server on its own thread and sends every GET, POST, PUT, PATCH and DELETE
 * through one function, Impl::serve. A request waits until the server is open, is logged, and
 * counts down the scripted failures; then a route's handler or a failure supplies the answer,
 * which may be held, delayed or dropped before it is written. Tests script and inspect this from
 * their own thread, so the shared state is guarded by one mutex, and one condition variable wakes
 * whatever waits for opening, release or shutdown.
 */
#include "support/fake_server.h"

#include <httplib.h>

#include <QJsonArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace Kovalu::Testing {

namespace {

// cpp-httplib cannot leave a request unanswered: the server's end of the connection is found
// among this process's sockets (bound to `port`, connected to `peerPort` on the loopback) and shut,
// so that writing the answer then fails and nothing reaches the client. False when not found.
bool shutConnection(int port, int peerPort)
{
    // With an error code, a directory that cannot be opened gives an empty loop, hence false,
    // instead of an exception.
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        // Files, pipes and the listening socket fail one of these calls and are passed over; the
        // family is checked before the ports are read as IPv4.
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localSize) != 0 || local.sin_family != AF_INET
            || getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0 || peer.sin_family != AF_INET)
            continue;
        // The client may live in this process too, with the ports swapped. For a server on 8080
        // and a client on 50000, only the server's end has local 8080 and peer 50000.
        if (ntohs(local.sin_port) == port && ntohs(peer.sin_port) == peerPort) {
            // Shut but not closed: the descriptor still belongs to cpp-httplib, which closes it
            // itself.
            return ::shutdown(fd, SHUT_RDWR) == 0;
        }
    }
    return false;
}

} // namespace

// Address, port and journal are set before the thread starts and read without a lock afterwards;
// what changes while serving goes through `mutex`.
struct FakeServer::Impl {
    struct Route {
        QString method;
        QString path;
        bool prefix = false;
        Handler handler;
    };

    struct Failure {
        QString method;
        QString path;
        int remaining = 1; // requests to the route until this one, itself included
        Response response;
        // Skipped leaves the route's handler uncalled; Applied runs it for its effects, then
        // replaces its answer.
        Handling handling = Handling::Skipped;
    };

    httplib::Server server;
    std::thread thread;
    QString adresse;
    int port = 0;
    bool journal = true;
    bool ouvert = true;

    mutable std::mutex mutex;
    // Shared by several kinds of waiters, so it is signalled with notify_all and each wait tests
    // its own condition again.
    std::condition_variable stopping;
    bool stopped = false;
    quint64 heldCount = 0;    // answers held so far
    quint64 releasedUpTo = 0; // those of them let go
    QList<Route> routes;
    std::function<void(const Request &, const Response &)> observer;
    std::mutex observerMutex; // the observer sees one answer at a time, in order
    QList<Failure> failures;
    QList<Request> log;
    int answered = 0;

    // An exact route wins over a prefix, and the longest prefix over shorter ones: "/a/b/c" goes
    // to "/a/b/" before "/a/". The handler is returned as a copy, so it runs with the mutex
    // released and may itself call the server's locking methods.
    std::optional<Handler> find(const QString &method, const QString &path) const
    {
        std::lock_guard lock(mutex);
        for (const auto &route : routes)
            if (!route.prefix && route.method == method && route.path == path)
                return route.handler;
        const Route *longest = nullptr;
        for (const auto &route : routes)
            if (route.prefix && route.method == method && path.startsWith(route.path)
                && (!longest || route.path.size() > longest->path.size()))
                longest = &route;
        if (longest)
            return longest->handler;
        return std::nullopt;
    }

    Response handle(const Request &request) const
    {
        if (auto handler = find(request.method, request.path))
            return (*handler)(request);
        return json(404, QJsonObject{{QStringLiteral("detail"), QStringLiteral("Not Found")}});
    }

    bool observed() const
    {
        std::lock_guard lock(mutex);
        return bool(observer);
    }

    // Counts this request down on every failure of its route; gives the one whose turn it is.
    std::optional<Failure> takeFailure(const QString &method, const QString &path)
    {
        // The caller holds the mutex. The countdown comes before the test of `due`, so later
        // failures of the route are counted even once one is found. If two fall due on the same
        // request, the first registered is used and the other is discarded.
        std::optional<Failure> due;
        for (auto &failure : failures)
            if (failure.method == method && failure.path == path && --failure.remaining == 0 && !due)
                due = failure;
        failures.removeIf([](const Failure &f) { return f.remaining <= 0; });
        return due;
    }

    // May run on several cpp-httplib threads at once, so the mutex is taken for short steps and is
    // never held while a handler or the observer runs.
    void serve(const httplib::Request &raw, httplib::Response &out)
    {
        {
            // While the server is closed, clients can connect but their requests wait here, not
            // yet logged or counted against a failure.
            std::unique_lock lock(mutex);
            stopping.wait(lock, [this] { return stopped || ouvert; });
            if (stopped)
                return;
        }
        Request request;
        request.method = QString::fromStdString(raw.method);
        request.path = QString::fromStdString(raw.path);
        request.target = QByteArray::fromStdString(raw.target);
        for (const auto &[name, part] : raw.files)
            request.parts.append({QString::fromStdString(part.name), QString::fromStdString(part.filename),
                                  QString::fromStdString(part.content_type), QByteArray::fromStdString(part.content)});
        for (const auto &[name, value] : raw.params)
            request.query.addQueryItem(QString::fromStdString(name), QString::fromStdString(value));
        // HTTP header names ignore case; storing them in lower case means lookups must use lower
        // case.
        for (const auto &[name, value] : raw.headers)
            request.headers.insert(QString::fromStdString(name).toLower(), QString::fromStdString(value));
        request.body = QByteArray::fromStdString(raw.body);
        std::optional<Failure> failure;
        {
            // Logging and countdown share one lock, so a failure's rank follows the order of the
            // log even when requests arrive together.
            std::lock_guard lock(mutex);
            if (journal)
                log.append(request);
            failure = takeFailure(request.method, request.path);
        }

        Response response;
        if (!failure || failure->handling == Handling::Applied) {
            // Locked before the handler runs, not just around the observer, so that answers are
            // observed in the order their handlers ran. This also runs those handlers one at a
            // time. A request that meets a scripted failure is not observed, even when its handler
            // is applied.
            std::unique_lock ordre(observerMutex, std::defer_lock);
            if (!failure && observed())
                ordre.lock();
            response = handle(request);
            if (ordre.owns_lock())
                observer(request, response);
        }
        if (failure)
            response = failure->response;

        // The handler has already run, so its effects are visible while the answer waits. Held
        // takes precedence over hang, and hang over a delay; shutdown ends all three waits early.
        if (response.hang || response.held || response.delay.count() > 0) {
            std::unique_lock lock(mutex);
            if (response.held) {
                const quint64 rang = ++heldCount;
                stopping.wait(lock, [this, rang] { return stopped || releasedUpTo >= rang; });
            } else if (response.hang)
                stopping.wait(lock, [this] { return stopped; });
            else
                stopping.wait_for(lock, response.delay, [this] { return stopped; });
            if (stopped)
                return;
        }
        // If the connection cannot be found, a 599 answer is sent in place of the drop, so the
        // test sees the reason.
        if (response.drop && !shutConnection(port, raw.remote_port))
            response = text(599, "FakeServer: the connection to drop was not found");
        if (response.drop)
            return;
        out.status = response.status;
        out.set_header("Connection", "close");
        out.set_content(response.body.toStdString(), response.contentType.toStdString());
    }
};

// Undefined marks a body that does not parse, which includes an empty one; an empty object
// therefore means the client really sent one.
QJsonValue FakeServer::Request::json() const
{
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (document.isArray())
        return document.array();
    return document.object();
}

FakeServer::FakeServer(Options options)
    : _impl(std::make_unique<Impl>())
{
    _impl->adresse = options.adresse;
    _impl->journal = options.journal;
    _impl->ouvert = options.ouvert;
    auto handler = [impl = _impl.get()](const httplib::Request &request, httplib::Response &response) {
        impl->serve(request, response);
    };
    auto &server = _impl->server;
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    // One request per connection, so dropping one answer does not cut off another request.
    server.set_keep_alive_max_count(1);
    // Called once the answer has been written to the socket.
    server.set_logger([impl = _impl.get()](const httplib::Request &, const httplib::Response &) {
        std::lock_guard lock(impl->mutex);
        ++impl->answered;
    });
    // Not cpp-httplib's SO_REUSEPORT, under which a second server on a port in use starts and shares it.
    server.set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const std::string hote = options.adresse.toStdString();
    // Binding happens here, before the thread starts, so the port is known to the caller and a
    // port in use throws from the constructor with no thread left to join.
    if (options.port == 0)
        _impl->port = server.bind_to_any_port(hote);
    else
        _impl->port = server.bind_to_port(hote, options.port) ? options.port : -1;
    if (_impl->port <= 0)
        throw std::runtime_error("cannot listen on " + hote + ":" + std::to_string(options.port));
    _impl->thread = std::thread([impl = _impl.get()] { impl->server.listen_after_bind(); });
    while (!server.is_running()) // the socket already listens; wait for the accept loop too
        std::this_thread::yield();
}

// Waiting requests must be woken first: they occupy the threads that the listening loop waits for,
// and join would otherwise never return.
FakeServer::~FakeServer()
{
    {
        std::lock_guard lock(_impl->mutex);
        _impl->stopped = true;
    }
    _impl->stopping.notify_all();
    _impl->server.stop();
    if (_impl->thread.joinable())
        _impl->thread.join();
}

// Runs the route's handler directly on the caller's thread, without the log, the scripted failures
// or the observer.
FakeServer::Response FakeServer::handle(const Request &request) const
{
    return _impl->handle(request);
}

void FakeServer::open()
{
    {
        std::lock_guard lock(_impl->mutex);
        _impl->ouvert = true;
    }
    _impl->stopping.notify_all();
}

void FakeServer::onServed(std::function<void(const Request &, const Response &)> observer)
{
    std::lock_guard lock(_impl->mutex);
    _impl->observer = std::move(observer);
}

// Replaces an exact route with the same method and path; a prefix route on that path stays. A
// request already being handled finishes with the handler it copied.
void FakeServer::on(const QString &method, const QString &path, Handler handler)
{
    std::lock_guard lock(_impl->mutex);
    _impl->routes.removeIf([&](const Impl::Route &r) { return !r.prefix && r.method == method && r.path == path; });
    _impl->routes.append({method, path, false, std::move(handler)});
}

void FakeServer::onPrefix(const QString &method, const QString &prefix, Handler handler)
{
    std::lock_guard lock(_impl->mutex);
    _impl->routes.removeIf([&](const Impl::Route &r) { return r.prefix && r.method == method && r.path == prefix; });
    _impl->routes.append({method, prefix, true, std::move(handler)});
}

// An undefined value gives an empty body, whereas null gives the text null.
FakeServer::Response FakeServer::json(int status, const QJsonValue &body)
{
    Response response;
    response.status = status;
    if (body.isArray())
        response.body = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    else if (body.isObject())
        response.body = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    else if (!body.isUndefined()) // scalars: wrap and strip to get their JSON text
        response.body = QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return response;
}

FakeServer::Response FakeServer::text(int status, const QByteArray &body, const QByteArray &contentType)
{
    Response response;
    response.status = status;
    response.body = body;
    response.contentType = contentType;
    return response;
}

FakeServer::Response FakeServer::never()
{
    Response response;
    response.hang = true;
    return response;
}

FakeServer::Response FakeServer::dropped()
{
    Response response;
    response.drop = true;
    return response;
}

FakeServer::Response FakeServer::held(Response response)
{
    response.held = true;
    return response;
}

// An answer is counted only after its handler has run, so a test can wait for this to rise before
// checking the handler's effects.
int FakeServer::heldNow() const
{
    std::lock_guard lock(_impl->mutex);
    return int(_impl->heldCount - _impl->releasedUpTo);
}

// Lets go only the answers held so far: with three held the mark becomes 3, and a fourth takes
// rank 4 and waits for the next release.
void FakeServer::releaseHeld()
{
    {
        std::lock_guard lock(_impl->mutex);
        _impl->releasedUpTo = _impl->heldCount;
    }
    _impl->stopping.notify_all();
}

FakeServer::Response FakeServer::delayed(std::chrono::milliseconds delay, Response response)
{
    response.delay = delay;
    return response;
}

// The rank counts from this call: rank 2 lets the next request through and fails the one after it.
// Ranks below 1 become 1. The path must match exactly, even where a prefix route serves it.
void FakeServer::failRequest(const QString &method, const QString &path, int rank, Response response,
                             Handling handling)
{
    std::lock_guard lock(_impl->mutex);
    _impl->failures.append({method, path, std::max(rank, 1), std::move(response), handling});
}

quint16 FakeServer::port() const
{
    return static_cast<quint16>(_impl->port);
}

QUrl FakeServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://%1:%2").arg(_impl->adresse).arg(port()));
}

// Joined as text so that a query in `path` is kept; `path` must begin with a slash.
QUrl FakeServer::url(const QString &path) const
{
    return QUrl(baseUrl().toString() + path);
}

QList<FakeServer::Request> FakeServer::requests() const
{
    std::lock_guard lock(_impl->mutex);
    return _impl->log;
}

QList<FakeServer::Request> FakeServer::requests(const QString &method, const QString &path) const
{
    // Filters the copy given by the other overload, which does its own locking; the mutex is not
    // recursive and must not be held here.
    QList<Request> matching;
    for (const auto &request : requests())
        if (request.method == method && request.path == path)
            matching.append(request);
    return matching;
}

int FakeServer::answered() const
{
    std::lock_guard lock(_impl->mutex);
    return _impl->answered;
}

void FakeServer::clearRequests()
{
    // With three requests logged and two answered, the count becomes -1, and the third answer
    // brings it to 0. The log's size must be read before it is cleared.
    std::lock_guard lock(_impl->mutex);
    // A request still in progress is answered after this: counted from the cleared log.
    _impl->answered -= int(_impl->log.size());
    _impl->log.clear();
}

} // namespace Kovalu::Testing
