/*
 * Declares the tables of the local database as data, one function per table, and gathers them in a
 * single ordered list. Each function builds its description once, on the first call, in a
 * function-local static and then returns a reference to that same object, which stays valid until
 * the program ends. schemaComplet stores the addresses of these objects, so a table reached
 * through the list and one reached through its function are the same instance. A table missing
 * from that list is unknown to isRegistered, even if its function exists.
 */
#include "data/local/tables.h"

namespace Kovalu::Local::Tables {

namespace {

using T = Sql::ColumnType;
// Names for the fourth value of a column entry, so that the long tables below read as nullable or
// not instead of showing bare booleans.
constexpr bool kNull = true;
constexpr bool kNotNull = false;
// Default for instants that take the time of the insert. It is read when a table function first
// runs, so that first call has to come after the constants of this namespace are initialised.
const QString kMaintenant = Sql::kCurrentTimestamp;

} // namespace

// An insert must supply id, boutique_id and nom; the other columns are nullable or have a default.
// A null prix_grossiste or prix_revendeur stays distinct from a price of 0.0, whereas
// prix_achat_moyen and prix_vente_suggere fall back to 0.0 and cannot show that they were left
// out.
const Sql::Table &localProduits()
{
    // synced defaults to 1 here, so a row inserted without that column does not count as waiting
    // to be sent. Code that changes a product locally and wants it sent has to write the flag
    // itself. In the same way an omitted suivi_stock gives 1 and an omitted stock_alerte gives 5.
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

// An insert must supply id_local, boutique_id and mode_paiement. The key is a text chosen by the
// caller, which lets a sale be referenced before server_vente_id has a value; that column is
// nullable for this reason.
const Sql::Table &localVentes()
{
    // synced defaults to 0, so a new sale is pending until something marks it otherwise. The
    // customer operations rely on tier_id, mode_paiement, montant_total and montant_acompte of
    // pending rows: a credit sale of 100.0 with a montant_acompte of 30.0 adds 70.0 to what the
    // customer owes.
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

// This is the one table whose key the database assigns: the last value of the id entry turns
// auto-increment on, and the two empty braces before it skip the default and the constraint. An
// insert therefore omits id but must supply vente_id_local and prix_vendu_reel.
const Sql::Table &localLignesVente()
{
    // The REFERENCES clause makes lines disappear with their sale, so code that deletes a sale
    // need not delete its lines first. SQLite applies this just on connections where foreign key
    // enforcement is switched on. produit_id has no such clause, so a line can outlive the product
    // it names.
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

// quantite and motif have no default, so an insert cannot leave out the amount or the reason.
// auteur_id may be null while auteur_nom may not: a movement has a readable author even when no
// identifier is known.
const Sql::Table &localMouvementsStock()
{
    // produit_nom is stored beside produit_id, so the row can be shown without looking the product
    // up. An insert that omits it stores an empty text instead of failing. synced defaults to 0,
    // which leaves a new movement pending.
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

// One row stands for one numbered unit of a product. The key is id, and numero_serie carries no
// unique constraint, so the database accepts the same number twice under different ids; code that
// needs it unique must look for it first.
const Sql::Table &localProduitUnites()
{
    // The single quotes in the default of statut belong to the SQL text literal written after
    // DEFAULT. vente_id_local is nullable and has no REFERENCES clause, so deleting a sale neither
    // removes the unit nor clears this column.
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

// The key cle is a text built by the caller, so recording an incident again under the same key
// meets the existing row instead of adding a second one.
const Sql::Table &localSyncIncidents()
{
    // tentatives starts at 1 because the insert itself stands for a first attempt.
    // derniere_tentative takes the time of the insert by default; that default does not run again
    // on an update, so a repeated attempt has to write the column explicitly.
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

// There is no synced column here: a row's presence is the state, and finishing the work means
// deleting the row.
const Sql::Table &localUnitesASupprimer()
{
    // boutique_id, produit_id and numero_serie are required copies, so the row can still identify
    // the unit once it has gone from local_produit_unites.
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

// An insert must supply id, boutique_id and nom. A null parent_id is accepted, and because the
// column has no REFERENCES clause the database does not check that a given parent exists. Readers
// that follow parent_id must cope with an identifier that finds no row.
const Sql::Table &localCategories()
{
    // This table has no synced column, so local edits to a category cannot be marked as pending in
    // the row itself.
    static const Sql::Table table{u"local_categories"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"nom"_qs, u"nom"_qs, T::Text, kNotNull},
            {u"poste"_qs, u"poste"_qs, T::Text, kNull},
            {u"parent_id"_qs, u"parentId"_qs, T::Text, kNull},
            {u"couleur"_qs, u"couleur"_qs, T::Text, kNull},
        },
        {u"id"_qs}};
    return table;
}

// montant has no default, so leaving it out makes the insert fail instead of storing an expense of
// 0.0. session_id is nullable, which allows an expense outside any session.
const Sql::Table &localDepenses()
{
    // As for sales, the key is the caller's id_local and synced defaults to 0, so a new expense is
    // pending from the moment it is written.
    static const Sql::Table table{u"local_depenses"_qs,
        {
            {u"id_local"_qs, u"idLocal"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"session_id"_qs, u"sessionId"_qs, T::Text, kNull},
            {u"montant"_qs, u"montant"_qs, T::Real, kNotNull},
            {u"motif"_qs, u"motif"_qs, T::Text, kNotNull},
            {u"categorie"_qs, u"categorie"_qs, T::Text, kNull},
            {u"date_transaction"_qs, u"dateTransaction"_qs, T::Instant, kNotNull, kMaintenant},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"0"_qs},
        },
        {u"id_local"_qs}};
    return table;
}

// An insert with id, boutique_id and utilisateur_nom is enough to open a session: statut becomes
// 'OUVERT', date_ouverture the current time and montant_initial 0.0.
const Sql::Table &localSessions()
{
    // date_fermeture and montant_final_declare are nullable because they have no value while the
    // session is open. remboursements_especes is nullable too, so null and 0.0 are different
    // states and a reader must handle both.
    static const Sql::Table table{u"local_sessions"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"utilisateur_nom"_qs, u"utilisateurNom"_qs, T::Text, kNotNull},
            {u"date_ouverture"_qs, u"dateOuverture"_qs, T::Instant, kNotNull, kMaintenant},
            {u"date_fermeture"_qs, u"dateFermeture"_qs, T::Instant, kNull},
            {u"montant_initial"_qs, u"montantInitial"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"montant_final_declare"_qs, u"montantFinalDeclare"_qs, T::Real, kNull},
            {u"statut"_qs, u"statut"_qs, T::Text, kNotNull, u"'OUVERT'"_qs},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"0"_qs},
            {u"remboursements_especes"_qs, u"remboursementsEspeces"_qs, T::Real, kNull},
        },
        {u"id"_qs}};
    return table;
}

// solde_du is the balance shown locally, and it can differ from the server's figure by the credit
// sales and payments still pending. The customer operations recompute it from the server balance
// plus those differences, so a server value should not be copied into it directly.
const Sql::Table &localTiers()
{
    // synced defaults to 1, and that matters for deletion: when a complete server list is applied,
    // a synced row missing from it can be removed, while a row with synced = 0 is kept. A customer
    // created locally must therefore be inserted with the flag set to false.
    static const Sql::Table table{u"local_tiers"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"nom"_qs, u"nom"_qs, T::Text, kNotNull},
            {u"telephone"_qs, u"telephone"_qs, T::Text, kNull},
            {u"type_tiers"_qs, u"typeTiers"_qs, T::Text, kNotNull},
            {u"solde_du"_qs, u"soldeDu"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"solde_initial"_qs, u"soldeInitial"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"fidelite_achats"_qs, u"fideliteAchats"_qs, T::Integer, kNotNull, u"0"_qs},
            {u"fidelite_points"_qs, u"fidelitePoints"_qs, T::Integer, kNotNull, u"0"_qs},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"1"_qs},
        },
        {u"id"_qs}};
    return table;
}

