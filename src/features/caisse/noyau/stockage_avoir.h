#pragma once

// Where the exchange credit (`avoirEchangeProvider`, avoir_echange.h) is kept: the secure store,
// one key per owner, and who that owner is.
//   const std::optional<QString> proprietaire = co_await proprietaireAvoir(container);
#include "core/storage/secure_storage_provider.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Caisse {

// The credit texts in the secure store, one key per owner. The single key of earlier versions is
// read once and its credit moved under its owner's key.
class AvoirEchangeStorage {
public:
    explicit AvoirEchangeStorage(std::shared_ptr<Core::SecureStorageService> store) : _store(std::move(store)) {}

    static QString cle(const QString &proprietaire);
    // Nothing when nothing is stored for the owner or the store fails.
    QCoro::Task<std::optional<QString>> lire(QString proprietaire);
    // Nothing deletes the owner's key; a failure is ignored.
    QCoro::Task<void> ecrire(QString proprietaire, std::optional<QString> texte);

private:
    std::shared_ptr<Core::SecureStorageService> _store;
};

extern const State::Provider<std::shared_ptr<AvoirEchangeStorage>> avoirEchangeStorageProvider;

// "shop|role|name|e-mail" of the signed-in person in the current shop, once the shop is known;
// nothing without a user or a shop.
QCoro::Task<std::optional<QString>> proprietaireAvoir(State::ProviderContainer &container);

} // namespace Kovalu::Caisse
