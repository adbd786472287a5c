#pragma once

// The operations of the local database in the shop's words, run synchronously on the database
// worker over its one Sql::Connection. `AppDatabase` runs each of them there and awaits the
// result; a transaction of the caller (`AppDatabase::transaction`) hands its lambda the same
// `Requetes`, so a whole sale is written in one hop. The tables a write touches are announced to
// the live queries by the connection itself.
#include "data/local/incident_sync.h"
#include "data/local/local_lignes_vente.h"
#include "data/local/local_mouvements_stock.h"
#include "data/local/local_produit.h"
#include "data/local/local_produit_unite.h"
#include "data/local/local_vente.h"
#include "data/local/unite_a_supprimer.h"
#include "data/local/ventes_du_jour.h"
#include "framework/sql/connection.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>

#include <optional>
#include <vector>

namespace Kovalu::Local {

class Requetes {
public:
    explicit Requetes(Sql::Connection &connexion) : _c(connexion) {}

    Sql::Connection &connexion() { return _c; }
    // Runs `etapes` in one transaction (a savepoint of the running one, if any).
    void transaction(const std::function<void()> &etapes)
    {
        _c.transaction([&](Sql::Connection &) { etapes(); });
    }

    // Products
    std::optional<LocalProduit> getProduitByCodeBarre(const QString &boutiqueId, const QString &codeBarre);
    std::vector<LocalProduit> getProduitsByBoutique(const QString &boutiqueId);
    void upsertProduit(const LocalProduitsCompanion &produit);
    void upsertAllProduits(const std::vector<LocalProduitsCompanion> &produits);
    qint64 ajusterStockProduit(const QString &produitId, qint64 delta);
    bool produitDansVentesEnAttente(const QString &produitId);
    QHash<QString, qint64> ecartsStockEnAttente(const QString &boutiqueId);
    QSet<QString> produitsAvecStockEnAttente(const QString &boutiqueId);
    QHash<QString, QDateTime> premieresVentesEnAttenteParProduit(const QString &boutiqueId);
    // The shop's products, serial numbers, customers and suppliers, and cash sessions that wait
    // for upload: what a record naming them must wait for.
    QSet<QString> produitsNonEnvoyes(const QString &boutiqueId);
    QSet<QString> numerosSerieNonEnvoyes(const QString &boutiqueId);
    QSet<QString> tiersNonEnvoyes(const QString &boutiqueId);
    QSet<QString> sessionsNonEnvoyees(const QString &boutiqueId);

    // Sales
    qint64 insertVente(const LocalVentesCompanion &vente);
    qint64 insertLigneVente(const LocalLignesVenteCompanion &ligne);
    // The next order number of the local calendar day of `quand` (an invalid one: of the
    // database's own time, which dates a sale stored without a date).
    qint64 prochainNumeroCommande(const QString &boutiqueId, const QDateTime &quand);
    std::optional<qint64> numeroFacture(const QString &venteIdLocal);
    std::optional<LocalVente> getVente(const QString &venteIdLocal);
    std::vector<LocalVente> getVentesNonSync(const QString &boutiqueId);
    qint64 marquerVenteSync(const QString &venteIdLocal, const QString &serverVenteId, std::optional<qint64> numero);
    qint64 nombreVentesEnAttente(const QString &boutiqueId);
    std::vector<LocalVente> getConversionsDevisEnAttente(const QString &boutiqueId);
    qint64 marquerDevisConverti(const QString &venteIdLocal);
    std::vector<LocalLignesVenteData> getLignesByVente(const QString &venteIdLocal);
    // The shop's sales dated at or after `depuis`, by the local calendar day they were made.
    QMap<QDate, VentesDuJour> ventesParJour(const QString &boutiqueId, const QDateTime &depuis);
    // The checkout's recording of a sale, in one transaction: the order number of the day for a
    // sale with a `service`, the sale, `etapesClient` (the customer's debt and loyalty counters),
    // then each line with its serial unit marked sold and its stock lowered. Returns the stored sale.
    LocalVente enregistrerVente(LocalVentesCompanion vente, const std::vector<LocalLignesVenteCompanion> &lignes,
                                const std::function<void(Requetes &)> &etapesClient = {});
    // The name of the product when it is sold by serial number; nothing for another or an unknown one.
    std::optional<QString> nomProduitGereParSerie(const QString &produitId);