// boutique_id is the key, so a shop has at most one receipt configuration, and saving it again has
// to replace or update that row.
const Sql::Table &localRecuConfigs()
{
    // Every column but the key is nullable or has a default, so inserting boutique_id alone gives
    // a complete configuration. The required texts default to '', an SQL literal for empty text,
    // which spares readers a null check; the two colours stay null when not chosen.
    static const Sql::Table table{u"local_recu_configs"_qs,
        {
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"nom_boutique"_qs, u"nomBoutique"_qs, T::Text, kNotNull, u"''"_qs},
            {u"adresse"_qs, u"adresse"_qs, T::Text, kNotNull, u"''"_qs},
            {u"telephone"_qs, u"telephone"_qs, T::Text, kNotNull, u"''"_qs},
            {u"entete"_qs, u"entete"_qs, T::Text, kNotNull, u"''"_qs},
            {u"pied_message"_qs, u"piedMessage"_qs, T::Text, kNotNull, u"'Merci pour votre achat !'"_qs},
            {u"afficher_logo"_qs, u"afficherLogo"_qs, T::Boolean, kNotNull, u"1"_qs},
            {u"afficher_vendeur"_qs, u"afficherVendeur"_qs, T::Boolean, kNotNull, u"1"_qs},
            {u"couleur_principale"_qs, u"couleurPrincipale"_qs, T::Text, kNull},
            {u"couleur_secondaire"_qs, u"couleurSecondaire"_qs, T::Text, kNull},
            {u"updated_at"_qs, u"updatedAt"_qs, T::Instant, kNotNull, kMaintenant},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"0"_qs},
        },
        {u"boutique_id"_qs}};
    return table;
}

