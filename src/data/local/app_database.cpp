/*
 * Gives the interface thread its asynchronous access to the local SQLite file. A one-shot
 * operation packs its arguments by value into a closure, which executer runs on the worker's
 * connection or lire on the read connection, each with its own Requetes object holding the
 * queries. Live queries go through suivre, which runs a read again when a named table changes,
 * except the product list, which is watched row by row. close ends all this: it empties _base and
 * records the error that later calls then fail with.
 */
#include "data/local/app_database.h"

#include "data/local/en_attente.h"
#include "data/local/migrations.h"
#include "framework/async/clock.h"

#include <QDir>
#include <QStandardPaths>

#include <sqlite3.h>

namespace Kovalu::Local {

namespace {

QString chemin(const QString &nom)
{
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // SQLite creates a missing file but not a missing folder, so the folder must exist before the
    // file is opened.
    QDir().mkpath(dossier);
    return QDir(dossier).filePath(nom + u".db"_qs);
}

} // namespace

std::unique_ptr<AppDatabase> openAppDatabase(const QString &nom)
{
    return std::make_unique<AppDatabase>(nom);
}

AppDatabase::AppDatabase(const QString &nom)
    : _chemin(chemin(nom))
{
    // _chemin is declared before _base and already set here; cheminFichier therefore names the
    // very file given to the database.
    _base = std::make_unique<Sql::Database>(_chemin, Migrations::schema());
}

std::exception_ptr AppDatabase::raisonEchec() const
{
    // Null until close has run, since nothing else sets _refus. The entry points test it before
    // they use _base.
    return _refus;
}

std::unique_ptr<AppDatabase> AppDatabase::formation()
{
    return openAppDatabase(u"kovalu_formation"_qs);
}

AppDatabase::~AppDatabase()
{
    // Left to the members' own destruction, the two Requetes objects would go before _base, as
    // they are declared after it, while calls still running on its threads could be using them.
    // close takes them down in the right order.
    close();
}

QString AppDatabase::cheminFichier() const
{
    return _chemin;
}

void AppDatabase::setHorloge(std::shared_ptr<Async::Clock> horloge)
{
    // Stored without a lock, so it belongs on the thread that calls maintenant. A null clock
    // brings the system's back.
    _horloge = std::move(horloge);
}

QDateTime AppDatabase::maintenant() const
{
    return _horloge ? _horloge->now() : Async::systemClock().now();
}

void AppDatabase::close()
{
    // Makes a second call harmless: the destructor calls close again after an explicit one.
    if (!_base)
        return;
    _base.reset(); // finishes the calls already issued, then closes the file
    // Only now that _base is gone can no closure reach these two objects, which were built on its
    // connections.
    _requetes.reset();
    _requetesLecture.reset();
    // From here raisonEchec gives this error, so executer, transaction, lire and the streams fail
    // without touching the null _base.
    _refus = std::make_exception_ptr(Sql::Error(SQLITE_MISUSE, SQLITE_MISUSE, u"La base de données est fermée."_qs));
}

Requetes &AppDatabase::requetes(Sql::Connection &c)
{
    // Built by the first call that runs on the worker, and without a lock because no other thread
    // comes here. Later calls get the same object whatever `c` they pass, so it must always be the
    // worker's connection.
    if (!_requetes)
        _requetes = std::make_unique<Requetes>(c);
    return *_requetes;
}

Requetes &AppDatabase::requetesLecture(Sql::Connection &c)
{
    // A second object rather than the one above: this one is bound to the read connection and used
    // on its thread, possibly while the worker is writing.
    if (!_requetesLecture)
        _requetesLecture = std::make_unique<Requetes>(c);
    return *_requetesLecture;
}

QCoro::Task<void> AppDatabase::copierCatalogueDepuis(AppDatabase &source)
{
    // The task gets a name before it is awaited, so that no closure is a temporary inside the
    // co_await, the case that the note on executer in the header warns of. `source` is used in
    // this statement only, before the coroutine first suspends.
    auto lecture = source.executer([](Requetes &r) { return Nettoyages::lireCatalogue(r); });
    Nettoyages::CatalogueCopie copie = co_await std::move(lecture);
    // The copy moves into the closure, which owns it while this database's worker writes. Nothing
    // is written here if the read failed, since the co_await above then throws.
    auto ecriture = executer([copie = std::move(copie)](Requetes &r) { Nettoyages::ecrireCatalogue(r, copie); });
    co_await std::move(ecriture);
}

// --- Products --------------------------------------------------------------------------------

QCoro::Task<std::optional<LocalProduit>> AppDatabase::getProduitByCodeBarre(QString boutiqueId, QString codeBarre)
{
    // Captured by value because the closure runs later, on another thread, when these parameters
    // are gone.
    return lire([=](Requetes &r) { return r.getProduitByCodeBarre(boutiqueId, codeBarre); });
}

Async::Stream<ListeProduits> AppDatabase::watchProduitsByBoutique(QString boutiqueId)
{
    // This stream does not pass through suivre, so it makes the same test itself before using
    // _base.
    if (const std::exception_ptr raison = raisonEchec())
        return fluxEnEchec<ListeProduits>(raison);
    // A shop's whole catalogue, re-emitted after every sale: the products that the write left
    // alone keep their records. Name order with the rowid after it is the order of the index on
    // (boutique_id, nom), which both reads follow.
    return Sql::toStream(_base->watchKeyed(
        u"local_produits"_qs,
        u"SELECT rowid AS row_key, * FROM local_produits WHERE boutique_id = ? ORDER BY nom ASC, rowid"_qs,
        u"SELECT rowid AS row_key FROM local_produits WHERE boutique_id = ? ORDER BY nom ASC, rowid"_qs,
        u"SELECT rowid AS row_key, * FROM local_produits WHERE rowid = ?"_qs, {boutiqueId}, &LocalProduit::lire));
}

QCoro::Task<std::vector<LocalProduit>> AppDatabase::getProduitsByBoutique(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.getProduitsByBoutique(boutiqueId); });
}

