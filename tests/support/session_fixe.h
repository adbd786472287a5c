#pragma once

// A sign-in state that is always this user (or nobody): for screens that only need someone signed in.
//   Auth::authStateProvider.overrideWith([u] { return std::make_unique<Testing::SessionFixe>(u); })
#include "features/auth/auth.h"

#include <optional>

namespace Kovalu::Testing {

class SessionFixe final : public Auth::AuthNotifier {
public:
    explicit SessionFixe(std::optional<Models::SessionUser> utilisateur) : _utilisateur(std::move(utilisateur)) {}
    QCoro::Task<std::optional<Models::SessionUser>> build() override
    {
        std::optional<Models::SessionUser> utilisateur = _utilisateur;
        co_return utilisateur;
    }

private:
    std::optional<Models::SessionUser> _utilisateur;
};

} // namespace Kovalu::Testing
