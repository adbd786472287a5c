#include "data/local/restaurant_operations.h"

#include "data/local/lecture.h"
#include "data/local/tables.h"

namespace Kovalu::Local::OperationsRestaurant {

std::vector<LocalTableResto> getTablesResto(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalTableResto>(r.connexion(), u"SELECT * FROM local_tables_resto WHERE boutique_id = ? ORDER BY ordre ASC"_qs,
                                   {boutiqueId});
}

bool aTablesRestoNonSync(Requetes &r, const QString &boutiqueId)
{
    bool trouve = false;
    r.connexion().forEach(u"SELECT 1 AS n FROM local_tables_resto WHERE boutique_id = ? AND synced = 0 LIMIT 1"_qs,
                               {boutiqueId}, [&](const Sql::Row &) { trouve = true; });
    return trouve;
}

void remplacerTablesResto(Requetes &r, const QString &boutiqueId, std::vector<LocalTableResto> tables, bool synced)
{
    r.transaction([&] {
        r.supprimer(Tables::localTablesResto(), u"boutique_id = ?"_qs, {boutiqueId});
        for (LocalTableResto &table : tables) {
            table.synced = synced;
            r.inserer(Tables::localTablesResto(), table.colonnes());
        }
    });
}

std::vector<LocalGroupeOptions> getGroupesOptions(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalGroupeOptions>(
        r.connexion(), u"SELECT * FROM local_groupes_options WHERE boutique_id = ? ORDER BY ordre ASC"_qs, {boutiqueId});
}

bool aGroupesOptionsNonSync(Requetes &r, const QString &boutiqueId)
{
    bool trouve = false;
    r.connexion().forEach(u"SELECT 1 AS n FROM local_groupes_options WHERE boutique_id = ? AND synced = 0 LIMIT 1"_qs,
                               {boutiqueId}, [&](const Sql::Row &) { trouve = true; });
    return trouve;
}

void remplacerGroupesOptions(Requetes &r, const QString &boutiqueId, std::vector<LocalGroupeOptions> groupes, bool synced)
{
    r.transaction([&] {
        r.supprimer(Tables::localGroupesOptions(), u"boutique_id = ?"_qs, {boutiqueId});
        for (size_t i = 0; i < groupes.size(); ++i) {
            groupes[i].ordre = qint64(i);
            groupes[i].synced = synced;
            r.inserer(Tables::localGroupesOptions(), groupes[i].colonnes());
        }
    });
}

void marquerEpuise(Requetes &r, const QString &boutiqueId, const QString &produitId, bool epuise)
{
    auto marque = LocalEpuisesCompanion::insert(boutiqueId, produitId);
    marque.epuise = epuise;
    marque.synced = false;
    r.upsert(Tables::localEpuises(), marque.colonnes());
}

QSet<QString> getProduitsEpuises(Requetes &r, const QString &boutiqueId)
{
    QSet<QString> produits;
    r.connexion().forEach(u"SELECT produit_id FROM local_epuises WHERE boutique_id = ? AND jour = ? AND epuise = 1"_qs,
                               {boutiqueId, kJourEpuise},
                               [&](const Sql::Row &l) { produits.insert(l.text("produit_id")); });
    return produits;
}

std::vector<LocalEpuise> getEpuisesNonSync(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalEpuise>(r.connexion(), u"SELECT * FROM local_epuises WHERE boutique_id = ? AND synced = 0"_qs,
                               {boutiqueId});
}

void marquerEpuiseEnvoye(Requetes &r, const QString &boutiqueId, const QString &produitId, const QString &jour)
{
    LocalEpuisesCompanion c;
    c.synced = true;
    r.mettreAJour(Tables::localEpuises(), c.colonnes(), u"boutique_id = ? AND produit_id = ? AND jour = ?"_qs,
                  {boutiqueId, produitId, jour});
}

void rafraichirEpuises(Requetes &r, const QString &boutiqueId, const QStringList &produitsEpuisesServeur)
{
    r.transaction([&] {
        QSet<QString> enAttente;
        r.connexion().forEach(
            u"SELECT produit_id FROM local_epuises WHERE boutique_id = ? AND synced = 0 AND jour = ?"_qs,
            {boutiqueId, kJourEpuise}, [&](const Sql::Row &l) { enAttente.insert(l.text("produit_id")); });
        r.supprimer(Tables::localEpuises(), u"boutique_id = ? AND (synced = 1 OR jour <> ?)"_qs, {boutiqueId, kJourEpuise});
        for (const QString &produitId : produitsEpuisesServeur) {
            if (enAttente.contains(produitId))
                continue;
            auto marque = LocalEpuisesCompanion::insert(boutiqueId, produitId);
            marque.epuise = true;
            marque.synced = true;
            r.inserer(Tables::localEpuises(), marque.colonnes(), true);
        }
    });
}

void ouvrirCommande(Requetes &r, LocalCommandesTableCompanion commande)
{
    commande.rev = 1;
    commande.synced = false;
    r.inserer(Tables::localCommandesTable(), commande.colonnes());
}

void modifierCommande(Requetes &r, const QString &commandeId, const LocalCommandesTableCompanion &changements)
{
    r.transaction([&] {
        r.connexion().execute(u"UPDATE local_commandes_table SET rev = rev + 1, synced = 0 WHERE id = ?"_qs, {commandeId});
        r.mettreAJour(Tables::localCommandesTable(), changements.colonnes(), u"id = ?"_qs, {commandeId});
    });
}

QStringList commandesAEnvoyer(Requetes &r, const QString &boutiqueId)
{
    QStringList ids;
    r.connexion().forEach(
        u"SELECT c.id FROM local_commandes_table c WHERE c.boutique_id = ? AND (c.synced = 0 OR EXISTS (SELECT 1 FROM "
        "local_lignes_commande l WHERE l.commande_id = c.id AND l.synced = 0))"_qs,
        {boutiqueId}, [&](const Sql::Row &l) { ids << l.text("id"); });
    return ids;
}

bool confirmerEnvoiCommande(Requetes &r, const QString &commandeId, qint64 rev)
{
    return r.connexion().execute(u"UPDATE local_commandes_table SET synced = 1 WHERE id = ? AND rev = ?"_qs, {commandeId, rev}) > 0;
}

std::optional<LocalCommandeTable> getCommande(Requetes &r, const QString &commandeId)
{
    return premiere<LocalCommandeTable>(r.connexion(), u"SELECT * FROM local_commandes_table WHERE id = ?"_qs, {commandeId});
}

void ajouterLigne(Requetes &r, LocalLignesCommandeCompanion ligne)
{
    ligne.rev = 1;
    ligne.synced = false;
    r.inserer(Tables::localLignesCommande(), ligne.colonnes());
}

qint64 modifierLigneEnAttente(Requetes &r, const QString &ligneId, std::optional<qint64> quantite,
                              std::optional<QString> note, std::optional<qint64> service)
{
    if (note)
        note = note->trimmed();
    return r.connexion().execute(
        u"UPDATE local_lignes_commande SET rev = rev + 1, synced = 0, quantite = COALESCE(?, quantite), "
        "note = COALESCE(?, note), service = COALESCE(?, service) WHERE id = ? AND statut = 'A_ENVOYER'"_qs,
        {quantite, note, service, ligneId});
}

bool confirmerEnvoiLigne(Requetes &r, const QString &ligneId, qint64 rev)
{
    return r.connexion().execute(u"UPDATE local_lignes_commande SET synced = 1 WHERE id = ? AND rev = ?"_qs, {ligneId, rev}) > 0;
}

std::vector<LocalLigneCommande> getLignesCommande(Requetes &r, const QString &commandeId)
{
    return lister<LocalLigneCommande>(
        r.connexion(), u"SELECT * FROM local_lignes_commande WHERE commande_id = ? ORDER BY creee_le ASC"_qs, {commandeId});
}

} // namespace Kovalu::Local::OperationsRestaurant
