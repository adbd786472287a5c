#pragma once

// The one local store of the application (one SQLite file per mode: "kovalu.db", and
// "kovalu_formation.db" for training mode, in the documents folder), a Sql::Database whose worker
// thread runs every operation. The file opens lazily on the first statement, on that worker, and
// is created or upgraded to the current schema there; the interface thread never waits on the
// disk. A file this version must not touch (a newer schema, not a database) is refused at that
// opening, before anything is written to it; that operation and every later one and every stream
// then fail with the French message of the refusal.
//
// Every operation returns a Task resumed on the interface thread:
//   auto produit = co_await db.getProduitByCodeBarre(boutique, code);
// A multi-step change runs as one transaction, in one hop on the worker:
//   co_await db.transaction([=](Requetes &r) { r.insertVente(v); r.ajusterStockProduit(id, -2); });
// Live queries are streams: each listen emits at once, then after every commit that touched the
// tables they read; a rolled-back transaction or a write that changed no row emits nothing.
//   _produits = db.watchProduitsByBoutique(boutique).listen([this](const auto &liste) { show(liste); });
#include "data/local/caisse_operations.h"
#include "data/local/catalogue_operations.h"
#include "data/local/nettoyages.h"
#include "data/local/requetes.h"
#include "data/local/restaurant_operations.h"
#include "data/local/tiers_operations.h"
#include "framework/async/stream.h"
#include "framework/sql/database.h"
#include "framework/sql/watch_stream.h"

#include <QCoroTask>

#include <exception>
#include <memory>
#include <mutex>

namespace Kovalu::Async {
class Clock;
}

namespace Kovalu::Local {

class AppDatabase {
public:
    // The database "<documents>/<nom>.db".
    explicit AppDatabase(const QString &nom = QStringLiteral("kovalu"));
    static std::unique_ptr<AppDatabase> formation();
    ~AppDatabase();

    AppDatabase(const AppDatabase &) = delete;
    AppDatabase &operator=(const AppDatabase &) = delete;

    QString cheminFichier() const;
    // The application's clock (the system's until set); `maintenant` reads it on the calling
    // thread, so that an operation run on the worker gets the time as a value.
    void setHorloge(std::shared_ptr<Async::Clock> horloge);
    QDateTime maintenant() const;
    // Finishes the operations already issued and closes the file; every later operation fails.
    void close();

    // Runs `f(Requetes&)` on the worker; its statements commit one by one. Not a coroutine on
    // purpose: g++ 12 destroys twice a temporary passed by value to a coroutine inside a co_await,
    // and callers write co_await db.executer([=](Requetes &r) { ... }).
    template <typename F>
    auto executer(F f) -> QCoro::Task<std::invoke_result_t<F &, Requetes &>>;
    // Runs `f(Requetes&)` on the worker, inside one transaction.
    template <typename F>
    auto transaction(F f) -> QCoro::Task<std::invoke_result_t<F &, Requetes &>>;
    // Runs the reads of `f(Requetes&)` on the read connection, in one read transaction: for the
    // interactive lookups, which must not wait behind a long write (a pull applying a catalogue).
    template <typename F>
    auto lire(F f) -> QCoro::Task<std::invoke_result_t<F &, Requetes &>>;
    // A live value of `requete`, run again after each commit touching `tables`.
    template <typename T>
    Async::Stream<T> suivre(const QStringList &tables, std::function<T(Requetes &)> requete);

    // Products
    QCoro::Task<std::optional<LocalProduit>> getProduitByCodeBarre(QString boutiqueId, QString codeBarre);
    // In name order, by bytes.
    Async::Stream<ListeProduits> watchProduitsByBoutique(QString boutiqueId);
    QCoro::Task<std::vector<LocalProduit>> getProduitsByBoutique(QString boutiqueId);
    QCoro::Task<void> upsertProduit(LocalProduitsCompanion produit);
    QCoro::Task<void> upsertAllProduits(std::vector<LocalProduitsCompanion> produits);
    QCoro::Task<qint64> ajusterStockProduit(QString produitId, qint64 delta);
    QCoro::Task<bool> produitDansVentesEnAttente(QString produitId);
    QCoro::Task<QHash<QString, qint64>> ecartsStockEnAttente(QString boutiqueId);
    QCoro::Task<QSet<QString>> produitsAvecStockEnAttente(QString boutiqueId);
    QCoro::Task<QHash<QString, QDateTime>> premieresVentesEnAttenteParProduit(QString boutiqueId);

