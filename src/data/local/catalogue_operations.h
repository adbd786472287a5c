#pragma once

// Categories, packaging levels, receipt settings, inventory counts and the merge of the server's
// catalogue of a shop, run on the connection's thread (see tiers_operations.h).
#include "data/local/comptage_inventaire.h"
#include "data/local/local_category.h"
#include "data/local/local_conditionnement.h"
#include "data/local/local_produit.h"
#include "data/local/local_recu_config.h"
#include "data/local/requetes.h"

#include <QHash>
#include <QSet>

#include <map>

namespace Kovalu::Local::OperationsCatalogue {

// The shop's catalogue rows at the moment a server list was asked for. Its application leaves
// alone the rows written since (a sale, an edit, a count made while the list was on its way),
// which keep their local content until a list read after them comes:
//   const MarqueCatalogue marque = co_await db.marquerCatalogue(boutique);   // before the request
//   co_await db.appliquerCatalogueServeur(boutique, categories, niveaux, produits, marque);
struct MarqueCatalogue {
    quint64 sequence = 0;
    QHash<qint64, QString> produits;         // rowid → product id
    QHash<qint64, QString> categories;       // rowid → category id
    QHash<qint64, QString> conditionnements; // rowid → product id
};
// On the connection that writes: its own log tells which rows changed after the mark.
MarqueCatalogue marquerCatalogue(Requetes &r, const QString &boutiqueId);

// One product by its identifier, whatever its shop; none when there is no such row.
std::optional<LocalProduit> getProduit(Requetes &r, const QString &id);
// The barcodes of every shop's products and packagings on this machine: what the till scans.
QSet<QString> codesBarreConnus(Requetes &r);
// The product row and its packaging levels (those stored before are replaced) in one
// transaction: a product sold by retail never stands at the till without its levels.
void enregistrerProduit(Requetes &r, const LocalProduitsCompanion &produit,
                        const std::vector<LocalConditionnementsCompanion> &niveaux);
// 1 when the row was there.
qint64 marquerProduitSync(Requetes &r, const QString &id);
// The set columns of `changements` on those of `ids` that belong to the shop; the count changed.
qint64 modifierProduits(Requetes &r, const QString &boutiqueId, const QStringList &ids,
                        const LocalProduitsCompanion &changements);

std::vector<LocalCategory> getCategoriesByBoutique(Requetes &r, const QString &boutiqueId);
void upsertAllCategories(Requetes &r, const std::vector<LocalCategoriesCompanion> &categories);
// The server's categories of the shop, but those written since `marque`.
void appliquerCategoriesServeur(Requetes &r, const QString &boutiqueId, const std::vector<LocalCategoriesCompanion> &categories,
                                const MarqueCatalogue &marque);
// Only the category row: its products keep their category id and its sub-categories their parent.
void deleteCategorie(Requetes &r, const QString &id);

// Factor ascending.
std::vector<LocalConditionnement> getConditionnementsDuProduit(Requetes &r, const QString &produitId);
std::vector<LocalConditionnement> getConditionnementsDeBoutique(Requetes &r, const QString &boutiqueId);
void remplacerConditionnements(Requetes &r, const QString &produitId,
                               const std::vector<LocalConditionnementsCompanion> &niveaux);

std::optional<LocalRecuConfig> getRecuConfig(Requetes &r, const QString &boutiqueId);
void upsertRecuConfig(Requetes &r, const LocalRecuConfigsCompanion &config);
std::optional<LocalRecuConfig> getRecuConfigNonSync(Requetes &r, const QString &boutiqueId);

void enregistrerComptage(Requetes &r, const LocalComptagesInventaireCompanion &comptage);
std::vector<ComptageInventaire> getComptages(Requetes &r, const QString &boutiqueId);
qint64 viderComptages(Requetes &r, const QString &boutiqueId);
void supprimerComptage(Requetes &r, const QString &boutiqueId, const QString &produitId);

// Brings the shop's catalogue in line with the server's in one transaction, `produits` carrying
// the server's stock. A product with stock work still waiting for upload (a sale, a movement, a
// serial unit) keeps its local stock, or takes the server's plus that work when it is new here,
// and is never deleted; neither is a product the server has not accepted yet. That set is read
// inside the transaction, so a sale recorded while the catalogue was downloading keeps its
// decrement. With a `marque`, a product, its packagings or a category written since are left as
// they are (neither replaced nor deleted).
void appliquerCatalogueServeur(Requetes &r, const QString &boutiqueId,
                               const std::vector<LocalCategoriesCompanion> &categories,
                               const std::vector<LocalConditionnementsCompanion> &conditionnements,
                               std::vector<LocalProduitsCompanion> produits,
                               const std::optional<MarqueCatalogue> &marque = std::nullopt);

} // namespace Kovalu::Local::OperationsCatalogue
