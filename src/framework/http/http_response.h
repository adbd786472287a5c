#pragma once

// What HttpClient sends and receives. A request's path is relative to the client's base URL
// ("/produits" under "https://host/api/v1") unless it is an absolute http(s) URL.
#include "framework/async/stop_token.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace Kovalu::Http {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data upload: a field, or a file when fileName is given.
struct MultipartPart {
    QByteArray name;
    QByteArray data;
    QString fileName{};
    QByteArray contentType{};
};

using Progress = std::function<void(qint64 received, qint64 total)>; // total is -1 when unknown

struct HttpRequest {
    QByteArray method = "GET";
    QString path;
    QList<QPair<QString, QString>> query{}; // each value is percent-encoded as a whole ("+" and "&" too)
    Headers headers{};                     // over the client's defaults, names compared case-insensitively
    QByteArray body{};
    std::vector<MultipartPart> multipart{}; // when not empty, sent instead of body
    std::optional<std::chrono::milliseconds> connectTimeout{};
    std::optional<std::chrono::milliseconds> receiveTimeout{};
    QString downloadTo{}; // when set, the body is streamed into this file (replaced only on success)
    Progress onProgress{};
    Async::StopToken stop{}; // a stop aborts the request, on the network or still in an interceptor
    // Qt sends a request once more when its connection closes before any answer. False for a
    // creation the server cannot tell from a repeat (no client key): the request with a body then
    // fails with a ConnectionError instead, the work maybe done once, never twice.
    bool resendOnDrop = true;

    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    void setHeader(const QByteArray &name, const QByteArray &value);
    void setJson(const QJsonValue &json); // the body and "Content-Type: application/json"
};

struct HttpResponse {
    int status = 0;
    Headers headers;
    QByteArray body;
    QUrl url;

    QJsonValue json() const; // the body as JSON; undefined when it is not JSON
};

// An object or an array (a scalar JSON text too); undefined for anything else.
QJsonValue parseJson(const QByteArray &body);
QByteArray toJson(const QJsonValue &value);

} // namespace Kovalu::Http
