#pragma once

// A scripted Google sign-in for tests: the next sign-in gives an account (with or without an id
// token), is cancelled, or fails with a platform code and message.
//   auto google = std::make_shared<FakeGoogleSignIn>();
//   google->compte = Platform::GoogleAccount{.email = u"a@b.ci"_s, .idToken = u"id"_s};
//   google->echec = Platform::GoogleSignInError(u"sign_in_failed"_s, u"ApiException: 10"_s);
#include "platform/google_sign_in.h"

#include <QList>

namespace Kovalu::Testing {

class FakeGoogleSignIn final : public Platform::GoogleSignIn {
public:
    std::optional<Platform::GoogleAccount> compte; // nothing: the user closes the chooser
    std::optional<Platform::GoogleSignInError> echec;
    QList<Platform::GoogleSignInOptions> demandes;
    int deconnexions = 0;

    QCoro::Task<std::optional<Platform::GoogleAccount>> signIn(Platform::GoogleSignInOptions options) override
    {
        demandes << options;
        if (echec)
            throw *echec;
        // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return.
        auto resultat = compte;
        co_return resultat;
    }

    QCoro::Task<void> signOut() override
    {
        ++deconnexions;
        co_return;
    }
};

} // namespace Kovalu::Testing