// The key is the pair (boutique_id, produit_id) and leaves inventaire_id_local out. A product thus
// has one current count per shop, and counting it again under another inventory meets the same row
// rather than adding one.
const Sql::Table &localComptagesInventaire()
{
    // quantite_comptee and stock_theorique are both required, so the difference can be computed
    // from the row itself: 8 counted against a stock of 10 is a gap of -2, even if the product's
    // stock changes afterwards.
    static const Sql::Table table{u"local_comptages_inventaire"_qs,
        {
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"produit_id"_qs, u"produitId"_qs, T::Text, kNotNull},
            {u"inventaire_id_local"_qs, u"inventaireIdLocal"_qs, T::Text, kNotNull},
            {u"quantite_comptee"_qs, u"quantiteComptee"_qs, T::Integer, kNotNull},
            {u"stock_theorique"_qs, u"stockTheorique"_qs, T::Integer, kNotNull},
            {u"compte_le"_qs, u"compteLe"_qs, T::Instant, kNotNull, kMaintenant},
        },
        {u"boutique_id"_qs, u"produit_id"_qs}};
    return table;
}

// tier_id has no REFERENCES clause, so payments remain when the customer row is deleted. When a
// customer changes identifier, the payments must be moved explicitly, which rattacherPaiementsTier
// does.
const Sql::Table &localPaiementsTiers()
{
    // tier_nom, type_tiers and solde_apres are copies taken at the time of the payment. They have
    // defaults, but enregistrerPaiementTier fills them from the customer row in the same
    // transaction. montant and mode_paiement have no default and must be given.
    static const Sql::Table table{u"local_paiements_tiers"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"tier_id"_qs, u"tierId"_qs, T::Text, kNotNull},
            {u"tier_nom"_qs, u"tierNom"_qs, T::Text, kNotNull, u"''"_qs},
            {u"type_tiers"_qs, u"typeTiers"_qs, T::Text, kNotNull, u"'CLIENT'"_qs},
            {u"montant"_qs, u"montant"_qs, T::Real, kNotNull},
            {u"solde_apres"_qs, u"soldeApres"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"mode_paiement"_qs, u"modePaiement"_qs, T::Text, kNotNull},
            {u"session_id"_qs, u"sessionId"_qs, T::Text, kNull},
            {u"auteur_nom"_qs, u"auteurNom"_qs, T::Text, kNotNull, u"''"_qs},
            {u"date_paiement"_qs, u"datePaiement"_qs, T::Instant, kNotNull, kMaintenant},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"0"_qs},
        },
        {u"id"_qs}};
    return table;
}

// zone defaults to empty text and ordre to 0, so tables added without an order tie with each
// other; a stable display needs a second sort criterion.
const Sql::Table &localTablesResto()
{
    // synced defaults to 1, unlike in local_commandes_table, so a restaurant table created on this
    // device needs the flag written as false to count as pending.
    static const Sql::Table table{u"local_tables_resto"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"nom"_qs, u"nom"_qs, T::Text, kNotNull},
            {u"zone"_qs, u"zone"_qs, T::Text, kNotNull, u"''"_qs},
            {u"ordre"_qs, u"ordre"_qs, T::Integer, kNotNull, u"0"_qs},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"1"_qs},
        },
        {u"id"_qs}};
    return table;
}