    // Serial units
    std::vector<LocalProduitUnite> getUnitesByProduit(const QString &produitId);
    std::vector<LocalProduitUnite> getToutesUnitesByProduit(const QString &produitId);
    std::vector<LocalProduitUnite> getUnitesByBoutique(const QString &boutiqueId);
    std::optional<LocalProduitUnite> getUnite(const QString &uniteId);
    std::optional<LocalProduitUnite> getUniteBySerie(const QString &boutiqueId, const QString &numeroSerie);
    void upsertUnite(const LocalProduitUnitesCompanion &unite);
    qint64 deleteUnite(const QString &uniteId);
    qint64 marquerUniteVendue(const QString &uniteId, const QString &venteIdLocal);
    qint64 marquerUniteDisponible(const QString &uniteId);
    void appliquerUnitesServeur(const QString &boutiqueId, const std::vector<LocalProduitUnitesCompanion> &unites,
                                bool listeComplete);
    void demanderSuppressionUnite(const LocalProduitUnite &unite);
    std::vector<UniteASupprimer> getUnitesASupprimer(const QString &boutiqueId);
    qint64 retirerSuppressionUnite(const QString &uniteId);

    // Stock movements
    std::vector<LocalMouvementsStockData> getMouvementsByBoutique(const QString &boutiqueId);
    void appliquerMouvementStock(const LocalMouvementsStockCompanion &mouvement, const QString &produitId, qint64 variation);
    std::vector<LocalMouvementsStockData> getMouvementsNonSync(const QString &boutiqueId);
    void marquerMouvementSync(const QString &mouvementId);
    // A movement still waiting takes a new identifier; 0 when it has been sent meanwhile.
    qint64 renommerMouvementEnAttente(const QString &ancienId, const QString &nouvelId);

    // Synchronisation incidents
    // `quand`: the time of this attempt, from the application's clock.
    void signalerIncident(const QString &boutiqueId, const QString &elementId, const QString &libelle,
                          const QString &message, const QString &type, bool informatif, const QDateTime &quand);
    qint64 leverIncident(const QString &type, const QString &elementId);
    std::vector<IncidentSync> getIncidents(const std::optional<QStringList> &boutiques = std::nullopt);
    qint64 supprimerIncident(const QString &cle);

    // Pending uploads
    qint64 nombreElementsEnAttente(const std::optional<QStringList> &boutiques = std::nullopt);
    QStringList boutiquesAvecDonneesEnAttente();

    // The writes of a companion's set columns, verified first (Sql::InvalidDataError before any
    // SQL). inserer returns the new rowid, 0 when ouIgnorer skipped the row.
    qint64 inserer(const Sql::Table &table, const Sql::ColumnMap &colonnes, bool ouIgnorer = false);
    void upsert(const Sql::Table &table, const Sql::ColumnMap &colonnes);
    qint64 mettreAJour(const Sql::Table &table, const Sql::ColumnMap &colonnes, const QString &filtre,
                       const Sql::Args &arguments);
    qint64 supprimer(const Sql::Table &table, const QString &filtre, const Sql::Args &arguments);
    // The row of `table` whose one-column key is `cle`; the count changed (0 or 1).
    qint64 mettreAJourLigne(const Sql::Table &table, const Sql::ColumnMap &colonnes, const QString &cle);
    qint64 supprimerLigne(const Sql::Table &table, const QString &cle);

private:
    // "<key> = ?" for a table with a one-column key.
    static QString filtreCle(const Sql::Table &table);
    // The column "v" of every row of `sql`, bound to the shop.
    QSet<QString> textes(const QString &sql, const QString &boutiqueId);
    template <typename Ligne>
    std::vector<Ligne> lister(const QString &sql, const Sql::Args &arguments);

    Sql::Connection &_c;
};

} // namespace Kovalu::Local