    // Sales
    QCoro::Task<LocalVente> enregistrerVente(LocalVentesCompanion vente, std::vector<LocalLignesVenteCompanion> lignes,
                                             std::function<void(Requetes &)> etapesClient = {});
    QCoro::Task<qint64> insertVente(LocalVentesCompanion vente);
    QCoro::Task<qint64> prochainNumeroCommande(QString boutiqueId, QDateTime quand);
    QCoro::Task<std::optional<qint64>> numeroFacture(QString venteIdLocal);
    QCoro::Task<std::vector<LocalVente>> getVentesNonSync(QString boutiqueId);
    QCoro::Task<qint64> marquerVenteSync(QString venteIdLocal, QString serverVenteId, std::optional<qint64> numero);
    // The shop's sales waiting for upload, live.
    Async::Stream<qint64> watchNombreVentesEnAttente(QString boutiqueId);
    QCoro::Task<std::vector<LocalVente>> getConversionsDevisEnAttente(QString boutiqueId);
    QCoro::Task<qint64> marquerDevisConverti(QString venteIdLocal);
    QCoro::Task<std::vector<LocalLignesVenteData>> getLignesByVente(QString venteIdLocal);
    // On the read connection: the stock journal asks for it while a pull may be writing.
    QCoro::Task<QMap<QDate, VentesDuJour>> ventesParJour(QString boutiqueId, QDateTime depuis);
    // The shop's sales newest first, at most `limite`: of one session and one payment code when
    // given (the exact code: "MIXTE" is none of the others), sold at or after `debut` and before
    // `finExclue`, and only those not sent yet when `nonSyncSeulement`.
    QCoro::Task<std::vector<LocalVente>> getVentesPeriode(QString boutiqueId, bool nonSyncSeulement,
                                                          std::optional<QString> sessionId,
                                                          std::optional<QString> modePaiement,
                                                          std::optional<QDateTime> debut,
                                                          std::optional<QDateTime> finExclue, int limite);

    // Serial units and their deletion requests
    QCoro::Task<std::vector<LocalProduitUnite>> getUnitesByProduit(QString produitId);
    Async::Stream<std::vector<LocalProduitUnite>> watchUnitesByProduit(QString produitId);
    QCoro::Task<std::vector<LocalProduitUnite>> getUnitesByBoutique(QString boutiqueId);
    QCoro::Task<std::optional<LocalProduitUnite>> getUniteBySerie(QString boutiqueId, QString numeroSerie);
    QCoro::Task<void> upsertUnite(LocalProduitUnitesCompanion unite);
    QCoro::Task<qint64> deleteUnite(QString uniteId);
    QCoro::Task<qint64> marquerUniteVendue(QString uniteId, QString venteIdLocal);
    // A list that may lack units (`listeComplete` false) updates and inserts but deletes nothing.
    QCoro::Task<void> appliquerUnitesServeur(QString boutiqueId, std::vector<LocalProduitUnitesCompanion> unites, bool listeComplete);
    QCoro::Task<void> demanderSuppressionUnite(LocalProduitUnite unite);
    QCoro::Task<std::vector<UniteASupprimer>> getUnitesASupprimer(QString boutiqueId);

    // Stock movements
    Async::Stream<std::vector<LocalMouvementsStockData>> watchMouvementsByBoutique(QString boutiqueId);
    QCoro::Task<void> appliquerMouvementStock(LocalMouvementsStockCompanion mouvement, QString produitId, qint64 variation);
    QCoro::Task<std::vector<LocalMouvementsStockData>> getMouvementsNonSync(QString boutiqueId);