QCoro::Task<void> AppDatabase::upsertProduit(LocalProduitsCompanion produit)
{
    return executer([=](Requetes &r) { r.upsertProduit(produit); });
}

QCoro::Task<void> AppDatabase::upsertAllProduits(std::vector<LocalProduitsCompanion> produits)
{
    // Moved rather than captured with [=], which would copy the whole list once more.
    return executer([produits = std::move(produits)](Requetes &r) { r.upsertAllProduits(produits); });
}

QCoro::Task<qint64> AppDatabase::ajusterStockProduit(QString produitId, qint64 delta)
{
    // A signed change, not a new level: -2 takes two units out of the stock.
    return executer([=](Requetes &r) { return r.ajusterStockProduit(produitId, delta); });
}

QCoro::Task<bool> AppDatabase::produitDansVentesEnAttente(QString produitId)
{
    return executer([=](Requetes &r) { return r.produitDansVentesEnAttente(produitId); });
}

QCoro::Task<QHash<QString, qint64>> AppDatabase::ecartsStockEnAttente(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.ecartsStockEnAttente(boutiqueId); });
}

QCoro::Task<QSet<QString>> AppDatabase::produitsAvecStockEnAttente(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.produitsAvecStockEnAttente(boutiqueId); });
}

QCoro::Task<QHash<QString, QDateTime>> AppDatabase::premieresVentesEnAttenteParProduit(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.premieresVentesEnAttenteParProduit(boutiqueId); });
}

// --- Sales -----------------------------------------------------------------------------------

QCoro::Task<LocalVente> AppDatabase::enregistrerVente(LocalVentesCompanion vente, std::vector<LocalLignesVenteCompanion> lignes,
                                                      std::function<void(Requetes &)> etapesClient)
{
    // etapesClient travels to the worker with the sale, so it must own what it captures and leave
    // interface objects alone. executer opens no transaction: whatever must be saved as a whole
    // has to be grouped inside r.enregistrerVente.
    return executer([vente = std::move(vente), lignes = std::move(lignes),
                                 etapesClient = std::move(etapesClient)](Requetes &r) {
        return r.enregistrerVente(vente, lignes, etapesClient);
    });
}

