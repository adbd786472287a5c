// Opening files written by every earlier schema version, and refusing the files we cannot read.
#include "base_locale.h"

#include <sqlite3.h>

#include "data/local/tables.h"
#include "framework/sql/sql_error.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Kovalu::Local;
using Kovalu::Testing::BaseLocale;
using Kovalu::Testing::TempDir;

namespace {

// What each upgrade step brought: "+table" creates a table, "table.column" adds a column.
const std::map<int, QStringList> kApports{
    {2, {u"+local_mouvements_stock"_qs}},
    {3, {u"local_lignes_vente.lot_id"_qs, u"local_lignes_vente.lot_nom"_qs}},
    {4, {u"local_produits.image_url"_qs}},
    {5, {u"+local_recu_configs"_qs}},
    {6, {u"local_produits.code_barre"_qs, u"local_produits.gere_par_serie"_qs, u"+local_produit_unites"_qs,
         u"local_lignes_vente.numero_serie"_qs}},
    {7, {u"local_produits.synced"_qs}},
    {8, {u"local_ventes.numero"_qs}},
    {9, {u"+local_comptages_inventaire"_qs}},
    {10, {u"local_produits.modele_id"_qs, u"local_produits.variante"_qs}},
    {11, {u"local_tiers.fidelite_achats"_qs, u"local_tiers.fidelite_points"_qs, u"local_ventes.fidelite"_qs,
          u"local_ventes.fidelite_points"_qs}},
    {12, {u"local_ventes.montant_acompte"_qs, u"local_ventes.mode_acompte"_qs}},
    {13, {u"local_ventes.montant_especes"_qs}},
    {14, {u"+local_sync_incidents"_qs, u"+local_unites_a_supprimer"_qs}},
    {15, {u"local_ventes.operateur_mobile"_qs, u"local_ventes.date_promesse"_qs}},
    {16, {u"+local_paiements_tiers"_qs}},
    {17, {u"local_produits.suivi_stock"_qs, u"+local_tables_resto"_qs, u"+local_commandes_table"_qs,
          u"+local_lignes_commande"_qs}},
    {18, {u"local_lignes_commande.options_json"_qs, u"local_lignes_commande.service"_qs, u"+local_groupes_options"_qs,
          u"+local_epuises"_qs}},
    {19, {u"local_commandes_table.remise_type"_qs, u"local_commandes_table.remise_valeur"_qs,
          u"local_commandes_table.remise_motif"_qs, u"local_commandes_table.pourboire"_qs,
          u"local_commandes_table.paiements_json"_qs, u"local_lignes_commande.offert"_qs,
          u"local_lignes_commande.motif"_qs, u"local_lignes_commande.modifie_par"_qs,
          u"local_lignes_commande.quantite_payee"_qs}},
    {20, {u"local_depenses.categorie"_qs}},
    {21, {u"local_categories.poste"_qs, u"local_commandes_table.telephone_client"_qs,
          u"local_commandes_table.adresse_livraison"_qs, u"local_ventes.numero_commande"_qs, u"local_ventes.service"_qs,
          u"local_ventes.livraison"_qs}},
    {22, {u"local_tiers.solde_initial"_qs}},
    {23, {u"local_sessions.remboursements_especes"_qs, u"local_ventes.devis_id"_qs}},
    {24, {u"local_categories.parent_id"_qs}},
    {25, {u"local_categories.couleur"_qs}},
    {26, {u"local_produits.unite"_qs, u"+local_conditionnements"_qs, u"local_lignes_vente.conditionnement_id"_qs,
          u"local_lignes_vente.conditionnement_nom"_qs, u"local_lignes_vente.facteur"_qs, u"local_lignes_vente.unite"_qs,
          u"local_mouvements_stock.unite"_qs}},
    {27, {u"local_produits.prix_grossiste"_qs, u"local_produits.prix_revendeur"_qs,
          u"local_conditionnements.prix_grossiste"_qs, u"local_conditionnements.prix_revendeur"_qs,
          u"local_ventes.tarif"_qs}},
    {28, {u"local_recu_configs.couleur_principale"_qs, u"local_recu_configs.couleur_secondaire"_qs}},
    {29, {u"+local_retours_notes_caisse"_qs}},
};

// The table as it stood at `version`: absent when a later step created it, else without the
// columns that later steps added.
std::optional<Kovalu::Sql::Table> tableA(const Kovalu::Sql::Table &actuelle, int version)
{
    // Works backwards from the current table by undoing each step after `version`. For
    // local_produits at version 6, synced (step 7) and modele_id (step 10) go, among others, while
    // code_barre stays because step 6 had already run. A new schema step therefore needs its entry
    // in kApports, or the old files would be built with its columns already there.
    Kovalu::Sql::Table ancienne = actuelle;
    for (const auto &[etape, apports] : kApports) {
        if (etape <= version)
            continue;
        // Once the creating step is found to be later, the columns no longer matter:
        // local_commandes_table at version 16 stops at step 17 and never reaches the columns of
        // step 19.
        if (apports.contains(u'+' + actuelle.name))
            return std::nullopt;
        // The table name is part of the key because several tables can gain a column of the same
        // name, as unite does in three tables at step 26.
        std::erase_if(ancienne.columns,
                      [&](const Kovalu::Sql::Column &c) { return apports.contains(actuelle.name + u'.' + c.name); });
    }
    return ancienne;
}

// Gives a value of the right storage type for a column that must be filled. Booleans are written
// as integers and instants as text with an offset, as the files hold them.
Kovalu::Sql::SqlValue valeurFactice(const Kovalu::Sql::Column &colonne)
{
    switch (colonne.type) {
    case Kovalu::Sql::ColumnType::Integer:
        return qint64(3);
    case Kovalu::Sql::ColumnType::Real:
        return 2.5;
    case Kovalu::Sql::ColumnType::Boolean:
        return qint64(0);
    case Kovalu::Sql::ColumnType::Instant:
        return u"2024-03-01T10:00:00.000 +00:00"_qs;
    case Kovalu::Sql::ColumnType::Text:
        return u"x"_qs;
    }
    // Reached only if the type is none of the cases above; the value is then empty.
    return {};
}

// Writes a file at `version` with one row in every table it had.
void creerFichier(const QString &chemin, int version)
{
    // Builds the old tables from the current definitions cut back by tableA, so no copy of the
    // former schemas has to be kept.
    const auto creer = [version](Kovalu::Sql::Connection &c) {
        for (const Kovalu::Sql::Table *actuelle : Tables::schemaComplet()) {
            const auto ancienne = tableA(*actuelle, version);
            if (!ancienne)
                continue;
            c.executeScript(ancienne->createSql());
            Kovalu::Sql::ColumnMap ligne;
            for (const Kovalu::Sql::Column &colonne : ancienne->columns) {
                // Only the columns that an insert must supply are filled. The others take what the
                // old table gives them, as in a row written by a device at that version.
                if (colonne.requiredOnInsert())
                    ligne.set(colonne.name, valeurFactice(colonne));
            }
            c.insert(*ancienne, ligne);
        }
    };
    // With no upgrade steps given, the file is created at `version` and stays there. The
    // connection closes when the function returns, before a test opens the file again with the
    // current schema.
    Kovalu::Sql::Connection c(chemin, {.version = version, .create = creer, .steps = {}}, {});
    c.ensureOpen();
}

// The parameter is the version the file starts from. The plain TESTs below share the name but form
// a separate suite, since GoogleTest puts the ChaqueVersion prefix before the parameterised one.
class Ouverture : public testing::TestWithParam<int> {};

TEST_P(Ouverture, unFichierAncienArriveALaVersionCouranteSansPerdreDeLigne)
{
    const int version = GetParam();
    TempDir dossier;
    const QString chemin = dossier.filePath(u"kovalu.db"_qs);
    creerFichier(chemin, version);

    BaseLocale base(chemin);
    EXPECT_EQ(base.entier(u"SELECT user_version AS n FROM pragma_user_version"_qs), 29);
    for (const Kovalu::Sql::Table *table : Tables::schemaComplet()) {
        SCOPED_TRACE(table->name.toStdString());
        const auto ancienne = tableA(*table, version);
        // A table that existed at `version` must keep its single row; one that a later step
        // created must be there and empty.
        EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM "_qs + table->name), ancienne ? 1 : 0);
        for (const Kovalu::Sql::Column &c : table->columns) {
            // Exactly one match shows that the column is present, whether it was there from the
            // start or came with a step.
            EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM pragma_table_info(?) WHERE name = ?"_qs, {table->name, c.name}), 1)
                << c.name.toStdString();
            // Only tables that existed have a row in which to check an added column, so a table
            // that came later is skipped here.
            const bool ajoutee = ancienne && !ancienne->column(c.name);
            if (!ajoutee)
                continue;
            const QString attendu = c.defaultSql.isEmpty() ? u"NULL"_qs : c.defaultSql;
            // IS NOT also compares NULL, where <> would give NULL and leave the row uncounted. The
            // query thus counts rows that differ from the default, NULL when the column has none,
            // and must find zero.
            EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM "_qs + table->name + u" WHERE \""_qs + c.name
                                  + u"\" IS NOT "_qs + attendu),
                      0)
                << c.name.toStdString() << " should hold " << attendu.toStdString();
        }
    }
    // Products already on a device before the upload flag existed count as synchronised.
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_produits WHERE synced = 0"_qs), 0);

    // A second run of the steps over the upgraded file changes nothing.
    for (const auto &etape : Migrations::schema().steps)
        if (version < etape.version)
            etape.run(base.e());
    // The steps run again find their tables and columns already in place, so each must cope with
    // that without failing, and without losing or doubling the product row.
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_produits"_qs), 1);
}

