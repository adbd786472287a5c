/*
 * Reads and changes user accounts over HTTP, turning update structures into JSON bodies and
 * answers into `UserProfile` records. The static `corps...` functions decide which keys are sent;
 * the coroutines add the path, send through `_link` and parse. Errors are not translated on the
 * way. The two calls that change the signed-in user's own profile or code also pass the raw answer
 * to `garderJeton()`, which stores a renewed token before they finish.
 */
#include "data/remote/users_api.h"

#include <QJsonArray>

#include "core/json/json.h"
#include "core/storage/secure_storage_service.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

// Has no trailing slash, so a sub-path must bring its own, as "/pin" does.
const QString kMe = QStringLiteral("/users/me");

// Saves a renewed token when the answer brings a non-empty one; the call's success never
// depends on it.
QCoro::Task<void> garderJeton(std::shared_ptr<Core::SecureStorageService> storage, QJsonValue reponse)
{
    // Parameters are taken by value because a coroutine may suspend: its frame then owns the
    // storage pointer and the answer until the save ends, whatever the caller does with its own.
    if (!storage || !reponse.isObject()) {
        co_return;
    }
    const QJsonValue jeton = reponse.toObject().value(QLatin1String("access_token"));
    if (jeton.isString() && !jeton.toString().isEmpty()) {
        auto appel = storage->saveToken(jeton.toString());
        co_await std::move(appel);
    }
}

} // namespace

UserProfile UserProfile::fromJson(const QJsonObject &objet)
{
    const QJsonValue actif = objet.value(QLatin1String("actif"));
    // "actif" is checked but not kept in the profile. A boolean, null or a missing key passes; a
    // text such as "true" or the number 1 makes the whole profile fail.
    if (!actif.isUndefined() && !actif.isNull() && !actif.isBool()) {
        throw Json::JsonFormatError(QStringLiteral("actif"), QStringLiteral("booléen attendu"));
    }
    // Identifier, name and role are mandatory and a missing one fails the parse. A missing
    // "boutiques" gives an empty list instead.
    return {
        .id = Json::requireString(objet, "id"),
        .nom = Json::requireString(objet, "nom"),
        .email = Json::optionalString(objet, "email"),
        .telephone = Json::optionalString(objet, "telephone"),
        .role = Json::requireString(objet, "role"),
        .aUnCodePin = Json::vrai(objet, "a_un_code_pin"),
        .aUnMotDePasse = Json::vrai(objet, "a_un_mot_de_passe"),
        .poste = Json::optionalString(objet, "poste"),
        .boutiqueId = Json::optionalString(objet, "boutique_id"),
        .boutiques = Json::textes(Json::optionalArray(objet, "boutiques").value_or(QJsonArray{}), "boutiques"),
    };
}

QJsonObject UsersApi::corpsProfil(const ProfileUpdate &modification)
{
    // The name goes out on each update, even when unchanged or empty, so callers must fill `nom`
    // with the current one if they change something else.
    QJsonObject corps{{"nom", modification.nom}};
    Json::insertIfSet(corps, "telephone", modification.telephone);
    Json::insertIfSet(corps, "code_pin_actuel", modification.codePinActuel);
    Json::insertIfSet(corps, "ancien_mot_de_passe", modification.ancienMotDePasse);
    Json::insertIfSet(corps, "code_otp", modification.codeOtp);
    return corps;
}

QJsonObject UsersApi::corpsNouvelUtilisateur(const NouvelUtilisateur &utilisateur)
{
    QJsonObject corps{{"nom", utilisateur.nom},
                      {"telephone", utilisateur.telephone},
                      {"code_pin", utilisateur.codePin},
                      {"role", "MANAGER"}};
    // An empty e-mail is treated like an absent one, so the key is missing rather than holding "".
    if (utilisateur.email && !utilisateur.email->isEmpty()) {
        corps.insert("email", *utilisateur.email);
    }
    Json::insertIfSet(corps, "boutique_id", utilisateur.boutiqueId);
    Json::insertIfSet(corps, "poste", utilisateur.poste);
    return corps;
}

