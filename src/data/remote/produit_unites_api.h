#pragma once

// Serial-numbered units (one per serial number or IMEI) under "/produit-unites/". Unguarded:
// failures reach the caller as the raw Http::Error (a 409 means the serial number is
// already known; scanSerie then tells which product owns it).
//   const auto unites = co_await api.listToutesUnites(boutiqueId);
#include <memory>

#include <QCoroTask>
#include <QList>
#include <QString>

#include "data/models/produit_unite_model.h"
#include "core/network/dio_provider.h"
#include "data/remote/paging.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

class ProduitUnitesApi {
public:
    static constexpr int kTaillePage = 1000;
    // 1000 pages of 1000 units: far beyond any shop, small enough to bound a runaway server.
    static constexpr int kMaxPages = 1000;

    explicit ProduitUnitesApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    // One page of at most 1000 units from `offset`.
    QCoro::Task<QList<Models::ProduitUniteModel>> listUnites(QString boutiqueId, int offset) const;
    // Every page, while pages come back full (see paging.h for the guards and when the list is
    // incomplete).
    QCoro::Task<ListePaginee<Models::ProduitUniteModel>> listToutesUnites(QString boutiqueId) const;
    QCoro::Task<Models::ProduitUniteModel> scanSerie(QString boutiqueId, QString numeroSerie) const;
    QCoro::Task<Models::ProduitUniteModel> createUnite(QString boutiqueId, QString numeroSerie, QString produitId) const;
    QCoro::Task<void> deleteUnite(QString id) const;

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<ProduitUnitesApi>> produitUnitesApiProvider;

} // namespace Kovalu::Remote
