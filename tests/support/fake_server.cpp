#include "support/fake_server.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace Kovalu::Testing {

struct FakeServer::Impl {
    struct Route {
        QString method;
        QString path;
        bool prefix = false;
        Handler handler;
    };

    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    QList<Route> routes;
    QList<Request> log;

    std::optional<Handler> find(const QString &method, const QString &path) const
    {
        std::lock_guard lock(mutex);
        for (const auto &route : routes)
            if (!route.prefix && route.method == method && route.path == path)
                return route.handler;
        for (const auto &route : routes)
            if (route.prefix && route.method == method && path.startsWith(route.path))
                return route.handler;
        return std::nullopt;
    }

    void serve(const httplib::Request &raw, httplib::Response &out)
    {
        Request request;
        request.method = QString::fromStdString(raw.method);
        request.path = QString::fromStdString(raw.path);
        request.target = QByteArray::fromStdString(raw.target);
        for (const auto &[name, part] : raw.files)
            request.parts.append({QString::fromStdString(part.name), QString::fromStdString(part.filename),
                                  QString::fromStdString(part.content_type), QByteArray::fromStdString(part.content)});
        for (const auto &[name, value] : raw.params)
            request.query.addQueryItem(QString::fromStdString(name), QString::fromStdString(value));
        for (const auto &[name, value] : raw.headers)
            request.headers.insert(QString::fromStdString(name).toLower(), QString::fromStdString(value));
        request.body = QByteArray::fromStdString(raw.body);
        {
            std::lock_guard lock(mutex);
            log.append(request);
        }

        Response response;
        if (auto handler = find(request.method, request.path))
            response = (*handler)(request);
        else
            response = json(404, QJsonObject{{QStringLiteral("detail"), QStringLiteral("Not Found")}});

        if (response.hang || response.delay.count() > 0) {
            std::unique_lock lock(mutex);
            if (response.hang)
                stopping.wait(lock, [this] { return stopped; });
            else
                stopping.wait_for(lock, response.delay, [this] { return stopped; });
            if (stopped)
                return;
        }
        out.status = response.status;
        out.set_header("Connection", "close");
        out.set_content(response.body.toStdString(), response.contentType.toStdString());
    }
};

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

FakeServer::FakeServer()
    : _impl(std::make_unique<Impl>())
{
    auto handler = [impl = _impl.get()](const httplib::Request &request, httplib::Response &response) {
        impl->serve(request, response);
    };
    auto &server = _impl->server;
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    server.set_keep_alive_max_count(1);
    _impl->port = server.bind_to_any_port("127.0.0.1");
    _impl->thread = std::thread([impl = _impl.get()] { impl->server.listen_after_bind(); });
    while (!server.is_running()) // the socket already listens; wait for the accept loop too
        std::this_thread::yield();
}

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

quint16 FakeServer::port() const
{
    return static_cast<quint16>(_impl->port);
}

QUrl FakeServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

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
    QList<Request> matching;
    for (const auto &request : requests())
        if (request.method == method && request.path == path)
            matching.append(request);
    return matching;
}

void FakeServer::clearRequests()
{
    std::lock_guard lock(_impl->mutex);
    _impl->log.clear();
}

} // namespace Kovalu::Testing