QCoro::Task<qint64> AppDatabase::insertVente(LocalVentesCompanion vente)
{
    return executer([=](Requetes &r) { return r.insertVente(vente); });
}

QCoro::Task<qint64> AppDatabase::prochainNumeroCommande(QString boutiqueId, QDateTime quand)
{
    return executer([=](Requetes &r) { return r.prochainNumeroCommande(boutiqueId, quand); });
}

QCoro::Task<std::optional<qint64>> AppDatabase::numeroFacture(QString venteIdLocal)
{
    return executer([=](Requetes &r) { return r.numeroFacture(venteIdLocal); });
}

QCoro::Task<std::vector<LocalVente>> AppDatabase::getVentesNonSync(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.getVentesNonSync(boutiqueId); });
}

QCoro::Task<qint64> AppDatabase::marquerVenteSync(QString venteIdLocal, QString serverVenteId, std::optional<qint64> numero)
{
    return executer([=](Requetes &r) { return r.marquerVenteSync(venteIdLocal, serverVenteId, numero); });
}

Async::Stream<std::optional<LocalRecuConfig>> AppDatabase::watchRecuConfig(QString boutiqueId)
{
    // The table list alone decides when the closure runs again. A query changed to read a second
    // table needs that table named here too, or the stream would miss its commits.
    return suivre<std::optional<LocalRecuConfig>>({u"local_recu_configs"_qs}, [boutiqueId](Requetes &r) {
        return OperationsCatalogue::getRecuConfig(r, boutiqueId);
    });
}

Async::Stream<qint64> AppDatabase::watchNombreVentesEnAttente(QString boutiqueId)
{
    return suivre<qint64>({u"local_ventes"_qs}, [boutiqueId](Requetes &r) { return r.nombreVentesEnAttente(boutiqueId); });
}

QCoro::Task<std::vector<LocalVente>> AppDatabase::getConversionsDevisEnAttente(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.getConversionsDevisEnAttente(boutiqueId); });
}

QCoro::Task<qint64> AppDatabase::marquerDevisConverti(QString venteIdLocal)
{
    return executer([=](Requetes &r) { return r.marquerDevisConverti(venteIdLocal); });
}

QCoro::Task<std::vector<LocalLignesVenteData>> AppDatabase::getLignesByVente(QString venteIdLocal)
{
    return executer([=](Requetes &r) { return r.getLignesByVente(venteIdLocal); });
}

QCoro::Task<std::vector<LocalVente>> AppDatabase::getVentesPeriode(QString boutiqueId, bool nonSyncSeulement,
                                                                    std::optional<QString> sessionId,
                                                                    std::optional<QString> modePaiement,
                                                                    std::optional<QDateTime> debut,
                                                                    std::optional<QDateTime> finExclue, int limite)
{
    // Runs on the read connection, so nothing in this closure may write.
    return lire([=](Requetes &r) {
        QString sql = u"SELECT * FROM local_ventes WHERE boutique_id = ?"_qs;
        // Each optional clause adds its "?" and its argument together, which keeps both in the
        // same order. With a session and nonSyncSeulement, the text ends in "boutique_id = ? AND
        // session_id = ? AND synced = ?" and the arguments are the shop, the session and false.
        Sql::Args arguments{boutiqueId};
        if (sessionId) {
            sql += u" AND session_id = ?"_qs;
            arguments.push_back(*sessionId);
        }
        if (modePaiement) {
            sql += u" AND mode_paiement = ?"_qs;
            arguments.push_back(*modePaiement);
        }
        if (nonSyncSeulement) {
            sql += u" AND synced = ?"_qs;
            arguments.push_back(false);
        }
        std::vector<LocalVente> ventes;
        // The stored instants keep the offset they were written with, so the period and the
        // order are decided on the decoded instants rather than on their texts.
        r.connexion().forEach(sql, arguments, [&](const Sql::Row &ligne) {
            LocalVente vente = LocalVente::lire(ligne);
            // The start is included and the end is not, so a sale made exactly at midnight falls
            // in one day only when days follow each other. Instants are compared, not texts:
            // 10:00+02:00 comes before 09:00Z, although its text sorts after it.
            if ((debut && vente.dateVente < *debut) || (finExclue && vente.dateVente >= *finExclue))
                return;
            ventes.push_back(std::move(vente));
        });
        // Newest first; sales of the same instant stay in the order in which the query returned
        // them.
        std::stable_sort(ventes.begin(), ventes.end(),
                         [](const LocalVente &a, const LocalVente &b) { return a.dateVente > b.dateVente; });
        // The cut comes after the sort: a LIMIT in the SQL would count rows before the period and
        // the order are applied, and could drop the newest sales. A negative limit keeps
        // everything, 0 keeps nothing; the sign is tested first because -1 as a size_t would be
        // huge.
        if (limite >= 0 && ventes.size() > size_t(limite))
            ventes.resize(size_t(limite));
        return ventes;
    });
}

