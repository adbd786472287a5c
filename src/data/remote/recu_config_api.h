#pragma once

// A shop's receipt settings as the server keeps them, under "/boutiques/{id}/recu-config".
// Guarded: failures arrive as Core::AppException kinds.
//   const auto copie = co_await api.get(boutiqueId);            // none: the server has none
//   co_await api.put(boutiqueId, reglages);
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include "core/network/dio_provider.h"
#include "data/remote/server_link.h"

namespace Kovalu::Async {
class Clock;
}

namespace Kovalu::Remote {

// The nine settings in the server's keys, and the date of the server's version.
struct RecuConfigDistante {
    static constexpr auto kPiedParDefaut = "Merci pour votre achat !";

    QString nomBoutique{};
    QString adresse{};
    QString telephone{};
    QString entete{};
    QString piedMessage = QString::fromUtf8(kPiedParDefaut);
    bool afficherLogo = true;
    bool afficherVendeur = true;
    std::optional<QString> couleurPrincipale{};
    std::optional<QString> couleurSecondaire{};
    QDateTime updatedAt{}; // read only; never sent

    // Missing or null texts read as empty (the closing message as its default), missing or null
    // flags as true; a value of another JSON type throws Json::JsonFormatError. A missing or
    // unreadable "updated_at" reads as `maintenant`.
    static RecuConfigDistante fromJson(const QJsonObject &objet, const QDateTime &maintenant);
    // The nine keys, colours null when absent.
    QJsonObject toJson() const;
    bool operator==(const RecuConfigDistante &) const = default;
};

class RecuConfigApi {
public:
    // `horloge` dates an answer that carries no date of its own; the system's clock when none. A
    // request under way completes even when this client has been dropped meanwhile.
    explicit RecuConfigApi(std::shared_ptr<Http::HttpClient> http, std::shared_ptr<Async::Clock> horloge = {})
        : _link(std::move(http)), _horloge(std::move(horloge))
    {
    }

    // None when the answer is not a JSON object: the server holds no settings for the shop.
    QCoro::Task<std::optional<RecuConfigDistante>> get(QString boutiqueId) const;
    // The server's copy as stored; its answer must be an object.
    QCoro::Task<RecuConfigDistante> put(QString boutiqueId, RecuConfigDistante reglages) const;

private:
    // The clock that dates the answers, owned by the request that needs it.
    std::shared_ptr<Async::Clock> horloge() const;

    ServerLink _link;
    std::shared_ptr<Async::Clock> _horloge;
};

extern const State::Provider<std::shared_ptr<RecuConfigApi>> recuConfigApiProvider;

} // namespace Kovalu::Remote
