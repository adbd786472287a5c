/*
 * Supplies the link launcher and opens a trimmed address with it once adresseWeb accepts it.
 */
#include "core/shell/liens_externes.h"

#include "core/updates/info_mise_a_jour.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::UrlLauncher>> urlLauncherProvider{
    [](State::Ref &) -> std::shared_ptr<Platform::UrlLauncher> { return std::make_shared<Platform::DesktopUrlLauncher>(); },
    {.name = QStringLiteral("urlLauncher")}};

bool ouvrirLienWeb(Platform::UrlLauncher &liens, const QString &adresse)
{
    const QUrl url(adresse.trimmed());
    if (!adresseWeb(url))
        return false;
    // A launcher that throws gives the same false as one that declines the link.
    try {
        return liens.open(url);
    } catch (...) {
        return false;
    }
}

} // namespace Kovalu::Core