// --- Serial units ----------------------------------------------------------------------------

QCoro::Task<std::vector<LocalProduitUnite>> AppDatabase::getUnitesByProduit(QString produitId)
{
    return executer([=](Requetes &r) { return r.getUnitesByProduit(produitId); });
}

Async::Stream<std::vector<LocalProduitUnite>> AppDatabase::watchUnitesByProduit(QString produitId)
{
    // Reads through getToutesUnitesByProduit, not the query behind getUnitesByProduit, so the live
    // list and the one-shot list need not hold the same rows.
    return suivre<std::vector<LocalProduitUnite>>(
        {u"local_produit_unites"_qs}, [produitId](Requetes &r) { return r.getToutesUnitesByProduit(produitId); });
}

QCoro::Task<std::vector<LocalProduitUnite>> AppDatabase::getUnitesByBoutique(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.getUnitesByBoutique(boutiqueId); });
}

QCoro::Task<QMap<QDate, VentesDuJour>> AppDatabase::ventesParJour(QString boutiqueId, QDateTime depuis)
{
    return lire([=](Requetes &r) { return r.ventesParJour(boutiqueId, depuis); });
}

QCoro::Task<std::optional<LocalProduitUnite>> AppDatabase::getUniteBySerie(QString boutiqueId, QString numeroSerie)
{
    return lire([=](Requetes &r) { return r.getUniteBySerie(boutiqueId, numeroSerie); });
}

QCoro::Task<void> AppDatabase::upsertUnite(LocalProduitUnitesCompanion unite)
{
    return executer([=](Requetes &r) { r.upsertUnite(unite); });
}

QCoro::Task<qint64> AppDatabase::deleteUnite(QString uniteId)
{
    return executer([=](Requetes &r) { return r.deleteUnite(uniteId); });
}

QCoro::Task<qint64> AppDatabase::marquerUniteVendue(QString uniteId, QString venteIdLocal)
{
    return executer([=](Requetes &r) { return r.marquerUniteVendue(uniteId, venteIdLocal); });
}

QCoro::Task<void> AppDatabase::appliquerUnitesServeur(QString boutiqueId, std::vector<LocalProduitUnitesCompanion> unites,
                                                      bool listeComplete)
{
    // The list is moved and the two other arguments are copied, so the closure depends on nothing
    // of the caller.
    return executer([boutiqueId, unites = std::move(unites), listeComplete](Requetes &r) {
        r.appliquerUnitesServeur(boutiqueId, unites, listeComplete);
    });
}

QCoro::Task<void> AppDatabase::demanderSuppressionUnite(LocalProduitUnite unite)
{
    return executer([=](Requetes &r) { r.demanderSuppressionUnite(unite); });
}

