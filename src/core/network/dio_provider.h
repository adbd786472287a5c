#pragma once

// The one shared server client of the application (see ApiClient): the secure store of the
// container, the current training mode read at each request, the expired-session handling held by
// `sessionExpireeProvider` and the time-outs held by `apiTimeoutsProvider`.
//   auto client = ref.read(dioProvider);
//   ProviderContainer impatient({apiTimeoutsProvider.overrideWithValue({.connect = 100ms, .receive = 300ms})});
#include "core/network/api_client.h"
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

// 10 s to connect, 20 s to receive; tests shorten them to see a slow server time out.
extern const State::Provider<ApiTimeouts> apiTimeoutsProvider;

extern const State::Provider<std::shared_ptr<Http::HttpClient>> dioProvider;

// The client dioProvider builds, at `adresse` (empty: the address compiled into the build); tests
// override dioProvider with it to point the application at a loopback server.
std::shared_ptr<Http::HttpClient> clientServeur(State::Ref &ref, QString adresse);

} // namespace Kovalu::Core
