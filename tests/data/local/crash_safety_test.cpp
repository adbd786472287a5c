// A process killed at any moment while it records sales leaves every sale whole (header, all its
// lines, its stock change) or absent, in a file that passes SQLite's integrity check.
#include "data/local/migrations.h"
#include "data/local/requetes.h"
#include "framework/sql/connection.h"
#include "support/temp_dir.h"

#include <QRandomGenerator>
#include <QUuid>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Kovalu::Local;

namespace {

// Forks a child that records sales without pause, kills it after a random delay, then inspects the
// file from the parent. All the rounds use the same file, so sales pile up and each check covers
// those of the earlier rounds too. The checks go through plain SQLite calls, apart from the code
// that wrote the data. No connection may be open in the parent when it forks, so each one is
// closed before the next round.
constexpr int kEssais = 200;
// The line-count query in the test spells this number out as 3; change both together.
constexpr int kLignesParVente = 3;
// Large enough to stay positive: the product sold fastest loses 3 units a sale, which allows
// 333,333 sales.
constexpr qint64 kStockInitial = 1'000'000;

// Applies no schema and no migration; the caller has to close the handle.
sqlite3 *ouvrir(const QString &chemin)
{
    sqlite3 *connexion = nullptr;
    sqlite3_open(chemin.toUtf8().constData(), &connexion);
    return connexion;
}

// Runs in the forked child until it is killed: its own connection, nothing of Qt's event loop.
[[noreturn]] void enregistrerSansFin(const QString &chemin)
{
    // Opened after the fork, because a SQLite connection must not be carried into a child process.
    // A kill may also land during this opening.
    Kovalu::Sql::Connection connexion(chemin, Migrations::schema(), {});
    Requetes requetes(connexion);
    for (;;) {
        auto vente = LocalVentesCompanion::insert(QUuid::createUuid().toString(QUuid::WithoutBraces), u"b1"_qs,
                                                  u"ESPECES"_qs);
        std::vector<LocalLignesVenteCompanion> lignes;
        for (int i = 0; i < kLignesParVente; ++i) {
            auto ligne = LocalLignesVenteCompanion::insert(QString(), 100.0);
            ligne.produitId = std::optional(u"p%1"_qs.arg(i));
            // Products p0, p1 and p2 lose 1, 2 and 3 units a sale, so each has its own expected
            // stock.
            ligne.quantite = i + 1;
            lignes.push_back(ligne);
        }
        requetes.enregistrerVente(vente, lignes);
    }
}

qint64 entier(sqlite3 *connexion, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(connexion, sql, -1, &statement, nullptr);
    // A query that fails or gives no row yields -1, which cannot pass for an expected count of 0.
    qint64 valeur = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return valeur;
}

QString texte(sqlite3 *connexion, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(connexion, sql, -1, &statement, nullptr);
    QString valeur;
    if (sqlite3_step(statement) == SQLITE_ROW)
        valeur = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return valeur;
}

} // namespace

TEST(CrashSafety, EverySaleIsWholeOrAbsentAfterAKill)
{
    Kovalu::Testing::TempDir dossier;
    const QString chemin = dossier.filePath(u"kovalu.db"_qs);
    {
        // The block closes this connection before the first fork, leaving the schema and the
        // products in the file.
        Kovalu::Sql::Connection connexion(chemin, Migrations::schema(), {});
        Requetes requetes(connexion);
        for (int i = 0; i < kLignesParVente; ++i) {
            auto produit = LocalProduitsCompanion::insert(u"p%1"_qs.arg(i), u"b1"_qs, u"Produit"_qs);
            produit.stockActuel = kStockInitial;
            requetes.upsertProduit(produit);
        }
    }

    qint64 ventesAvant = 0;
    bool progres = false;
    for (int essai = 0; essai < kEssais; ++essai) {
        const pid_t enfant = fork();
        // Must come before the `kill`: a failed fork returns -1, and signalling -1 would reach
        // every process this user may signal.
        ASSERT_GE(enfant, 0);
        if (enfant == 0)
            enregistrerSansFin(chemin);
        // From 1 ms to just under 16 ms, to vary the point where the kill lands.
        usleep(1000 + QRandomGenerator::global()->bounded(15000));
        kill(enfant, SIGKILL);
        int statut = 0;
        // Waits until the child is really gone, so that it can no longer write or hold locks
        // during the checks.
        waitpid(enfant, &statut, 0);

        sqlite3 *connexion = ouvrir(chemin);
        ASSERT_EQ(texte(connexion, "PRAGMA integrity_check"), u"ok"_qs) << "essai " << essai;
        const qint64 ventes = entier(connexion, "SELECT COUNT(*) FROM local_ventes");
        // Lines counted once per sale in one grouping: the lines table has no index on its sale,
        // and a count per sale would make the check quadratic in the sales recorded.
        EXPECT_EQ(entier(connexion, "SELECT COUNT(*) FROM local_ventes v LEFT JOIN (SELECT vente_id_local, "
                                    "COUNT(*) AS n FROM local_lignes_vente GROUP BY vente_id_local) l "
                                    "ON l.vente_id_local = v.id_local WHERE COALESCE(l.n, 0) <> 3"),
                  0)
            << "essai " << essai;
        // The reverse case: lines whose sale header was never stored.
        EXPECT_EQ(entier(connexion, "SELECT COUNT(*) FROM local_lignes_vente l WHERE NOT EXISTS (SELECT 1 FROM "
                                    "local_ventes v WHERE v.id_local = l.vente_id_local)"),
                  0);
        for (int i = 0; i < kLignesParVente; ++i) {
            const QByteArray sql = u"SELECT stock_actuel FROM local_produits WHERE id = 'p%1'"_qs.arg(i).toUtf8();
            // After 10 sales, p2 must stand at 1,000,000 - 10 * 3 = 999,970.
            EXPECT_EQ(entier(connexion, sql.constData()), kStockInitial - ventes * (i + 1)) << "essai " << essai;
        }
        sqlite3_close(connexion);
        // One round may record nothing if the kill comes early, but at least one must add sales;
        // otherwise every check would pass on empty tables.
        progres = progres || ventes > ventesAvant;
        ventesAvant = ventes;
    }
    EXPECT_TRUE(progres);
}
