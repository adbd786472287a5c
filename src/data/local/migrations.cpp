/*
 * Builds the Sql::Schema that the SQL layer uses to create or upgrade a file. etapes lists,
 * version by version, actions that name a table and perhaps a column; schema wraps each step in a
 * function that hands it to appliquer, which looks the definitions up in Tables. A new file skips
 * the list and gets the present tables directly. refuser is the hook that rewords a refusal to
 * open the file.
 */
#include "data/local/migrations.h"

#include "data/local/tables.h"

#include "framework/sql/connection.h"

#include <sqlite3.h>

namespace Kovalu::Local::Migrations {

namespace {

// Finds a definition by its SQL name. The steps hold names as plain text, so a misspelt one goes
// unnoticed at compile time and throws here, when the step runs.
const Sql::Table &table(const QString &nom)
{
    for (const Sql::Table *t : Tables::schemaComplet()) {
        if (t->name == nom)
            return *t;
    }
    throw Sql::InvalidDataError(u"Table inconnue du schéma : "_qs + nom);
}

// The empty column is the mark by which appliquer recognises a table creation.
Action creer(const char16_t *t)
{
    return {QString::fromUtf16(t), {}};
}

// Gives one action per column, in the order listed: two names for local_ventes make two separate
// additions.
std::vector<Action> ajouter(const char16_t *t, std::initializer_list<const char16_t *> colonnes)
{
    std::vector<Action> actions;
    for (const char16_t *c : colonnes)
        actions.push_back({QString::fromUtf16(t), QString::fromUtf16(c)});
    return actions;
}

// Joins groups of actions into one list and keeps their order, for versions that both create
// tables and add columns.
std::vector<Action> suite(std::initializer_list<std::vector<Action>> groupes)
{
    std::vector<Action> actions;
    for (const auto &groupe : groupes)
        actions.insert(actions.end(), groupe.begin(), groupe.end());
    return actions;
}

// The checkout's barcode lookup must not scan a large catalogue, and the live catalogue of a shop
// is read in name order after every product write. An index changes no column: every version of
// the application opens a file that has one.
void creerIndex(Sql::Connection &c)
{
    // IF NOT EXISTS lets this run both at creation and at the end of an upgrade. Both indexes
    // start with boutique_id, so they serve searches within one shop.
    c.executeScript(u"CREATE INDEX IF NOT EXISTS idx_local_produits_code_barre ON local_produits (boutique_id, code_barre);"
                    "CREATE INDEX IF NOT EXISTS idx_local_produits_nom ON local_produits (boutique_id, nom);"_qs);
}

// Uses the present definition for both kinds of action. A file at version 1 gets
// local_mouvements_stock at step 2 with its unite column already there, and step 26 then finds
// nothing to add. That is why columns go through addColumnIfMissing, and why an interrupted step
// can be run again.
void appliquer(Sql::Connection &c, const Etape &etape)
{
    for (const Action &action : etape.actions) {
        if (action.colonne.isEmpty())
            c.executeScript(table(action.table).createSql());
        else
            c.addColumnIfMissing(table(action.table), action.colonne);
    }
}

} // namespace

// The history of the schema, in rising order of version. Files in use may stand at any of these
// versions, so a released step should stay as it is and a change should come as a new step with a
// higher kVersion.
const std::vector<Etape> &etapes()
{
    // Static, so the list is built once and its elements keep their address for the life of the
    // program; schema relies on this.
    static const std::vector<Etape> liste{
        {2, {creer(u"local_mouvements_stock")}},
        {3, ajouter(u"local_lignes_vente", {u"lot_id", u"lot_nom"})},
        {4, ajouter(u"local_produits", {u"image_url"})},
        {5, {creer(u"local_recu_configs")}},
        {6, suite({ajouter(u"local_produits", {u"code_barre", u"gere_par_serie"}), {creer(u"local_produit_unites")},
                   ajouter(u"local_lignes_vente", {u"numero_serie"})})},
        {7, ajouter(u"local_produits", {u"synced"})},
        {8, ajouter(u"local_ventes", {u"numero"})},
        {9, {creer(u"local_comptages_inventaire")}},
        {10, ajouter(u"local_produits", {u"modele_id", u"variante"})},
        {11, suite({ajouter(u"local_tiers", {u"fidelite_achats", u"fidelite_points"}),
                    ajouter(u"local_ventes", {u"fidelite", u"fidelite_points"})})},
        {12, ajouter(u"local_ventes", {u"montant_acompte", u"mode_acompte"})},
        {13, ajouter(u"local_ventes", {u"montant_especes"})},
        {14, {creer(u"local_sync_incidents"), creer(u"local_unites_a_supprimer")}},
        {15, ajouter(u"local_ventes", {u"operateur_mobile", u"date_promesse"})},
        {16, {creer(u"local_paiements_tiers")}},
        {17, suite({ajouter(u"local_produits", {u"suivi_stock"}),
                    {creer(u"local_tables_resto"), creer(u"local_commandes_table"), creer(u"local_lignes_commande")}})},
        {18, suite({ajouter(u"local_lignes_commande", {u"options_json", u"service"}),
                    {creer(u"local_groupes_options"), creer(u"local_epuises")}})},
        {19, suite({ajouter(u"local_commandes_table",
                            {u"remise_type", u"remise_valeur", u"remise_motif", u"pourboire", u"paiements_json"}),
                    ajouter(u"local_lignes_commande", {u"offert", u"motif", u"modifie_par", u"quantite_payee"})})},
        {20, ajouter(u"local_depenses", {u"categorie"})},
        {21, suite({ajouter(u"local_categories", {u"poste"}),
                    ajouter(u"local_commandes_table", {u"telephone_client", u"adresse_livraison"}),
                    ajouter(u"local_ventes", {u"numero_commande", u"service", u"livraison"})})},
        {22, ajouter(u"local_tiers", {u"solde_initial"})},
        {23, suite({ajouter(u"local_sessions", {u"remboursements_especes"}), ajouter(u"local_ventes", {u"devis_id"})})},
        {24, ajouter(u"local_categories", {u"parent_id"})},
        {25, ajouter(u"local_categories", {u"couleur"})},
        {26, suite({ajouter(u"local_produits", {u"unite"}), {creer(u"local_conditionnements")},
                    ajouter(u"local_lignes_vente", {u"conditionnement_id", u"conditionnement_nom", u"facteur", u"unite"}),
                    ajouter(u"local_mouvements_stock", {u"unite"})})},
        {27, suite({ajouter(u"local_produits", {u"prix_grossiste", u"prix_revendeur"}),
                    ajouter(u"local_conditionnements", {u"prix_grossiste", u"prix_revendeur"}),
                    ajouter(u"local_ventes", {u"tarif"})})},
        {28, ajouter(u"local_recu_configs", {u"couleur_principale", u"couleur_secondaire"})},
        {29, {creer(u"local_retours_notes_caisse")}},
    };
    return liste;
}

// A file at version 27 runs step 28 (two colour columns), step 29 (one table), then the indexes.
Sql::Schema schema()
{
    // The create path makes all the tables first, since an index needs its table.
    Sql::Schema schema{.version = kVersion, .create = [](Sql::Connection &c) {
        for (const Sql::Table *t : Tables::schemaComplet())
            c.executeScript(t->createSql());
        creerIndex(c);
    }, .steps = {}};
    // Each function keeps a reference to its step and runs after this loop has ended, which works
    // because the steps live in the static list and not in a temporary.
    for (const Etape &etape : etapes())
        schema.steps.push_back({etape.version, [&etape](Sql::Connection &c) { appliquer(c, etape); }});
    // A second entry for the last version, placed after the others: the index on code_barre needs
    // the column that step 6 adds. A file already at kVersion does not run it.
    schema.steps.push_back({kVersion, creerIndex});
    schema.refused = refuser;
    return schema;
}

// Throws the French replacement for the three refusals it knows and returns normally for any other
// error, leaving that one to the caller.
void refuser(const Sql::Error &refus)
{
    // Tested first because only this case carries the stored version, and because its remedy is to
    // update the application, not to call for help.
    if (const auto *recent = dynamic_cast<const Sql::NewerFileError *>(&refus)) {
        throw Sql::Error(SQLITE_CANTOPEN, SQLITE_CANTOPEN,
                         u"Ces données viennent d'une version plus récente de Kovalu (schéma "_qs
                             + QString::number(recent->storedVersion())
                             + u"). Mettez l'application à jour : le fichier n'a pas été modifié."_qs);
    }
    // Nothing the user can mend: the file is kept as it is for whoever can recover it.
    static const QString kQueFaire = u" Gardez-en une copie et contactez le service client Kovalu."_qs;
    // Comes before the general corruption test: a CorruptError may itself carry SQLITE_NOTADB, and
    // would otherwise be reported as a damaged file.
    if (refus.code() == SQLITE_NOTADB)
        throw Sql::CorruptError(SQLITE_NOTADB, refus.extendedCode(),
                                u"Ce fichier n'est pas une base de données Kovalu : il n'a pas été modifié."_qs + kQueFaire);
    // Keeps the original codes, so only the wording changes for whoever catches it.
    if (dynamic_cast<const Sql::CorruptError *>(&refus))
        throw Sql::CorruptError(refus.code(), refus.extendedCode(),
                                u"Le fichier des données de Kovalu est endommagé : il n'a pas été modifié."_qs + kQueFaire);
}

} // namespace Kovalu::Local::Migrations
