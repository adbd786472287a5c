#include "features/ventes/historique_donnees.h"
#include "features/ventes/historique_vente.h"
#include "features/ventes/ventes.h"

namespace Kovalu::Ventes {

Sessions::CrochetsVentes crochetsDesSessions()
{
    return {.ventesLocales =
                [](std::shared_ptr<Local::AppDatabase> db, QString boutiqueId, bool nonSyncSeulement,
                   std::optional<QString> sessionId) {
                    return ventesLocales(std::move(db), std::move(boutiqueId), nonSyncSeulement, std::move(sessionId));
                },
            .fusionnerAvecEnAttente = fusionnerAvecEnAttente,
            .tuileVente = [](const Models::VenteHistorique &vente, QWidget *parent) { return tuileVente(vente, false, parent); }};
}

QWidget *tuileVente(const Models::VenteHistorique &vente, bool avecJour, QWidget *parent)
{
    return new VenteTile(vente, avecJour, parent);
}

} // namespace Kovalu::Ventes
