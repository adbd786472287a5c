/*
 * Reads and writes a shop's catalogue tables through the Requetes it is given, and merges the
 * server's copy into them without losing local work. A merge has two steps: marquerCatalogue notes
 * the change sequence and the keys of the rows before the download, then
 * appliquerCatalogueServeur, or appliquerCategoriesServeur for categories alone, works out which
 * rows changed since and leaves them out. The keys are needed because the connection reports
 * changes by rowid while the server's lists go by id. The mark travels through the caller; the
 * functions keep nothing between calls outside the database.
 */
#include "data/local/catalogue_operations.h"

#include "data/local/lecture.h"
#include "data/local/tables.h"

namespace Kovalu::Local::OperationsCatalogue {

namespace {

// SQLite limits how many parameters one statement may bind, so long id lists are split. A slice
// may share its statement with another argument, as the shop id does in modifierProduits.
constexpr qsizetype kTranche = 500;

// Runs `supprimer(tranche)` on consecutive slices of at most 500 identifiers.
void parTranches(const QStringList &ids, const std::function<void(const Sql::Args &)> &supprimer)
{
    // 1200 ids give slices of 500, 500 and 200, since mid() stops at the end of the list. An empty
    // list never calls `supprimer`.
    for (qsizetype debut = 0; debut < ids.size(); debut += kTranche) {
        Sql::Args tranche;
        for (const QString &id : ids.mid(debut, kTranche))
            tranche.push_back(id);
        supprimer(tranche);
    }
}

// Only the number of ids is used here: the caller must bind the same ids itself, after the
// arguments of any placeholder standing earlier in the condition.
QString dans(const QString &colonne, const Sql::Args &ids)
{
    return colonne + u" IN ("_qs + marquesIn(ids.size()) + u')';
}

// rowid → key of the shop's rows of `table`, the key in column "k".
QHash<qint64, QString> clesParRowid(Requetes &r, const QString &sql, const QString &boutiqueId)
{
    QHash<qint64, QString> cles;
    r.connexion().forEach(sql, {boutiqueId}, [&](const Sql::Row &l) { cles.insert(l.integer("r"), l.text("k")); });
    return cles;
}

// These queries name their columns r and k, as clesParRowid expects. A packaging gives its
// product's id as key, not its own, so that a changed packaging protects the whole product.
const QString kClesProduits = u"SELECT rowid AS r, id AS k FROM local_produits WHERE boutique_id = ?"_qs;
const QString kClesCategories = u"SELECT rowid AS r, id AS k FROM local_categories WHERE boutique_id = ?"_qs;
const QString kClesConditionnements = u"SELECT rowid AS r, produit_id AS k FROM local_conditionnements WHERE boutique_id = ?"_qs;

// The keys of the rows of `table` written since the mark, found as they are now or as the mark
// saw them (a deleted row); nullopt when the connection cannot tell which rows changed.
std::optional<QSet<QString>> ecritsDepuis(Requetes &r, const Sql::Table &table, const QString &sqlCles,
                                          const QString &boutiqueId, quint64 sequence,
                                          const QHash<qint64, QString> &avant)
{
    // The changed rowids cover the whole table, whatever the shop; the lookups below narrow them
    // to this one.
    const std::optional<QSet<qint64>> lignes = r.connexion().changedRowsSince(table.name, sequence);
    if (!lignes)
        return std::nullopt;
    QSet<QString> cles;
    if (lignes->isEmpty())
        return cles;
    const QHash<qint64, QString> maintenant = clesParRowid(r, sqlCles, boutiqueId);
    // A row inserted since the mark is found only in `maintenant`, a deleted one only in `avant`.
    // If rowid 7 held product A at the mark and holds B now, both keys are kept. A rowid in
    // neither map, such as a row of another shop, adds nothing.
    for (const qint64 rowid : *lignes) {
        if (const auto trouve = maintenant.constFind(rowid); trouve != maintenant.cend())
            cles.insert(*trouve);
        if (const auto trouve = avant.constFind(rowid); trouve != avant.cend())
            cles.insert(*trouve);
    }
    return cles;
}

// What an application must leave alone. `tout`: the connection cannot tell, so nothing of that
// table is touched.
struct Ecrits {
    // Covers the packagings too: when set, `produits` stays empty and must not be read as "nothing
    // was written".
    bool tousProduits = false;
    bool toutesCategories = false;
    QSet<QString> produits; // with those whose packagings changed
    QSet<QString> categories;
};

// Must run before the merge writes anything, or the merge's own rows would count as written since
// the mark.
Ecrits ecritsDepuis(Requetes &r, const QString &boutiqueId, const MarqueCatalogue &marque)
{
    Ecrits ecrits;
    const auto produits = ecritsDepuis(r, Tables::localProduits(), kClesProduits, boutiqueId, marque.sequence, marque.produits);
    const auto niveaux = ecritsDepuis(r, Tables::localConditionnements(), kClesConditionnements, boutiqueId,
                                      marque.sequence, marque.conditionnements);
    const auto categories = ecritsDepuis(r, Tables::localCategories(), kClesCategories, boutiqueId, marque.sequence,
                                         marque.categories);
    // A product and its packagings are merged together, so not knowing the changes of one table is
    // enough to leave both alone. Categories are judged apart and can still be merged.
    ecrits.tousProduits = !produits || !niveaux;
    if (!ecrits.tousProduits)
        ecrits.produits = *produits + *niveaux;
    ecrits.toutesCategories = !categories;
    if (categories)
        ecrits.categories = *categories;
    return ecrits;
}

// The products and packagings of the server's catalogue, but those of `ecritsDepuisMarque` and
// those still waiting for upload: the server's copy of a row edited here replaces it only once its
// upload is answered, or the edit would be marked sent and never leave.
void appliquerProduitsServeur(Requetes &r, const QString &boutiqueId,
                              const std::vector<LocalConditionnementsCompanion> &conditionnements,
                              std::vector<LocalProduitsCompanion> produits, const QSet<QString> &ecritsDepuisMarque)
{
    const QSet<QString> ecrits = ecritsDepuisMarque + r.produitsNonEnvoyes(boutiqueId);
    // Product id to the stock change not uploaded yet; its keys are the products whose stock and
    // row must survive the merge.
    const QHash<QString, qint64> ecarts = r.ecartsStockEnAttente(boutiqueId);
    const QSet<QString> gardes(ecarts.keyBegin(), ecarts.keyEnd());
    // Read before the loop adds products. A new product listed twice is thus still treated as new
    // the second time, and its stock is computed again from the server's figure.
    QSet<QString> locaux;
    r.connexion().forEach(u"SELECT id FROM local_produits WHERE boutique_id = ?"_qs, {boutiqueId},
                          [&](const Sql::Row &l) { locaux.insert(l.text("id")); });
    QStringList recus;
    QSet<QString> dejaVus;
    for (auto &produit : produits) {
        const QString id = produit.id.valueOr(QString());
        // `dejaVus` takes the skipped products as well, because the removal below must know that
        // the server still has them. `recus` takes only those whose packagings will be replaced,
        // each once.
        if (!dejaVus.contains(id)) {
            dejaVus.insert(id);
            if (!ecrits.contains(id))
                recus << id;
        }
        if (ecrits.contains(id))
            continue;
        // The server's stock does not include the waiting work yet. A stored product already
        // counts it, so its stock column is left out of the write. A new one gets it added: server
        // stock 10 with a waiting change of -3 is stored as 7.
        if (gardes.contains(id)) {
            if (locaux.contains(id))
                produit.stockActuel = {};
            else
                produit.stockActuel = produit.stockActuel.valueOr(0) + ecarts.value(id);
        }
        r.upsertProduit(produit);
    }

    // The old levels go before the new ones are written, so a level dropped by the server
    // disappears. A received product without levels in `conditionnements` ends with none.
    parTranches(recus, [&](const Sql::Args &tranche) {
        r.supprimer(Tables::localConditionnements(), dans(u"produit_id"_qs, tranche), tranche);
    });
    for (const auto &niveau : conditionnements) {
        if (!ecrits.contains(niveau.produitId.valueOr(QString())))
            r.upsert(Tables::localConditionnements(), niveau.colonnes());
    }

    // The server's list must be complete: a synchronised product missing from it is removed unless
    // it has waiting stock work or a protected edit. With an empty list, that means every
    // synchronised product outside those two sets. The ids are collected first, so the deletes run
    // after the query has ended.
    QStringList aRetirer;
    r.connexion().forEach(u"SELECT id FROM local_produits WHERE boutique_id = ? AND synced = 1"_qs, {boutiqueId},
                          [&](const Sql::Row &l) {
                              const QString id = l.text("id");
                              if (!dejaVus.contains(id) && !gardes.contains(id) && !ecrits.contains(id))
                                  aRetirer << id;
                          });
    parTranches(aRetirer, [&](const Sql::Args &tranche) {
        r.supprimer(Tables::localProduits(), dans(u"id"_qs, tranche), tranche);
        // Units not synchronised yet stay, even though their product's row goes.
        r.supprimer(Tables::localProduitUnites(), dans(u"produit_id"_qs, tranche) + u" AND synced = 1"_qs, tranche);
        r.supprimer(Tables::localConditionnements(), dans(u"produit_id"_qs, tranche), tranche);
    });
}

} // namespace

std::optional<LocalProduit> getProduit(Requetes &r, const QString &id)
{
    return premiere<LocalProduit>(r.connexion(), u"SELECT * FROM local_produits WHERE id = ?"_qs, {id});
}

QSet<QString> codesBarreConnus(Requetes &r)
{
    QSet<QString> codes;
    r.connexion().forEach(u"SELECT code_barre FROM local_produits WHERE code_barre IS NOT NULL "
                             "UNION SELECT code_barre FROM local_conditionnements WHERE code_barre IS NOT NULL"_qs, {},
                          [&](const Sql::Row &l) { codes.insert(l.text("code_barre")); });
    return codes;
}

// remplacerConditionnements opens its own transaction inside this one. `produit.id` must be set,
// as it selects the levels to replace.
void enregistrerProduit(Requetes &r, const LocalProduitsCompanion &produit,
                        const std::vector<LocalConditionnementsCompanion> &niveaux)
{
    r.transaction([&] {
        r.upsertProduit(produit);
        remplacerConditionnements(r, produit.id.get(), niveaux);
    });
}

qint64 marquerProduitSync(Requetes &r, const QString &id)
{
    LocalProduitsCompanion synchronise;
    synchronise.synced = true;
    return r.mettreAJour(Tables::localProduits(), synchronise.colonnes(), u"id = ?"_qs, {id});
}

qint64 modifierProduits(Requetes &r, const QString &boutiqueId, const QStringList &ids,
                        const LocalProduitsCompanion &changements)
{
    qint64 modifies = 0;
    // Without a column to set there is no valid UPDATE to build, so this returns 0 before any
    // transaction is opened.
    if (changements.colonnes().isEmpty())
        return modifies;
    r.transaction([&] {
        parTranches(ids, [&](const Sql::Args &tranche) {
            // The shop id comes first because its placeholder precedes the IN list. All the slices
            // share one transaction, so a failure in a later one does not leave the earlier ones
            // applied.
            Sql::Args arguments{boutiqueId};
            arguments.insert(arguments.end(), tranche.begin(), tranche.end());
            modifies += r.mettreAJour(Tables::localProduits(), changements.colonnes(),
                                      u"boutique_id = ? AND "_qs + dans(u"id"_qs, tranche), arguments);
        });
    });
    return modifies;
}

std::vector<LocalCategory> getCategoriesByBoutique(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalCategory>(r.connexion(), u"SELECT * FROM local_categories WHERE boutique_id = ?"_qs, {boutiqueId});
}

void upsertAllCategories(Requetes &r, const std::vector<LocalCategoriesCompanion> &categories)
{
    // One transaction for the whole list, so it is stored entirely or not at all. Categories
    // missing from the list are not removed.
    r.transaction([&] {
        for (const auto &categorie : categories)
            r.upsert(Tables::localCategories(), categorie.colonnes());
    });
}

// Unlike appliquerCatalogueServeur, this only adds or updates: a category missing from the
// server's list stays.
void appliquerCategoriesServeur(Requetes &r, const QString &boutiqueId, const std::vector<LocalCategoriesCompanion> &categories,
                                const MarqueCatalogue &marque)
{
    r.transaction([&] {
        const Ecrits ecrits = ecritsDepuis(r, boutiqueId, marque);
        // Nothing has been written at this point, so leaving here changes nothing.
        if (ecrits.toutesCategories)
            return;
        for (const auto &categorie : categories) {
            if (!ecrits.categories.contains(categorie.id.valueOr(QString())))
                r.upsert(Tables::localCategories(), categorie.colonnes());
        }
    });
}

void deleteCategorie(Requetes &r, const QString &id)
{
    r.supprimer(Tables::localCategories(), u"id = ?"_qs, {id});
}

std::vector<LocalConditionnement> getConditionnementsDuProduit(Requetes &r, const QString &produitId)
{
    return lister<LocalConditionnement>(
        r.connexion(), u"SELECT * FROM local_conditionnements WHERE produit_id = ? ORDER BY facteur ASC"_qs, {produitId});
}

std::vector<LocalConditionnement> getConditionnementsDeBoutique(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalConditionnement>(
        r.connexion(), u"SELECT * FROM local_conditionnements WHERE boutique_id = ? ORDER BY facteur ASC"_qs, {boutiqueId});
}

// The levels are written with the product id they carry themselves, so the caller must give them
// the same `produitId`. An empty `niveaux` leaves the product without levels.
void remplacerConditionnements(Requetes &r, const QString &produitId,
                               const std::vector<LocalConditionnementsCompanion> &niveaux)
{
    r.transaction([&] {
        r.supprimer(Tables::localConditionnements(), u"produit_id = ?"_qs, {produitId});
        for (const auto &niveau : niveaux)
            r.upsert(Tables::localConditionnements(), niveau.colonnes());
    });
}

std::optional<LocalRecuConfig> getRecuConfig(Requetes &r, const QString &boutiqueId)
{
    return premiere<LocalRecuConfig>(r.connexion(), u"SELECT * FROM local_recu_configs WHERE boutique_id = ?"_qs,
                                     {boutiqueId});
}

void upsertRecuConfig(Requetes &r, const LocalRecuConfigsCompanion &config)
{
    r.upsert(Tables::localRecuConfigs(), config.colonnes());
}

// None both when the shop has no settings stored and when those stored are already synchronised.
std::optional<LocalRecuConfig> getRecuConfigNonSync(Requetes &r, const QString &boutiqueId)
{
    return premiere<LocalRecuConfig>(
        r.connexion(), u"SELECT * FROM local_recu_configs WHERE boutique_id = ? AND synced = 0"_qs, {boutiqueId});
}

void enregistrerComptage(Requetes &r, const LocalComptagesInventaireCompanion &comptage)
{
    r.upsert(Tables::localComptagesInventaire(), comptage.colonnes());
}

std::vector<ComptageInventaire> getComptages(Requetes &r, const QString &boutiqueId)
{
    return lister<ComptageInventaire>(r.connexion(), u"SELECT * FROM local_comptages_inventaire WHERE boutique_id = ?"_qs,
                                      {boutiqueId});
}

qint64 viderComptages(Requetes &r, const QString &boutiqueId)
{
    return r.supprimer(Tables::localComptagesInventaire(), u"boutique_id = ?"_qs, {boutiqueId});
}

void supprimerComptage(Requetes &r, const QString &boutiqueId, const QString &produitId)
{
    r.supprimer(Tables::localComptagesInventaire(), u"boutique_id = ? AND produit_id = ?"_qs, {boutiqueId, produitId});
}

MarqueCatalogue marquerCatalogue(Requetes &r, const QString &boutiqueId)
{
    // Brings the connection's view of other connections' commits up to date first: the mark then
    // counts only what is written after it.
    r.connexion().changedRowsSince(Tables::localProduits().name, 1);
    MarqueCatalogue marque;
    // Taken before the keys, so that a write falling in between would count as later than the mark
    // and be protected rather than overwritten.
    marque.sequence = r.connexion().changeSequence();
    // Kept because a row deleted afterwards can no longer be read: its rowid alone would not tell
    // which product or category to leave alone.
    marque.produits = clesParRowid(r, kClesProduits, boutiqueId);
    marque.categories = clesParRowid(r, kClesCategories, boutiqueId);
    marque.conditionnements = clesParRowid(r, kClesConditionnements, boutiqueId);
    return marque;
}

void appliquerCatalogueServeur(Requetes &r, const QString &boutiqueId,
                               const std::vector<LocalCategoriesCompanion> &categories,
                               const std::vector<LocalConditionnementsCompanion> &conditionnements,
                               std::vector<LocalProduitsCompanion> produits, const std::optional<MarqueCatalogue> &marque)
{
    r.transaction([&] {
        // Read first, while the changes since the mark are still only those of others. Without a
        // mark the sets are empty, and only the products protected by waiting uploads or stock
        // work are spared.
        const Ecrits ecrits = marque ? ecritsDepuis(r, boutiqueId, *marque) : Ecrits();
        if (!ecrits.tousProduits)
            appliquerProduitsServeur(r, boutiqueId, conditionnements, std::move(produits), ecrits.produits);
        if (ecrits.toutesCategories)
            return;
        QSet<QString> categoriesRecues;
        for (const auto &categorie : categories) {
            const QString id = categorie.id.valueOr(QString());
            // Noted even for a category that is skipped, since this set tells what the server
            // still has.
            categoriesRecues.insert(id);
            if (!ecrits.categories.contains(id))
                r.upsert(Tables::localCategories(), categorie.colonnes());
        }
        Sql::Args categoriesARetirer;
        // Read after the writes above, whose categories are all in `categoriesRecues` and so are
        // not candidates for removal.
        for (const LocalCategory &categorie : getCategoriesByBoutique(r, boutiqueId)) {
            if (!categoriesRecues.contains(categorie.id) && !ecrits.categories.contains(categorie.id))
                categoriesARetirer.push_back(categorie.id);
        }
        if (!categoriesARetirer.empty())
            r.supprimer(Tables::localCategories(), dans(u"id"_qs, categoriesARetirer), categoriesARetirer);
    });
}

} // namespace Kovalu::Local::OperationsCatalogue
