#pragma once

// The sign-in and recovery calls under "/auth/". Unguarded: a refused sign-in reaches the caller
// as the raw Http::Error (status and {"detail": ...}), which the sign-in screens map
// themselves. Every successful sign-in or recovery answers a TokenResponse; an answer without
// its required keys fails as a Json::JsonFormatError.
//   AuthApi auth(http);
//   const TokenResponse jeton = co_await auth.loginPin({.telephone = tel, .codePin = code});
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include "core/network/dio_provider.h"
#include "data/models/auth_requests.h"
#include "data/models/token_response.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

// Which telephone flows the server offers; anything but JSON true counts as off.
struct OptionsTelephone {
    bool verification = false; // sign-up by telephone asks for an SMS code
    bool codeOublie = false;   // a forgotten code can be reset by SMS

    static OptionsTelephone fromJson(const QJsonObject &objet);
    bool operator==(const OptionsTelephone &) const = default;
};

// Body of POST "/auth/register-telephone".
struct RegisterTelephoneRequest {
    QString telephone{};
    std::optional<QString> codeOtp{};        // left out when absent
    QString nom{};
    QString nomBoutique{};
    QString typeCommerce{};                  // left out when empty
    QString codePin{};
    std::optional<QString> codeParrainage{}; // left out when absent or empty
    std::optional<QString> connuPar{};       // left out when absent

    QJsonObject toJson() const;
    bool operator==(const RegisterTelephoneRequest &) const = default;
};

class AuthApi {
public:
    // Purposes of an SMS code ("but").
    static constexpr auto kButInscription = "inscription";
    static constexpr auto kButRecuperation = "recuperation";

    explicit AuthApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<Models::TokenResponse> login(Models::LoginRequest requete) const;
    QCoro::Task<Models::TokenResponse> loginPin(Models::LoginPinRequest requete) const;
    QCoro::Task<Models::TokenResponse> loginGoogle(QString idToken, std::optional<QString> codeParrainage = std::nullopt) const;
    // `register` itself is a C++ keyword.
    QCoro::Task<Models::TokenResponse> register_(Models::RegisterRequest requete) const;
    QCoro::Task<Models::TokenResponse> registerTelephone(RegisterTelephoneRequest requete) const;
    QCoro::Task<void> demanderCodeTelephone(QString telephone, QString but) const;
    // A missing body reads as both options off.
    QCoro::Task<OptionsTelephone> optionsTelephone() const;
    QCoro::Task<Models::TokenResponse> recupererCodePin(QString codeOtp, QString nouveauCodePin, QString telephone) const;
    QCoro::Task<void> demanderCodeMotDePasse(QString email) const;
    QCoro::Task<Models::TokenResponse> reinitialiserMotDePasse(QString code, QString email, QString nouveauMotDePasse) const;

private:
    QCoro::Task<Models::TokenResponse> jeton(QString chemin, QJsonObject corps) const;

    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<AuthApi>> authApiProvider;

} // namespace Kovalu::Remote