    // Synchronisation incidents
    QCoro::Task<void> signalerIncident(QString boutiqueId, QString elementId, QString libelle, QString message,
                                       QString type, bool informatif = false);
    QCoro::Task<qint64> leverIncident(QString type, QString elementId);
    QCoro::Task<std::vector<IncidentSync>> getIncidents(std::optional<QStringList> boutiques = std::nullopt);
    Async::Stream<std::vector<IncidentSync>> watchIncidents(QStringList boutiques);
    QCoro::Task<qint64> supprimerIncident(QString cle);

    // Pending uploads
    QCoro::Task<qint64> nombreElementsEnAttente(std::optional<QStringList> boutiques = std::nullopt);
    Async::Stream<qint64> watchNombreElementsEnAttente(std::optional<QStringList> boutiques = std::nullopt);
    QCoro::Task<QStringList> boutiquesAvecDonneesEnAttente();

    // Customers and suppliers
    // The shop's accounts of one type ("CLIENT", "FOURNISSEUR") or of all types, in no fixed order.
    Async::Stream<std::vector<LocalTier>> watchTiersByBoutique(QString boutiqueId, std::optional<QString> type);
    QCoro::Task<std::vector<LocalTier>> getTiersByBoutique(QString boutiqueId, std::optional<QString> type = std::nullopt);
    QCoro::Task<std::optional<LocalTier>> getTier(QString tierId);
    QCoro::Task<std::optional<LocalTier>> getTierParTelephone(QString boutiqueId, QString type, QString telephone);
    QCoro::Task<void> upsertTier(LocalTiersCompanion tier);
    QCoro::Task<void> modifierTier(QString tierId, QString nom, std::optional<QString> telephone);
    QCoro::Task<std::optional<LocalPaiementTier>> enregistrerPaiementTier(LocalPaiementsTiersCompanion paiement);
    QCoro::Task<std::vector<LocalPaiementTier>> getPaiementsTier(QString tierId);
    QCoro::Task<LocalTier> rattacherTier(QString ancienId, LocalTiersCompanion serveur);
    QCoro::Task<bool> tierADetteEnAttente(QString tierId);
    // The row and its "client" incident.
    QCoro::Task<void> supprimerTier(QString tierId);
    QCoro::Task<std::vector<LocalVente>> getVentesACredit(QString boutiqueId);
    QCoro::Task<void> appliquerTiersServeur(QString boutiqueId, std::vector<LocalTiersCompanion> tiers, std::optional<QString> type, bool listeComplete);
    // Cash sessions and expenses
    QCoro::Task<std::optional<LocalSession>> getSessionOuverte(QString boutiqueId);
    QCoro::Task<OperationsCaisse::PremiersPas> premiersPas(QString boutiqueId);
    QCoro::Task<void> upsertSession(LocalSessionsCompanion session);
    QCoro::Task<void> insertDepense(LocalDepensesCompanion depense);
    // The catalogue's own product writes
    QCoro::Task<std::optional<LocalProduit>> getProduit(QString id);
    QCoro::Task<QSet<QString>> codesBarreConnus();
    QCoro::Task<void> enregistrerProduit(LocalProduitsCompanion produit, std::vector<LocalConditionnementsCompanion> niveaux);
    QCoro::Task<qint64> marquerProduitSync(QString id);
    QCoro::Task<qint64> modifierProduits(QString boutiqueId, QStringList ids, LocalProduitsCompanion changements);
    QCoro::Task<void> retirerProduitRefuse(QString produitId);
    QCoro::Task<void> supprimerProduit(QString produitId);
    // Categories, packaging, receipts, inventory counts and the server catalogue
    QCoro::Task<std::vector<LocalCategory>> getCategoriesByBoutique(QString boutiqueId);
    QCoro::Task<void> upsertAllCategories(std::vector<LocalCategoriesCompanion> categories);
    QCoro::Task<void> deleteCategorie(QString id);
    QCoro::Task<std::vector<LocalConditionnement>> getConditionnementsDuProduit(QString produitId);
    QCoro::Task<std::vector<LocalConditionnement>> getConditionnementsDeBoutique(QString boutiqueId);
    // The shop's packagings, live, grouped by product identifier, each list factor ascending;
    // grouped on the worker, so that a change of a large catalogue's packagings costs the
    // interface thread nothing.
    Async::Stream<QHash<QString, std::vector<LocalConditionnement>>> watchConditionnementsParProduit(QString boutiqueId);
    QCoro::Task<void> remplacerConditionnements(QString produitId, std::vector<LocalConditionnementsCompanion> niveaux);
    QCoro::Task<std::optional<LocalRecuConfig>> getRecuConfig(QString boutiqueId);
    QCoro::Task<void> upsertRecuConfig(LocalRecuConfigsCompanion config);
    QCoro::Task<std::optional<LocalRecuConfig>> getRecuConfigNonSync(QString boutiqueId);
    // The shop's receipt settings row after each change of the table (none while there is no row).
    Async::Stream<std::optional<LocalRecuConfig>> watchRecuConfig(QString boutiqueId);
    QCoro::Task<std::vector<ComptageInventaire>> getComptages(QString boutiqueId);
    // The shop's count rows, live.
    Async::Stream<std::vector<ComptageInventaire>> watchComptages(QString boutiqueId);
    QCoro::Task<qint64> viderComptages(QString boutiqueId);
    QCoro::Task<OperationsCatalogue::MarqueCatalogue> marquerCatalogue(QString boutiqueId);
    QCoro::Task<void> appliquerCatalogueServeur(QString boutiqueId, std::vector<LocalCategoriesCompanion> categories, std::vector<LocalConditionnementsCompanion> conditionnements, std::vector<LocalProduitsCompanion> produits, std::optional<OperationsCatalogue::MarqueCatalogue> marque = std::nullopt);
    QCoro::Task<void> appliquerCategoriesServeur(QString boutiqueId, std::vector<LocalCategoriesCompanion> categories, OperationsCatalogue::MarqueCatalogue marque);
    // Restaurant tables, option groups, sold-out dishes and orders
    QCoro::Task<std::vector<LocalTableResto>> getTablesResto(QString boutiqueId);
    QCoro::Task<bool> aTablesRestoNonSync(QString boutiqueId);
    QCoro::Task<void> remplacerTablesResto(QString boutiqueId, std::vector<LocalTableResto> tables, bool synced);
    QCoro::Task<std::vector<LocalGroupeOptions>> getGroupesOptions(QString boutiqueId);
    QCoro::Task<bool> aGroupesOptionsNonSync(QString boutiqueId);
    QCoro::Task<void> remplacerGroupesOptions(QString boutiqueId, std::vector<LocalGroupeOptions> groupes, bool synced);
    QCoro::Task<void> marquerEpuise(QString boutiqueId, QString produitId, bool epuise);
    QCoro::Task<QSet<QString>> getProduitsEpuises(QString boutiqueId);
    QCoro::Task<std::vector<LocalEpuise>> getEpuisesNonSync(QString boutiqueId);
    QCoro::Task<void> marquerEpuiseEnvoye(QString boutiqueId, QString produitId, QString jour);
    QCoro::Task<void> rafraichirEpuises(QString boutiqueId, QStringList produitsEpuisesServeur);
    QCoro::Task<void> ouvrirCommande(LocalCommandesTableCompanion commande);
    QCoro::Task<void> modifierCommande(QString commandeId, LocalCommandesTableCompanion changements);
    QCoro::Task<std::optional<LocalCommandeTable>> getCommande(QString commandeId);
    QCoro::Task<void> ajouterLigne(LocalLignesCommandeCompanion ligne);
    QCoro::Task<qint64> modifierLigneEnAttente(QString ligneId, std::optional<qint64> quantite, std::optional<QString> note, std::optional<qint64> service);
    QCoro::Task<std::vector<LocalLigneCommande>> getLignesCommande(QString commandeId);
    // Whole-database clean-ups
    QCoro::Task<void> oublierBoutique(QString boutiqueId);
    QCoro::Task<void> toutEffacer();
    QCoro::Task<bool> abandonnerElement(IncidentSync incident, qint64 achatsCarte);
    // Called on the training database: empties it, then copies the catalogue side of `source`
    // (read on the source's worker, written on this one), every balance due set to 0.
    QCoro::Task<void> copierCatalogueDepuis(AppDatabase &source);

private:
    // One of the operations of Tiers, Caisse, Catalogue, Restaurant or Nettoyages, on the worker.
    template <auto Operation, typename... A>
    auto appeler(A... arguments) -> QCoro::Task<std::invoke_result_t<decltype(Operation), Requetes &, A &...>>;
    // A task failing with `raison`: why there is no open database (closed, refused file).
    template <typename R>
    static QCoro::Task<R> echec(std::exception_ptr raison)
    {
        std::rethrow_exception(raison);
        if constexpr (std::is_void_v<R>)
            co_return;
        else
            co_return R{};
    }
    // A stream failing with `raison` at each listen.
    template <typename T>
    static Async::Stream<T> fluxEnEchec(std::exception_ptr raison)
    {
        return Async::Stream<T>([raison](Async::Emitter<T> out) {
            out.error(raison);
            return std::function<void()>([] {});
        });
    }
    Requetes &requetes(Sql::Connection &c); // worker thread only
    Requetes &requetesLecture(Sql::Connection &c); // reader thread only
    // Why no operation can run: the database closed; null while it is open. A refused file fails
    // every call on the worker, where the connection remembers the refusal.
    std::exception_ptr raisonEchec() const;

