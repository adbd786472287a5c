#include "data/local/tables.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local::Tables {

namespace {

using T = Sql::ColumnType;
constexpr bool kNull = true;
constexpr bool kNotNull = false;
const QString kMaintenant = Sql::kCurrentTimestamp;

} // namespace

const Sql::Table &localProduits()
{
    static const Sql::Table table{u"local_produits"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"categorie_id"_qs, u"categorieId"_qs, T::Text, kNull},
            {u"nom"_qs, u"nom"_qs, T::Text, kNotNull},
            {u"prix_achat_moyen"_qs, u"prixAchatMoyen"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"prix_vente_suggere"_qs, u"prixVenteSuggere"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"prix_grossiste"_qs, u"prixGrossiste"_qs, T::Real, kNull},
            {u"prix_revendeur"_qs, u"prixRevendeur"_qs, T::Real, kNull},
            {u"stock_actuel"_qs, u"stockActuel"_qs, T::Integer, kNotNull, u"0"_qs},
            {u"stock_alerte"_qs, u"stockAlerte"_qs, T::Integer, kNotNull, u"5"_qs},
            {u"image_url"_qs, u"imageUrl"_qs, T::Text, kNull},
            {u"code_barre"_qs, u"codeBarre"_qs, T::Text, kNull},
            {u"gere_par_serie"_qs, u"gereParSerie"_qs, T::Boolean, kNotNull, u"0"_qs},
            {u"suivi_stock"_qs, u"suiviStock"_qs, T::Boolean, kNotNull, u"1"_qs},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"1"_qs},
            {u"updated_at"_qs, u"updatedAt"_qs, T::Instant, kNotNull, kMaintenant},
            {u"modele_id"_qs, u"modeleId"_qs, T::Text, kNull},
            {u"variante"_qs, u"variante"_qs, T::Text, kNull},
            {u"unite"_qs, u"unite"_qs, T::Text, kNull},
        },
        {u"id"_qs}};
    return table;
}

const Sql::Table &localVentes()
{
    static const Sql::Table table{u"local_ventes"_qs,
        {
            {u"id_local"_qs, u"idLocal"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"session_id"_qs, u"sessionId"_qs, T::Text, kNull},
            {u"tier_id"_qs, u"tierId"_qs, T::Text, kNull},
            {u"mode_paiement"_qs, u"modePaiement"_qs, T::Text, kNotNull},
            {u"montant_total"_qs, u"montantTotal"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"date_vente"_qs, u"dateVente"_qs, T::Instant, kNotNull, kMaintenant},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"0"_qs},
            {u"server_vente_id"_qs, u"serverVenteId"_qs, T::Text, kNull},
            {u"numero"_qs, u"numero"_qs, T::Integer, kNull},
            {u"fidelite"_qs, u"fidelite"_qs, T::Text, kNull},
            {u"fidelite_points"_qs, u"fidelitePoints"_qs, T::Integer, kNull},
            {u"montant_acompte"_qs, u"montantAcompte"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"mode_acompte"_qs, u"modeAcompte"_qs, T::Text, kNull},
            {u"montant_especes"_qs, u"montantEspeces"_qs, T::Real, kNull},
            {u"operateur_mobile"_qs, u"operateurMobile"_qs, T::Text, kNull},
            {u"date_promesse"_qs, u"datePromesse"_qs, T::Instant, kNull},
            {u"numero_commande"_qs, u"numeroCommande"_qs, T::Integer, kNull},
            {u"service"_qs, u"service"_qs, T::Text, kNull},
            {u"livraison"_qs, u"livraison"_qs, T::Text, kNull},
            {u"devis_id"_qs, u"devisId"_qs, T::Text, kNull},
            {u"tarif"_qs, u"tarif"_qs, T::Text, kNull},
        },
        {u"id_local"_qs}};
    return table;
}