QCoro::Task<std::vector<UniteASupprimer>> AppDatabase::getUnitesASupprimer(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.getUnitesASupprimer(boutiqueId); });
}

// --- Stock movements -------------------------------------------------------------------------

Async::Stream<std::vector<LocalTier>> AppDatabase::watchTiersByBoutique(QString boutiqueId, std::optional<QString> type)
{
    // The captures are written out because the closure is kept as long as the stream and called
    // again after each commit on the table.
    return suivre<std::vector<LocalTier>>({u"local_tiers"_qs}, [boutiqueId, type](Requetes &r) {
        return OperationsTiers::getTiersByBoutique(r, boutiqueId, type);
    });
}

Async::Stream<std::vector<LocalMouvementsStockData>> AppDatabase::watchMouvementsByBoutique(QString boutiqueId)
{
    return suivre<std::vector<LocalMouvementsStockData>>(
        {u"local_mouvements_stock"_qs}, [boutiqueId](Requetes &r) { return r.getMouvementsByBoutique(boutiqueId); });
}

QCoro::Task<void> AppDatabase::appliquerMouvementStock(LocalMouvementsStockCompanion mouvement, QString produitId,
                                                       qint64 variation)
{
    // The movement and the stock change go in one call, so no other operation of the worker can
    // run between them.
    return executer([=](Requetes &r) { r.appliquerMouvementStock(mouvement, produitId, variation); });
}

QCoro::Task<std::vector<LocalMouvementsStockData>> AppDatabase::getMouvementsNonSync(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.getMouvementsNonSync(boutiqueId); });
}

// --- Synchronisation incidents ---------------------------------------------------------------

QCoro::Task<void> AppDatabase::signalerIncident(QString boutiqueId, QString elementId, QString libelle, QString message,
                                                QString type, bool informatif)
{
    // Read here, on the calling thread: the incident carries the time it was reported rather than
    // the time the worker reached it, and the worker never touches _horloge.
    const QDateTime quand = maintenant();
    return executer([=](Requetes &r) { r.signalerIncident(boutiqueId, elementId, libelle, message, type, informatif, quand); });
}

QCoro::Task<qint64> AppDatabase::leverIncident(QString type, QString elementId)
{
    return executer([=](Requetes &r) { return r.leverIncident(type, elementId); });
}

QCoro::Task<std::vector<IncidentSync>> AppDatabase::getIncidents(std::optional<QStringList> boutiques)
{
    return executer([=](Requetes &r) { return r.getIncidents(boutiques); });
}

Async::Stream<std::vector<IncidentSync>> AppDatabase::watchIncidents(QStringList boutiques)
{
    // The list becomes a filled optional, even when it is empty: getIncidents then receives an
    // empty list of shops, not the absence of a filter.
    return suivre<std::vector<IncidentSync>>(
        {u"local_sync_incidents"_qs}, [boutiques](Requetes &r) { return r.getIncidents(boutiques); });
}

QCoro::Task<qint64> AppDatabase::supprimerIncident(QString cle)
{
    return executer([=](Requetes &r) { return r.supprimerIncident(cle); });
}

// --- Pending uploads -------------------------------------------------------------------------

QCoro::Task<qint64> AppDatabase::nombreElementsEnAttente(std::optional<QStringList> boutiques)
{
    return executer([=](Requetes &r) { return r.nombreElementsEnAttente(boutiques); });
}

Async::Stream<qint64> AppDatabase::watchNombreElementsEnAttente(std::optional<QStringList> boutiques)
{
    // The tables to follow are taken from the query that EnAttente builds for these shops instead
    // of being listed by hand, so a table added there is followed here too.
    return suivre<qint64>(
        EnAttente::requeteEnAttente(boutiques).tables.values(),
        [boutiques](Requetes &r) { return r.nombreElementsEnAttente(boutiques); });
}

QCoro::Task<QStringList> AppDatabase::boutiquesAvecDonneesEnAttente()
{
    return executer([](Requetes &r) { return r.boutiquesAvecDonneesEnAttente(); });
}

} // namespace Kovalu::Local