QJsonObject UsersApi::corpsUtilisateur(const UtilisateurUpdate &modification)
{
    QJsonObject corps;
    Json::insertIfSet(corps, "poste", modification.poste);
    // No list and an empty list differ: `std::nullopt` leaves the key out, while an empty
    // `QStringList` sends "boutiques": [].
    if (modification.boutiques) {
        corps.insert("boutiques", QJsonArray::fromStringList(*modification.boutiques));
    }
    Json::insertIfSet(corps, "nom", modification.nom);
    Json::insertIfSet(corps, "telephone", modification.telephone);
    Json::insertIfSet(corps, "code_pin", modification.codePin);
    return corps;
}

QCoro::Task<UserProfile> UsersApi::getMyProfile() const
{
    auto appel = _link.envoyer(Requete::get(kMe));
    co_return Json::record<UserProfile>(co_await std::move(appel));
}

QCoro::Task<UserProfile> UsersApi::updateMyProfile(ProfileUpdate modification) const
{
    // A local copy of the shared pointer keeps the store alive across the suspension, and the
    // steps after the `co_await` no longer read a member of this object.
    auto storage = _storage;
    auto appel = _link.envoyer(Requete::patch(kMe, corpsProfil(modification)));
    const QJsonValue reponse = co_await std::move(appel);
    // The token is saved before the profile is parsed. In the other order, an answer with a
    // malformed profile would throw first and the renewed token would be lost.
    auto garde = garderJeton(std::move(storage), reponse);
    co_await std::move(garde);
    co_return Json::record<UserProfile>(reponse);
}

QCoro::Task<void> UsersApi::changePin(QString codePin, std::optional<QString> codePinActuel,
                                      std::optional<QString> motDePasseActuel) const
{
    auto storage = _storage;
    // Both proofs of identity are optional here; with neither given, the body holds just
    // "code_pin".
    QJsonObject corps{{"code_pin", codePin}};
    Json::insertIfSet(corps, "code_pin_actuel", codePinActuel);
    Json::insertIfSet(corps, "mot_de_passe_actuel", motDePasseActuel);
    auto appel = _link.envoyer(Requete::put(kMe + QStringLiteral("/pin"), corps));
    const QJsonValue reponse = co_await std::move(appel);
    // The answer is read for its token alone; nothing else in it can make the call fail.
    auto garde = garderJeton(std::move(storage), reponse);
    co_await std::move(garde);
}

QCoro::Task<QList<UserProfile>> UsersApi::listUtilisateurs(std::optional<QString> boutiqueId) const
{
    Requete requete = Requete::get(QStringLiteral("/users/"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = _link.envoyer(std::move(requete));
    co_return Json::records<UserProfile>(co_await std::move(appel));
}

QCoro::Task<UserProfile> UsersApi::createUtilisateur(NouvelUtilisateur utilisateur) const
{
    const auto requete = Requete::post(QStringLiteral("/users/"), corpsNouvelUtilisateur(utilisateur));
    auto appel = _link.envoyer(requete);
    co_return Json::record<UserProfile>(co_await std::move(appel));
}

QCoro::Task<UserProfile> UsersApi::updateUtilisateur(QString id, UtilisateurUpdate modification) const
{
    // `Wire::segment` refuses an empty id with `NotFoundException`, so the request cannot fall
    // back on the "/users/" collection.
    const auto requete = Requete::patch(QStringLiteral("/users/") + Wire::segment(id), corpsUtilisateur(modification));
    auto appel = _link.envoyer(requete);
    co_return Json::record<UserProfile>(co_await std::move(appel));
}

QCoro::Task<void> UsersApi::deleteUtilisateur(QString id) const
{
    // Same refusal of an empty id before sending. The answer's content is dropped: completing
    // without an exception is the sole sign of success.
    auto appel = _link.envoyer(Requete::del(QStringLiteral("/users/") + Wire::segment(id)));
    co_await std::move(appel);
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

// Builds the API from the HTTP client and the secure store; without the second, renewed tokens
// would not be kept.
const State::Provider<std::shared_ptr<UsersApi>> usersApiProvider{
    [](State::Ref &ref) {
        return std::make_shared<UsersApi>(ref.watch(Core::dioProvider), ref.watch(Core::secureStorageProvider));
    },
    {.name = QStringLiteral("usersApi")}};

} // namespace Kovalu::Remote
