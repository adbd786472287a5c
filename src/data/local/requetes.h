#pragma once

// The operations of the local database, run synchronously on the connection's own thread through
// an Executeur. `AppDatabase` runs each of them on its worker and awaits the result; a
// transaction of the caller (`AppDatabase::transaction`) hands its lambda a `Requetes` bound to
// the running transaction, so a whole sale is written in one hop.
#include "data/local/executeur.h"
#include "data/local/incident_sync.h"
#include "data/local/local_lignes_vente.h"
#include "data/local/local_mouvements_stock.h"
#include "data/local/local_produit.h"
#include "data/local/local_produit_unite.h"
#include "data/local/local_vente.h"
#include "data/local/unite_a_supprimer.h"

#include <QHash>
#include <QSet>

#include <optional>
#include <vector>

namespace Kovalu::Local {

class Requetes {
public:
    explicit Requetes(Executeur &executeur) : _e(executeur) {}

    Executeur &executeur() { return _e; }
    void transaction(const std::function<void()> &etapes) { _e.transaction(etapes); }

    // Products
    std::optional<LocalProduit> getProduitByCodeBarre(const QString &boutiqueId, const QString &codeBarre);
    // Ordered by name in byte order, as the live list shows them.
    std::vector<LocalProduit> getProduitsByBoutiqueParNom(const QString &boutiqueId);
    std::vector<LocalProduit> getProduitsByBoutique(const QString &boutiqueId);
    void upsertProduit(const LocalProduitsCompanion &produit);
    void upsertAllProduits(const std::vector<LocalProduitsCompanion> &produits);
    qint64 ajusterStockProduit(const QString &produitId, qint64 delta);
    bool produitDansVentesEnAttente(const QString &produitId);
    QHash<QString, qint64> ecartsStockEnAttente(const QString &boutiqueId);
    QSet<QString> produitsAvecStockEnAttente(const QString &boutiqueId);
    QHash<QString, QDateTime> premieresVentesEnAttenteParProduit(const QString &boutiqueId);

    // Sales
    qint64 insertVente(const LocalVentesCompanion &vente);
    qint64 insertLigneVente(const LocalLignesVenteCompanion &ligne);
    qint64 prochainNumeroCommande(const QString &boutiqueId);
    std::optional<qint64> numeroFacture(const QString &venteIdLocal);
    std::optional<LocalVente> getVente(const QString &venteIdLocal);
    std::vector<LocalVente> getVentesNonSync(const QString &boutiqueId);
    qint64 marquerVenteSync(const QString &venteIdLocal, const QString &serverVenteId, std::optional<qint64> numero);
    std::vector<LocalVente> getConversionsDevisEnAttente(const QString &boutiqueId);
    qint64 marquerDevisConverti(const QString &venteIdLocal);
    std::vector<LocalLignesVenteData> getLignesByVente(const QString &venteIdLocal);
    // The checkout's recording of a sale, in one transaction: the order number of the day for a
    // sale with a `service`, the sale, `etapesClient` (the customer's debt and loyalty counters),
    // then each line with its serial unit marked sold and its stock lowered. Returns the stored sale.
    LocalVente enregistrerVente(LocalVentesCompanion vente, const std::vector<LocalLignesVenteCompanion> &lignes,
                                const std::function<void(Requetes &)> &etapesClient = {});

    // Serial units
    std::vector<LocalProduitUnite> getUnitesByProduit(const QString &produitId);
    std::vector<LocalProduitUnite> getToutesUnitesByProduit(const QString &produitId);
    std::vector<LocalProduitUnite> getUnitesByBoutique(const QString &boutiqueId);
    std::optional<LocalProduitUnite> getUniteBySerie(const QString &boutiqueId, const QString &numeroSerie);
    void upsertUnite(const LocalProduitUnitesCompanion &unite);
    qint64 deleteUnite(const QString &uniteId);
    qint64 marquerUniteVendue(const QString &uniteId, const QString &venteIdLocal);
    qint64 marquerUniteDisponible(const QString &uniteId);
    void appliquerUnitesServeur(const QString &boutiqueId, const std::vector<LocalProduitUnitesCompanion> &unites);
    void demanderSuppressionUnite(const LocalProduitUnite &unite);
    std::vector<UniteASupprimer> getUnitesASupprimer(const QString &boutiqueId);
    qint64 retirerSuppressionUnite(const QString &uniteId);

    // Stock movements
    std::vector<LocalMouvementsStockData> getMouvementsByBoutique(const QString &boutiqueId);
    void appliquerMouvementStock(const LocalMouvementsStockCompanion &mouvement, const QString &produitId, qint64 variation);
    std::vector<LocalMouvementsStockData> getMouvementsNonSync(const QString &boutiqueId);
    void marquerMouvementSync(const QString &mouvementId);

    // Synchronisation incidents
    void signalerIncident(const QString &boutiqueId, const QString &elementId, const QString &libelle,
                          const QString &message, const QString &type, bool informatif = false);
    qint64 leverIncident(const QString &type, const QString &elementId);
    std::vector<IncidentSync> getIncidents(const std::optional<QStringList> &boutiques = std::nullopt);
    qint64 supprimerIncident(const QString &cle);

    // Pending uploads
    qint64 nombreElementsEnAttente(const std::optional<QStringList> &boutiques = std::nullopt);
    QStringList boutiquesAvecDonneesEnAttente();

    // Generic writes of a table, verified first (DonneesInvalides before any SQL).
    qint64 inserer(const TableDef &table, const ColonnesPosees &colonnes, const QString &texteLigne, bool ouIgnorer = false);
    void upsert(const TableDef &table, const ColonnesPosees &colonnes, const QString &texteLigne);
    qint64 mettreAJour(const TableDef &table, const ColonnesPosees &colonnes, const QString &filtre,
                       const QVariantList &arguments);
    qint64 supprimer(const TableDef &table, const QString &filtre, const QVariantList &arguments);
    // A custom update: runs the statement and tells the live queries of `table` when it changed rows.
    qint64 miseAJourPersonnalisee(const QString &sql, const QVariantList &arguments, const QString &table);

private:
    template <typename Ligne>
    std::vector<Ligne> lister(const QString &sql, const QVariantList &arguments);

    Executeur &_e;
};

} // namespace Kovalu::Local
