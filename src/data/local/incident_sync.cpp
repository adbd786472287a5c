#include "data/local/incident_sync.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

IncidentSync IncidentSync::lire(const LecteurLigne &l)
{
    return {
        .cle = l.texte(u"cle"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .type = l.texte(u"type"_qs),
        .elementId = l.texte(u"element_id"_qs),
        .libelle = l.texte(u"libelle"_qs),
        .message = l.texte(u"message"_qs),
        .tentatives = l.entier(u"tentatives"_qs),
        .informatif = l.booleen(u"informatif"_qs),
        .derniereTentative = l.instant(u"derniere_tentative"_qs),
    };
}

ColonnesPosees IncidentSync::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, cle);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, type);
    poserValeur(c, 3, elementId);
    poserValeur(c, 4, libelle);
    poserValeur(c, 5, message);
    poserValeur(c, 6, tentatives);
    poserValeur(c, 7, informatif);
    poserValeur(c, 8, derniereTentative);
    return c;
}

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

ColonnesPosees LocalSyncIncidentsCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, cle);
    poser(c, 1, boutiqueId);
    poser(c, 2, type);
    poser(c, 3, elementId);
    poser(c, 4, libelle);
    poser(c, 5, message);
    poser(c, 6, tentatives);
    poser(c, 7, informatif);
    poser(c, 8, derniereTentative);
    return c;
}

QString LocalSyncIncidentsCompanion::toString() const
{
    return texteEnregistrement(u"LocalSyncIncidentsCompanion"_qs, Tables::localSyncIncidents(), colonnes(), true);
}

} // namespace Kovalu::Local
