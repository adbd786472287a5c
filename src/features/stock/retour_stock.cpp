/*
 * Puts the goods of a customer return back into the local stock, matching each returned line to
 * its sale line by identifier; lines without a match, a product or a positive quantity are passed
 * over.
 */
#include "features/stock/stock.h"

#include "data/local/catalogue_operations.h"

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
            // Returned quantities count the packaging sold: 2 at `facteur` 12 put back 24.
            // Widening first keeps the product out of `int` range limits.
            r.ajusterStockProduit(produit->id, qint64(rendue.quantite) * ligne->facteur);
            continue;
        }
        if (!ligne->numeroSerie)
            continue;
        const std::optional<Local::LocalProduitUnite> unite = r.getUniteBySerie(vente.boutiqueId, *ligne->numeroSerie);
        // A unit in any other status is left alone and adds no stock, so status and count move
        // together.
        if (!unite || unite->statut != u"VENDU")
            continue;
        r.marquerUniteDisponible(unite->id);
        r.ajusterStockProduit(produit->id, 1);
    }
}

} // namespace Kovalu::Stock
