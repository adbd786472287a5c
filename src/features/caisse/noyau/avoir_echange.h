#pragma once

// The exchange credit of the sale in progress, and where it is kept: the secure store, one key per
// owner, and who that owner is.
//   const std::optional<QString> proprietaire = co_await proprietaireAvoir(container);
#include "core/storage/secure_storage_provider.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Caisse {

// The exchange credit of the sale in progress: money a customer got back on a return, to be taken
// in goods. It stays in the secure store under its owner (the current shop and the signed-in
// person), across restarts, sign-outs and shop changes, and only that owner sees it again.
//   ref.read(avoirEchangeProvider.notifier()).set(cumulerAvoir(ref.read(avoirEchangeProvider), numero, montant));
// Storage and JSON failures never reach the user: an unreadable credit is no credit, one that
// cannot be written stays in memory.
struct AvoirEchange {
    double montant = 0.0;  // above 0
    QString venteNumero{}; // the returned sale's number, or several joined by " + "; may be empty

    // The credit stored for `proprietaire`; nothing for another owner's, an amount of 0 or below,
    // or a text that is not such a record.
    static std::optional<AvoirEchange> depuisJson(const std::optional<QString> &texte, const QString &proprietaire);
    // {"proprietaire", "montant", "vente_numero"} in that order.
    QString versJson(const QString &proprietaire) const;

    bool operator==(const AvoirEchange &) const = default;
};

// The credit after one more return: the amounts added and the sale numbers joined with " + ",
// empty ones left out; a held credit of 0 or nothing starts afresh.
AvoirEchange cumulerAvoir(const std::optional<AvoirEchange> &avoir, const QString &venteNumero, double montant);

// Starts empty, then takes the credit stored for the owner of the moment, unless the credit was
// changed before the stored one was read. Each change is written for the owner of that moment.
class AvoirEchangeNotifier : public State::Notifier<std::optional<AvoirEchange>> {
public:
    std::optional<AvoirEchange> build() override;
    void set(std::optional<AvoirEchange> avoir);

private:
    static QCoro::Task<void> restaurer(AvoirEchangeNotifier *notifier, std::weak_ptr<const int> build,
                                       State::ProviderContainer &container);

    // One per build: a restore started by an earlier build sees it gone and does nothing.
    std::shared_ptr<const int> _build;
    bool _change = false;
};

extern const State::NotifierProvider<AvoirEchangeNotifier> avoirEchangeProvider;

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
