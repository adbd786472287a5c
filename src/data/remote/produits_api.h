#pragma once

// Product edits decided by the server under "/produits/": creation, change, bulk edit and
// deletion. Guarded (failures arrive as Core::AppException kinds, a refused barcode or category
// as the conflict kind), except deleteProduit, which lets the raw Http::Error through.
//   ProduitsApi produits(http);
//   const ProduitModel p = co_await produits.updateProduit(id, modification);
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "data/models/produit_model.h"
#include "core/network/dio_provider.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

struct ModificationGroupee {
    QString boutiqueId{};
    std::optional<QString> categorieId{}; // none with changerCategorie: out of any category
    bool changerCategorie = false;
    QStringList ids{};
    std::optional<double> prixAchatMoyen{};
    std::optional<double> prixVenteSuggere{};
    std::optional<int> stockAlerte{};
};

class ProduitsApi {
public:
    explicit ProduitsApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<Models::ProduitModel> createProduit(Models::ProduitCreateRequest requete) const;
    QCoro::Task<Models::ProduitModel> updateProduit(QString id, Models::ProduitUpdateRequest requete) const;
    // The identifiers the server did not find; the others are changed.
    QCoro::Task<QStringList> modifierPlusieurs(ModificationGroupee modification) const;
    QCoro::Task<void> deleteProduit(QString id) const;

    // The update's JSON form without its null keys, except those that clear a value on the
    // server (category, photo, barcode, sale unit). The stock never goes: it moves by movements.
    static QJsonObject corpsModification(const Models::ProduitUpdateRequest &requete);
    static QJsonObject corpsModificationGroupee(const ModificationGroupee &modification);

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<ProduitsApi>> produitsApiProvider;

} // namespace Kovalu::Remote
