#pragma once

// Links that leave the application (a download page, an announcement's "En savoir plus", the
// customer-service chat) go through the platform's launcher, and only web addresses from the
// server are ever opened: a "file:" or custom-scheme link from an answer is refused.
//   ouvrirLienWeb(*container.read(urlLauncherProvider), annonce.lien);
#include "framework/state/state.h"
#include "platform/url_launcher.h"

#include <QUrl>

#include <memory>

namespace Kovalu::Core {

// The desktop's own launcher unless the start-up or a test puts another in its place.
extern const State::Provider<std::shared_ptr<Platform::UrlLauncher>> urlLauncherProvider;

// Addresses from the server are only opened or loaded over the web.
bool adresseWeb(const QUrl &adresse);
// Downloads of code (installers) only over https.
bool adresseHttps(const QUrl &adresse);

// False when the address is not http(s) or no handler took it.
bool ouvrirLienWeb(Platform::UrlLauncher &liens, const QString &adresse);

} // namespace Kovalu::Core
