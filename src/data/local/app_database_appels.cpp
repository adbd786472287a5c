// The one-line operations of AppDatabase, each run on the worker through `appeler`. Out of the
// header: each instantiates a coroutine and the worker's templates, which every file including
// the database would otherwise compile again.
#include "data/local/app_database.h"

namespace Kovalu::Local {

// Turns an operation on `Requetes` into a task for the interface side. `Operation` is a
// compile-time function pointer, and the result type is computed from calling it with `Requetes &`
// and lvalue arguments. For `&OperationsTiers::getTier` and a `QString`, A is `QString` and the
// result is `QCoro::Task<std::optional<LocalTier>>`. The wrappers below return that task
// unchanged, so an operation whose return type changes stops compiling here until its wrapper
// agrees.
template <auto Operation, typename... A>
auto AppDatabase::appeler(A... arguments) -> QCoro::Task<std::invoke_result_t<decltype(Operation), Requetes &, A &...>>
{
    // The arguments are moved into the closure because the wrapper's parameters are gone once it
    // has returned its task. `mutable` lets the operation receive the captured values as non-const
    // lvalues, which is the form used to compute the return type above.
    return executer([... arguments = std::move(arguments)](Requetes &r) mutable { return Operation(r, arguments...); });
}

// Groups a shop's packaging levels by product. A product without levels has no key in the map, so
// readers must treat a missing key as an empty list.
Async::Stream<QHash<QString, std::vector<LocalConditionnement>>> AppDatabase::watchConditionnementsParProduit(QString boutiqueId)
{
    using ParProduit = QHash<QString, std::vector<LocalConditionnement>>;
    // The shop id is captured by value because the stream can run the query after this function
    // has returned. The table named here goes with what the query reads, so the two must change
    // together.
    return suivre<ParProduit>({QStringLiteral("local_conditionnements")}, [boutiqueId](Requetes &r) {
        ParProduit carte;
        // The operation returns its vector by value, and the loop keeps that temporary alive, so
        // its elements may be moved from.
        for (LocalConditionnement &niveau : OperationsCatalogue::getConditionnementsDeBoutique(r, boutiqueId)) {
            // The list is looked up before the move because `produitId` belongs to `niveau` and
            // may be emptied by it. `operator[]` creates the list on first sight: rows A1, B1, A2
            // give A: [A1, A2] and B: [B1], in query order within each product.
            std::vector<LocalConditionnement> &liste = carte[niveau.produitId];
            liste.push_back(std::move(niveau));
        }
        return carte;
    });
}

Async::Stream<std::vector<ComptageInventaire>> AppDatabase::watchComptages(QString boutiqueId)
{
    // Runs the same operation as `getComptages` below, so the stream and the single read give the
    // same rows in the same order for the same data.
    return suivre<std::vector<ComptageInventaire>>({QStringLiteral("local_comptages_inventaire")}, [boutiqueId](Requetes &r) {
        return OperationsCatalogue::getComptages(r, boutiqueId);
    });
}

QCoro::Task<std::vector<LocalTier>> AppDatabase::getTiersByBoutique(QString boutiqueId, std::optional<QString> type)
{
    // A missing `type` travels as `nullopt`, which stays distinct from an empty string.
    return appeler<&OperationsTiers::getTiersByBoutique>(boutiqueId, type);
}

QCoro::Task<std::optional<LocalTier>> AppDatabase::getTier(QString tierId)
{
    return appeler<&OperationsTiers::getTier>(tierId);
}

QCoro::Task<std::optional<LocalTier>> AppDatabase::getTierParTelephone(QString boutiqueId, QString type, QString telephone)
{
    // Three arguments of one type follow each other: swapping `boutiqueId` and `type` would still
    // compile, so the order has to be checked by eye against the operation.
    return appeler<&OperationsTiers::getTierParTelephone>(boutiqueId, type, telephone);
}

QCoro::Task<void> AppDatabase::upsertTier(LocalTiersCompanion tier)
{
    return appeler<&OperationsTiers::upsertTier>(tier);
}

QCoro::Task<void> AppDatabase::modifierTier(QString tierId, QString nom, std::optional<QString> telephone)
{
    return appeler<&OperationsTiers::modifierTier>(tierId, nom, telephone);
}

QCoro::Task<std::optional<LocalPaiementTier>> AppDatabase::enregistrerPaiementTier(LocalPaiementsTiersCompanion paiement)
{
    // The payment can come back as `nullopt`, so a caller has to test the result before using it.
    return appeler<&OperationsTiers::enregistrerPaiementTier>(paiement);
}

QCoro::Task<std::vector<LocalPaiementTier>> AppDatabase::getPaiementsTier(QString tierId)
{
    return appeler<&OperationsTiers::getPaiementsTier>(tierId);
}

QCoro::Task<LocalTier> AppDatabase::rattacherTier(QString ancienId, LocalTiersCompanion serveur)
{
    // `ancienId` is passed apart from the companion, which lets the row's former id differ from
    // the one the server's version carries. The result is a plain `LocalTier`, so there is no
    // empty value to test for.
    return appeler<&OperationsTiers::rattacherTier>(ancienId, serveur);
}

QCoro::Task<std::vector<LocalVente>> AppDatabase::getVentesACredit(QString boutiqueId)
{
    return appeler<&OperationsTiers::getVentesACredit>(boutiqueId);
}

QCoro::Task<void> AppDatabase::supprimerTier(QString tierId)
{
    return appeler<&OperationsTiers::supprimerTier>(tierId);
}

QCoro::Task<bool> AppDatabase::tierADetteEnAttente(QString tierId)
{
    return appeler<&OperationsTiers::tierADetteEnAttente>(tierId);
}

QCoro::Task<void> AppDatabase::appliquerTiersServeur(QString boutiqueId, std::vector<LocalTiersCompanion> tiers, std::optional<QString> type, bool listeComplete)
{
    // `type` and `listeComplete` describe the list being applied, so they must match the request
    // that produced `tiers`.
    return appeler<&OperationsTiers::appliquerTiersServeur>(boutiqueId, tiers, type, listeComplete);
}

QCoro::Task<std::optional<LocalSession>> AppDatabase::getSessionOuverte(QString boutiqueId)
{
    return appeler<&OperationsCaisse::getSessionOuverte>(boutiqueId);
}

QCoro::Task<OperationsCaisse::PremiersPas> AppDatabase::premiersPas(QString boutiqueId)
{
    return appeler<&OperationsCaisse::premiersPas>(boutiqueId);
}

QCoro::Task<void> AppDatabase::upsertSession(LocalSessionsCompanion session)
{
    return appeler<&OperationsCaisse::upsertSession>(session);
}

QCoro::Task<void> AppDatabase::insertDepense(LocalDepensesCompanion depense)
{
    return appeler<&OperationsCaisse::insertDepense>(depense);
}

QCoro::Task<std::optional<LocalProduit>> AppDatabase::getProduit(QString id)
{
    return appeler<&OperationsCatalogue::getProduit>(id);
}

QCoro::Task<QSet<QString>> AppDatabase::codesBarreConnus()
{
    // With no arguments the closure captures nothing and the operation receives only `Requetes`;
    // the caller therefore cannot narrow the set to one shop.
    return appeler<&OperationsCatalogue::codesBarreConnus>();
}

QCoro::Task<void> AppDatabase::enregistrerProduit(LocalProduitsCompanion produit, std::vector<LocalConditionnementsCompanion> niveaux)
{
    // The product and its levels go to the worker in one job, so no other job has to be awaited
    // between the two.
    return appeler<&OperationsCatalogue::enregistrerProduit>(produit, niveaux);
}

QCoro::Task<qint64> AppDatabase::marquerProduitSync(QString id)
{
    return appeler<&OperationsCatalogue::marquerProduitSync>(id);
}

QCoro::Task<qint64> AppDatabase::modifierProduits(QString boutiqueId, QStringList ids, LocalProduitsCompanion changements)
{
    return appeler<&OperationsCatalogue::modifierProduits>(boutiqueId, ids, changements);
}

QCoro::Task<void> AppDatabase::retirerProduitRefuse(QString produitId)
{
    // `appeler` only needs a function whose first parameter accepts `Requetes &`, so the functions
    // of `Nettoyages` pass through it like the others. This one and `supprimerProduit` have the
    // same signature, and the compiler would not notice one used for the other.
    return appeler<&Nettoyages::retirerProduitRefuse>(produitId);
}

QCoro::Task<void> AppDatabase::supprimerProduit(QString produitId)
{
    return appeler<&Nettoyages::supprimerProduit>(produitId);
}

QCoro::Task<std::vector<LocalCategory>> AppDatabase::getCategoriesByBoutique(QString boutiqueId)
{
    return appeler<&OperationsCatalogue::getCategoriesByBoutique>(boutiqueId);
}

QCoro::Task<void> AppDatabase::upsertAllCategories(std::vector<LocalCategoriesCompanion> categories)
{
    return appeler<&OperationsCatalogue::upsertAllCategories>(categories);
}

QCoro::Task<void> AppDatabase::deleteCategorie(QString id)
{
    return appeler<&OperationsCatalogue::deleteCategorie>(id);
}

QCoro::Task<std::vector<LocalConditionnement>> AppDatabase::getConditionnementsDuProduit(QString produitId)
{
    return appeler<&OperationsCatalogue::getConditionnementsDuProduit>(produitId);
}

QCoro::Task<std::vector<LocalConditionnement>> AppDatabase::getConditionnementsDeBoutique(QString boutiqueId)
{
    return appeler<&OperationsCatalogue::getConditionnementsDeBoutique>(boutiqueId);
}

QCoro::Task<void> AppDatabase::remplacerConditionnements(QString produitId, std::vector<LocalConditionnementsCompanion> niveaux)
{
    return appeler<&OperationsCatalogue::remplacerConditionnements>(produitId, niveaux);
}

QCoro::Task<std::optional<LocalRecuConfig>> AppDatabase::getRecuConfig(QString boutiqueId)
{
    return appeler<&OperationsCatalogue::getRecuConfig>(boutiqueId);
}

QCoro::Task<void> AppDatabase::upsertRecuConfig(LocalRecuConfigsCompanion config)
{
    return appeler<&OperationsCatalogue::upsertRecuConfig>(config);
}

QCoro::Task<std::optional<LocalRecuConfig>> AppDatabase::getRecuConfigNonSync(QString boutiqueId)
{
    // Same signature and result type as `getRecuConfig`: only the function named here tells the
    // two reads apart.
    return appeler<&OperationsCatalogue::getRecuConfigNonSync>(boutiqueId);
}

QCoro::Task<std::vector<ComptageInventaire>> AppDatabase::getComptages(QString boutiqueId)
{
    return appeler<&OperationsCatalogue::getComptages>(boutiqueId);
}

QCoro::Task<qint64> AppDatabase::viderComptages(QString boutiqueId)
{
    return appeler<&OperationsCatalogue::viderComptages>(boutiqueId);
}

QCoro::Task<OperationsCatalogue::MarqueCatalogue> AppDatabase::marquerCatalogue(QString boutiqueId)
{
    // The mark returned here is what the two catalogue applications below accept, so it has to be
    // obtained before them. The calls are separate tasks, and other database work can run between
    // them.
    return appeler<&OperationsCatalogue::marquerCatalogue>(boutiqueId);
}

QCoro::Task<void> AppDatabase::appliquerCatalogueServeur(QString boutiqueId, std::vector<LocalCategoriesCompanion> categories, std::vector<LocalConditionnementsCompanion> conditionnements, std::vector<LocalProduitsCompanion> produits, std::optional<OperationsCatalogue::MarqueCatalogue> marque)
{
    // The three lists are copied once on the way into `appeler`, since they are passed as lvalues,
    // then moved into the closure. `marque` is optional here, while `appliquerCategoriesServeur`
    // requires one.
    return appeler<&OperationsCatalogue::appliquerCatalogueServeur>(boutiqueId, categories, conditionnements, produits, marque);
}

QCoro::Task<void> AppDatabase::appliquerCategoriesServeur(QString boutiqueId, std::vector<LocalCategoriesCompanion> categories, OperationsCatalogue::MarqueCatalogue marque)
{
    return appeler<&OperationsCatalogue::appliquerCategoriesServeur>(boutiqueId, categories, marque);
}

QCoro::Task<std::vector<LocalTableResto>> AppDatabase::getTablesResto(QString boutiqueId)
{
    return appeler<&OperationsRestaurant::getTablesResto>(boutiqueId);
}

QCoro::Task<bool> AppDatabase::aTablesRestoNonSync(QString boutiqueId)
{
    return appeler<&OperationsRestaurant::aTablesRestoNonSync>(boutiqueId);
}

QCoro::Task<void> AppDatabase::remplacerTablesResto(QString boutiqueId, std::vector<LocalTableResto> tables, bool synced)
{
    // `synced` is the caller's statement about the rows it supplies; it is forwarded as given, as
    // in `remplacerGroupesOptions`.
    return appeler<&OperationsRestaurant::remplacerTablesResto>(boutiqueId, tables, synced);
}

QCoro::Task<std::vector<LocalGroupeOptions>> AppDatabase::getGroupesOptions(QString boutiqueId)
{
    return appeler<&OperationsRestaurant::getGroupesOptions>(boutiqueId);
}

QCoro::Task<bool> AppDatabase::aGroupesOptionsNonSync(QString boutiqueId)
{
    return appeler<&OperationsRestaurant::aGroupesOptionsNonSync>(boutiqueId);
}

QCoro::Task<void> AppDatabase::remplacerGroupesOptions(QString boutiqueId, std::vector<LocalGroupeOptions> groupes, bool synced)
{
    return appeler<&OperationsRestaurant::remplacerGroupesOptions>(boutiqueId, groupes, synced);
}

QCoro::Task<void> AppDatabase::marquerEpuise(QString boutiqueId, QString produitId, bool epuise)
{
    return appeler<&OperationsRestaurant::marquerEpuise>(boutiqueId, produitId, epuise);
}

QCoro::Task<QSet<QString>> AppDatabase::getProduitsEpuises(QString boutiqueId)
{
    return appeler<&OperationsRestaurant::getProduitsEpuises>(boutiqueId);
}

QCoro::Task<std::vector<LocalEpuise>> AppDatabase::getEpuisesNonSync(QString boutiqueId)
{
    return appeler<&OperationsRestaurant::getEpuisesNonSync>(boutiqueId);
}

QCoro::Task<void> AppDatabase::marquerEpuiseEnvoye(QString boutiqueId, QString produitId, QString jour)
{
    // The day is part of the call, as text, so the caller passes the day of the entry it sent
    // rather than letting the current day be assumed. All three arguments are strings, so their
    // order matters.
    return appeler<&OperationsRestaurant::marquerEpuiseEnvoye>(boutiqueId, produitId, jour);
}

QCoro::Task<void> AppDatabase::rafraichirEpuises(QString boutiqueId, QStringList produitsEpuisesServeur)
{
    return appeler<&OperationsRestaurant::rafraichirEpuises>(boutiqueId, produitsEpuisesServeur);
}

QCoro::Task<void> AppDatabase::ouvrirCommande(LocalCommandesTableCompanion commande)
{
    return appeler<&OperationsRestaurant::ouvrirCommande>(commande);
}

QCoro::Task<void> AppDatabase::modifierCommande(QString commandeId, LocalCommandesTableCompanion changements)
{
    // The order to change is named by `commandeId`, separately from the companion holding the new
    // values.
    return appeler<&OperationsRestaurant::modifierCommande>(commandeId, changements);
}

QCoro::Task<std::optional<LocalCommandeTable>> AppDatabase::getCommande(QString commandeId)
{
    return appeler<&OperationsRestaurant::getCommande>(commandeId);
}

QCoro::Task<void> AppDatabase::ajouterLigne(LocalLignesCommandeCompanion ligne)
{
    return appeler<&OperationsRestaurant::ajouterLigne>(ligne);
}

QCoro::Task<qint64> AppDatabase::modifierLigneEnAttente(QString ligneId, std::optional<qint64> quantite, std::optional<QString> note, std::optional<qint64> service)
{
    // Each optional keeps "not given" apart from a real value: 0 or an empty note is still a
    // value, `nullopt` is none. Passing 3, `nullopt`, `nullopt` supplies only a quantity.
    // `quantite` and `service` share a type, so exchanging them would compile.
    return appeler<&OperationsRestaurant::modifierLigneEnAttente>(ligneId, quantite, note, service);
}

QCoro::Task<std::vector<LocalLigneCommande>> AppDatabase::getLignesCommande(QString commandeId)
{
    return appeler<&OperationsRestaurant::getLignesCommande>(commandeId);
}

QCoro::Task<void> AppDatabase::oublierBoutique(QString boutiqueId)
{
    return appeler<&Nettoyages::oublierBoutique>(boutiqueId);
}

QCoro::Task<void> AppDatabase::toutEffacer()
{
    // Runs the same `Nettoyages` operation as the free function `toutEffacer(AppDatabase &)`, so a
    // change to that operation affects both entry points.
    return appeler<&Nettoyages::toutEffacer>();
}

QCoro::Task<bool> AppDatabase::abandonnerElement(IncidentSync incident, qint64 achatsCarte)
{
    // `achatsCarte` is copied when the call is made: the worker sees the count as it was then,
    // even if the caller's own value changes before the job runs.
    return appeler<&Nettoyages::abandonnerElement>(incident, achatsCarte);
}

} // namespace Kovalu::Local
