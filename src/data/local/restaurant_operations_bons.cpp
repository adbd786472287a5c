/*
 * Picks kitchen lines by their `imprimee` mark and sets it with direct SQL, not through
 * modifierLigne, which would queue an upload.
 */
#include "data/local/restaurant_operations_bons.h"

#include "data/local/lecture.h"

namespace Kovalu::Local::OperationsRestaurant {

std::vector<LocalLigneCommande> lignesAImprimer(Requetes &r, const QString &boutiqueId)
{
    // The shop is taken from the order, hence the join. An unprinted line already past
    // 'EN_CUISINE' is not returned; `rowid` settles equal creation times.
    return lister<LocalLigneCommande>(
        r.connexion(),
        u"SELECT l.* FROM local_lignes_commande l JOIN local_commandes_table c ON c.id = l.commande_id "
        "WHERE c.boutique_id = ? AND l.imprimee = 0 AND l.statut = 'EN_CUISINE' ORDER BY l.creee_le ASC, l.rowid ASC"_qs,
        {boutiqueId});
}

void marquerImprimees(Requetes &r, const QStringList &ligneIds)
{
    r.transaction([&] {
        for (const QString &id : ligneIds)
            r.connexion().execute(u"UPDATE local_lignes_commande SET imprimee = 1 WHERE id = ?"_qs, {id});
    });
}

void toutMarquerImprime(Requetes &r)
{
    r.connexion().execute(u"UPDATE local_lignes_commande SET imprimee = 1 WHERE imprimee = 0"_qs, {});
}

} // namespace Kovalu::Local::OperationsRestaurant
