/*
 * Maps a sold-out mark between its table row, a full record and a companion. There is no id
 * column: a mark is described by shop, product and day, and the two flags hold its state. All the
 * columns are required, so the column map of a record has all five entries each time.
 */
#include "data/local/local_epuise.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalEpuise LocalEpuise::lire(const Sql::Row &l)
{
    // Reads the day as plain text and does not turn it into a date.
    return {
        .boutiqueId = l.text("boutique_id"),
        .produitId = l.text("produit_id"),
        .jour = l.text("jour"),
        .epuise = l.boolean("epuise"),
        .synced = l.boolean("synced"),
    };
}

Sql::ColumnMap LocalEpuise::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"produit_id"_qs, produitId);
    poserValeur(c, u"jour"_qs, jour);
    poserValeur(c, u"epuise"_qs, epuise);
    poserValeur(c, u"synced"_qs, synced);
    return c;
}

LocalEpuisesCompanion LocalEpuise::toCompanion([[maybe_unused]] bool n) const
{
    // With no optional field in the record, n has nothing to decide and both its values give the
    // same companion.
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
    // The day is fixed here, not taken from the caller, so marks built for the same shop and
    // product agree on it. epuise and synced stay unset for the caller to fill in.
    c.jour = u"2000-01-01"_qs;
    return c;
}

Sql::ColumnMap LocalEpuisesCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"produit_id"_qs, produitId);
    c.add(u"jour"_qs, jour);
    c.add(u"epuise"_qs, epuise);
    c.add(u"synced"_qs, synced);
    return c;
}

QString LocalEpuisesCompanion::toString() const
{
    return texteEnregistrement(u"LocalEpuisesCompanion"_qs, Tables::localEpuises(), colonnes(), true);
}

} // namespace Kovalu::Local
