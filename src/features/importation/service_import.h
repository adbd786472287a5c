#pragma once

// What the import writes, and what it reads first. `existants` refreshes the shop's catalogue and
// contacts from the server for at most 10 s (best effort), then gives what the shop already has,
// for the analyses to set aside. `importerProduits` creates the missing shelves on the server one
// path at a time, then writes the products locally in batches of 400; `importerTiers` writes the
// contacts the same way. Both start an upload and return without waiting for it.
//   auto service = container.read(importServiceProvider);
//   const BilanImport bilan = co_await service->importerProduits(retenus, [](int fait, int total) { … });
#include "features/importation/analyse_import.h"
#include "features/importation/analyse_tiers.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Kovalu::Importation {

struct Existants {
    QSet<QString> nomsProduits;
    QSet<QString> codesBarres;
    QSet<QString> telephones;
    QSet<QString> clesTiers; // cle(nom) + "|" + type
};

struct BilanImport {
    int importes = 0;
    int rayonsCrees = 0;
    int rayonsNonCrees = 0; // distinct shelves whose creation failed or was not tried

    bool operator==(const BilanImport &) const = default;
};

// Rows written so far, total rows; called after each batch.
using Progres = std::function<void(int, int)>;

class ImportService {
public:
    static constexpr int kLot = 400;

    explicit ImportService(State::ProviderContainer &container);

    // Fails with "Aucune boutique sélectionnée" without a current shop, before anything is read.
    QCoro::Task<Existants> existants();
    QCoro::Task<BilanImport> importerProduits(std::vector<ProduitImporte> produits, Progres progres);
    QCoro::Task<BilanImport> importerTiers(std::vector<TierImporte> tiers, Progres progres);

private:
    QCoro::Task<QString> boutique();
    QCoro::Task<void> rapatrier(QString boutique);
    void envoyer();

    State::ProviderContainer &_container;
};

extern const State::Provider<std::shared_ptr<ImportService>> importServiceProvider;

} // namespace Kovalu::Importation
