#pragma once

// The server's sales history under "/ventes/" and the return of goods from a sale. Guarded:
// failures arrive as Core::AppException kinds. Sales themselves go up through the
// synchronisation exchange, not here.
//   const auto page = co_await ventes.listVentes(boutiqueId, 100, {.search = texte});
#include <memory>
#include <optional>
#include <utility>

#include <QCoroTask>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "data/models/vente_historique.h"
#include "core/network/dio_provider.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

struct FiltreVentes {
    std::optional<QString> caissierId{};
    std::optional<QDate> dateDebut{};
    std::optional<QDate> dateFin{};
    bool includeRetours = false;
    std::optional<QString> modePaiement{};
    std::optional<QString> search{}; // sent as typed, left out when empty
    std::optional<QString> sessionId{};
    bool signaleSeulement = false;
};

// The server's figures for the filters of a list (GET "/ventes/totaux"): amounts in francs and
// the number of sales.
struct TotauxVentes {
    double credit = 0;
    double especes = 0;
    double mobile = 0;
    int nb = 0;

    // "nb_ventes" must be a number (absent gives 0), else Json::JsonFormatError; the amounts are
    // numbers or texts holding one, anything else 0.
    static TotauxVentes fromJson(const QJsonValue &reponse);
    bool operator==(const TotauxVentes &) const = default;
};

// Sale-line identifier and quantity to return, in the caller's order.
using QuantitesRetour = QList<std::pair<QString, int>>;

class VentesApi {
public:
    explicit VentesApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    // One page from offset 0.
    QCoro::Task<Models::VenteListResponse> listVentes(QString boutiqueId, int limit, FiltreVentes filtre = {}) const;
    // The totals of the sales that `listVentes` would list with these filters (the session aside).
    QCoro::Task<TotauxVentes> totaux(QString boutiqueId, FiltreVentes filtre = {}) const;
    QCoro::Task<Models::RetourHistorique> retourMarchandise(QString venteId, QuantitesRetour quantites = {},
                                                            bool echange = false,
                                                            std::optional<QString> idRetour = std::nullopt) const;

    static Requete requeteListe(const QString &boutiqueId, int limit, const FiltreVentes &filtre);
    // The list's filters, in the list's order, without session, limit or offset.
    static Requete requeteTotaux(const QString &boutiqueId, const FiltreVentes &filtre);
    static QJsonObject corpsRetour(const QuantitesRetour &quantites, bool echange, const std::optional<QString> &idRetour);

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<VentesApi>> ventesApiProvider;

} // namespace Kovalu::Remote
