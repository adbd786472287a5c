#pragma once

// The one shared server client of the application (see ApiClient): the secure store of the
// container, the current training mode read at each request, and the expired-session handling
// held by `sessionExpireeProvider`.
//   auto client = ref.read(dioProvider);
#include "framework/http/http_client.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace Kovalu::Core {

// What the server client does once the server says the signed-in session has expired. Signing
// out belongs to the sign-in feature, above this layer: the application puts its handling in
// place at start-up by overriding this provider. Until then an expiry only fails the request.
using GestionSessionExpiree = std::function<QCoro::Task<void>(State::ProviderContainer &)>;
extern const State::Provider<GestionSessionExpiree> sessionExpireeProvider;

extern const State::Provider<std::shared_ptr<Http::HttpClient>> dioProvider;

} // namespace Kovalu::Core
