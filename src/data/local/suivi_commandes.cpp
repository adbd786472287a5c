#include "data/local/suivi_commandes.h"

#include "data/local/lecture.h"
#include "data/local/requetes.h"

#include <QSet>

#include <algorithm>

namespace Kovalu::Local::OperationsRestaurant {

namespace {

// Past this many lines changed at once, one read of the list costs less than theirs.
constexpr qsizetype kLignesReluesAuPlus = 32;

bool enCours(const LocalCommandeTable &commande)
{
    return commande.statut == u"OUVERTE"_qs || commande.statut == u"ADDITION"_qs;
}

bool enCuisine(const LocalLigneCommande &ligne)
{
    return ligne.statut == u"EN_CUISINE"_qs || ligne.statut == u"PRETE"_qs;
}

} // namespace

SuiviCommandes::SuiviCommandes(FiltreCommandes filtre, QString boutiqueId)
    : _filtre(filtre), _boutiqueId(std::move(boutiqueId))
{
}

std::vector<CommandeLignes> SuiviCommandes::lire(Requetes &r)
{
    Sql::Connection &c = r.connexion();
    // A read that fails half-way leaves the next one to read the whole list.
    const std::optional<quint64> vu = std::exchange(_vu, std::nullopt);
    bool aJour = false;
    if (vu) {
        const auto commandes = c.changedRowsSince(u"local_commandes_table"_qs, *vu);
        const auto lignes = c.changedRowsSince(u"local_lignes_commande"_qs, *vu);
        aJour = commandes && commandes->isEmpty() && lignes && relireLignes(r, *lignes);
    }
    const quint64 sequence = c.changeSequence();
    if (!aJour)
        _commandes = getCommandesAvecLignes(r, _filtre, _boutiqueId);
    _vu = sequence;
    return _commandes;
}

bool SuiviCommandes::relireLignes(Requetes &r, const QSet<qint64> &rowids)
{
    if (rowids.size() > kLignesReluesAuPlus)
        return false;
    std::vector<size_t> sorties; // orders of the kitchen's list left without a line in the kitchen
    for (const qint64 rowid : rowids) {
        auto lue = premiere<LocalLigneCommande>(r.connexion(), u"SELECT * FROM local_lignes_commande WHERE rowid = ?"_qs,
                                                 {rowid});
        if (!lue)
            return false; // deleted
        LocalLigneCommande *gardee = nullptr;
        size_t commande = 0;
        for (size_t i = 0; i < _commandes.size() && !gardee; ++i) {
            for (LocalLigneCommande &l : _commandes[i].lignes) {
                if (l.id == lue->id) {
                    gardee = &l;
                    commande = i;
                    break;
                }
            }
        }
        if (!gardee) {
            // A line new to the list, or of an order outside it: the kitchen's list takes in a
            // paid order when one of its lines goes back to the kitchen; orders in progress are
            // chosen by their own status alone.
            if (_filtre == FiltreCommandes::EnCours && std::none_of(_commandes.begin(), _commandes.end(), [&](const auto &k) {
                    return k.commande.id == lue->commandeId;
                }))
                continue;
            return false;
        }
        // Its place among its order's lines follows its order and creation time.
        if (gardee->commandeId != lue->commandeId || gardee->creeeLe != lue->creeeLe)
            return false;
        *gardee = std::move(*lue);
        const CommandeLignes &k = _commandes[commande];
        if (_filtre == FiltreCommandes::EnCuisine && !enCours(k.commande)
            && std::none_of(k.lignes.begin(), k.lignes.end(), enCuisine))
            sorties.push_back(commande);
    }
    std::sort(sorties.begin(), sorties.end());
    sorties.erase(std::unique(sorties.begin(), sorties.end()), sorties.end());
    for (auto i = sorties.rbegin(); i != sorties.rend(); ++i)
        _commandes.erase(_commandes.begin() + qsizetype(*i));
    return true;
}

} // namespace Kovalu::Local::OperationsRestaurant
