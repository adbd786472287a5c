/*
 * Applies an accepted return to the local database, then brings the rest of the app up to date.
 * One transaction claims the return's id, notes the cash and moves the stock; the cash figures and
 * the catalogue follow only after it has committed. A failure of those two steps is only logged.
 */
#include "features/ventes/retour_stock.h"

#include "data/local/app_database_provider.h"
#include "data/local/caisse_operations.h"
#include "features/registre/registre.h"
#include "features/sessions/sessions.h"
#include "features/stock/stock.h"
#include "features/sync/sync.h"

#include <QDebug>

namespace Kovalu::Ventes {

QCoro::Task<bool> RetourStockService::appliquerRetour(Models::VenteHistorique vente, Models::RetourHistorique retour)
{
    auto base = _container.read(Local::appDatabaseProvider);
    auto sync = _container.read(Sync::syncServiceProvider);
    // The drawer note with the stock and the return's mark, so that a failure leaves none of them
    // and a retry counts once.
    auto ecriture = base->transaction([vente, retour](Local::Requetes &r) {
        // The id is claimed before anything is written, so a repeat leaves here with no second
        // note or stock move. A return with an empty id has nothing to claim and goes straight on.
        if (!retour.id.isEmpty() && !Local::OperationsCaisse::prendreRetour(r, retour.id))
            return false;
        Registre::noterRetour(r, vente.boutiqueId, retour, vente);
        Stock::appliquerRetourLocal(r, vente, retour);
        return true;
    });
    const bool applique = co_await std::move(ecriture);
    if (!applique)
        co_return false;
    try {
        Sessions::rafraichirChiffresCaisse(_container);
    } catch (const std::exception &erreur) {
        qWarning().noquote() << "Retour : chiffres de caisse non rafraîchis :" << erreur.what();
    }
    try {
        auto pull = sync->syncComplete();
        co_await std::move(pull);
    } catch (const std::exception &erreur) {
        qDebug().noquote() << "Retour : catalogue non rechargé :" << erreur.what();
    }
    co_return true;
}

} // namespace Kovalu::Ventes

namespace Kovalu::Ventes {

// appliquerRetour still uses the service's _container after its first wait, so a caller must hold
// this shared_ptr until the task ends.
const State::Provider<std::shared_ptr<RetourStockService>> retourStockProvider{
    [](State::Ref &ref) { return std::make_shared<RetourStockService>(ref.container()); },
    {.name = QStringLiteral("retourStock")}};

} // namespace Kovalu::Ventes
