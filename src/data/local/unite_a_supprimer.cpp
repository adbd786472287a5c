/*
 * Carries a pending deletion between three shapes: a result row is read into the record, the
 * record turns into a companion for writing, and both turn into a column map that their text form
 * prints. The column names tie the shapes together, so a renamed column has to change in the
 * reader and in both maps at once.
 */
#include "data/local/unite_a_supprimer.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

UniteASupprimer UniteASupprimer::lire(const Sql::Row &l)
{
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .produitId = l.text("produit_id"),
        .numeroSerie = l.text("numero_serie"),
        .demandeeLe = l.instant("demandee_le"),
    };
}

Sql::ColumnMap UniteASupprimer::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"produit_id"_qs, produitId);
    poserValeur(c, u"numero_serie"_qs, numeroSerie);
    poserValeur(c, u"demandee_le"_qs, demandeeLe);
    return c;
}

// The flag changes nothing here: no field of the record is optional, so there is no null to leave
// out and each column comes out set.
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

// The request's instant is no parameter and stays unset on the result; a caller that needs a given
// one assigns demandeeLe afterwards.
LocalUnitesASupprimerCompanion LocalUnitesASupprimerCompanion::insert(QString id, QString boutiqueId, QString produitId, QString numeroSerie)
{
    LocalUnitesASupprimerCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.numeroSerie = std::move(numeroSerie);
    return c;
}

Sql::ColumnMap LocalUnitesASupprimerCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"produit_id"_qs, produitId);
    c.add(u"numero_serie"_qs, numeroSerie);
    c.add(u"demandee_le"_qs, demandeeLe);
    return c;
}

QString LocalUnitesASupprimerCompanion::toString() const
{
    return texteEnregistrement(u"LocalUnitesASupprimerCompanion"_qs, Tables::localUnitesASupprimer(), colonnes(), true);
}

} // namespace Kovalu::Local
