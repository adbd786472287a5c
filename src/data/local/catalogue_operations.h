#pragma once

// Categories, packaging levels, receipt settings, inventory counts and the merge of the server's
// catalogue of a shop, run on the connection's thread (see tiers_operations.h).
#include "data/local/comptage_inventaire.h"
#include "data/local/local_category.h"
#include "data/local/local_conditionnement.h"
#include "data/local/local_recu_config.h"
#include "data/local/requetes.h"

#include <QSet>

#include <map>

namespace Kovalu::Local::OperationsCatalogue {

std::vector<LocalCategory> getCategoriesByBoutique(Requetes &r, const QString &boutiqueId);
void upsertAllCategories(Requetes &r, const std::vector<LocalCategoriesCompanion> &categories);

// Factor ascending.
std::vector<LocalConditionnement> getConditionnementsDuProduit(Requetes &r, const QString &produitId);
std::vector<LocalConditionnement> getConditionnementsDeBoutique(Requetes &r, const QString &boutiqueId);
// Levels by product, keys in the order the products first occur (the live map of a shop).
using ConditionnementsParProduit = std::vector<std::pair<QString, std::vector<LocalConditionnement>>>;
ConditionnementsParProduit parProduit(const std::vector<LocalConditionnement> &niveaux);
void remplacerConditionnements(Requetes &r, const QString &produitId,
                               const std::vector<LocalConditionnementsCompanion> &niveaux);

std::optional<LocalRecuConfig> getRecuConfig(Requetes &r, const QString &boutiqueId);
void upsertRecuConfig(Requetes &r, const LocalRecuConfigsCompanion &config);
std::optional<LocalRecuConfig> getRecuConfigNonSync(Requetes &r, const QString &boutiqueId);

void enregistrerComptage(Requetes &r, const LocalComptagesInventaireCompanion &comptage);
std::vector<ComptageInventaire> getComptages(Requetes &r, const QString &boutiqueId);
qint64 viderComptages(Requetes &r, const QString &boutiqueId);
void supprimerComptage(Requetes &r, const QString &boutiqueId, const QString &produitId);

// Brings the shop's catalogue in line with the server's in one transaction, keeping products not
// yet accepted by the server and those in `gardes` (pending stock work).
void appliquerCatalogueServeur(Requetes &r, const QString &boutiqueId,
                               const std::vector<LocalCategoriesCompanion> &categories,
                               const std::vector<LocalConditionnementsCompanion> &conditionnements,
                               const std::vector<LocalProduitsCompanion> &produits, const QSet<QString> &gardes);

} // namespace Kovalu::Local::OperationsCatalogue
