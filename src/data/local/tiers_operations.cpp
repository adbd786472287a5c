/*
 * Reads and writes customers and suppliers, their debts and their payments, and reconciles them
 * with balances received from the server. The central rule is that a local balance equals the
 * server balance plus unpaid credit sales still pending, minus payments still pending, and never
 * falls below zero. ecartsSoldeEnAttente computes that difference, and the functions that take in
 * server data apply it before storing solde_du. Operations that touch several rows run in one
 * transaction, so a balance and the rows that explain it change together.
 */
#include "data/local/tiers_operations.h"

#include "core/utils/arrondi.h"
#include "data/local/lecture.h"
#include "data/local/local_vente.h"
#include "data/local/tables.h"
#include "data/models/modes_paiement.h"

namespace Kovalu::Local::OperationsTiers {

namespace {


// Covers pending sales of any payment mode, not just credit, because loyalty counters are affected
// too. Sales with no customer or an empty identifier are skipped.
QSet<QString> tiersDesVentesEnAttente(Requetes &r, const QString &boutiqueId)
{
    QSet<QString> ids;
    for (const LocalVente &vente : r.getVentesNonSync(boutiqueId)) {
        if (vente.tierId && !vente.tierId->isEmpty())
            ids.insert(*vente.tierId);
    }
    return ids;
}

} // namespace

std::vector<LocalTier> getTiersByBoutique(Requetes &r, const QString &boutiqueId, const std::optional<QString> &type)
{
    if (type)
        return lister<LocalTier>(r.connexion(), u"SELECT * FROM local_tiers WHERE boutique_id = ? AND type_tiers = ?"_qs,
                                 {boutiqueId, *type});
    return lister<LocalTier>(r.connexion(), u"SELECT * FROM local_tiers WHERE boutique_id = ?"_qs, {boutiqueId});
}

std::optional<LocalTier> getTier(Requetes &r, const QString &tierId)
{
    return premiere<LocalTier>(r.connexion(), u"SELECT * FROM local_tiers WHERE id = ?"_qs, {tierId});
}

// The number must match the stored text exactly. LIMIT 1 has no ORDER BY, so which row comes back
// is unspecified if several share a number.
std::optional<LocalTier> getTierParTelephone(Requetes &r, const QString &boutiqueId, const QString &type,
                                             const QString &telephone)
{
    return premiere<LocalTier>(r.connexion(),
                               u"SELECT * FROM local_tiers WHERE boutique_id = ? AND type_tiers = ? AND telephone = ? LIMIT 1"_qs,
                               {boutiqueId, type, telephone});
}

void upsertTier(Requetes &r, const LocalTiersCompanion &tier)
{
    r.upsert(Tables::localTiers(), tier.colonnes());
}

// Writes just the name and the phone number. A missing phone and one made of spaces both become
// NULL, so the old number is cleared rather than kept.
void modifierTier(Requetes &r, const QString &tierId, const QString &nom, const std::optional<QString> &telephone)
{
    LocalTiersCompanion c;
    c.nom = nom;
    const QString numero = telephone.value_or(QString()).trimmed();
    c.telephone = numero.isEmpty() ? std::optional<QString>() : std::optional<QString>(numero);
    r.mettreAJour(Tables::localTiers(), c.colonnes(), u"id = ?"_qs, {tierId});
}

// The addition happens inside the UPDATE, so no balance read earlier can overwrite a newer one.
// ROUND keeps binary fractions from piling up: 0.1 + 0.2 is stored as 0.3. Zero and negative
// amounts are ignored, so this cannot lower a debt.
void ajouterDetteTier(Requetes &r, const QString &tierId, double montant)
{
    if (montant <= 0)
        return;
    r.connexion().execute(u"UPDATE local_tiers SET solde_du = ROUND(solde_du + ?, 2) WHERE id = ?"_qs, {montant, tierId});
}

// Replaces both counters with the given totals; it does not add to them.
void poserCompteursFidelite(Requetes &r, const QString &tierId, qint64 achats, qint64 points)
{
    LocalTiersCompanion compteurs;
    compteurs.fideliteAchats = achats;
    compteurs.fidelitePoints = points;
    r.mettreAJour(Tables::localTiers(), compteurs.colonnes(), u"id = ?"_qs, {tierId});
}

// Records a payment of at most what is owed. With a balance of 50.00, a request of 80.00 is stored
// as 50.00 and leaves 0.00, while 30.00 leaves 20.00. Returns nothing, and writes nothing, when
// the customer is unknown, owes nothing or the amount rounds to zero. paiement.id must be set,
// since the stored row is read back by it.
std::optional<LocalPaiementTier> enregistrerPaiementTier(Requetes &r, LocalPaiementsTiersCompanion paiement)
{
    std::optional<LocalPaiementTier> enregistre;
    r.transaction([&] {
        const std::optional<LocalTier> tier = paiement.tierId.isSet() ? getTier(r, paiement.tierId.get()) : std::nullopt;
        // This return leaves the lambda only; enregistre stays empty and becomes the result.
        if (!tier || tier->soldeDu <= 0)
            return;
        const double solde = Core::arrondir(tier->soldeDu, 2);
        const double demande = Core::arrondir(paiement.montant.valueOr(0.0), 2);
        const double retenu = demande < solde ? demande : solde;
        // Also catches a balance such as 0.004, which passes the first test but rounds to zero.
        if (retenu <= 0)
            return;
        const double apres = Core::arrondir(solde - retenu, 2);
        paiement.montant = retenu;
        paiement.soldeApres = apres;
        paiement.tierNom = tier->nom;
        paiement.typeTiers = tier->typeTiers;
        paiement.synced = false;
        r.inserer(Tables::localPaiementsTiers(), paiement.colonnes());
        LocalTiersCompanion solde_;
        solde_.soldeDu = apres;
        r.mettreAJour(Tables::localTiers(), solde_.colonnes(), u"id = ?"_qs, {tier->id});
        enregistre = premiere<LocalPaiementTier>(r.connexion(), u"SELECT * FROM local_paiements_tiers WHERE id = ?"_qs,
                                                 {paiement.id.get()});
    });
    return enregistre;
}

std::vector<LocalPaiementTier> getPaiementsTier(Requetes &r, const QString &tierId)
{
    return lister<LocalPaiementTier>(
        r.connexion(), u"SELECT * FROM local_paiements_tiers WHERE tier_id = ? ORDER BY date_paiement DESC"_qs, {tierId});
}

qint64 rattacherPaiementsTier(Requetes &r, const QString &ancienId, const QString &nouveauId)
{
    LocalPaiementsTiersCompanion c;
    c.tierId = nouveauId;
    return r.mettreAJour(Tables::localPaiementsTiers(), c.colonnes(), u"tier_id = ?"_qs, {ancienId});
}

// Moves a customer from a local identifier to the server's and returns the stored row. serveur
// must have id and boutiqueId set. Both identifiers may be equal, in which case the row is updated
// in place.
LocalTier rattacherTier(Requetes &r, const QString &ancienId, LocalTiersCompanion serveur)
{
    const QString nouveauId = serveur.id.get();
    std::optional<LocalTier> stocke;
    r.transaction([&] {
        LocalVentesCompanion ventes;
        ventes.tierId = std::optional<QString>(nouveauId);
        r.mettreAJour(Tables::localVentes(), ventes.colonnes(), u"tier_id = ?"_qs, {ancienId});
        rattacherPaiementsTier(r, ancienId, nouveauId);
        // Without this test, equal identifiers would delete the very row that is being updated.
        if (ancienId != nouveauId)
            r.supprimerLigne(Tables::localTiers(), ancienId);
        // Comes after sales and payments have been moved, because pending differences are looked
        // up under the new identifier; earlier they would still be filed under the old one.
        serveur.soldeDu = soldeLocalDepuisServeur(r, serveur.boutiqueId.get(), nouveauId, serveur.soldeDu.valueOr(0.0));
        // Left unset so the upsert does not write it: an existing row keeps its value and a new
        // one takes the column default.
        serveur.soldeInitial = {};
        serveur.synced = true;
        upsertTier(r, serveur);
        r.leverIncident(u"client"_qs, ancienId);
        stocke = getTier(r, nouveauId);
    });
    return *stocke;
}

// True when a credit sale or a payment of this customer is still pending. The second query runs
// just when the first finds nothing.
bool tierADetteEnAttente(Requetes &r, const QString &tierId)
{
    bool trouve = false;
    r.connexion().forEach(
        u"SELECT 1 AS n FROM local_ventes WHERE tier_id = ? AND synced = 0 AND mode_paiement = ? LIMIT 1"_qs,
        {tierId, QString(Models::ModesPaiement::credit)}, [&](const Sql::Row &) { trouve = true; });
    if (trouve)
        return true;
    r.connexion().forEach(u"SELECT 1 AS n FROM local_paiements_tiers WHERE tier_id = ? AND synced = 0 LIMIT 1"_qs,
                               {tierId}, [&](const Sql::Row &) { trouve = true; });
    return trouve;
}

// Lifts the customer's incident in the same transaction, so none remains for a row that is gone.
void supprimerTier(Requetes &r, const QString &tierId)
{
    r.transaction([&] {
        r.leverIncident(u"client"_qs, tierId);
        r.supprimerLigne(Tables::localTiers(), tierId);
    });
}

// Includes sales already synced, unlike ecartsSoldeEnAttente, which looks at pending ones.
std::vector<LocalVente> getVentesACredit(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalVente>(
        r.connexion(), u"SELECT * FROM local_ventes WHERE boutique_id = ? AND mode_paiement = ? AND tier_id IS NOT NULL"_qs,
        {boutiqueId, QString(Models::ModesPaiement::credit)});
}

// Net effect of pending work per customer: a credit sale of 100 with 30 paid at once adds 70, and
// a pending payment of 20 brings it to 50. The result can be negative, and customers with nothing
// pending have no entry.
QHash<QString, double> ecartsSoldeEnAttente(Requetes &r, const QString &boutiqueId)
{
    QHash<QString, double> ecarts;
    for (const LocalVente &vente : r.getVentesNonSync(boutiqueId)) {
        if (!vente.tierId || vente.tierId->isEmpty() || vente.modePaiement != Models::ModesPaiement::credit)
            continue;
        const double impaye = vente.montantTotal - vente.montantAcompte;
        if (impaye > 0)
            ecarts[*vente.tierId] += impaye;
    }
    for (const LocalPaiementTier &paiement : getPaiementsTiersNonSync(r, boutiqueId))
        ecarts[paiement.tierId] -= paiement.montant;
    return ecarts;
}

// A server balance of 40 with a pending payment of 60 gives 0, not -20. Each call reads the whole
// shop's pending rows, which is why appliquerTiersServeur computes the differences once for its
// list.
double soldeLocalDepuisServeur(Requetes &r, const QString &boutiqueId, const QString &tierId, double soldeServeur)
{
    const double solde = Core::arrondir(soldeServeur + ecartsSoldeEnAttente(r, boutiqueId).value(tierId, 0.0), 2);
    return solde < 0 ? 0.0 : solde;
}

void appliquerTiersServeur(Requetes &r, const QString &boutiqueId, std::vector<LocalTiersCompanion> tiers,
                           const std::optional<QString> &type, bool listeComplete)
{
    r.transaction([&] {
        const QSet<QString> avecVentes = tiersDesVentesEnAttente(r, boutiqueId);
        const QHash<QString, double> ecarts = ecartsSoldeEnAttente(r, boutiqueId);
        QSet<QString> avecPaiements;
        for (const LocalPaiementTier &paiement : getPaiementsTiersNonSync(r, boutiqueId))
            avecPaiements.insert(paiement.tierId);

        QSet<QString> recus;
        for (LocalTiersCompanion &tier : tiers) {
            const QString id = tier.id.valueOr(QString());
            recus.insert(id);
            // A tier whose balance was not sent is left alone, so the stored solde_du is not
            // overwritten.
            if (tier.soldeDu.isSet() && ecarts.contains(id)) {
                const double ajuste = tier.soldeDu.get() + ecarts.value(id);
                tier.soldeDu = ajuste < 0 ? 0.0 : ajuste;
            }
            // The server has not yet counted these pending sales, so its counters are left out of
            // the upsert and the local ones survive.
            if (avecVentes.contains(id)) {
                tier.fideliteAchats = {};
                tier.fidelitePoints = {};
            }
            upsertTier(r, tier);
        }
        // In a partial list, a missing customer means nothing, so deletion requires a complete
        // one.
        if (!listeComplete)
            return;

        Sql::Args aSupprimer;
        // With a type given, just that type is examined, so a complete list of one type cannot
        // delete the others. Rows not yet synced, or with pending sales or payments, are kept.
        for (const LocalTier &local : getTiersByBoutique(r, boutiqueId, type)) {
            if (!local.synced)
                continue;
            if (!recus.contains(local.id) && !avecVentes.contains(local.id) && !avecPaiements.contains(local.id))
                aSupprimer.push_back(local.id);
        }
        if (!aSupprimer.empty())
            r.supprimer(Tables::localTiers(), u"id IN ("_qs + marquesIn(aSupprimer.size()) + u')', aSupprimer);
    });
}

std::vector<LocalPaiementTier> getPaiementsTiersNonSync(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalPaiementTier>(
        r.connexion(),
        u"SELECT * FROM local_paiements_tiers WHERE boutique_id = ? AND synced = 0 ORDER BY date_paiement ASC"_qs,
        {boutiqueId});
}

// Marks a payment as synced and, when given, stores the amount the server applied and realigns the
// balance. An unknown payment changes nothing.
void confirmerPaiementTier(Requetes &r, const QString &paiementId, std::optional<double> montantApplique,
                           std::optional<double> soldeServeur)
{
    r.transaction([&] {
        const auto paiement = premiere<LocalPaiementTier>(
            r.connexion(), u"SELECT * FROM local_paiements_tiers WHERE id = ?"_qs, {paiementId});
        if (!paiement)
            return;
        LocalPaiementsTiersCompanion c;
        c.synced = true;
        if (montantApplique)
            c.montant = *montantApplique;
        // Must precede the balance calculation. If the server answers 70 after a payment of 30
        // that is still marked pending, the 30 would be subtracted again and give 40.
        r.mettreAJour(Tables::localPaiementsTiers(), c.colonnes(), u"id = ?"_qs, {paiementId});
        if (soldeServeur) {
            LocalTiersCompanion t;
            t.soldeDu = soldeLocalDepuisServeur(r, paiement->boutiqueId, paiement->tierId, *soldeServeur);
            r.mettreAJour(Tables::localTiers(), t.colonnes(), u"id = ?"_qs, {paiement->tierId});
        }
    });
}

// Keeps the row but sets its amount to zero and marks it synced, so later balance calculations no
// longer subtract it.
void abandonnerPaiementTier(Requetes &r, const QString &paiementId)
{
    LocalPaiementsTiersCompanion c;
    c.montant = 0.0;
    c.synced = true;
    r.mettreAJour(Tables::localPaiementsTiers(), c.colonnes(), u"id = ?"_qs, {paiementId});
}

} // namespace Kovalu::Local::OperationsTiers
