/*
 * Builds the text for what() once, at construction, so the noexcept getter only returns a pointer;
 * the body is parsed on each json() call.
 */
#include "framework/http/http_error.h"

#include "framework/http/http_response.h"

namespace Kovalu::Http {

Error::Error(ErrorKind kind, QString message, QString path, int status, QByteArray body)
    : _kind(kind)
    , _message(std::move(message))
    , _path(std::move(path))
    , _status(status)
    , _body(std::move(body))
{
    _what = (_message + QStringLiteral(" (") + _path + QLatin1Char(')')).toStdString();
}

QJsonValue Error::json() const
{
    return parseJson(_body);
}

} // namespace Kovalu::Http
