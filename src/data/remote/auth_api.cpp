/*
 * Each call builds its JSON body, sends it through the link and decodes the answer. The calls that
 * end in a signed-in user only pick a path and a body, then hand both to jeton, which is where a
 * TokenResponse is read. The two code requests wait for the send and ignore the answer's content.
 * Nothing here keeps a token: it goes back to the caller.
 */
#include "data/remote/auth_api.h"

#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

OptionsTelephone OptionsTelephone::fromJson(const QJsonObject &objet)
{
    return {.verification = Json::vrai(objet, "verification"), .codeOublie = Json::vrai(objet, "code_oublie")};
}

// telephone, nom, nom_boutique and code_pin always go out, even empty. A codeOtp that is present
// but empty is sent as "", while an empty codeParrainage is dropped.
QJsonObject RegisterTelephoneRequest::toJson() const
{
    QJsonObject corps{{"telephone", telephone}};
    if (codeOtp) {
        corps.insert("code_otp", *codeOtp);
    }
    corps.insert("nom", nom);
    corps.insert("nom_boutique", nomBoutique);
    if (!typeCommerce.isEmpty()) {
        corps.insert("type_commerce", typeCommerce);
    }
    corps.insert("code_pin", codePin);
    if (codeParrainage && !codeParrainage->isEmpty()) {
        corps.insert("code_parrainage", *codeParrainage);
    }
    if (connuPar) {
        corps.insert("connu_par", *connuPar);
    }
    return corps;
}

// Both parameters are taken by value so that they live in the coroutine's own frame. The public
// calls return this task directly, and their parameters are gone while the request is still
// running. A failed send throws at the co_await, before any decoding.
QCoro::Task<Models::TokenResponse> AuthApi::jeton(QString chemin, QJsonObject corps) const
{
    auto appel = _link.envoyer(Requete::post(std::move(chemin), std::move(corps)));
    const QJsonValue reponse = co_await std::move(appel);
    co_return Json::record<Models::TokenResponse>(reponse);
}

QCoro::Task<Models::TokenResponse> AuthApi::login(Models::LoginRequest requete) const
{
    return jeton(QStringLiteral("/auth/login"), requete.toJson());
}

QCoro::Task<Models::TokenResponse> AuthApi::loginPin(Models::LoginPinRequest requete) const
{
    return jeton(QStringLiteral("/auth/login-pin"), requete.toJson());
}

QCoro::Task<Models::TokenResponse> AuthApi::loginGoogle(QString idToken, std::optional<QString> codeParrainage) const
{
    // The referral code is passed on as received, without the empty check that
    // RegisterTelephoneRequest makes.
    const Models::GoogleTokenRequest requete{.idToken = std::move(idToken), .codeParrainage = std::move(codeParrainage)};
    return jeton(QStringLiteral("/auth/oauth/google"), requete.toJson());
}

QCoro::Task<Models::TokenResponse> AuthApi::register_(Models::RegisterRequest requete) const
{
    return jeton(QStringLiteral("/auth/register"), requete.toJson());
}

QCoro::Task<Models::TokenResponse> AuthApi::registerTelephone(RegisterTelephoneRequest requete) const
{
    return jeton(QStringLiteral("/auth/register-telephone"), requete.toJson());
}

QCoro::Task<void> AuthApi::demanderCodeTelephone(QString telephone, QString but) const
{
    // Built before the co_await: g++ 12 cannot lower an initializer list inside one.
    QJsonObject corps;
    corps.insert("telephone", telephone);
    corps.insert("but", but);
    auto appel = _link.envoyer(Requete::post(QStringLiteral("/auth/telephone/demander-code"), corps));
    // The task ends without a value: completion means the send did not fail.
    co_await std::move(appel);
}

QCoro::Task<OptionsTelephone> AuthApi::optionsTelephone() const
{
    auto appel = _link.envoyer(Requete::get(QStringLiteral("/auth/telephone/options")));
    const QJsonValue reponse = co_await std::move(appel);
    co_return OptionsTelephone::fromJson(Json::objetOuVide(reponse));
}

// The three arguments are all QString, so a swapped pair still compiles; the order is SMS code,
// new PIN, telephone.
QCoro::Task<Models::TokenResponse> AuthApi::recupererCodePin(QString codeOtp, QString nouveauCodePin, QString telephone) const
{
    return jeton(QStringLiteral("/auth/telephone/recuperer"),
                 {{"telephone", telephone}, {"code_otp", codeOtp}, {"nouveau_code_pin", nouveauCodePin}});
}

QCoro::Task<void> AuthApi::demanderCodeMotDePasse(QString email) const
{
    QJsonObject corps;
    corps.insert("email", email);
    auto appel = _link.envoyer(Requete::post(QStringLiteral("/auth/mot-de-passe-oublie"), corps));
    co_await std::move(appel);
}

QCoro::Task<Models::TokenResponse> AuthApi::reinitialiserMotDePasse(QString code, QString email, QString nouveauMotDePasse) const
{
    return jeton(QStringLiteral("/auth/reinitialiser-mot-de-passe"),
                 {{"email", email}, {"code", code}, {"nouveau_mot_de_passe", nouveauMotDePasse}});
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

// The tasks do not own the AuthApi they were called on, so a caller keeps this shared pointer
// until they finish.
const State::Provider<std::shared_ptr<AuthApi>> authApiProvider{
    [](State::Ref &ref) { return std::make_shared<AuthApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("authApi")}};

} // namespace Kovalu::Remote
