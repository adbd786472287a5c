/*
 * Supplies the launcher for links that leave the application and filters the addresses given to
 * it.
 */
#include "core/liens_externes.h"

#include "core/liens_externes.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::UrlLauncher>> urlLauncherProvider{
    [](State::Ref &) -> std::shared_ptr<Platform::UrlLauncher> { return std::make_shared<Platform::DesktopUrlLauncher>(); },
    {.name = QStringLiteral("urlLauncher")}};

bool ouvrirLienWeb(Platform::UrlLauncher &liens, const QString &adresse)
{
    const QUrl url(adresse.trimmed());
    if (!adresseWeb(url))
        return false;
    // An exception from the launcher reads as a refusal, so the caller has one failure to handle:
    // false.
    try {
        return liens.open(url);
    } catch (...) {
        return false;
    }
}

bool adresseWeb(const QUrl &adresse)
{
    const auto schema = adresse.scheme().toLower();
    // The host test turns away addresses such as "http:page", which carry a web scheme but name no
    // server.
    return adresse.isValid() && !adresse.host().isEmpty() && (schema == u"http" || schema == u"https");
}

bool adresseHttps(const QUrl &adresse)
{
    return adresseWeb(adresse) && adresse.scheme().toLower() == u"https";
}

} // namespace Kovalu::Core
