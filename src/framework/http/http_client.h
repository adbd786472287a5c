#pragma once

// The one HTTP client of the application, over one QNetworkAccessManager, used from the UI thread.
//   Http::HttpClient client({.baseUrl = QUrl(u"https://host/api/v1"_s),
//                            .headers = {{"Accept", "application/json"}}});
//   client.addInterceptor(std::make_shared<TokenInterceptor>(store));
//   auto produits = (co_await client.get(u"/produits"_s, {{u"boutique_id"_s, id}})).json().toArray();
//   co_await client.post(u"/ventes"_s, vente.toJson());
// A status outside 200–299 throws Http::BadResponseError with the body; silence beyond the receive
// time-out (or no connection within the connect time-out) throws Http::TimeoutError; a request
// whose `stop` token fires throws Http::CancelledError.
#include "framework/http/http_error.h"
#include "framework/http/http_response.h"
#include "framework/http/interceptor.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>
#include <vector>

namespace Kovalu::Http {

struct HttpOptions {
    QUrl baseUrl;
    Headers headers{};
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds receiveTimeout{20'000};
};

class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(HttpOptions options, QObject *parent = nullptr);

    void addInterceptor(std::shared_ptr<Interceptor> interceptor);
    const HttpOptions &options() const { return _options; }
    // The base URL joined with `path` (kept as given when absolute) and the encoded query.
    QUrl resolve(const QString &path, const QList<QPair<QString, QString>> &query = {}) const;

    QCoro::Task<HttpResponse> send(HttpRequest request);

    QCoro::Task<HttpResponse> get(QString path, QList<QPair<QString, QString>> query = {});
    QCoro::Task<HttpResponse> post(QString path, QJsonValue json = {});
    // POST multipart/form-data (an image with its fields).
    QCoro::Task<HttpResponse> upload(QString path, std::vector<MultipartPart> parts);
    // GET streamed into `filePath`; the file appears only once the whole body has arrived.
    QCoro::Task<HttpResponse> download(QString path, QString filePath, Progress progress = {},
                                       Async::StopToken stop = {});

private:
    QCoro::Task<HttpResponse> perform(const HttpRequest &request);

    HttpOptions _options;
    QNetworkAccessManager _network;
    std::vector<std::shared_ptr<Interceptor>> _interceptors;
};

} // namespace Kovalu::Http
