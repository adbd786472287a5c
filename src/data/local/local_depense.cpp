#include "data/local/local_depense.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalDepense LocalDepense::lire(const LecteurLigne &l)
{
    return {
        .idLocal = l.texte(u"id_local"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .sessionId = l.texteNullable(u"session_id"_qs),
        .montant = l.reel(u"montant"_qs),
        .motif = l.texte(u"motif"_qs),
        .categorie = l.texteNullable(u"categorie"_qs),
        .dateTransaction = l.instant(u"date_transaction"_qs),
        .synced = l.booleen(u"synced"_qs),
    };
}

ColonnesPosees LocalDepense::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, idLocal);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, sessionId);
    poserValeur(c, 3, montant);
    poserValeur(c, 4, motif);
    poserValeur(c, 5, categorie);
    poserValeur(c, 6, dateTransaction);
    poserValeur(c, 7, synced);
    return c;
}

LocalDepensesCompanion LocalDepense::toCompanion(bool n) const
{
    LocalDepensesCompanion c;
    c.idLocal = idLocal;
    c.boutiqueId = boutiqueId;
    c.sessionId = champNullable(sessionId, n);
    c.montant = montant;
    c.motif = motif;
    c.categorie = champNullable(categorie, n);
    c.dateTransaction = dateTransaction;
    c.synced = synced;
    return c;
}

QString LocalDepense::toString() const
{
    return texteEnregistrement(u"LocalDepense"_qs, Tables::localDepenses(), colonnes(), false);
}

LocalDepensesCompanion LocalDepensesCompanion::insert(QString idLocal, QString boutiqueId, double montant, QString motif)
{
    LocalDepensesCompanion c;
    c.idLocal = std::move(idLocal);
    c.boutiqueId = std::move(boutiqueId);
    c.montant = std::move(montant);
    c.motif = std::move(motif);
    return c;
}

ColonnesPosees LocalDepensesCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, idLocal);
    poser(c, 1, boutiqueId);
    poser(c, 2, sessionId);
    poser(c, 3, montant);
    poser(c, 4, motif);
    poser(c, 5, categorie);
    poser(c, 6, dateTransaction);
    poser(c, 7, synced);
    return c;
}

QString LocalDepensesCompanion::toString() const
{
    return texteEnregistrement(u"LocalDepensesCompanion"_qs, Tables::localDepenses(), colonnes(), true);
}

} // namespace Kovalu::Local
