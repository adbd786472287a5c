#pragma once

// Application updates: the versions the server asks for (InfoMiseAJour, etatMiseAJour), the
// check through the application's server client, and this platform's installer. The gate that
// shows them around every page is the application's (app/mise_a_jour_gate.h).
//   auto verifier = container.read(verificationMiseAJourProvider);
//   if (auto info = co_await verifier()) …
#include "features/updates/info_mise_a_jour.h"
#include "features/updates/installateur_mise_a_jour.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace Kovalu::Http {
class HttpClient;
}

namespace Kovalu::Updates {

// GET "/app/version" through the server client; nothing on any failure.
QCoro::Task<std::optional<InfoMiseAJour>> verifierMiseAJour(Http::HttpClient &client, QString versionActuelle);

// The check through the application's server client, with the running version.
extern const State::Provider<std::function<QCoro::Task<std::optional<InfoMiseAJour>>()>> verificationMiseAJourProvider;

// The installer of this platform, or nothing where updates are taken from the download page.
extern const State::Provider<std::shared_ptr<InstallateurMiseAJour>> installateurMiseAJourProvider;

} // namespace Kovalu::Updates
