#include "data/local/unite_a_supprimer.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

UniteASupprimer UniteASupprimer::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .produitId = l.texte(u"produit_id"_qs),
        .numeroSerie = l.texte(u"numero_serie"_qs),
        .demandeeLe = l.instant(u"demandee_le"_qs),
    };
}

ColonnesPosees UniteASupprimer::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, produitId);
    poserValeur(c, 3, numeroSerie);
    poserValeur(c, 4, demandeeLe);
    return c;
}

LocalUnitesASupprimerCompanion UniteASupprimer::toCompanion([[maybe_unused]] bool n) const
{
    LocalUnitesASupprimerCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.produitId = produitId;
    c.numeroSerie = numeroSerie;
    c.demandeeLe = demandeeLe;
    return c;
}

QString UniteASupprimer::toString() const
{
    return texteEnregistrement(u"UniteASupprimer"_qs, Tables::localUnitesASupprimer(), colonnes(), false);
}

LocalUnitesASupprimerCompanion LocalUnitesASupprimerCompanion::insert(QString id, QString boutiqueId, QString produitId, QString numeroSerie)
{
    LocalUnitesASupprimerCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.numeroSerie = std::move(numeroSerie);
    return c;
}

ColonnesPosees LocalUnitesASupprimerCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, boutiqueId);
    poser(c, 2, produitId);
    poser(c, 3, numeroSerie);
    poser(c, 4, demandeeLe);
    return c;
}

QString LocalUnitesASupprimerCompanion::toString() const
{
    return texteEnregistrement(u"LocalUnitesASupprimerCompanion"_qs, Tables::localUnitesASupprimer(), colonnes(), true);
}

} // namespace Kovalu::Local
