/*
 * Applies the restaurant's actions to stored orders and lines. Most line edits build a companion
 * holding only the changed columns and pass it to modifierLigne, while order columns go through
 * modifierCommande. Status changes write the row themselves, because they must first read the
 * current status to decide whether the move is allowed. Merging two orders is built from these
 * pieces inside one outer transaction. Transactions therefore nest here, and the code relies on
 * Requetes::transaction accepting that.
 */
#include "data/local/restaurant_operations_actions.h"

#include "data/local/lecture.h"
#include "data/local/local_category.h"
#include "data/local/tables.h"

#include <QSet>

#include <algorithm>

namespace Kovalu::Local::OperationsRestaurant {

namespace {

// -1 outside the list; "ANNULEE" has no rank.
int rang(const QString &statut)
{
    // The position is the rank that changerStatutLignes compares, "A_ENVOYER" being 0 and "SERVIE"
    // 3, so a status added here must stand at its place in the progress of a line.
    static const QStringList ordre{u"A_ENVOYER"_qs, u"EN_CUISINE"_qs, u"PRETE"_qs, u"SERVIE"_qs};
    return int(ordre.indexOf(statut));
}

std::optional<LocalLigneCommande> ligne(Requetes &r, const QString &ligneId)
{
    return premiere<LocalLigneCommande>(r.connexion(), u"SELECT * FROM local_lignes_commande WHERE id = ?"_qs, {ligneId});
}

} // namespace

std::optional<QString> posteRubrique(Requetes &r, std::optional<QString> categorieId)
{
    // Each category is visited once. If A has parent B and B has parent A, the walk reads A, then
    // B, then finds A in the set and stops.
    QSet<QString> vues;
    while (categorieId && !vues.contains(*categorieId)) {
        vues.insert(*categorieId);
        const auto rubrique =
            premiere<LocalCategory>(r.connexion(), u"SELECT * FROM local_categories WHERE id = ?"_qs, {*categorieId});
        if (!rubrique)
            return std::nullopt;
        if (rubrique->poste)
            return rubrique->poste;
        categorieId = rubrique->parentId;
    }
    return std::nullopt;
}

void changerStatutLignes(Requetes &r, const QStringList &ligneIds, const QString &statut, const QDateTime &maintenant)
{
    const bool annulation = statut == u"ANNULEE"_qs;
    r.transaction([&] {
        for (const QString &id : ligneIds) {
            const auto actuelle = ligne(r, id);
            // A missing or cancelled line is passed over and the rest of the list still goes on.
            // Cancelling twice thus raises no second rev, and no status brings a cancelled line
            // back.
            if (!actuelle || actuelle->statut == u"ANNULEE"_qs)
                continue;
            if (!annulation) {
                const int depuis = rang(actuelle->statut);
                // From "EN_CUISINE" (1), "PRETE" (2) passes, while "EN_CUISINE" again (1 <= 1) is
                // skipped. An unknown new status ranks -1 and never passes; an unknown current one
                // counts as 99, so only a cancellation can change it.
                if (rang(statut) <= (depuis < 0 ? 99 : depuis))
                    continue;
            }
            LocalLignesCommandeCompanion changements;
            changements.statut = statut;
            changements.rev = actuelle->rev + 1;
            changements.synced = false;
            // A jump from "A_ENVOYER" straight to "PRETE" or "SERVIE" is stamped too; a
            // cancellation is not.
            if (!annulation && actuelle->statut == u"A_ENVOYER"_qs)
                changements.envoyeeLe = std::optional(maintenant);
            r.mettreAJour(Tables::localLignesCommande(), changements.colonnes(), u"id = ?"_qs, {id});
        }
    });
}

void modifierLigne(Requetes &r, const QString &ligneId, const LocalLignesCommandeCompanion &changements)
{
    r.transaction([&] {
        // The increment is done in SQL on the stored value, so callers need not read the line
        // first. `changements` must leave `rev` and `synced` unset, since the second update would
        // overwrite them.
        r.connexion().execute(u"UPDATE local_lignes_commande SET rev = rev + 1, synced = 0 WHERE id = ?"_qs, {ligneId});
        r.mettreAJour(Tables::localLignesCommande(), changements.colonnes(), u"id = ?"_qs, {ligneId});
    });
}

void noterMotif(Requetes &r, const QStringList &ligneIds, const QString &motif, const QString &moi)
{
    LocalLignesCommandeCompanion changements;
    changements.motif = motif.trimmed();
    changements.modifiePar = moi;
    r.transaction([&] {
        for (const QString &id : ligneIds)
            modifierLigne(r, id, changements);
    });
}

void offrirLigne(Requetes &r, const QString &ligneId, const QString &motif, bool offert, const QString &moi)
{
    LocalLignesCommandeCompanion changements;
    changements.offert = offert;
    changements.motif = offert ? motif.trimmed() : QString();
    changements.modifiePar = moi;
    modifierLigne(r, ligneId, changements);
}

void deplacerLignes(Requetes &r, const QStringList &ligneIds, const QString &destinationId)
{
    LocalLignesCommandeCompanion changements;
    changements.commandeId = destinationId;
    r.transaction([&] {
        for (const QString &id : ligneIds)
            modifierLigne(r, id, changements);
        // The destination is marked even when `ligneIds` is empty. The order the lines leave is
        // not touched here.
        r.connexion().execute(u"UPDATE local_commandes_table SET rev = rev + 1, synced = 0 WHERE id = ?"_qs,
                              {destinationId});
    });
}

void fusionnerCommandes(Requetes &r, const QString &sourceId, const QString &destinationId,
                        const ReunirPaiements &reunir, const QDateTime &maintenant)
{
    r.transaction([&] {
        const auto source = getCommande(r, sourceId);
        const auto destination = getCommande(r, destinationId);
        // A source that carries a `remiseType` is not merged either, and nothing has been written
        // at this point.
        if (!source || !destination || source->remiseType)
            return;
        QStringList actives;
        for (const LocalLigneCommande &l : getLignesCommande(r, sourceId)) {
            // Cancelled lines stay with the source order.
            if (l.statut != u"ANNULEE"_qs)
                actives << l.id;
        }
        deplacerLignes(r, actives, destinationId);
        if (!source->paiementsJson.isEmpty()) {
            LocalCommandesTableCompanion paiements;
            // `destination` was read before the move, which changed only its `rev` and `synced`,
            // so its payments and tip are still current here.
            paiements.paiementsJson = reunir(destination->paiementsJson, source->paiementsJson);
            modifierCommande(r, destinationId, paiements);
        }
        if (source->pourboire > 0) {
            LocalCommandesTableCompanion pourboire;
            pourboire.pourboire = destination->pourboire + source->pourboire;
            modifierCommande(r, destinationId, pourboire);
        }
        // The source is closed once its active lines have left, so the lines remaining under it
        // are cancelled ones.
        changerStatutCommande(r, sourceId, u"ANNULEE"_qs, std::nullopt, maintenant);
    });
}

void ajouterQuantitePayee(Requetes &r, const QString &ligneId, qint64 unites)
{
    r.transaction([&] {
        const auto actuelle = ligne(r, ligneId);
        if (!actuelle)
            return;
        LocalLignesCommandeCompanion changements;
        // With quantity 3 and 2 units paid, adding 2 gives 4, held to 3; adding -5 gives 0. The
        // clamp relies on a quantity of at least 0.
        changements.quantitePayee = std::clamp<qint64>(actuelle->quantitePayee + unites, 0, actuelle->quantite);
        modifierLigne(r, ligneId, changements);
    });
}

void ajouterPaiement(Requetes &r, const QString &commandeId, const QString &paiement, const ReunirPaiements &reunir)
{
    r.transaction([&] {
        // Reading the stored payments inside the transaction keeps the joined text based on the
        // value it replaces.
        const auto commande = getCommande(r, commandeId);
        if (!commande)
            return;
        LocalCommandesTableCompanion changements;
        changements.paiementsJson = reunir(commande->paiementsJson, paiement);
        modifierCommande(r, commandeId, changements);
    });
}

} // namespace Kovalu::Local::OperationsRestaurant