    QString _chemin;
    std::shared_ptr<Async::Clock> _horloge;
    std::unique_ptr<Sql::Database> _base;
    std::exception_ptr _refus; // closed
    std::unique_ptr<Requetes> _requetes;
    std::unique_ptr<Requetes> _requetesLecture;
};

// The database of that name in the documents folder ("kovalu", "kovalu_formation").
std::unique_ptr<AppDatabase> openAppDatabase(const QString &nom = QStringLiteral("kovalu"));

template <typename F>
auto AppDatabase::executer(F f) -> QCoro::Task<std::invoke_result_t<F &, Requetes &>>
{
    if (const std::exception_ptr raison = raisonEchec())
        return echec<std::invoke_result_t<F &, Requetes &>>(raison);
    return _base->run([this, f = std::move(f)](Sql::Connection &c) mutable { return f(requetes(c)); });
}

template <typename F>
auto AppDatabase::transaction(F f) -> QCoro::Task<std::invoke_result_t<F &, Requetes &>>
{
    if (const std::exception_ptr raison = raisonEchec())
        return echec<std::invoke_result_t<F &, Requetes &>>(raison);
    return _base->transaction([this, f = std::move(f)](Sql::Connection &c) mutable { return f(requetes(c)); });
}

template <typename F>
auto AppDatabase::lire(F f) -> QCoro::Task<std::invoke_result_t<F &, Requetes &>>
{
    if (const std::exception_ptr raison = raisonEchec())
        return echec<std::invoke_result_t<F &, Requetes &>>(raison);
    return _base->read([this, f = std::move(f)](Sql::Connection &c) mutable { return f(requetesLecture(c)); });
}

template <typename T>
Async::Stream<T> AppDatabase::suivre(const QStringList &tables, std::function<T(Requetes &)> requete)
{
    if (const std::exception_ptr raison = raisonEchec())
        return fluxEnEchec<T>(raison);
    return Sql::toStream(_base->watchQuery(tables, [this, requete = std::move(requete)](Sql::Connection &c) {
        return requete(requetes(c));
    }));
}

} // namespace Kovalu::Local