const Sql::Table &localLignesVente()
{
    static const Sql::Table table{u"local_lignes_vente"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Integer, kNotNull, {}, {}, true},
            {u"vente_id_local"_qs, u"venteIdLocal"_qs, T::Text, kNotNull, {},
             u"REFERENCES local_ventes (id_local) ON DELETE CASCADE"_qs},
            {u"produit_id"_qs, u"produitId"_qs, T::Text, kNull},
            {u"quantite"_qs, u"quantite"_qs, T::Integer, kNotNull, u"1"_qs},
            {u"prix_vendu_reel"_qs, u"prixVenduReel"_qs, T::Real, kNotNull},
            {u"marge_calculee"_qs, u"margeCalculee"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"lot_id"_qs, u"lotId"_qs, T::Text, kNull},
            {u"lot_nom"_qs, u"lotNom"_qs, T::Text, kNull},
            {u"numero_serie"_qs, u"numeroSerie"_qs, T::Text, kNull},
            {u"conditionnement_id"_qs, u"conditionnementId"_qs, T::Text, kNull},
            {u"conditionnement_nom"_qs, u"conditionnementNom"_qs, T::Text, kNull},
            {u"facteur"_qs, u"facteur"_qs, T::Integer, kNotNull, u"1"_qs},
            {u"unite"_qs, u"unite"_qs, T::Text, kNull},
        },
        {u"id"_qs}};
    return table;
}

const Sql::Table &localMouvementsStock()
{
    static const Sql::Table table{u"local_mouvements_stock"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"produit_id"_qs, u"produitId"_qs, T::Text, kNotNull},
            {u"produit_nom"_qs, u"produitNom"_qs, T::Text, kNotNull, u"''"_qs},
            {u"type_mouvement"_qs, u"typeMouvement"_qs, T::Text, kNotNull},
            {u"quantite"_qs, u"quantite"_qs, T::Integer, kNotNull},
            {u"motif"_qs, u"motif"_qs, T::Text, kNotNull},
            {u"auteur_id"_qs, u"auteurId"_qs, T::Text, kNull},
            {u"auteur_nom"_qs, u"auteurNom"_qs, T::Text, kNotNull},
            {u"date_mouvement"_qs, u"dateMouvement"_qs, T::Instant, kNotNull, kMaintenant},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"0"_qs},
            {u"unite"_qs, u"unite"_qs, T::Text, kNull},
        },
        {u"id"_qs}};
    return table;
}

const Sql::Table &localProduitUnites()
{
    static const Sql::Table table{u"local_produit_unites"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"produit_id"_qs, u"produitId"_qs, T::Text, kNotNull},
            {u"numero_serie"_qs, u"numeroSerie"_qs, T::Text, kNotNull},
            {u"statut"_qs, u"statut"_qs, T::Text, kNotNull, u"'DISPONIBLE'"_qs},
            {u"vente_id_local"_qs, u"venteIdLocal"_qs, T::Text, kNull},
            {u"date_creation"_qs, u"dateCreation"_qs, T::Instant, kNotNull, kMaintenant},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"0"_qs},
        },
        {u"id"_qs}};
    return table;
}

const Sql::Table &localSyncIncidents()
{
    static const Sql::Table table{u"local_sync_incidents"_qs,
        {
            {u"cle"_qs, u"cle"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"type"_qs, u"type"_qs, T::Text, kNotNull},
            {u"element_id"_qs, u"elementId"_qs, T::Text, kNotNull},
            {u"libelle"_qs, u"libelle"_qs, T::Text, kNotNull},
            {u"message"_qs, u"message"_qs, T::Text, kNotNull},
            {u"tentatives"_qs, u"tentatives"_qs, T::Integer, kNotNull, u"1"_qs},
            {u"informatif"_qs, u"informatif"_qs, T::Boolean, kNotNull, u"0"_qs},
            {u"derniere_tentative"_qs, u"derniereTentative"_qs, T::Instant, kNotNull, kMaintenant},
        },
        {u"cle"_qs}};
    return table;
}

const Sql::Table &localUnitesASupprimer()
{
    static const Sql::Table table{u"local_unites_a_supprimer"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"produit_id"_qs, u"produitId"_qs, T::Text, kNotNull},
            {u"numero_serie"_qs, u"numeroSerie"_qs, T::Text, kNotNull},
            {u"demandee_le"_qs, u"demandeeLe"_qs, T::Instant, kNotNull, kMaintenant},
        },
        {u"id"_qs}};
    return table;
}

bool isRegistered(const QString &name)
{
    const auto &tables = schemaComplet();
    return std::any_of(tables.begin(), tables.end(), [&](const Sql::Table *table) { return table->name == name; });
}

} // namespace Kovalu::Local::Tables
