/*
 * Removes local rows while protecting what still waits for upload, and copies a catalogue from one
 * database to another. The public functions open a transaction on the Requetes they are given and
 * combine the small helpers above them, which open none themselves. The synced column decides most
 * cases: 1 means the row may be cleared, 0 that it is still waiting. Child rows are often chosen
 * by a subquery on their parents, so the order of the deletions matters.
 */
#include "data/local/nettoyages.h"

#include "data/local/lecture.h"
#include "data/local/local_tier.h"
#include "data/local/tables.h"
#include "data/models/modes_paiement.h"

namespace Kovalu::Local::Nettoyages {

namespace {

// Undoes what the sale did to its customer: the debt of a credit sale and the loyalty points or
// card purchases it used. It must run while the sale still exists, and once only, since the
// loyalty update adds to the counters each time.
void rendreAuClient(Requetes &r, const LocalVente &vente, qint64 achatsCarte)
{
    if (!vente.tierId || vente.tierId->isEmpty())
        return;
    // Only the part not covered by the deposit was owed: 10000 with 3000 paid gives 7000.
    const double credit = vente.montantTotal - vente.montantAcompte;
    if (vente.modePaiement == Models::ModesPaiement::credit && credit > 0) {
        // MAX keeps the balance from going below zero: if the customer now owes 5000, taking off
        // 7000 leaves 0.
        r.connexion().execute(u"UPDATE local_tiers SET solde_du = MAX(solde_du - ?, 0) WHERE id = ?"_qs,
                                 {credit, *vente.tierId});
    }
    // A sale without loyalty has an empty optional, which equals neither text, so both amounts are
    // 0 and no update is made.
    const qint64 points = vente.fidelite == u"POINTS"_qs ? vente.fidelitePoints.value_or(0) : 0;
    const qint64 achats = vente.fidelite == u"CARTE"_qs ? achatsCarte : 0;
    if (points > 0 || achats > 0) {
        r.connexion().execute(u"UPDATE local_tiers SET fidelite_points = fidelite_points + ?, "
                                 "fidelite_achats = fidelite_achats + ? WHERE id = ?"_qs,
                                 {points, achats, *vente.tierId});
    }
}

// When the sale row is already gone, the customer is left alone but units and lines still attached
// to the identifier are cleaned up.
void abandonnerVente(Requetes &r, const QString &id, qint64 achatsCarte)
{
    const std::optional<LocalVente> vente = r.getVente(id);
    // A sale the server already has keeps its lines, units and customer: only its incident goes.
    if (vente && vente->synced)
        return;
    if (vente)
        rendreAuClient(r, *vente, achatsCarte);
    // Serialised units return to stock before the sale goes, so none stays tied to a sale that no
    // longer exists.
    r.connexion().execute(u"UPDATE local_produit_unites SET statut = 'DISPONIBLE', vente_id_local = NULL "
                             "WHERE vente_id_local = ?"_qs,
                             {id});
    r.supprimer(Tables::localLignesVente(), u"vente_id_local = ?"_qs, {id});
    r.supprimer(Tables::localVentes(), u"id_local = ? AND synced = 0"_qs, {id});
}

// Drops a unit the server has not received; one that is unknown or already uploaded is left
// untouched.
void abandonnerUnite(Requetes &r, const QString &id)
{
    bool trouvee = false;
    bool attend = false;
    bool disponible = false;
    QString produitId;
    // The values are copied out because the row is deleted before the stock is corrected.
    r.connexion().forEach(u"SELECT produit_id, statut, synced FROM local_produit_unites WHERE id = ?"_qs, {id},
                               [&](const Sql::Row &l) {
                                   trouvee = true;
                                   attend = !l.boolean("synced");
                                   disponible = l.text("statut") == u"DISPONIBLE"_qs;
                                   produitId = l.text("produit_id");
                               });
    if (!trouvee || !attend)
        return;
    r.deleteUnite(id);
    // Only an available unit counts in the stock, so a unit in another state is removed without
    // lowering it.
    if (disponible)
        r.ajusterStockProduit(produitId, -1);
}

// The row and its packaging levels: the levels' barcodes would still be found at the till.
void effacerProduitEtNiveaux(Requetes &r, const QString &id)
{
    r.supprimer(Tables::localProduits(), u"id = ?"_qs, {id});
    r.supprimer(Tables::localConditionnements(), u"produit_id = ?"_qs, {id});
}

// What a push recorded of a product that is gone would stay on the screen for nothing.
void oublierIncidentProduit(Requetes &r, const QString &id)
{
    r.leverIncident(u"produit"_qs, id);
}

// Waiting units and movements go in every case, but the product and its packaging levels go only
// if the product itself waits. A product the server knows therefore stays, with its uploaded units
// and movements.
void abandonnerProduit(Requetes &r, const QString &id)
{
    r.supprimer(Tables::localProduitUnites(), u"produit_id = ? AND synced = 0"_qs, {id});
    r.supprimer(Tables::localMouvementsStock(), u"produit_id = ? AND synced = 0"_qs, {id});
    bool attend = false;
    r.connexion().forEach(u"SELECT 1 AS n FROM local_produits WHERE id = ? AND synced = 0"_qs, {id},
                               [&](const Sql::Row &) { attend = true; });
    if (attend)
        effacerProduitEtNiveaux(r, id);
}

} // namespace

// Clears what the server already holds. Rows with synced = 0 stay, except in tables cleared by
// another rule, such as packaging levels and categories.
void viderDonneesSynchronisees(Requetes &r)
{
    r.transaction([&] {
        // Lines go before their sales, because the subquery finds them through the sales. Sales
        // made from a quote are spared by the same condition in both deletions, so they keep their
        // lines.
        r.supprimer(Tables::localLignesVente(),
                    u"vente_id_local IN (SELECT id_local FROM local_ventes WHERE synced = 1 AND devis_id IS NULL)"_qs, {});
        r.supprimer(Tables::localVentes(), u"synced = 1 AND devis_id IS NULL"_qs, {});
        r.supprimer(Tables::localDepenses(), u"synced = 1"_qs, {});
        r.supprimer(Tables::localPaiementsTiers(), u"synced = 1"_qs, {});
        r.supprimer(Tables::localMouvementsStock(), u"synced = 1"_qs, {});
        r.supprimer(Tables::localSessions(), u"synced = 1"_qs, {});
        r.supprimer(Tables::localTiers(), u"synced = 1"_qs, {});
        r.supprimer(Tables::localProduitUnites(), u"synced = 1"_qs, {});
        r.supprimer(Tables::localProduits(), u"synced = 1"_qs, {});
        // Must follow the deletion of the products: the levels of a waiting product stay, those of
        // a product just removed go.
        r.supprimer(Tables::localConditionnements(), u"produit_id NOT IN (SELECT id FROM local_produits)"_qs, {});
        r.supprimer(Tables::localCategories(), {}, {});
        r.supprimer(Tables::localSyncIncidents(), u"informatif = 1"_qs, {});
        // An order goes only once none of its lines waits: a waiting line without its order
        // would never be uploaded.
        const QString commandesFinies = u"SELECT c.id FROM local_commandes_table c WHERE c.synced = 1 AND NOT EXISTS "
                                        "(SELECT 1 FROM local_lignes_commande l WHERE l.commande_id = c.id AND l.synced = 0)"_qs;
        // Lines first, since the subquery needs the orders to be there still. An uploaded order
        // with three lines, one of them waiting, is not in the list and keeps all three.
        r.supprimer(Tables::localLignesCommande(), u"synced = 1 AND commande_id IN ("_qs + commandesFinies + u')', {});
        r.supprimer(Tables::localCommandesTable(), u"id IN ("_qs + commandesFinies + u')', {});
        r.supprimer(Tables::localTablesResto(), u"synced = 1"_qs, {});
    });
}

// Forgets a shop entirely, waiting rows included, so whatever was not uploaded is lost.
void oublierBoutique(Requetes &r, const QString &boutiqueId)
{
    r.transaction([&] {
        for (const Sql::Table *table : Tables::schemaComplet()) {
            // Chosen by column, so a new table with a boutique_id is covered with no change here.
            // The name comes from the schema; the shop's identifier is bound as a parameter.
            if (table->column(u"boutique_id"_qs))
                r.connexion().execute(u"DELETE FROM "_qs + table->name + u" WHERE boutique_id = ?"_qs, {boutiqueId});
        }
        // Sale and order lines are cleared by the absence of their parent, which is only true
        // after the loop above.
        r.supprimer(Tables::localLignesVente(), u"vente_id_local NOT IN (SELECT id_local FROM local_ventes)"_qs, {});
        r.supprimer(Tables::localLignesCommande(), u"commande_id NOT IN (SELECT id FROM local_commandes_table)"_qs, {});
    });
}

// Empties every table of the schema without looking at synced; the tables themselves remain.
void toutEffacer(Requetes &r)
{
    r.transaction([&] {
        for (const Sql::Table *table : Tables::schemaComplet())
            r.supprimer(*table, {}, {});
    });
}

// Reads nine tables into memory, uploaded or not, and changes nothing in the source. Sales,
// sessions, expenses and stock movements are not among them.
CatalogueCopie lireCatalogue(Requetes &source)
{
    static const std::vector<const Sql::Table *> copiees{
        &Tables::localProduits(),     &Tables::localCategories(),   &Tables::localConditionnements(),
        &Tables::localProduitUnites(), &Tables::localTiers(),       &Tables::localRecuConfigs(),
        &Tables::localTablesResto(),  &Tables::localGroupesOptions(), &Tables::localEpuises(),
    };
    // Rows are copied as stored, column by column, so that every table keeps its exact values.
    CatalogueCopie copie;
    for (const Sql::Table *table : copiees) {
        // The entry is added before reading, so a table without rows is still in the copy, with an
        // empty list.
        auto &lignes = copie.emplace_back(table, std::vector<Sql::ColumnMap>{}).second;
        source.connexion().forEach(u"SELECT * FROM "_qs + table->name, {}, [&](const Sql::Row &l) {
            Sql::ColumnMap ligne;
            for (const Sql::Column &colonne : table->columns) {
                const QByteArray nom = colonne.name.toUtf8();
                // Debts do not follow the catalogue: a customer owing 5000 arrives with 0, while
                // solde_initial is copied as stored. For the other columns a NULL is left out of
                // the row.
                if (table == &Tables::localTiers() && colonne.name == u"solde_du"_qs)
                    ligne.set(colonne.name, 0.0);
                else if (!l.isNull(nom))
                    ligne.set(colonne.name, l.value(nom));
            }
            lignes.push_back(std::move(ligne));
        });
    }
    return copie;
}

// Replaces the whole content of the target, its waiting sales included, not just the copied
// tables. Erasing and inserting share one transaction, and toutEffacer opens its own inside it, so
// transactions have to nest.
void ecrireCatalogue(Requetes &cible, const CatalogueCopie &copie)
{
    cible.transaction([&] {
        toutEffacer(cible);
        for (const auto &[table, lignes] : copie) {
            for (const Sql::ColumnMap &ligne : lignes)
                cible.inserer(*table, ligne);
        }
    });
}

// The source is read completely before the target is emptied.
void copierCatalogueDepuis(Requetes &cible, Requetes &source)
{
    ecrireCatalogue(cible, lireCatalogue(source));
}

// Unlike supprimerProduit, leaves the units and movements of the product in place.
void retirerProduitRefuse(Requetes &r, const QString &produitId)
{
    r.transaction([&] {
        effacerProduitEtNiveaux(r, produitId);
        oublierIncidentProduit(r, produitId);
    });
}

// Removes the product with all its units, uploaded or not, and the unit deletions still to be
// sent. Uploaded movements stay as history.
void supprimerProduit(Requetes &r, const QString &produitId)
{
    r.transaction([&] {
        effacerProduitEtNiveaux(r, produitId);
        r.supprimer(Tables::localProduitUnites(), u"produit_id = ?"_qs, {produitId});
        r.supprimer(Tables::localUnitesASupprimer(), u"produit_id = ?"_qs, {produitId});
        oublierIncidentProduit(r, produitId);
        // The server refuses a movement of a product it no longer has: a waiting one would stay
        // waiting, and on screen as an incident, for good.
        QStringList enAttente;
        // The identifiers must be gathered before the movements are deleted, as they are the only
        // way to find the matching incidents.
        r.connexion().forEach(u"SELECT id FROM local_mouvements_stock WHERE produit_id = ? AND synced = 0"_qs, {produitId},
                              [&](const Sql::Row &ligne) { enAttente.append(ligne.text("id")); });
        for (const QString &mouvement : enAttente)
            r.leverIncident(u"mouvement"_qs, mouvement);
        r.supprimer(Tables::localMouvementsStock(), u"produit_id = ? AND synced = 0"_qs, {produitId});
    });
}

// Gives up the element behind an incident, then removes the incident. False means nothing was
// changed; true is returned even if the element was already gone or uploaded, since the incident
// goes in either case. achatsCarte matters only for a sale.
bool abandonnerElement(Requetes &r, const IncidentSync &incident, qint64 achatsCarte)
{
    // This list and the branches below go together: the last else takes whatever remains as a
    // product, so a type added here without its own branch would delete a product.
    static const QStringList kTypes{u"vente"_qs, u"mouvement"_qs, u"unite"_qs, u"suppression_unite"_qs, u"produit"_qs};
    if (incident.informatif || !kTypes.contains(incident.type))
        return false;
    const QString &id = incident.elementId;
    // Element and incident go in one transaction, so the incident does not vanish while its
    // element is half removed.
    r.transaction([&] {
        if (incident.type == u"vente"_qs)
            abandonnerVente(r, id, achatsCarte);
        else if (incident.type == u"mouvement"_qs)
            r.supprimer(Tables::localMouvementsStock(), u"id = ? AND synced = 0"_qs, {id});
        else if (incident.type == u"unite"_qs)
            abandonnerUnite(r, id);
        else if (incident.type == u"suppression_unite"_qs)
            r.retirerSuppressionUnite(id);
        else
            abandonnerProduit(r, id);
        r.supprimerIncident(incident.cle);
    });
    return true;
}

} // namespace Kovalu::Local::Nettoyages
