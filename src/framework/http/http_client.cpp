/*
 * Sends requests through a chain of interceptors and then over Qt's network layer, as coroutines
 * that give a response or throw. The short calls only fill an HttpRequest; send runs the
 * interceptors in the order added, calls perform unless one of them has already answered, and
 * walks back through them in reverse. perform reduces timers, file failures and the stop token to
 * one recorded reason, waits for the reply to finish, and then chooses the exception or the
 * response.
 */
#include "framework/http/http_client.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

#include <cstring>

namespace Kovalu::Http {

namespace {

bool isAbsolute(const QString &path)
{
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QCoro::Task<HttpResponse> withJson(HttpClient &client, QByteArray method, QString path, const QJsonValue &json)
{
    HttpRequest request{.method = std::move(method), .path = std::move(path)};
    if (!json.isNull() && !json.isUndefined())
        request.setJson(json);
    return client.send(std::move(request));
}

QByteArray sanitisedHeaderText(QString text)
{
    // A part's name and file name go into a header: no quote or line break may close it.
    text.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return text.toUtf8();
}

// A body Qt cannot rewind, for a request that must not be sent twice: when the connection closes
// before the answer, Qt's resend finds nothing to send again and the request fails.
class CorpsSansRenvoi : public QIODevice {
public:
    CorpsSansRenvoi(QByteArray corps, QObject *parent) : QIODevice(parent), _corps(std::move(corps))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    // QIODevice may have read ahead into its own buffer, so what is left is that buffer plus the
    // part of _corps not yet copied: of 100 bytes, with 60 copied and 10 of them still buffered,
    // 50 remain.
    qint64 bytesAvailable() const override { return _corps.size() - _lu + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return _lu >= _corps.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, _corps.size() - _lu);
        if (n <= 0)
            return -1;
        std::memcpy(data, _corps.constData() + _lu, size_t(n));
        _lu += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray _corps;
    qint64 _lu = 0;
};

} // namespace

HttpClient::HttpClient(HttpOptions options, QObject *parent)
    : QObject(parent)
    , _options(std::move(options))
{
}

void HttpClient::addInterceptor(std::shared_ptr<Interceptor> interceptor)
{
    // Order matters: the first added sees the request first and the response or error last.
    // Requests already running keep the list they copied at their start.
    _interceptors.push_back(std::move(interceptor));
}

QUrl HttpClient::resolve(const QString &path, const QList<QPair<QString, QString>> &query) const
{
    QString text = path;
    if (!isAbsolute(path)) {
        QString base = _options.baseUrl.toString();
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        // Exactly one slash joins the two: a base ending in /v1/ gives /v1/ventes for both ventes
        // and /ventes.
        text = path.isEmpty() ? base : base + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    }
    QUrl url(text);
    if (!query.isEmpty()) {
        QStringList pairs;
        if (url.hasQuery())
            pairs << url.query(QUrl::FullyEncoded);
        // Each key and value is encoded on its own, so that a & or = inside cannot split a pair:
        // a&b becomes a%26b. StrictMode then takes the text as already encoded.
        for (const auto &[key, value] : query)
            pairs << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
        url.setQuery(pairs.join(QLatin1Char('&')), QUrl::StrictMode);
    }
    return url;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    // Keeps the interceptors alive even if one is removed while this request runs.
    const auto interceptors = _interceptors;
    // Counts the interceptors whose onRequest has been started, including one that throws. If the
    // second of three answers, ran is 2: perform is skipped and only the second, then the first,
    // see the response.
    size_t ran = 0;
    std::exception_ptr failure;
    std::optional<Error> error; // a copy for the error steps; the original is rethrown with its type
    try {
        std::optional<HttpResponse> response;
        while (ran < interceptors.size() && !response) {
            if (request.stop.stopRequested())
                throw CancelledError(request.path);
            response = co_await interceptors[ran++]->onRequest(request);
        }
        if (!response)
            response = co_await perform(request);
        for (size_t i = ran; i-- > 0;)
            co_await interceptors[i]->onResponse(request, *response);
        co_return std::move(*response);
    } catch (const Error &caught) {
        // C++ forbids co_await inside a catch block, so the failure is kept here and the
        // interceptors are asked after it. Exceptions outside the Error family leave send without
        // any onError call.
        failure = std::current_exception();
        error.emplace(caught);
    }

    // The last started is asked first. The first response offered ends the walk and goes straight
    // to the caller, without passing through onResponse.
    for (size_t i = ran; i-- > 0;)
        if (auto recovered = co_await interceptors[i]->onError(request, *error))
            co_return std::move(*recovered);
    std::rethrow_exception(failure);
}

QCoro::Task<HttpResponse> HttpClient::perform(const HttpRequest &request)
{
    if (request.stop.stopRequested())
        throw CancelledError(request.path);

    QNetworkRequest network(resolve(request.path, request.query));
    Headers headers = _options.headers;
    for (const auto &header : request.headers) {
        // A request's header replaces the client's default whatever the case of its name: accept
        // displaces Accept instead of being sent beside it.
        headers.removeIf([&](const auto &h) { return h.first.compare(header.first, Qt::CaseInsensitive) == 0; });
        headers.append(header);
    }
    const bool multipart = !request.multipart.empty();
    for (const auto &[name, value] : headers) {
        if (multipart && name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            continue; // the multipart body sets its own, with its boundary
        network.setRawHeader(name, value);
    }

    QNetworkReply *raw = nullptr;
    if (multipart) {
        auto *parts = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto &part : request.multipart) {
            QHttpPart item;
            QByteArray disposition = "form-data; name=\"" + sanitisedHeaderText(QString::fromUtf8(part.name)) + '"';
            if (!part.fileName.isEmpty())
                disposition += "; filename=\"" + sanitisedHeaderText(part.fileName) + '"';
            item.setRawHeader("Content-Disposition", disposition);
            if (!part.contentType.isEmpty())
                item.setRawHeader("Content-Type", part.contentType);
            item.setBody(part.data);
            parts->append(item);
        }
        raw = _network.sendCustomRequest(network, request.method, parts);
        // The parts are read while the upload runs, so they must live as long as the reply, which
        // now owns them.
        parts->setParent(raw);
    } else if (!request.resendOnDrop && !request.body.isEmpty()) {
        // Qt needs the length stated when it streams a sequential device unbuffered; with
        // buffering it would hold a copy that it could send again.
        network.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
        network.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *corps = new CorpsSansRenvoi(request.body, nullptr);
        raw = _network.sendCustomRequest(network, request.method, corps);
        corps->setParent(raw);
    } else {
        raw = _network.sendCustomRequest(network, request.method, request.body);
    }
    // deleteLater, because this frame may be resumed and end from within a signal of the reply,
    // which must not be deleted during its own emission.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(raw, [](QNetworkReply *r) { r->deleteLater(); });

    std::unique_ptr<QSaveFile> file;
    if (!request.downloadTo.isEmpty()) {
        // QSaveFile writes to a temporary file until commit(), so a throw before that leaves an
        // existing target as it was.
        file = std::make_unique<QSaveFile>(request.downloadTo);
        if (!file->open(QIODevice::WriteOnly)) {
            reply->abort();
            throw Error(ErrorKind::File, file->errorString(), request.path);
        }
    }

    // Connections live as long as `scope`, i.e. this call: nothing fires into a finished frame.
    QObject scope;
    enum class Stop { None, ConnectTimeout, ReceiveTimeout, Cancelled, FileFailed } stop = Stop::None;
    QTimer connectTimer;
    QTimer receiveTimer;
    connectTimer.setSingleShot(true);
    receiveTimer.setSingleShot(true);
    // Only the first reason is kept. abort() makes the reply finish, which ends the wait below,
    // and the switch then reports that reason.
    auto abortWith = [&](Stop reason) {
        if (stop == Stop::None)
            stop = reason;
        reply->abort();
    };
    const auto connectTimeout = request.connectTimeout.value_or(_options.connectTimeout);
    const auto receiveTimeout = request.receiveTimeout.value_or(_options.receiveTimeout);
    // Qt 6.4 does not always report when a plain HTTP/1 request has gone out; without that sign a
    // slow answer must not be cut at the connect time-out, so the wait runs on to the receive one.
    QObject::connect(&connectTimer, &QTimer::timeout, &scope, [&] {
        // With 10 s to connect and 20 s to receive, the first timer fires at 10 s and hands the
        // remaining 10 s to the second, so silence ends at 20 s in total.
        if (receiveTimeout > connectTimeout)
            receiveTimer.start(receiveTimeout - connectTimeout);
        else
            abortWith(Stop::ConnectTimeout);
    });
    QObject::connect(&receiveTimer, &QTimer::timeout, &scope, [&] { abortWith(Stop::ReceiveTimeout); });
    // Each sign of progress restarts the full receive time-out, which therefore limits silence and
    // not the length of the transfer: a download of several minutes passes while data keeps
    // coming.
    auto heard = [&] {
        connectTimer.stop();
        receiveTimer.start(receiveTimeout);
    };
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &scope, heard);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &scope, heard);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &scope, [&] {
        heard();
        if (file && file->write(reply->readAll()) < 0)
            abortWith(Stop::FileFailed);
    });
    if (request.onProgress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &scope,
                         [&](qint64 received, qint64 total) { request.onProgress(received, total); });
    // Held in a local so that the callback, which refers to this frame, stays registered only
    // while this call runs.
    const auto stopped = request.stop.onStop([&] { abortWith(Stop::Cancelled); });
    bool certificateRefused = false;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, &scope, [&] { certificateRefused = true; });
    connectTimer.start(connectTimeout);

    if (!reply->isFinished())
        co_await qCoro(reply.get()).waitForFinished();
    connectTimer.stop();
    receiveTimer.stop();

    // Tested before the reply's own error, because an abort shows there as OperationCanceledError
    // and a time-out would pass for a cancellation.
    switch (stop) {
    case Stop::ConnectTimeout:
        throw TimeoutError(QStringLiteral("No connection within the connect time-out"), request.path);
    case Stop::ReceiveTimeout:
        throw TimeoutError(QStringLiteral("No answer within the receive time-out"), request.path);
    case Stop::Cancelled:
        throw CancelledError(request.path);
    case Stop::FileFailed:
        throw Error(ErrorKind::File, file->errorString(), request.path);
    case Stop::None:
        break;
    }

    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.url = reply->url();
    for (const auto &pair : reply->rawHeaderPairs())
        response.headers.append(pair);
    // Without an HTTP answer the attribute is absent and toInt() gives 0, so the kind of failure
    // has to come from Qt's error and the certificate flag.
    if (response.status == 0) {
        if (reply->error() == QNetworkReply::OperationCanceledError)
            throw CancelledError(request.path);
        if (certificateRefused || reply->error() == QNetworkReply::SslHandshakeFailedError)
            throw TlsError(reply->errorString(), request.path);
        throw ConnectionError(reply->errorString(), request.path);
    }
    const QByteArray rest = reply->readAll();
    if (response.status < 200 || response.status >= 300)
        throw BadResponseError(request.path, response.status, rest);
    if (file) {
        // For a download, rest is only what the readyRead handler has not yet written. Without
        // commit() the temporary file is discarded.
        if (file->write(rest) < 0 || !file->commit())
            throw Error(ErrorKind::File, file->errorString(), request.path);
    } else {
        response.body = rest;
    }
    co_return response;
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QList<QPair<QString, QString>> query)
{
    return send({.method = "GET", .path = std::move(path), .query = std::move(query)});
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, QJsonValue json)
{
    return withJson(*this, "POST", std::move(path), json);
}

QCoro::Task<HttpResponse> HttpClient::upload(QString path, std::vector<MultipartPart> parts)
{
    return send({.method = "POST", .path = std::move(path), .multipart = std::move(parts)});
}

QCoro::Task<HttpResponse> HttpClient::download(QString path, QString filePath, Progress progress,
                                               Async::StopToken stop)
{
    return send({.method = "GET", .path = std::move(path), .downloadTo = std::move(filePath),
                 .onProgress = std::move(progress), .stop = std::move(stop)});
}

} // namespace Kovalu::Http

#include "moc_http_client.cpp"
