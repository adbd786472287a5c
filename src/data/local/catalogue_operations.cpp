#include "data/local/catalogue_operations.h"

#include "data/local/lecture.h"
#include "data/local/tables.h"

namespace Kovalu::Local::OperationsCatalogue {

namespace {

constexpr qsizetype kTranche = 500;

// Runs `supprimer(tranche)` on consecutive slices of at most 500 identifiers.
void parTranches(const QStringList &ids, const std::function<void(const Sql::Args &)> &supprimer)
{
    for (qsizetype debut = 0; debut < ids.size(); debut += kTranche) {
        Sql::Args tranche;
        for (const QString &id : ids.mid(debut, kTranche))
            tranche.push_back(id);
        supprimer(tranche);
    }
}

QString dans(const QString &colonne, const Sql::Args &ids)
{
    return colonne + u" IN ("_qs + marquesIn(ids.size()) + u')';
}

} // namespace

std::optional<LocalProduit> getProduit(Requetes &r, const QString &id)
{
    return premiere<LocalProduit>(r.connexion(), u"SELECT * FROM local_produits WHERE id = ?"_qs, {id});
}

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
    if (changements.colonnes().isEmpty())
        return modifies;
    r.transaction([&] {
        parTranches(ids, [&](const Sql::Args &tranche) {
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
    r.transaction([&] {
        for (const auto &categorie : categories)
            r.upsert(Tables::localCategories(), categorie.colonnes());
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

ConditionnementsParProduit parProduit(const std::vector<LocalConditionnement> &niveaux)
{
    ConditionnementsParProduit groupes;
    QHash<QString, size_t> position;
    for (const LocalConditionnement &niveau : niveaux) {
        auto trouve = position.find(niveau.produitId);
        if (trouve == position.end()) {
            trouve = position.insert(niveau.produitId, groupes.size());
            groupes.push_back({niveau.produitId, {}});
        }
        groupes[*trouve].second.push_back(niveau);
    }
    return groupes;
}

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

void appliquerCatalogueServeur(Requetes &r, const QString &boutiqueId,
                               const std::vector<LocalCategoriesCompanion> &categories,
                               const std::vector<LocalConditionnementsCompanion> &conditionnements,
                               std::vector<LocalProduitsCompanion> produits)
{
    r.transaction([&] {
        const QHash<QString, qint64> ecarts = r.ecartsStockEnAttente(boutiqueId);
        const QSet<QString> gardes(ecarts.keyBegin(), ecarts.keyEnd());
        QSet<QString> locaux;
        r.connexion().forEach(u"SELECT id FROM local_produits WHERE boutique_id = ?"_qs, {boutiqueId},
                              [&](const Sql::Row &l) { locaux.insert(l.text("id")); });
        for (auto &produit : produits) {
            const QString id = produit.id.valueOr(QString());
            if (gardes.contains(id)) {
                if (locaux.contains(id))
                    produit.stockActuel = {};
                else
                    produit.stockActuel = produit.stockActuel.valueOr(0) + ecarts.value(id);
            }
            r.upsertProduit(produit);
        }
        upsertAllCategories(r, categories);

        QStringList recus;
        QSet<QString> dejaVus;
        for (const auto &produit : produits) {
            const QString id = produit.id.valueOr(QString());
            if (!dejaVus.contains(id)) {
                dejaVus.insert(id);
                recus << id;
            }
        }
        parTranches(recus, [&](const Sql::Args &tranche) {
            r.supprimer(Tables::localConditionnements(), dans(u"produit_id"_qs, tranche), tranche);
        });
        for (const auto &niveau : conditionnements)
            r.upsert(Tables::localConditionnements(), niveau.colonnes());

        QStringList aRetirer;
        r.connexion().forEach(u"SELECT id FROM local_produits WHERE boutique_id = ? AND synced = 1"_qs, {boutiqueId},
                                   [&](const Sql::Row &l) {
                                       const QString id = l.text("id");
                                       if (!dejaVus.contains(id) && !gardes.contains(id))
                                           aRetirer << id;
                                   });
        parTranches(aRetirer, [&](const Sql::Args &tranche) {
            r.supprimer(Tables::localProduits(), dans(u"id"_qs, tranche), tranche);
            r.supprimer(Tables::localProduitUnites(), dans(u"produit_id"_qs, tranche) + u" AND synced = 1"_qs, tranche);
            r.supprimer(Tables::localConditionnements(), dans(u"produit_id"_qs, tranche), tranche);
        });

        QSet<QString> categoriesRecues;
        for (const auto &categorie : categories)
            categoriesRecues.insert(categorie.id.valueOr(QString()));
        Sql::Args categoriesARetirer;
        for (const LocalCategory &categorie : getCategoriesByBoutique(r, boutiqueId)) {
            if (!categoriesRecues.contains(categorie.id))
                categoriesARetirer.push_back(categorie.id);
        }
        if (!categoriesARetirer.empty())
            r.supprimer(Tables::localCategories(), dans(u"id"_qs, categoriesARetirer), categoriesARetirer);
    });
}

} // namespace Kovalu::Local::OperationsCatalogue
