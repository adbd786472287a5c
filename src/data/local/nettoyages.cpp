#include "data/local/nettoyages.h"

#include "data/local/lecture.h"
#include "data/local/local_tier.h"
#include "data/local/tables.h"
#include "data/local/tables_ii.h"

namespace Kovalu::Local::Nettoyages {

namespace {

void rendreAuClient(Requetes &r, const LocalVente &vente, qint64 achatsCarte)
{
    if (!vente.tierId || vente.tierId->isEmpty())
        return;
    const double credit = vente.montantTotal - vente.montantAcompte;
    if (vente.modePaiement == u"CREDIT"_qs && credit > 0) {
        r.miseAJourPersonnalisee(u"UPDATE local_tiers SET solde_du = MAX(solde_du - ?, 0) WHERE id = ?"_qs,
                                 {credit, *vente.tierId}, u"local_tiers"_qs);
    }
    const qint64 points = vente.fidelite == u"POINTS"_qs ? vente.fidelitePoints.value_or(0) : 0;
    const qint64 achats = vente.fidelite == u"CARTE"_qs ? achatsCarte : 0;
    if (points > 0 || achats > 0) {
        r.miseAJourPersonnalisee(u"UPDATE local_tiers SET fidelite_points = fidelite_points + ?, "
                                 "fidelite_achats = fidelite_achats + ? WHERE id = ?"_qs,
                                 {points, achats, *vente.tierId}, u"local_tiers"_qs);
    }
}

void abandonnerVente(Requetes &r, const QString &id, qint64 achatsCarte)
{
    const std::optional<LocalVente> vente = r.getVente(id);
    // A sale the server already has keeps its lines, units and customer: only its incident goes.
    if (vente && vente->synced)
        return;
    if (vente)
        rendreAuClient(r, *vente, achatsCarte);
    r.miseAJourPersonnalisee(u"UPDATE local_produit_unites SET statut = 'DISPONIBLE', vente_id_local = NULL "
                             "WHERE vente_id_local = ?"_qs,
                             {id}, u"local_produit_unites"_qs);
    r.supprimer(Tables::localLignesVente(), u"vente_id_local = ?"_qs, {id});
    r.supprimer(Tables::localVentes(), u"id_local = ? AND synced = 0"_qs, {id});
}

void abandonnerUnite(Requetes &r, const QString &id)
{
    bool trouvee = false;
    bool attend = false;
    bool disponible = false;
    QString produitId;
    r.executeur().selectionner(u"SELECT produit_id, statut, synced FROM local_produit_unites WHERE id = ?"_qs, {id},
                               [&](const LecteurLigne &l) {
                                   trouvee = true;
                                   attend = !l.booleen(u"synced"_qs);
                                   disponible = l.texte(u"statut"_qs) == u"DISPONIBLE"_qs;
                                   produitId = l.texte(u"produit_id"_qs);
                               });
    if (!trouvee || !attend)
        return;
    r.deleteUnite(id);
    if (disponible)
        r.ajusterStockProduit(produitId, -1);
}

void abandonnerProduit(Requetes &r, const QString &id)
{
    r.supprimer(Tables::localProduitUnites(), u"produit_id = ? AND synced = 0"_qs, {id});
    r.supprimer(Tables::localMouvementsStock(), u"produit_id = ? AND synced = 0"_qs, {id});
    // Its packaging levels go with it: their barcodes would still be found at the till.
    bool supprime = false;
    r.executeur().selectionner(u"SELECT 1 AS n FROM local_produits WHERE id = ? AND synced = 0"_qs, {id},
                               [&](const LecteurLigne &) { supprime = true; });
    if (!supprime)
        return;
    r.supprimer(Tables::localProduits(), u"id = ? AND synced = 0"_qs, {id});
    r.supprimer(Tables::localConditionnements(), u"produit_id = ?"_qs, {id});
}

} // namespace

void viderDonneesSynchronisees(Requetes &r)
{
    r.transaction([&] {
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
        r.supprimer(Tables::localConditionnements(), u"produit_id NOT IN (SELECT id FROM local_produits)"_qs, {});
        r.supprimer(Tables::localCategories(), {}, {});
        r.supprimer(Tables::localSyncIncidents(), u"informatif = 1"_qs, {});
        // An order goes only once none of its lines waits: a waiting line without its order
        // would never be uploaded.
        const QString commandesFinies = u"SELECT c.id FROM local_commandes_table c WHERE c.synced = 1 AND NOT EXISTS "
                                        "(SELECT 1 FROM local_lignes_commande l WHERE l.commande_id = c.id AND l.synced = 0)"_qs;
        r.supprimer(Tables::localLignesCommande(), u"synced = 1 AND commande_id IN ("_qs + commandesFinies + u')', {});
        r.supprimer(Tables::localCommandesTable(), u"id IN ("_qs + commandesFinies + u')', {});
        r.supprimer(Tables::localTablesResto(), u"synced = 1"_qs, {});
    });
}

void oublierBoutique(Requetes &r, const QString &boutiqueId)
{
    r.transaction([&] {
        for (const TableDef *table : Tables::schemaComplet()) {
            if (table->indexOf(u"boutique_id"_qs) >= 0)
                r.executeur().executer(u"DELETE FROM "_qs + table->name + u" WHERE boutique_id = ?"_qs, {boutiqueId});
        }
        r.supprimer(Tables::localLignesVente(), u"vente_id_local NOT IN (SELECT id_local FROM local_ventes)"_qs, {});
        r.supprimer(Tables::localLignesCommande(), u"commande_id NOT IN (SELECT id FROM local_commandes_table)"_qs, {});
    });
}

void toutEffacer(Requetes &r)
{
    r.transaction([&] {
        for (const TableDef *table : Tables::schemaComplet())
            r.supprimer(*table, {}, {});
    });
}

void copierCatalogueDepuis(Requetes &cible, Requetes &source)
{
    static const std::vector<const TableDef *> copiees{
        &Tables::localProduits(),     &Tables::localCategories(),   &Tables::localConditionnements(),
        &Tables::localProduitUnites(), &Tables::localTiers(),       &Tables::localRecuConfigs(),
        &Tables::localTablesResto(),  &Tables::localGroupesOptions(), &Tables::localEpuises(),
    };
    // Rows are copied as stored, column by column, so that every table keeps its exact values.
    std::vector<std::vector<ColonnesPosees>> lues(copiees.size());
    for (size_t t = 0; t < copiees.size(); ++t) {
        const TableDef &table = *copiees[t];
        source.executeur().selectionner(u"SELECT * FROM "_qs + table.name, {}, [&](const LecteurLigne &l) {
            ColonnesPosees ligne;
            for (int i = 0; i < int(table.columns.size()); ++i) {
                const ColumnDef &colonne = table.columns[i];
                QVariant valeur;
                switch (colonne.type) {
                case ColumnType::Integer:
                case ColumnType::Boolean:
                    if (auto v = l.entierNullable(colonne.name))
                        valeur = *v;
                    break;
                case ColumnType::Real:
                    if (auto v = l.reelNullable(colonne.name))
                        valeur = *v;
                    break;
                case ColumnType::Text:
                case ColumnType::Instant:
                    if (auto v = l.texteNullable(colonne.name))
                        valeur = *v;
                    break;
                }
                if (&table == &Tables::localTiers() && colonne.name == u"solde_du"_qs)
                    valeur = 0.0;
                if (!valeur.isNull())
                    ligne.emplace_back(i, valeur);
            }
            lues[t].push_back(std::move(ligne));
        });
    }
    toutEffacer(cible);
    cible.transaction([&] {
        for (size_t t = 0; t < copiees.size(); ++t) {
            for (const ColonnesPosees &ligne : lues[t])
                cible.inserer(*copiees[t], ligne, copiees[t]->name);
        }
    });
}

bool abandonnerElement(Requetes &r, const IncidentSync &incident, qint64 achatsCarte)
{
    static const QStringList kTypes{u"vente"_qs, u"mouvement"_qs, u"unite"_qs, u"suppression_unite"_qs, u"produit"_qs};
    if (incident.informatif || !kTypes.contains(incident.type))
        return false;
    const QString &id = incident.elementId;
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
