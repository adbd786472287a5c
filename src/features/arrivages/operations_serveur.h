#pragma once

// The stock operations the server decides (a delivery received on a supplier order, goods sent to
// another shop): the key that makes a retry recognisable, the local echo of what the server
// recorded, and the stock a reception brought. Nothing here talks to the server.
//   const QString cle = container.read(clesOperationsProvider)->cle(operationReception(commande.id));
//   ... the request, with `cle` as "id_local_smartphone" ...
//   container.read(clesOperationsProvider)->terminee(operationReception(commande.id));
//   co_await appliquerStockConfirme(*db, stockRecu(avant, apres));
// A key stays the same from the first attempt until the server's success, so that a request
// whose answer was lost and is sent again is the same operation for the server. Keys live in
// memory only and are all forgotten when the user signs out or another user or shop takes over:
// an answer replayed for an earlier operation must never be applied under another account.
#include "core/uuid.h"
#include "data/local/app_database.h"
#include "data/remote/commandes_api.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace Kovalu::Arrivages {

// Product → signed change of its stock in base units, in the order the changes were found.
using ChangementsStock = QList<std::pair<QString, qint64>>;

// "reception:" + the order, "transfert:" + the sending shop: one pending operation each.
QString operationReception(const QString &commandeId);
QString operationTransfert(const QString &boutiqueId);

class ClesOperations {
public:
    explicit ClesOperations(std::shared_ptr<Core::UuidSource> uuids);

    // The key of the operation, drawn at its first call and the same until `terminee`.
    QString cle(const QString &operation);
    // Forgets the operation's key and gives it back; nothing when it had none.
    std::optional<QString> terminee(const QString &operation);
    // Every key forgotten: another user or shop, or nobody.
    void oublierTout();
    bool contient(const QString &operation) const { return _cles.contains(operation); }

private:
    std::shared_ptr<Core::UuidSource> _uuids;
    QHash<QString, QString> _cles;
};

// The one set of keys of the application; it forgets them when the signed-in user (sign-out
// included) or the current shop changes. Read it, do not watch it.
extern const State::Provider<std::shared_ptr<ClesOperations>> clesOperationsProvider;

// Adds each change to its product's local stock, in one transaction: products the database does
// not hold, serial-tracked ones and those whose stock is not followed are left alone. An addition,
// not a replacement, so that sales recorded meanwhile still count; no movement is written and the
// products stay as synchronised as they were. No transaction at all for no change.
QCoro::Task<void> appliquerStockConfirme(Local::AppDatabase &db, ChangementsStock changements);
// The same, inside the caller's transaction.
void appliquerStockConfirme(Local::Requetes &r, const ChangementsStock &changements);

// What a reception added, from the order before it and as the server answered: per product, the
// received quantity's increase on each line × the line's factor. Lines without a product are
// passed over, a line the order before did not have counts from 0, lines of one product add up.
ChangementsStock stockRecu(const Remote::CommandeFournisseur &avant, const Remote::CommandeFournisseur &apres);

// The lines whose received quantity did not move by what was sent, as "3 × Riz (sac de 25)" with
// what the server recorded: empty when the server took the reception as sent.
QStringList receptionDifferente(const Remote::CommandeFournisseur &avant, const Remote::CommandeFournisseur &apres,
                                const QList<Remote::ArticleRecu> &envoyees);

// Tells the user that the server answered with an operation recorded before this one (a lost
// answer, then a changed retry under the same key), and what it holds.
QString messageOperationAnterieure(const QString &operation, const QStringList &enregistre);

} // namespace Kovalu::Arrivages