// ouverte_le is an instant without a default, so the caller must supply the opening time; most
// other required instants in this schema fall back to the time of the insert. table_id is nullable
// because an order need not be tied to a table.
const Sql::Table &localCommandesTable()
{
    // paiements_json defaults to empty text, which is not a valid JSON document, so a reader has
    // to test for it before parsing. remise_type is null when there is no discount, whereas
    // remise_valeur is then 0.0, so the type is what tells whether a discount was chosen.
    static const Sql::Table table{u"local_commandes_table"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"table_id"_qs, u"tableId"_qs, T::Text, kNull},
            {u"type"_qs, u"type"_qs, T::Text, kNotNull, u"'SUR_PLACE'"_qs},
            {u"nom_client"_qs, u"nomClient"_qs, T::Text, kNull},
            {u"telephone_client"_qs, u"telephoneClient"_qs, T::Text, kNull},
            {u"adresse_livraison"_qs, u"adresseLivraison"_qs, T::Text, kNull},
            {u"couverts"_qs, u"couverts"_qs, T::Integer, kNotNull, u"0"_qs},
            {u"statut"_qs, u"statut"_qs, T::Text, kNotNull, u"'OUVERTE'"_qs},
            {u"serveur_nom"_qs, u"serveurNom"_qs, T::Text, kNotNull, u"''"_qs},
            {u"ouverte_le"_qs, u"ouverteLe"_qs, T::Instant, kNotNull},
            {u"fermee_le"_qs, u"fermeeLe"_qs, T::Instant, kNull},
            {u"vente_id_local"_qs, u"venteIdLocal"_qs, T::Text, kNull},
            {u"rev"_qs, u"rev"_qs, T::Integer, kNotNull, u"0"_qs},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"0"_qs},
            {u"remise_type"_qs, u"remiseType"_qs, T::Text, kNull},
            {u"remise_valeur"_qs, u"remiseValeur"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"remise_motif"_qs, u"remiseMotif"_qs, T::Text, kNotNull, u"''"_qs},
            {u"pourboire"_qs, u"pourboire"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"paiements_json"_qs, u"paiementsJson"_qs, T::Text, kNotNull, u"''"_qs},
        },
        {u"id"_qs}};
    return table;
}

// commande_id has no REFERENCES clause, unlike vente_id_local in local_lignes_vente: deleting an
// order leaves its lines in place, and the code that deletes it must remove them too.
const Sql::Table &localLignesCommande()
{
    // nom and prix_unitaire are required on the line itself while produit_id may be null, so a
    // line keeps its label and price without a product behind it. quantite defaults to 1 and
    // quantite_payee to 0, which makes a new line wholly unpaid. options_json defaults to empty
    // text and must be tested before parsing.
    static const Sql::Table table{u"local_lignes_commande"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"commande_id"_qs, u"commandeId"_qs, T::Text, kNotNull},
            {u"produit_id"_qs, u"produitId"_qs, T::Text, kNull},
            {u"nom"_qs, u"nom"_qs, T::Text, kNotNull},
            {u"prix_unitaire"_qs, u"prixUnitaire"_qs, T::Real, kNotNull},
            {u"quantite"_qs, u"quantite"_qs, T::Integer, kNotNull, u"1"_qs},
            {u"note"_qs, u"note"_qs, T::Text, kNotNull, u"''"_qs},
            {u"poste"_qs, u"poste"_qs, T::Text, kNotNull, u"'CUISINE'"_qs},
            {u"statut"_qs, u"statut"_qs, T::Text, kNotNull, u"'A_ENVOYER'"_qs},
            {u"auteur_nom"_qs, u"auteurNom"_qs, T::Text, kNotNull, u"''"_qs},
            {u"creee_le"_qs, u"creeeLe"_qs, T::Instant, kNotNull},
            {u"envoyee_le"_qs, u"envoyeeLe"_qs, T::Instant, kNull},
            {u"rev"_qs, u"rev"_qs, T::Integer, kNotNull, u"0"_qs},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"0"_qs},
            {u"imprimee"_qs, u"imprimee"_qs, T::Boolean, kNotNull, u"0"_qs},
            {u"options_json"_qs, u"optionsJson"_qs, T::Text, kNotNull, u"''"_qs},
            {u"service"_qs, u"service"_qs, T::Integer, kNotNull, u"0"_qs},
            {u"offert"_qs, u"offert"_qs, T::Boolean, kNotNull, u"0"_qs},
            {u"motif"_qs, u"motif"_qs, T::Text, kNotNull, u"''"_qs},
            {u"modifie_par"_qs, u"modifiePar"_qs, T::Text, kNotNull, u"''"_qs},
            {u"quantite_payee"_qs, u"quantitePayee"_qs, T::Integer, kNotNull, u"0"_qs},
        },
        {u"id"_qs}};
    return table;
}

