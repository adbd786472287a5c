#pragma once

// The read-only accesses an owner gives the business's accountant under "/comptable/acces": the
// current shop's accesses, a new one (whose full code the server gives once, in that answer
// only) and its revocation. Guarded: failures arrive as the AppException kinds.
//   AccesComptableApi api(http);
//   const auto [acces, code] = co_await api.creer(boutiqueId, u"Cabinet Bakélo"_s);
#include "core/network/dio_provider.h"
#include "data/remote/server_link.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace Kovalu::Remote {

struct AccesComptable {
    QString id{};
    QString libelle{}; // the firm's name as the owner typed it
    QString codeFin{}; // the last characters of the code, to recognise it
    std::optional<QDateTime> creeLe{};       // local time; none when absent or unreadable
    std::optional<QDateTime> dernierAcces{}; // local time; none when absent or unreadable
    bool actif = true;

    // Throws Json::JsonFormatError when "id" is missing.
    static AccesComptable fromJson(const QJsonObject &objet);
    bool operator==(const AccesComptable &) const = default;
};

class AccesComptableApi {
public:
    explicit AccesComptableApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<QList<AccesComptable>> lister(QString boutiqueId) const;
    // The new access and its full code.
    QCoro::Task<std::pair<AccesComptable, QString>> creer(QString boutiqueId, QString libelle) const;
    QCoro::Task<void> retirer(QString id) const;

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<AccesComptableApi>> accesComptableApiProvider;

} // namespace Kovalu::Remote
