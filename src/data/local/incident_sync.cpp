/*
 * Moves a synchronisation incident between its database row, its whole record and its partial
 * record for writes. lire builds the record from a row; colonnes turns either form into a column
 * map, which the text output uses and the companion's equality compares. Column names are spelled
 * out in each direction, so a new column has to be added to all of these methods together.
 */
#include "data/local/incident_sync.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

IncidentSync IncidentSync::lire(const Sql::Row &l)
{
    // Designated initialisers must follow the order in which the struct declares its fields.
    return {
        .cle = l.text("cle"),
        .boutiqueId = l.text("boutique_id"),
        .type = l.text("type"),
        .elementId = l.text("element_id"),
        .libelle = l.text("libelle"),
        .message = l.text("message"),
        .tentatives = l.integer("tentatives"),
        .informatif = l.boolean("informatif"),
        .derniereTentative = l.instant("derniere_tentative"),
    };
}

// No field here is optional, so poserValeur leaves none out and the map holds all nine columns.
Sql::ColumnMap IncidentSync::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"cle"_qs, cle);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"type"_qs, type);
    poserValeur(c, u"element_id"_qs, elementId);
    poserValeur(c, u"libelle"_qs, libelle);
    poserValeur(c, u"message"_qs, message);
    poserValeur(c, u"tentatives"_qs, tentatives);
    poserValeur(c, u"informatif"_qs, informatif);
    poserValeur(c, u"derniere_tentative"_qs, derniereTentative);
    return c;
}

// The flag has no effect, since there is no nullable field to leave absent. The companion's rowid
// stays unset.
LocalSyncIncidentsCompanion IncidentSync::toCompanion([[maybe_unused]] bool n) const
{
    LocalSyncIncidentsCompanion c;
    c.cle = cle;
    c.boutiqueId = boutiqueId;
    c.type = type;
    c.elementId = elementId;
    c.libelle = libelle;
    c.message = message;
    c.tentatives = tentatives;
    c.informatif = informatif;
    c.derniereTentative = derniereTentative;
    return c;
}

QString IncidentSync::toString() const
{
    return texteEnregistrement(u"IncidentSync"_qs, Tables::localSyncIncidents(), colonnes(), false);
}

// Takes the six texts that have no initial value in the record. tentatives, informatif and
// derniereTentative stay unset until the caller fills them.
LocalSyncIncidentsCompanion LocalSyncIncidentsCompanion::insert(QString cle, QString boutiqueId, QString type, QString elementId, QString libelle, QString message)
{
    LocalSyncIncidentsCompanion c;
    c.cle = std::move(cle);
    c.boutiqueId = std::move(boutiqueId);
    c.type = std::move(type);
    c.elementId = std::move(elementId);
    c.libelle = std::move(libelle);
    c.message = std::move(message);
    return c;
}

// memesColonnes compares entries pairwise, so this fixed order matters to equality. rowid is not
// put in the map and so plays no part in equality or in the text.
Sql::ColumnMap LocalSyncIncidentsCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"cle"_qs, cle);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"type"_qs, type);
    c.add(u"element_id"_qs, elementId);
    c.add(u"libelle"_qs, libelle);
    c.add(u"message"_qs, message);
    c.add(u"tentatives"_qs, tentatives);
    c.add(u"informatif"_qs, informatif);
    c.add(u"derniere_tentative"_qs, derniereTentative);
    return c;
}

// The last argument marks a partial record: a field that was never set reads "absent", not "null".
QString LocalSyncIncidentsCompanion::toString() const
{
    return texteEnregistrement(u"LocalSyncIncidentsCompanion"_qs, Tables::localSyncIncidents(), colonnes(), true);
}

} // namespace Kovalu::Local
