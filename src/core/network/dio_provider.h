#pragma once

// The one shared server client of the application (see ApiClient): the secure store of the
// container, the current training mode read at each request, and the expired-session handling of
// the signed-in user.
//   auto client = ref.read(dioProvider);
#include "framework/http/http_client.h"
#include "framework/state/state.h"

#include <memory>

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Http::HttpClient>> dioProvider;

} // namespace Kovalu::Core
