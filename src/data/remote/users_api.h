#pragma once

// The accounts of a business under "/users/": the signed-in user's profile, code and password,
// and the staff accounts an owner manages. Unguarded: failures reach the caller as the raw
// Http::Error. A new access token in the answer to a profile or code change is saved in
// the secure store before the call completes, so the caller's next request already carries it.
//   UsersApi users(http, storage);
//   const UserProfile moi = co_await users.getMyProfile();
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

struct UserProfile {
    QString id{};
    QString nom{};
    std::optional<QString> email{};
    std::optional<QString> telephone{};
    QString role{};
    bool aUnCodePin = false;
    bool aUnMotDePasse = false;
    std::optional<QString> poste{}; // none for a cashier, "SERVEUR", "CUISINE"
    std::optional<QString> boutiqueId{};
    QStringList boutiques{};

    bool isOwner() const { return role == QLatin1String("OWNER"); }

    // Throws Json::JsonFormatError.
    static UserProfile fromJson(const QJsonObject &objet);
    bool operator==(const UserProfile &) const = default;
};

struct ProfileUpdate {
    QString nom{};
    std::optional<QString> telephone{};
    std::optional<QString> codePinActuel{};
    std::optional<QString> ancienMotDePasse{};
    std::optional<QString> codeOtp{};
};

struct NouvelUtilisateur {
    std::optional<QString> boutiqueId{};
    QString codePin{};
    std::optional<QString> email{}; // left out when empty
    QString nom{};
    std::optional<QString> poste{};
    QString telephone{};
};

// Each field is sent only when given; an empty post is sent as "" (back to cashier).
struct UtilisateurUpdate {
    std::optional<QStringList> boutiques{};
    std::optional<QString> poste{};
    std::optional<QString> nom{};
    std::optional<QString> telephone{};
    std::optional<QString> codePin{};
};

class UsersApi {
public:
    // `storage` may be null: renewed tokens are then not kept.
    UsersApi(std::shared_ptr<Http::HttpClient> http, std::shared_ptr<Core::SecureStorageService> storage)
        : _link(std::move(http)), _storage(std::move(storage))
    {
    }

    QCoro::Task<UserProfile> getMyProfile() const;
    QCoro::Task<UserProfile> updateMyProfile(ProfileUpdate modification) const;
    QCoro::Task<void> changePin(QString codePin, std::optional<QString> codePinActuel = std::nullopt,
                                std::optional<QString> motDePasseActuel = std::nullopt) const;
    QCoro::Task<QList<UserProfile>> listUtilisateurs(std::optional<QString> boutiqueId = std::nullopt) const;
    // Always a staff account: "role" is "MANAGER".
    QCoro::Task<UserProfile> createUtilisateur(NouvelUtilisateur utilisateur) const;
    QCoro::Task<UserProfile> updateUtilisateur(QString id, UtilisateurUpdate modification) const;
    QCoro::Task<void> deleteUtilisateur(QString id) const;

    static QJsonObject corpsProfil(const ProfileUpdate &modification);
    static QJsonObject corpsNouvelUtilisateur(const NouvelUtilisateur &utilisateur);
    static QJsonObject corpsUtilisateur(const UtilisateurUpdate &modification);

private:
    ServerLink _link;
    std::shared_ptr<Core::SecureStorageService> _storage;
};

extern const State::Provider<std::shared_ptr<UsersApi>> usersApiProvider;

} // namespace Kovalu::Remote
