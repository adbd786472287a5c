#include "data/local/app_database.h"

#include "data/local/en_attente.h"
#include "data/local/erreur_base.h"
#include "data/local/executeur_sqlite.h"
#include "data/local/schema_locale.h"

#include <QDir>
#include <QStandardPaths>

#include <sqlite3.h>

namespace Kovalu::Local {

// One sqlite3 connection used only from its single worker thread. The file opens on the first
// statement; a failure of the opening is kept and every later statement fails with it.
class Connexion {
public:
    explicit Connexion(QString chemin) : _chemin(std::move(chemin))
    {
        _pool.setMaxThreadCount(1);
        _pool.setExpiryTimeout(-1);
    }
    ~Connexion() { fermer(); }

    QThreadPool &pool() { return _pool; }
    const QString &chemin() const { return _chemin; }
    void surCommit(std::function<void(const QSet<QString> &)> rappel) { _surCommit = std::move(rappel); }

    Requetes &requetes()
    {
        if (_fermee)
            throw ErreurBase(SQLITE_MISUSE, u"La base de données est fermée."_qs);
        if (_echecOuverture)
            std::rethrow_exception(_echecOuverture);
        if (!_requetes) {
            try {
                ouvrir();
            } catch (...) {
                _echecOuverture = std::current_exception();
                throw;
            }
        }
        return *_requetes;
    }

    void fermer()
    {
        _fermee = true;
        _pool.waitForDone();
        // The worker is idle: the connection can be ended from here.
        _requetes.reset();
        _executeur.reset();
        if (_sqlite)
            sqlite3_close_v2(std::exchange(_sqlite, nullptr));
    }

private:
    void ouvrir()
    {
        QDir().mkpath(QFileInfo(_chemin).absolutePath());
        const QByteArray chemin = _chemin.toUtf8();
        sqlite3 *sqlite = nullptr;
        const int code = sqlite3_open_v2(chemin.constData(), &sqlite,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (code != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite ? sqlite3_errmsg(sqlite) : sqlite3_errstr(code));
            sqlite3_close_v2(sqlite);
            throw ErreurBase(code, u"Impossible d'ouvrir la base locale : "_qs + message);
        }
        sqlite3_extended_result_codes(sqlite, 1);
        _sqlite = sqlite;
        _executeur = std::make_unique<ExecuteurSqlite>(_sqlite, [this](const QSet<QString> &tables) {
            if (_surCommit)
                _surCommit(tables);
        });
        Schema::preparer(*_executeur);
        _requetes = std::make_unique<Requetes>(*_executeur);
    }

    QString _chemin;
    QThreadPool _pool;
    sqlite3 *_sqlite = nullptr;
    std::unique_ptr<ExecuteurSqlite> _executeur;
    std::unique_ptr<Requetes> _requetes;
    std::exception_ptr _echecOuverture;
    std::function<void(const QSet<QString> &)> _surCommit;
    std::atomic_bool _fermee = false;
};

std::shared_ptr<Connexion> openAppDatabase(const QString &nom)
{
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return std::make_shared<Connexion>(QDir(dossier).filePath(nom + u".db"_qs));
}

AppDatabase::AppDatabase() : AppDatabase(openAppDatabase()) {}

AppDatabase::AppDatabase(std::shared_ptr<Connexion> connexion)
    : _connexion(std::move(connexion)), _contexte(std::make_unique<QObject>())
{
    QPointer<QObject> contexte = _contexte.get();
    _connexion->surCommit([this, contexte](const QSet<QString> &tables) {
        QMetaObject::invokeMethod(
            contexte, [this, tables] { annoncer(tables); }, Qt::QueuedConnection);
    });
}

std::unique_ptr<AppDatabase> AppDatabase::formation()
{
    return std::make_unique<AppDatabase>(openAppDatabase(u"kovalu_formation"_qs));
}

AppDatabase::~AppDatabase()
{
    close();
}

QString AppDatabase::cheminFichier() const
{
    return _connexion->chemin();
}

void AppDatabase::close()
{
    _connexion->fermer();
    _surveillances.clear();
}

QThreadPool &AppDatabase::pool()
{
    return _connexion->pool();
}

Requetes &AppDatabase::requetes()
{
    return _connexion->requetes();
}

void AppDatabase::annoncer(const QSet<QString> &tables)
{
    // Copy the callbacks first: one of them may end its own subscription.
    std::vector<std::function<void()>> aRelancer;
    for (const auto &[cle, surveillance] : _surveillances) {
        if (surveillance.tables.intersects(tables))
            aRelancer.push_back(surveillance.relancer);
    }
    for (const auto &relancer : aRelancer)
        relancer();
}

// --- Products --------------------------------------------------------------------------------

QCoro::Task<std::optional<LocalProduit>> AppDatabase::getProduitByCodeBarre(QString boutiqueId, QString codeBarre)
{
    return executer([=](Requetes &r) { return r.getProduitByCodeBarre(boutiqueId, codeBarre); });
}

Abonnement AppDatabase::watchProduitsByBoutique(QString boutiqueId, std::function<void(std::vector<LocalProduit>)> surValeur)
{
    return surveiller<std::vector<LocalProduit>>(
        {u"local_produits"_qs}, [boutiqueId](Requetes &r) { return r.getProduitsByBoutiqueParNom(boutiqueId); },
        std::move(surValeur));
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
    return executer([produits = std::move(produits)](Requetes &r) { r.upsertAllProduits(produits); });
}

QCoro::Task<qint64> AppDatabase::ajusterStockProduit(QString produitId, qint64 delta)
{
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
    return executer([vente = std::move(vente), lignes = std::move(lignes),
                                 etapesClient = std::move(etapesClient)](Requetes &r) {
        return r.enregistrerVente(vente, lignes, etapesClient);
    });
}

QCoro::Task<qint64> AppDatabase::insertVente(LocalVentesCompanion vente)
{
    return executer([=](Requetes &r) { return r.insertVente(vente); });
}

QCoro::Task<qint64> AppDatabase::prochainNumeroCommande(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.prochainNumeroCommande(boutiqueId); });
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

