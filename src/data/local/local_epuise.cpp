#include "data/local/local_epuise.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalEpuise LocalEpuise::lire(const LecteurLigne &l)
{
    return {
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .produitId = l.texte(u"produit_id"_qs),
        .jour = l.texte(u"jour"_qs),
        .epuise = l.booleen(u"epuise"_qs),
        .synced = l.booleen(u"synced"_qs),
    };
}

ColonnesPosees LocalEpuise::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, boutiqueId);
    poserValeur(c, 1, produitId);
    poserValeur(c, 2, jour);
    poserValeur(c, 3, epuise);
    poserValeur(c, 4, synced);
    return c;
}

LocalEpuisesCompanion LocalEpuise::toCompanion([[maybe_unused]] bool n) const
{
    LocalEpuisesCompanion c;
    c.boutiqueId = boutiqueId;
    c.produitId = produitId;
    c.jour = jour;
    c.epuise = epuise;
    c.synced = synced;
    return c;
}

QString LocalEpuise::toString() const
{
    return texteEnregistrement(u"LocalEpuise"_qs, Tables::localEpuises(), colonnes(), false);
}

LocalEpuisesCompanion LocalEpuisesCompanion::insert(QString boutiqueId, QString produitId)
{
    LocalEpuisesCompanion c;
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.jour = u"2000-01-01"_qs;
    return c;
}

ColonnesPosees LocalEpuisesCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, boutiqueId);
    poser(c, 1, produitId);
    poser(c, 2, jour);
    poser(c, 3, epuise);
    poser(c, 4, synced);
    return c;
}

QString LocalEpuisesCompanion::toString() const
{
    return texteEnregistrement(u"LocalEpuisesCompanion"_qs, Tables::localEpuises(), colonnes(), true);
}

} // namespace Kovalu::Local
