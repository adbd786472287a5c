#pragma once

// What others use of the team of the business: the signed-in user's own profile, and the team
// screen (every seller has an account of their own; the owner adds, edits and removes members,
// staff see the list only).
//   const auto moi = ref.watch(myProfileProvider);      // AsyncValue<optional<UserProfile>>
//   ouvrirPage(this, ecranEquipe(container));
#include "data/remote/users_api.h"
#include "framework/state/state.h"

#include <optional>

class QWidget;

namespace Kovalu::Users {

// The signed-in user's own profile; none when nobody is signed in or it cannot be read.
extern const State::FutureProvider<std::optional<Remote::UserProfile>> myProfileProvider;

QWidget *ecranEquipe(State::ProviderContainer &container);

} // namespace Kovalu::Users
