#pragma once

// The one local store of the application (one SQLite file per mode: "kovalu.db", and
// "kovalu_formation.db" for training mode, in the documents folder). The file opens lazily on the
// first statement, on the database's own worker thread, and is created or upgraded to the current
// schema there; the interface thread never waits on the disk.
//
// Every operation returns a Task resumed on the interface thread:
//   auto produit = co_await db.getProduitByCodeBarre(boutique, code);
// A multi-step change runs as one transaction, in one hop on the worker:
//   co_await db.transaction([=](Requetes &r) { r.insertVente(v); r.ajusterStockProduit(id, -2); });
// Live queries call back at once and again after each committed write to the tables they read;
// they stop when the returned Abonnement is destroyed.
#include "data/local/requetes.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent>

#include <exception>
#include <map>
#include <memory>

namespace Kovalu::Local {

class Connexion;

// Ends a live query when destroyed.
class Abonnement {
public:
    Abonnement() = default;
    explicit Abonnement(std::function<void()> fin) : _fin(std::move(fin)) {}
    Abonnement(Abonnement &&autre) noexcept : _fin(std::exchange(autre._fin, {})) {}
    Abonnement &operator=(Abonnement &&autre) noexcept
    {
        if (this != &autre) {
            arreter();
            _fin = std::exchange(autre._fin, {});
        }
        return *this;
    }
    ~Abonnement() { arreter(); }
    void arreter()
    {
        if (_fin)
            std::exchange(_fin, {})();
    }

private:
    std::function<void()> _fin;
};

// A connection that opens its file on first use, on its worker thread.
std::shared_ptr<Connexion> openAppDatabase(const QString &nom = QStringLiteral("kovalu"));

class AppDatabase {
public:
    static constexpr int schemaVersion = 28;

    AppDatabase();
    explicit AppDatabase(std::shared_ptr<Connexion> connexion);
    static std::unique_ptr<AppDatabase> formation();
    ~AppDatabase();

    AppDatabase(const AppDatabase &) = delete;
    AppDatabase &operator=(const AppDatabase &) = delete;

    QString cheminFichier() const;
    // Ends the connection; every later statement fails.
    void close();

    // Runs `f(Requetes&)` on the worker, inside one transaction.
    template <typename F>
    auto transaction(F f) -> QCoro::Task<std::invoke_result_t<F, Requetes &>>
    {
        using R = std::invoke_result_t<F, Requetes &>;
        return executer([f = std::move(f)](Requetes &r) -> R {
            if constexpr (std::is_void_v<R>) {
                r.transaction([&] { f(r); });
            } else {
                std::optional<R> resultat;
                r.transaction([&] { resultat = f(r); });
                return std::move(*resultat);
            }
        });
    }

    // Runs `f(Requetes&)` on the worker; its statements commit one by one.
    template <typename F>
    auto executer(F f) -> QCoro::Task<std::invoke_result_t<F, Requetes &>>;

    template <typename T>
    Abonnement surveiller(QSet<QString> tables, std::function<T(Requetes &)> requete, std::function<void(T)> surValeur);

    // Products
    QCoro::Task<std::optional<LocalProduit>> getProduitByCodeBarre(QString boutiqueId, QString codeBarre);
    Abonnement watchProduitsByBoutique(QString boutiqueId, std::function<void(std::vector<LocalProduit>)> surValeur);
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
    QCoro::Task<qint64> prochainNumeroCommande(QString boutiqueId);
    QCoro::Task<std::optional<qint64>> numeroFacture(QString venteIdLocal);
    QCoro::Task<std::vector<LocalVente>> getVentesNonSync(QString boutiqueId);
    QCoro::Task<qint64> marquerVenteSync(QString venteIdLocal, QString serverVenteId, std::optional<qint64> numero);
    QCoro::Task<std::vector<LocalVente>> getConversionsDevisEnAttente(QString boutiqueId);
    QCoro::Task<qint64> marquerDevisConverti(QString venteIdLocal);
    QCoro::Task<std::vector<LocalLignesVenteData>> getLignesByVente(QString venteIdLocal);