// --- Serial units ----------------------------------------------------------------------------

QCoro::Task<std::vector<LocalProduitUnite>> AppDatabase::getUnitesByProduit(QString produitId)
{
    return executer([=](Requetes &r) { return r.getUnitesByProduit(produitId); });
}

Abonnement AppDatabase::watchUnitesByProduit(QString produitId,
                                             std::function<void(std::vector<LocalProduitUnite>)> surValeur)
{
    return surveiller<std::vector<LocalProduitUnite>>(
        {u"local_produit_unites"_qs}, [produitId](Requetes &r) { return r.getToutesUnitesByProduit(produitId); },
        std::move(surValeur));
}

QCoro::Task<std::vector<LocalProduitUnite>> AppDatabase::getUnitesByBoutique(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.getUnitesByBoutique(boutiqueId); });
}

QCoro::Task<std::optional<LocalProduitUnite>> AppDatabase::getUniteBySerie(QString boutiqueId, QString numeroSerie)
{
    return executer([=](Requetes &r) { return r.getUniteBySerie(boutiqueId, numeroSerie); });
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

QCoro::Task<qint64> AppDatabase::marquerUniteDisponible(QString uniteId)
{
    return executer([=](Requetes &r) { return r.marquerUniteDisponible(uniteId); });
}

QCoro::Task<void> AppDatabase::appliquerUnitesServeur(QString boutiqueId, std::vector<LocalProduitUnitesCompanion> unites)
{
    return executer([boutiqueId, unites = std::move(unites)](Requetes &r) { r.appliquerUnitesServeur(boutiqueId, unites); });
}

QCoro::Task<void> AppDatabase::demanderSuppressionUnite(LocalProduitUnite unite)
{
    return executer([=](Requetes &r) { r.demanderSuppressionUnite(unite); });
}

QCoro::Task<std::vector<UniteASupprimer>> AppDatabase::getUnitesASupprimer(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.getUnitesASupprimer(boutiqueId); });
}

QCoro::Task<qint64> AppDatabase::retirerSuppressionUnite(QString uniteId)
{
    return executer([=](Requetes &r) { return r.retirerSuppressionUnite(uniteId); });
}

// --- Stock movements -------------------------------------------------------------------------

Abonnement AppDatabase::watchMouvementsByBoutique(QString boutiqueId,
                                                  std::function<void(std::vector<LocalMouvementsStockData>)> surValeur)
{
    return surveiller<std::vector<LocalMouvementsStockData>>(
        {u"local_mouvements_stock"_qs}, [boutiqueId](Requetes &r) { return r.getMouvementsByBoutique(boutiqueId); },
        std::move(surValeur));
}

QCoro::Task<void> AppDatabase::appliquerMouvementStock(LocalMouvementsStockCompanion mouvement, QString produitId,
                                                       qint64 variation)
{
    return executer([=](Requetes &r) { r.appliquerMouvementStock(mouvement, produitId, variation); });
}

QCoro::Task<std::vector<LocalMouvementsStockData>> AppDatabase::getMouvementsNonSync(QString boutiqueId)
{
    return executer([=](Requetes &r) { return r.getMouvementsNonSync(boutiqueId); });
}

QCoro::Task<void> AppDatabase::marquerMouvementSync(QString mouvementId)
{
    return executer([=](Requetes &r) { r.marquerMouvementSync(mouvementId); });
}

// --- Synchronisation incidents ---------------------------------------------------------------

QCoro::Task<void> AppDatabase::signalerIncident(QString boutiqueId, QString elementId, QString libelle, QString message,
                                                QString type, bool informatif)
{
    return executer([=](Requetes &r) { r.signalerIncident(boutiqueId, elementId, libelle, message, type, informatif); });
}

QCoro::Task<qint64> AppDatabase::leverIncident(QString type, QString elementId)
{
    return executer([=](Requetes &r) { return r.leverIncident(type, elementId); });
}

QCoro::Task<std::vector<IncidentSync>> AppDatabase::getIncidents(std::optional<QStringList> boutiques)
{
    return executer([=](Requetes &r) { return r.getIncidents(boutiques); });
}

Abonnement AppDatabase::watchIncidents(QStringList boutiques, std::function<void(std::vector<IncidentSync>)> surValeur)
{
    return surveiller<std::vector<IncidentSync>>(
        {u"local_sync_incidents"_qs}, [boutiques](Requetes &r) { return r.getIncidents(boutiques); },
        std::move(surValeur));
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

Abonnement AppDatabase::watchNombreElementsEnAttente(std::optional<QStringList> boutiques,
                                                     std::function<void(qint64)> surValeur)
{
    return surveiller<qint64>(
        EnAttente::requeteEnAttente(boutiques).tables,
        [boutiques](Requetes &r) { return r.nombreElementsEnAttente(boutiques); }, std::move(surValeur));
}

QCoro::Task<QStringList> AppDatabase::boutiquesAvecDonneesEnAttente()
{
    return executer([](Requetes &r) { return r.boutiquesAvecDonneesEnAttente(); });
}

} // namespace Kovalu::Local