// With the defaults choix_min 0 and choix_max 1, a group inserted without bounds is optional and
// allows a single choice. The database does not check that the minimum stays below the maximum.
const Sql::Table &localGroupesOptions()
{
    // Both JSON columns default to '[]', an empty array that parses directly, unlike the empty
    // text used for options_json in local_lignes_commande. The linked products are held inside
    // produit_ids_json, so finding the groups of a product means parsing that text.
    static const Sql::Table table{u"local_groupes_options"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"nom"_qs, u"nom"_qs, T::Text, kNotNull},
            {u"choix_min"_qs, u"choixMin"_qs, T::Integer, kNotNull, u"0"_qs},
            {u"choix_max"_qs, u"choixMax"_qs, T::Integer, kNotNull, u"1"_qs},
            {u"options_json"_qs, u"optionsJson"_qs, T::Text, kNotNull, u"'[]'"_qs},
            {u"produit_ids_json"_qs, u"produitIdsJson"_qs, T::Text, kNotNull, u"'[]'"_qs},
            {u"ordre"_qs, u"ordre"_qs, T::Integer, kNotNull, u"0"_qs},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"1"_qs},
        },
        {u"id"_qs}};
    return table;
}

// The key includes jour, so the same product can have one row per day, and a new day starts with
// no row at all rather than with the previous day's value.
const Sql::Table &localEpuises()
{
    // jour is text, not an instant, and takes part in the key as written: two spellings of the
    // same day would be two rows, so writers and readers must share one format. epuise defaults to
    // 1, so inserting the key alone marks the product.
    static const Sql::Table table{u"local_epuises"_qs,
        {
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"produit_id"_qs, u"produitId"_qs, T::Text, kNotNull},
            {u"jour"_qs, u"jour"_qs, T::Text, kNotNull},
            {u"epuise"_qs, u"epuise"_qs, T::Boolean, kNotNull, u"1"_qs},
            {u"synced"_qs, u"synced"_qs, T::Boolean, kNotNull, u"1"_qs},
        },
        {u"boutique_id"_qs, u"produit_id"_qs, u"jour"_qs}};
    return table;
}

// facteur has no default here, although it defaults to 1 in local_lignes_vente: a packaging level
// without a factor is refused, while a sale line without one counts single units.
const Sql::Table &localConditionnements()
{
    // prix_vente falls back to 0.0, but the two other prices stay null when they are not given, so
    // a reader can tell a missing price from a zero one.
    static const Sql::Table table{u"local_conditionnements"_qs,
        {
            {u"id"_qs, u"id"_qs, T::Text, kNotNull},
            {u"boutique_id"_qs, u"boutiqueId"_qs, T::Text, kNotNull},
            {u"produit_id"_qs, u"produitId"_qs, T::Text, kNotNull},
            {u"nom"_qs, u"nom"_qs, T::Text, kNotNull},
            {u"facteur"_qs, u"facteur"_qs, T::Integer, kNotNull},
            {u"prix_vente"_qs, u"prixVente"_qs, T::Real, kNotNull, u"0.0"_qs},
            {u"prix_grossiste"_qs, u"prixGrossiste"_qs, T::Real, kNull},
            {u"prix_revendeur"_qs, u"prixRevendeur"_qs, T::Real, kNull},
            {u"code_barre"_qs, u"codeBarre"_qs, T::Text, kNull},
        },
        {u"id"_qs}};
    return table;
}

// A set stored as a table: the single column is also the key, so a return is noted by its row
// existing, and a plain second insert of the same id fails.
const Sql::Table &localRetoursNotesCaisse()
{
    static const Sql::Table table{u"local_retours_notes_caisse"_qs,
        {
            {u"id_retour"_qs, u"idRetour"_qs, T::Text, kNotNull},
        },
        {u"id_retour"_qs}};
    return table;
}

// The addresses stay valid because each function returns its own static object. The order matters
// as well: local_ventes comes before local_lignes_vente, whose foreign key refers to it. A new
// table has to be added here to be part of the schema.
const std::vector<const Sql::Table *> &schemaComplet()
{
    static const std::vector<const Sql::Table *> tables{
        &localProduits(),
        &localCategories(),
        &localVentes(),
        &localLignesVente(),
        &localDepenses(),
        &localSessions(),
        &localTiers(),
        &localMouvementsStock(),
        &localRecuConfigs(),
        &localProduitUnites(),
        &localComptagesInventaire(),
        &localSyncIncidents(),
        &localUnitesASupprimer(),
        &localPaiementsTiers(),
        &localTablesResto(),
        &localCommandesTable(),
        &localLignesCommande(),
        &localGroupesOptions(),
        &localEpuises(),
        &localConditionnements(),
        &localRetoursNotesCaisse(),
    };
    return tables;
}

// Compares names exactly, including case, although SQLite itself ignores case in table names:
// "Local_Tiers" is not found.
bool isRegistered(const QString &name)
{
    const auto &tables = schemaComplet();
    return std::any_of(tables.begin(), tables.end(), [&](const Sql::Table *table) { return table->name == name; });
}

} // namespace Kovalu::Local::Tables