// Range leaves out its upper bound, so the files start at versions 1 to 28. When the schema
// version goes up, this bound has to follow, along with the 29 expected in the checks.
INSTANTIATE_TEST_SUITE_P(ChaqueVersion, Ouverture, testing::Range(1, 29));

TEST(Ouverture, unNouveauFichierRecoitLesVingtEtUneTables)
{
    TempDir dossier;
    BaseLocale base(dossier.filePath(u"kovalu.db"_qs));
    // kApports creates 14 tables, and the 7 others date from version 1: produits, ventes,
    // lignes_vente, categories, tiers, sessions and depenses. The filter on the name leaves out
    // the tables SQLite keeps for itself.
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' AND name LIKE 'local_%'"_qs), 21);
    EXPECT_EQ(base.entier(u"SELECT user_version AS n FROM pragma_user_version"_qs), 29);
}

QByteArray contenu(const QString &chemin)
{
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(Ouverture, unFichierRefuseLEstEnFrancaisEtResteIntact)
{
    TempDir dossier;
    const QString recent = dossier.filePath(u"recent.db"_qs);
    creerFichier(recent, 28);
    {
        // The version is raised through SQLite directly, above the current 29, leaving a sound
        // file whose number alone is the reason to refuse it. It is closed here, before the
        // opening under test.
        sqlite3 *db = nullptr;
        sqlite3_open_v2(recent.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA user_version = 31", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    const QString texte = dossier.filePath(u"texte.db"_qs);
    {
        // The repeated text goes well past the 100 bytes of an SQLite header, so the file is
        // refused for what it contains and not for being too short. Leaving the block closes the
        // file and flushes it.
        QFile f(texte);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("ceci n'est pas une base de donnees, juste du texte assez long pour un en-tete.").repeated(20));
    }
    // A database cut short, as a copy or a disk that stopped half-way leaves it.
    const QString coupe = dossier.filePath(u"coupe.db"_qs);
    creerFichier(coupe, 28);
    {
        QFile f(coupe);
        // Cutting the end leaves the SQLite header at the start in place, so this file must be
        // reported as damaged, not as something other than a database.
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    const QString contact = u" Gardez-en une copie et contactez le service client Kovalu."_qs;
    // The number 31 in the first message is the user_version set above. That case asks for an
    // update and, unlike the other two, carries no advice to contact support.
    const std::pair<QString, QString> cas[] = {
        {recent, u"Ces données viennent d'une version plus récente de Kovalu (schéma 31). Mettez l'application à jour : "
                 "le fichier n'a pas été modifié."_qs},
        {texte, u"Ce fichier n'est pas une base de données Kovalu : il n'a pas été modifié."_qs + contact},
        {coupe, u"Le fichier des données de Kovalu est endommagé : il n'a pas été modifié."_qs + contact},
    };
    for (const auto &[chemin, message] : cas) {
        SCOPED_TRACE(chemin.toStdString());
        // Read before the attempt, so that a write made before the refusal would show in the
        // comparison after it.
        const QByteArray avant = contenu(chemin);
        try {
            BaseLocale base(chemin);
            // Reached only if the file is accepted. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "opening should fail";
        } catch (const Kovalu::Sql::Error &erreur) {
            EXPECT_EQ(erreur.message(), message) << erreur.what();
        }
        EXPECT_EQ(contenu(chemin), avant);
    }
}

} // namespace
