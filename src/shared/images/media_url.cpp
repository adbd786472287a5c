#include "shared/images/media_url.h"

#include "core/network/dio_provider.h"

#include <QRegularExpression>
#include <QUrl>

namespace Kovalu::Shared::Images {

QString originForBase(const QString &base, const QString &fallback)
{
    const QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return fallback;
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

QString absoluteMediaUrl(const QString &origin, const std::optional<QString> &path)
{
    if (!path || path->trimmed().isEmpty())
        return {};
    // RFC 3986 scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
    static const QRegularExpression kSchema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (kSchema.match(*path).hasMatch())
        return *path;
    return path->startsWith(u'/') ? origin + *path : origin + u'/' + *path;
}

// The desktop application is loaded from a file, which has no origin: the fallback is empty.
const State::Provider<QString> apiOriginProvider{
    [](State::Ref &ref) { return originForBase(ref.watch(Core::dioProvider)->options().baseUrl.toString(), QString()); },
    {.name = QStringLiteral("apiOrigin")}};

} // namespace Kovalu::Shared::Images
