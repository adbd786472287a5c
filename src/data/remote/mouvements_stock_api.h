#pragma once

// The server's history of stock movements under "/mouvements-stock/", pulled page by page, and
// its count of sales per day. Guarded: failures arrive as Core::AppException kinds. One bad
// movement fails its whole page.
//   const auto recents = co_await api.listerRecents(boutiqueId); // at most 10 pages of 200
//   const auto jours = co_await api.ventesParJour(boutiqueId);
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/network/dio_provider.h"
#include "data/remote/paging.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

struct MouvementStockDistant {
    QString id{};
    std::optional<QString> produitId{};
    QString produitNom{};
    QString typeMouvement{}; // "ENTREE" or "SORTIE"
    int quantite = 0;        // base units
    QString motif{};
    std::optional<QString> auteurId{};
    QString auteurNom{};
    QDateTime dateMouvement{};
    // The device's identifier when the movement was recorded on a device.
    std::optional<QString> idLocalSmartphone{};

    // Throws Json::JsonFormatError; "quantite" must be a whole JSON number (3.5 and "3" fail;
    // 3.0 is caught on the answer's text by lister(), since it decodes as 3).
    static MouvementStockDistant fromJson(const QJsonObject &objet);
    bool operator==(const MouvementStockDistant &) const = default;
};

// The server's figures of one day.
struct VentesJourDistant {
    QDate jour{}; // the local calendar day of "date"
    qint64 articles = 0;
    qint64 ventes = 0;
    bool operator==(const VentesJourDistant &) const = default;
};

class MouvementsStockApi {
public:
    static constexpr int kTaillePage = 200;
    static constexpr int kMaxPages = 10;

    explicit MouvementsStockApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    // One page of at most 200 movements from `offset`.
    QCoro::Task<QList<MouvementStockDistant>> lister(QString boutiqueId, int offset) const;
    // Pages from offset 0 while they come back full, at most 10 (see paging.h for the guards).
    QCoro::Task<ListePaginee<MouvementStockDistant>> listerRecents(QString boutiqueId) const;
    // GET "/mouvements-stock/ventes-par-jour": the days in the server's order (an empty body is
    // none); a body that is not a list of such days fails as a reading error (Json::JsonFormatError).
    QCoro::Task<QList<VentesJourDistant>> ventesParJour(QString boutiqueId) const;

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<MouvementsStockApi>> mouvementsStockApiProvider;

} // namespace Kovalu::Remote