    // Serial units and their deletion requests
    QCoro::Task<std::vector<LocalProduitUnite>> getUnitesByProduit(QString produitId);
    Abonnement watchUnitesByProduit(QString produitId, std::function<void(std::vector<LocalProduitUnite>)> surValeur);
    QCoro::Task<std::vector<LocalProduitUnite>> getUnitesByBoutique(QString boutiqueId);
    QCoro::Task<std::optional<LocalProduitUnite>> getUniteBySerie(QString boutiqueId, QString numeroSerie);
    QCoro::Task<void> upsertUnite(LocalProduitUnitesCompanion unite);
    QCoro::Task<qint64> deleteUnite(QString uniteId);
    QCoro::Task<qint64> marquerUniteVendue(QString uniteId, QString venteIdLocal);
    QCoro::Task<qint64> marquerUniteDisponible(QString uniteId);
    QCoro::Task<void> appliquerUnitesServeur(QString boutiqueId, std::vector<LocalProduitUnitesCompanion> unites);
    QCoro::Task<void> demanderSuppressionUnite(LocalProduitUnite unite);
    QCoro::Task<std::vector<UniteASupprimer>> getUnitesASupprimer(QString boutiqueId);
    QCoro::Task<qint64> retirerSuppressionUnite(QString uniteId);

    // Stock movements
    Abonnement watchMouvementsByBoutique(QString boutiqueId,
                                         std::function<void(std::vector<LocalMouvementsStockData>)> surValeur);
    QCoro::Task<void> appliquerMouvementStock(LocalMouvementsStockCompanion mouvement, QString produitId, qint64 variation);
    QCoro::Task<std::vector<LocalMouvementsStockData>> getMouvementsNonSync(QString boutiqueId);
    QCoro::Task<void> marquerMouvementSync(QString mouvementId);

    // Synchronisation incidents
    QCoro::Task<void> signalerIncident(QString boutiqueId, QString elementId, QString libelle, QString message,
                                       QString type, bool informatif = false);
    QCoro::Task<qint64> leverIncident(QString type, QString elementId);
    QCoro::Task<std::vector<IncidentSync>> getIncidents(std::optional<QStringList> boutiques = std::nullopt);
    Abonnement watchIncidents(QStringList boutiques, std::function<void(std::vector<IncidentSync>)> surValeur);
    QCoro::Task<qint64> supprimerIncident(QString cle);

    // Pending uploads
    QCoro::Task<qint64> nombreElementsEnAttente(std::optional<QStringList> boutiques = std::nullopt);
    Abonnement watchNombreElementsEnAttente(std::optional<QStringList> boutiques, std::function<void(qint64)> surValeur);
    QCoro::Task<QStringList> boutiquesAvecDonneesEnAttente();

private:
    struct Surveillance {
        QSet<QString> tables;
        std::function<void()> relancer;
    };
    template <typename R>
    struct Issue {
        std::optional<R> valeur;
        std::exception_ptr erreur;
    };

    QThreadPool &pool();
    Requetes &requetes(); // worker thread only
    void annoncer(const QSet<QString> &tables);

    std::shared_ptr<Connexion> _connexion;
    std::unique_ptr<QObject> _contexte; // lives on the interface thread: receives commit notices
    std::map<int, Surveillance> _surveillances;
    int _prochaineSurveillance = 0;
};

template <typename F>
auto AppDatabase::executer(F f) -> QCoro::Task<std::invoke_result_t<F, Requetes &>>
{
    using R = std::invoke_result_t<F, Requetes &>;
    using Stocke = std::conditional_t<std::is_void_v<R>, bool, R>;
    auto future = QtConcurrent::run(&pool(), [this, f = std::move(f)]() mutable {
        Issue<Stocke> issue;
        try {
            if constexpr (std::is_void_v<R>) {
                f(requetes());
                issue.valeur = true;
            } else {
                issue.valeur = f(requetes());
            }
        } catch (...) {
            issue.erreur = std::current_exception();
        }
        return issue;
    });
    Issue<Stocke> issue = co_await future;
    if (issue.erreur)
        std::rethrow_exception(issue.erreur);
    if constexpr (!std::is_void_v<R>)
        co_return std::move(*issue.valeur);
}

template <typename T>
Abonnement AppDatabase::surveiller(QSet<QString> tables, std::function<T(Requetes &)> requete,
                                   std::function<void(T)> surValeur)
{
    const int cle = _prochaineSurveillance++;
    auto vivante = std::make_shared<bool>(true);
    auto relancer = [this, requete, surValeur, vivante] {
        auto future = QtConcurrent::run(&pool(), [this, requete]() -> std::optional<T> {
            try {
                return requete(requetes());
            } catch (const std::exception &erreur) {
                qWarning() << "Requête suivie en échec :" << erreur.what();
                return std::nullopt;
            }
        });
        future.then(_contexte.get(), [surValeur, vivante](std::optional<T> valeur) {
            if (*vivante && valeur)
                surValeur(std::move(*valeur));
        });
    };
    _surveillances.emplace(cle, Surveillance{std::move(tables), relancer});
    relancer();
    return Abonnement([this, cle, vivante] {
        *vivante = false;
        _surveillances.erase(cle);
    });
}

} // namespace Kovalu::Local
