#include "features/stock/retour_stock.h"

#include "data/local/app_database_provider.h"
#include "data/local/catalogue_operations.h"
#include "features/sessions/sessions.h"
#include "features/sync/sync.h"
#include "features/ventes/ventes.h"

#include <QDebug>
#include <QHash>

namespace Kovalu::Stock {

void appliquerRetourLocal(Local::Requetes &r, const Models::VenteHistorique &vente, const Models::RetourHistorique &retour)
{
    QHash<QString, const Models::LigneVenteHistorique *> lignes;
    for (const Models::LigneVenteHistorique &ligne : vente.lignes)
        lignes.insert(ligne.id, &ligne);
    for (const Models::RetourLigneHistorique &rendue : retour.lignes) {
        const Models::LigneVenteHistorique *ligne = rendue.ligneVenteId ? lignes.value(*rendue.ligneVenteId) : nullptr;
        if (!ligne || !ligne->produitId || rendue.quantite <= 0)
            continue;
        const std::optional<Local::LocalProduit> produit = Local::OperationsCatalogue::getProduit(r, *ligne->produitId);
        if (!produit)
            continue;
        if (!produit->gereParSerie) {
            r.ajusterStockProduit(produit->id, qint64(rendue.quantite) * ligne->facteur);
            continue;
        }
        if (!ligne->numeroSerie)
            continue;
        const std::optional<Local::LocalProduitUnite> unite = r.getUniteBySerie(vente.boutiqueId, *ligne->numeroSerie);
        if (!unite || unite->statut != u"VENDU")
            continue;
        r.marquerUniteDisponible(unite->id);
        r.ajusterStockProduit(produit->id, 1);
    }
}

QCoro::Task<void> appliquerRetourLocal(Local::AppDatabase &db, Models::VenteHistorique vente, Models::RetourHistorique retour)
{
    auto ecriture = db.transaction([vente, retour](Local::Requetes &r) { appliquerRetourLocal(r, vente, retour); });
    co_await std::move(ecriture);
}

QCoro::Task<bool> RetourStockService::appliquerRetour(Models::VenteHistorique vente, Models::RetourHistorique retour)
{
    auto base = _container.read(Local::appDatabaseProvider);
    auto sync = _container.read(Sync::syncServiceProvider);
    const bool reserve = !retour.id.isEmpty();
    if (reserve && !Ventes::reserverRetour(*base, retour.id))
        co_return false;
    try {
        // The drawer note with the stock, so that a failure leaves neither and a retry counts once.
        auto ecriture = base->transaction([vente, retour](Local::Requetes &r) {
            Ventes::noterRetour(r, vente.boutiqueId, retour, vente);
            appliquerRetourLocal(r, vente, retour);
        });
        co_await std::move(ecriture);
    } catch (...) {
        if (reserve)
            Ventes::libererRetour(*base, retour.id);
        throw;
    }
    try {
        Sessions::rafraichirChiffresCaisse(_container);
    } catch (const std::exception &erreur) {
        qWarning().noquote() << "Retour : chiffres de caisse non rafraîchis :" << erreur.what();
    }
    try {
        auto pull = sync->pullCatalogue();
        co_await std::move(pull);
    } catch (const std::exception &erreur) {
        qDebug().noquote() << "Retour : catalogue non rechargé :" << erreur.what();
    }
    co_return true;
}

} // namespace Kovalu::Stock
