#pragma once

// Google sign-in as the platform offers it: an interactive account chooser that gives the chosen
// account's id token (for the server to check) and a sign-out that forgets the account. A
// platform without one leaves the registry's field empty; signing in then fails with a message.
//   auto compte = co_await google->signIn({.serverClientId = id});
//   if (!compte) … the user closed the chooser …
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace Kovalu::Platform {

// A refusal of the platform: its error code ("network_error", "sign_in_failed", …) and the
// message that may come with it.
class GoogleSignInError : public std::runtime_error {
public:
    GoogleSignInError(QString code, std::optional<QString> message);
    const QString &code() const { return _code; }
    const std::optional<QString> &message() const { return _message; }

private:
    QString _code;
    std::optional<QString> _message;
};

struct GoogleSignInOptions {
    QString serverClientId{};
    QStringList scopes{QStringLiteral("email")};
    bool forceCodeForRefreshToken = false;
};

struct GoogleAccount {
    QString email{};
    std::optional<QString> idToken{};
};

class GoogleSignIn {
public:
    virtual ~GoogleSignIn() = default;
    // Nothing when the user cancelled; throws GoogleSignInError when the platform refuses.
    virtual QCoro::Task<std::optional<GoogleAccount>> signIn(GoogleSignInOptions options) = 0;
    virtual QCoro::Task<void> signOut() = 0;
};

} // namespace Kovalu::Platform
