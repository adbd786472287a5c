#include "data/local/local_session.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalSession LocalSession::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .utilisateurNom = l.texte(u"utilisateur_nom"_qs),
        .dateOuverture = l.instant(u"date_ouverture"_qs),
        .dateFermeture = l.instantNullable(u"date_fermeture"_qs),
        .montantInitial = l.reel(u"montant_initial"_qs),
        .montantFinalDeclare = l.reelNullable(u"montant_final_declare"_qs),
        .statut = l.texte(u"statut"_qs),
        .synced = l.booleen(u"synced"_qs),
        .remboursementsEspeces = l.reelNullable(u"remboursements_especes"_qs),
    };
}

ColonnesPosees LocalSession::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, utilisateurNom);
    poserValeur(c, 3, dateOuverture);
    poserValeur(c, 4, dateFermeture);
    poserValeur(c, 5, montantInitial);
    poserValeur(c, 6, montantFinalDeclare);
    poserValeur(c, 7, statut);
    poserValeur(c, 8, synced);
    poserValeur(c, 9, remboursementsEspeces);
    return c;
}

LocalSessionsCompanion LocalSession::toCompanion(bool n) const
{
    LocalSessionsCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.utilisateurNom = utilisateurNom;
    c.dateOuverture = dateOuverture;
    c.dateFermeture = champNullable(dateFermeture, n);
    c.montantInitial = montantInitial;
    c.montantFinalDeclare = champNullable(montantFinalDeclare, n);
    c.statut = statut;
    c.synced = synced;
    c.remboursementsEspeces = champNullable(remboursementsEspeces, n);
    return c;
}

QString LocalSession::toString() const
{
    return texteEnregistrement(u"LocalSession"_qs, Tables::localSessions(), colonnes(), false);
}

LocalSessionsCompanion LocalSessionsCompanion::insert(QString id, QString boutiqueId, QString utilisateurNom)
{
    LocalSessionsCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.utilisateurNom = std::move(utilisateurNom);
    return c;
}

ColonnesPosees LocalSessionsCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, boutiqueId);
    poser(c, 2, utilisateurNom);
    poser(c, 3, dateOuverture);
    poser(c, 4, dateFermeture);
    poser(c, 5, montantInitial);
    poser(c, 6, montantFinalDeclare);
    poser(c, 7, statut);
    poser(c, 8, synced);
    poser(c, 9, remboursementsEspeces);
    return c;
}

QString LocalSessionsCompanion::toString() const
{
    return texteEnregistrement(u"LocalSessionsCompanion"_qs, Tables::localSessions(), colonnes(), true);
}

} // namespace Kovalu::Local
