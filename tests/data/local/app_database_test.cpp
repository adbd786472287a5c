// The local store on real files in the documents folder: opening, the road of a sale, live
// queries, pending counts and incidents.
#include "data/local/app_database.h"
#include "data/local/tables.h"
#include "framework/sql/sql_error.h"
#include "support/test_app.h"

#include <QStandardPaths>
#include <QUuid>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Kovalu::Local;
using Kovalu::Testing::await;
using Kovalu::Testing::waitUntil;
using Kovalu::Testing::waitUntilIdle;

namespace {

QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString nouvelId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The failure a task ends with, if any (awaiting a throwing task directly never returns here).
struct Echec {
    // Null when the task finished normally.
    std::exception_ptr erreur;
};

// Turns a task's exception into a plain return value. The wrapper catches it inside the coroutine,
// so await() only ever sees a task that succeeds.
template <typename T>
std::exception_ptr echecDe(QCoro::Task<T> &&task)
{
    // The task is taken by value so that it lives in the coroutine's own frame; a reference could
    // outlive what it refers to while the coroutine is suspended.
    auto enveloppe = [](QCoro::Task<T> t) -> QCoro::Task<Echec> {
        try {
            co_await std::move(t);
        } catch (...) {
            co_return Echec{std::current_exception()};
        }
        co_return Echec{};
    };
    return await(enveloppe(std::move(task))).erreur;
}

// True only when the task fails with E or a class derived from it. Success and any other exception
// both give false, so a test cannot pass on the wrong failure. E is written by the caller and T is
// deduced.
template <typename E, typename T>
bool echoueAvec(QCoro::Task<T> &&task)
{
    const std::exception_ptr echec = echecDe(std::move(task));
    if (!echec)
        return false;
    try {
        std::rethrow_exception(echec);
    } catch (const E &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Gives each test a fresh database on a real file, with helpers that build rows holding just the
// fields a test cares about. Fields left unset take the store's defaults, and several tests rely
// on that.
class AppDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removed before the database is opened, since rows left by an earlier test would change
        // counts, order numbers and emissions.
        QFile::remove(QDir(documents()).filePath(u"kovalu.db"_qs));
        db = std::make_unique<AppDatabase>();
    }
    // Released here so that the next SetUp does not delete a file this object still uses.
    void TearDown() override { db.reset(); }

    // Once a call queued on the writer behind every earlier write has come back, the live queries
    // those writes re-ran have delivered: their results were queued before its own.
    void apresLesRelancesEnCours()
    {
        await(db->executer([](Requetes &) {}));
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(waitUntilIdle());
    }

    // The wall clock has moved on since the call, so a time stamped next is a later one.
    static bool horlogeAvancee()
    {
        const QDateTime appel = QDateTime::currentDateTime();
        // Strictly later, because QDateTime counts in milliseconds: two quick calls could get the
        // same stamp and leave a "latest first" order undecided.
        return waitUntil([&] { return QDateTime::currentDateTime() > appel; });
    }

    // The synced flag is left alone and defaults to true, so products made here do not count as
    // pending. A test that needs a pending product must clear the flag itself.
    void produit(const QString &id, const QString &boutique, qint64 stock, bool suivi = true, bool serie = false)
    {
        auto c = LocalProduitsCompanion::insert(id, boutique, u"Produit "_qs + id);
        c.stockActuel = stock;
        c.suiviStock = suivi;
        c.gereParSerie = serie;
        await(db->upsertProduit(c));
    }

    // Each call draws a new local id, so the same shop can be used for many sales. With a service
    // the sale is a quick sale and gets an order number; without one it gets none.
    LocalVentesCompanion vente(const QString &boutique, std::optional<QString> service = std::nullopt)
    {
        auto v = LocalVentesCompanion::insert(nouvelId(), boutique, u"ESPECES"_qs);
        v.montantTotal = 1500.0;
        v.service = service;
        return v;
    }

    static LocalLignesVenteCompanion ligne(const QString &produitId, qint64 quantite, qint64 facteur = 1,
                                           std::optional<QString> serie = std::nullopt)
    {
        // The sale id is left empty here; enregistrerVente attaches the line to its sale, which is
        // why the tests can find lines by the sale's id.
        auto l = LocalLignesVenteCompanion::insert(QString(), 500.0);
        l.produitId = std::optional(produitId);
        l.quantite = quantite;
        // The stock moves by quantite times facteur: 2 packs of 12 take 24 units.
        l.facteur = facteur;
        l.numeroSerie = serie;
        return l;
    }

    // Looks in shop b1 only. A missing product gives -999 rather than 0, because 0 and small
    // negative stocks are real results in these tests.
    qint64 stock(const QString &id)
    {
        return await(db->executer([id](Requetes &r) {
            return r.getProduitsByBoutique(u"b1"_qs).empty() ? -999 : [&] {
                for (const auto &p : r.getProduitsByBoutique(u"b1"_qs))
                    if (p.id == id)
                        return p.stockActuel;
                // The cast gives both return statements of this lambda the same type, which its
                // deduced return type requires.
                return qint64(-999);
            }();
        }));
    }

    // Held by pointer so that a test can close the database and open it again on the same file.
    std::unique_ptr<AppDatabase> db;
};

} // namespace

TEST_F(AppDatabaseTest, NewFileOpensAtVersion29WithItsTablesAndReopeningKeepsRows)
{
    produit(u"p1"_qs, u"b1"_qs, 3);
    EXPECT_EQ(db->cheminFichier(), QDir(documents()).filePath(u"kovalu.db"_qs));
    // Closed before the raw SQLite connection looks at the file, so what is read below is what was
    // really stored.
    db.reset();

    sqlite3 *brut = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(documents()).filePath(u"kovalu.db"_qs).toUtf8().constData(), &brut), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    // SQLite keeps user_version in the file itself, so this reads the schema version without going
    // through AppDatabase.
    sqlite3_prepare_v2(brut, "PRAGMA user_version", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 29);
    sqlite3_finalize(st);
    for (const Kovalu::Sql::Table *table : Tables::schemaComplet()) {
        sqlite3_prepare_v2(brut, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &st, nullptr);
        // SQLITE_TRANSIENT makes SQLite copy the text now. The temporary from toUtf8() is gone at
        // the end of this statement, before sqlite3_step reads the parameter.
        sqlite3_bind_text(st, 1, table->name.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << table->name.toStdString();
        sqlite3_finalize(st);
    }
    sqlite3_close(brut);

    db = std::make_unique<AppDatabase>();
    const auto produits = await(db->getProduitsByBoutique(u"b1"_qs));
    ASSERT_EQ(produits.size(), 1u);
    EXPECT_EQ(produits[0].stockActuel, 3);
    // The alert level and the synced flag were never set by the helper, so these two checks cover
    // the defaults.
    EXPECT_EQ(produits[0].stockAlerte, 5);
    EXPECT_TRUE(produits[0].synced);
    EXPECT_TRUE(produits[0].suiviStock);
    EXPECT_EQ(produits[0].updatedAt.timeSpec(), Qt::UTC);
}

TEST_F(AppDatabaseTest, TrainingDatabaseUsesItsOwnFile)
{
    auto formation = AppDatabase::formation();
    // A file of its own keeps training rows out of the shop's real data.
    EXPECT_EQ(formation->cheminFichier(), QDir(documents()).filePath(u"kovalu_formation.db"_qs));
}

TEST_F(AppDatabaseTest, RecordingASaleWritesLinesStockAndSerialUnitsTogether)
{
    produit(u"p1"_qs, u"b1"_qs, 100);
    produit(u"plat"_qs, u"b1"_qs, 7, false);
    produit(u"tel"_qs, u"b1"_qs, 1, true, true);
    auto unite = LocalProduitUnitesCompanion::insert(u"u1"_qs, u"b1"_qs, u"tel"_qs, u"IMEI1"_qs);
    unite.synced = true;
    await(db->upsertUnite(unite));

    // One line of each kind: p1 is tracked and drops 2 × 12 = 24, from 100 to 76; plat is not
    // tracked and stays at 7; tel is sold by serial number, so it loses one unit, from 1 to 0,
    // although the line says 5.
    const LocalVente v = await(db->enregistrerVente(
        vente(u"b1"_qs), {ligne(u"p1"_qs, 2, 12), ligne(u"plat"_qs, 3), ligne(u"tel"_qs, 5, 1, u"IMEI1"_qs)}));

    EXPECT_FALSE(v.synced);
    EXPECT_FALSE(v.numeroCommande.has_value());
    EXPECT_EQ(v.dateVente.timeSpec(), Qt::UTC);
    EXPECT_EQ(await(db->getLignesByVente(v.idLocal)).size(), 3u);
    EXPECT_EQ(stock(u"p1"_qs), 76);
    EXPECT_EQ(stock(u"plat"_qs), 7);
    EXPECT_EQ(stock(u"tel"_qs), 0);
    const auto vendue = await(db->getUniteBySerie(u"b1"_qs, u"IMEI1"_qs));
    ASSERT_TRUE(vendue);
    EXPECT_EQ(vendue->statut, u"VENDU"_qs);
    EXPECT_EQ(vendue->venteIdLocal, v.idLocal);
    // Being sold does not mark the unit itself as waiting to be sent; the unsent sale is what
    // remains pending.
    EXPECT_TRUE(vendue->synced);

    const auto ecarts = await(db->ecartsStockEnAttente(u"b1"_qs));
    EXPECT_EQ(ecarts.value(u"p1"_qs), -24);
    // value() also gives 0 for an absent key, so contains() is needed to show that the untracked
    // product is listed with a difference of zero.
    EXPECT_TRUE(ecarts.contains(u"plat"_qs));
    EXPECT_EQ(ecarts.value(u"plat"_qs), 0);
    EXPECT_EQ(ecarts.value(u"tel"_qs), -1);
}

TEST_F(AppDatabaseTest, AFailingLineUndoesTheWholeSale)
{
    produit(u"p1"_qs, u"b1"_qs, 10);
    auto mauvaise = ligne(u"p1"_qs, 1);
    // Clears a required value, so this line cannot be written, while the sale and its other line
    // are valid.
    mauvaise.prixVenduReel = {};
    const auto v = vente(u"b1"_qs);
    EXPECT_TRUE(echoueAvec<Kovalu::Sql::InvalidDataError>(db->enregistrerVente(v, {ligne(u"p1"_qs, 2), mauvaise})));
    EXPECT_TRUE(await(db->getVentesNonSync(u"b1"_qs)).empty());
    // The id was drawn before recording, so the lines can still be looked up although the call
    // returned no sale.
    EXPECT_TRUE(await(db->getLignesByVente(v.idLocal.get())).empty());
    EXPECT_EQ(stock(u"p1"_qs), 10);
}

TEST_F(AppDatabaseTest, QuickSalesTakeTheOrderNumberOfTheDayPerShop)
{
    // Numbers run per shop and per day, and only for sales with a service: b1 gets 1 then 2, the
    // sale without a service gets none and uses up no number, and b2 starts again at 1.
    EXPECT_EQ(await(db->enregistrerVente(vente(u"b1"_qs, u"SUR_PLACE"_qs), {})).numeroCommande, 1);
    EXPECT_EQ(await(db->enregistrerVente(vente(u"b1"_qs, u"EMPORTER"_qs), {})).numeroCommande, 2);
    EXPECT_FALSE(await(db->enregistrerVente(vente(u"b1"_qs), {})).numeroCommande.has_value());
    EXPECT_EQ(await(db->enregistrerVente(vente(u"b2"_qs, u"SUR_PLACE"_qs), {})).numeroCommande, 1);
    // A sale numbered 9 yesterday does not count.
    await(db->executer([](Requetes &r) {
        auto hier = LocalVentesCompanion::insert(u"hier"_qs, u"b1"_qs, u"ESPECES"_qs);
        hier.numeroCommande = std::optional<qint64>(9);
        hier.dateVente = QDateTime::currentDateTime().addDays(-1);
        r.insertVente(hier);
    }));
    // Today's highest number in b1 is 2, so the next is 3; counting yesterday's 9 would have given
    // 10.
    EXPECT_EQ(await(db->prochainNumeroCommande(u"b1"_qs, QDateTime::currentDateTime())), 3);
    // A sale dated by the application's clock is numbered among the sales of its own day.
    auto autreJour = vente(u"b1"_qs, u"SUR_PLACE"_qs);
    autreJour.dateVente = QDateTime(QDate(2024, 3, 15), QTime(9, 0));
    EXPECT_EQ(await(db->enregistrerVente(autreJour, {})).numeroCommande, 1);
    // The time of day does not matter, only the date: at 18:00 on the 15th the next number is 2,
    // and on the 16th it is 1 again.
    EXPECT_EQ(await(db->prochainNumeroCommande(u"b1"_qs, QDateTime(QDate(2024, 3, 15), QTime(18, 0)))), 2);
    EXPECT_EQ(await(db->prochainNumeroCommande(u"b1"_qs, QDateTime(QDate(2024, 3, 16), QTime(8, 0)))), 1);
}

TEST_F(AppDatabaseTest, SynchronisationFindsMarksAndSettlesSales)
{
    const LocalVente a = await(db->enregistrerVente(vente(u"b1"_qs), {}));
    auto avecDevis = vente(u"b1"_qs);
    avecDevis.devisId = std::optional(u"devis-1"_qs);
    const LocalVente b = await(db->enregistrerVente(avecDevis, {}));
    await(db->enregistrerVente(vente(u"b2"_qs), {}));

    EXPECT_EQ(await(db->getVentesNonSync(u"b1"_qs)).size(), 2u);
    EXPECT_EQ(await(db->numeroFacture(a.idLocal)), std::nullopt);
    // The result is the number of rows matched. Marking again without an invoice number must keep
    // the 41 already stored, so a repeated reply from the server loses nothing.
    EXPECT_EQ(await(db->marquerVenteSync(a.idLocal, u"srv-a"_qs, 41)), 1);
    EXPECT_EQ(await(db->marquerVenteSync(a.idLocal, u"srv-a"_qs, std::nullopt)), 1);
    EXPECT_EQ(await(db->numeroFacture(a.idLocal)), 41);
    EXPECT_EQ(await(db->marquerVenteSync(b.idLocal, u"srv-b"_qs, std::nullopt)), 1);
    // No value can mean a sale sent without an invoice number, one not sent yet, or an unknown id;
    // the caller cannot tell them apart.
    EXPECT_EQ(await(db->numeroFacture(b.idLocal)), std::nullopt);
    EXPECT_TRUE(await(db->getVentesNonSync(u"b1"_qs)).empty());
    EXPECT_EQ(await(db->numeroFacture(u"inconnue"_qs)), std::nullopt);

    // The sent sale's quote conversion still waits: it counts, and its shop is listed.
    EXPECT_EQ(await(db->getConversionsDevisEnAttente(u"b1"_qs)).size(), 1u);
    EXPECT_EQ(await(db->nombreElementsEnAttente(QStringList{u"b1"_qs})), 1);
    EXPECT_TRUE(await(db->boutiquesAvecDonneesEnAttente()).contains(u"b1"_qs));
    // Repeating the call is harmless and still returns 1, so the result does not say whether the
    // conversion was newly marked.
    EXPECT_EQ(await(db->marquerDevisConverti(b.idLocal)), 1);
    EXPECT_EQ(await(db->marquerDevisConverti(b.idLocal)), 1);
    EXPECT_TRUE(await(db->getConversionsDevisEnAttente(u"b1"_qs)).empty());
    EXPECT_EQ(await(db->nombreElementsEnAttente(QStringList{u"b1"_qs})), 0);
}

TEST_F(AppDatabaseTest, PendingCountsCoverTheShopsGiven)
{
    await(db->enregistrerVente(vente(u"b1"_qs), {}));
    await(db->enregistrerVente(vente(u"b2"_qs), {}));
    auto p = LocalProduitsCompanion::insert(u"p"_qs, u"b2"_qs, u"Nouveau"_qs);
    p.synced = false;
    await(db->upsertProduit(p));
    // A requested deletion is pending work as well, even though the unit passed in is marked as
    // synced.
    await(db->demanderSuppressionUnite(
        LocalProduitUnite{u"u"_qs, u"b1"_qs, u"t"_qs, u"S"_qs, u"DISPONIBLE"_qs, std::nullopt, {}, true}));

    struct Cas {
        std::optional<QStringList> boutiques;
        qint64 attendu;
    };
    // b1 has a sale and a unit deletion, b2 a sale and an unsynced product, so 2 each and 4 in
    // all. No list means every shop, while an empty list means none and gives 0. A shop named
    // twice is counted once.
    const Cas cas[] = {
        {std::nullopt, 4},
        {QStringList{}, 0},
        {QStringList{u"b1"_qs}, 2},
        {QStringList{u"b2"_qs}, 2},
        {QStringList{u"b1"_qs, u"b1"_qs}, 2},
        {QStringList{u"b1"_qs, u"b2"_qs}, 4},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(await(db->nombreElementsEnAttente(c.boutiques)), c.attendu);
    const QStringList boutiques = await(db->boutiquesAvecDonneesEnAttente());
    EXPECT_EQ(boutiques, (QStringList{u"b1"_qs, u"b2"_qs}));
}

TEST_F(AppDatabaseTest, LiveQueriesEmitOncePerCommitAndNeverForARollback)
{
    std::vector<ListeProduits> emissions;
    std::vector<qint64> comptes;
    Kovalu::Async::Subscription produits =
        db->watchProduitsByBoutique(u"b1"_qs).listen([&](const auto &liste) { emissions.push_back(liste); });
    Kovalu::Async::Subscription attente =
        db->watchNombreElementsEnAttente(std::nullopt).listen([&](qint64 n) { comptes.push_back(n); });
    // Listening alone brings a first result, before any write. Waiting for it here keeps it apart
    // from the emissions caused by the writes below.
    ASSERT_TRUE(waitUntil([&] { return emissions.size() == 1 && comptes.size() == 1; }));
    EXPECT_TRUE(emissions[0].empty());

    produit(u"b"_qs, u"b1"_qs, 1);
    produit(u"A"_qs, u"b1"_qs, 1);
    ASSERT_TRUE(waitUntil([&] { return emissions.size() == 3; }));
    ASSERT_EQ(emissions[2].size(), 2u);
    EXPECT_EQ(emissions[2][0].id, u"A"_qs); // byte order: capitals first

    // One transaction of several writes: one emission.
    await(db->transaction([](Requetes &r) {
        // Both stocks go from 1 to 0 in a single commit, which gives the fourth emission, at index
        // 3.
        r.ajusterStockProduit(u"A"_qs, -1);
        r.ajusterStockProduit(u"b"_qs, -1);
    }));
    // A rolled-back transaction: none.
    EXPECT_TRUE(echoueAvec<std::runtime_error>(db->transaction([](Requetes &r) {
        r.ajusterStockProduit(u"A"_qs, -1);
        throw std::runtime_error("annulée");
    })));
    // A write that changes no row: none.
    await(db->ajusterStockProduit(u"inconnu"_qs, 1));
    // Selling a product that is out of stock is allowed: A goes from 0 to -1, and this commit
    // gives the fifth emission.
    const LocalVente v = await(db->enregistrerVente(vente(u"b1"_qs), {ligne(u"A"_qs, 1)}));
    ASSERT_TRUE(waitUntil([&] { return emissions.size() == 5; }));
    // The count reads products too: each of the four commits above made it run once more.
    ASSERT_TRUE(waitUntil([&] { return comptes.size() == 5; }));
    // waitUntil stops as soon as the size is right and would miss a late extra emission. Only
    // after this drain does "exactly five" mean something.
    apresLesRelancesEnCours();
    EXPECT_EQ(emissions.size(), 5u);
    EXPECT_EQ(emissions[3][0].stockActuel, 0);
    EXPECT_EQ(emissions[4][0].stockActuel, -1);
    // One result on listening, one for each of the two products, one for the stock transaction and
    // one for the sale. Only the sale is pending, so the value stays at 0 until the last.
    EXPECT_EQ(comptes, (std::vector<qint64>{0, 0, 0, 0, 1}));

    await(db->marquerVenteSync(v.idLocal, u"srv"_qs, 1));
    ASSERT_TRUE(waitUntil([&] { return comptes.size() == 6; }));
    EXPECT_EQ(comptes.back(), 0);

    produits.cancel();
    // This write would have caused a sixth emission had the subscription still been active.
    produit(u"c"_qs, u"b1"_qs, 1);
    apresLesRelancesEnCours();
    EXPECT_EQ(emissions.size(), 5u);
}

TEST_F(AppDatabaseTest, TheLiveListOfCustomersFollowsItsShopAndTypeCommitByCommit)
{
    auto tier = [](const QString &id, const QString &boutique, const QString &type) {
        return LocalTiersCompanion::insert(id, boutique, u"Tiers "_qs + id, type);
    };
    std::vector<QStringList> clients;
    std::vector<QStringList> tous;
    auto ids = [](const std::vector<LocalTier> &liste) {
        QStringList resultat;
        for (const LocalTier &t : liste)
            resultat << t.id;
        // Sorted because these checks are about which rows are listed, not about their order.
        resultat.sort();
        return resultat;
    };
    Kovalu::Async::Subscription suiviClients = db->watchTiersByBoutique(u"b1"_qs, u"CLIENT"_qs).listen(
        [&](const auto &liste) { clients.push_back(ids(liste)); });
    Kovalu::Async::Subscription suiviTous = db->watchTiersByBoutique(u"b1"_qs, std::nullopt).listen(
        [&](const auto &liste) { tous.push_back(ids(liste)); });
    ASSERT_TRUE(waitUntil([&] { return clients.size() == 1 && tous.size() == 1; }));
    EXPECT_TRUE(clients[0].isEmpty());

    await(db->upsertTier(tier(u"c1"_qs, u"b1"_qs, u"CLIENT"_qs)));
    await(db->upsertTier(tier(u"f1"_qs, u"b1"_qs, u"FOURNISSEUR"_qs)));
    await(db->upsertTier(tier(u"autre"_qs, u"b2"_qs, u"CLIENT"_qs)));
    // One first result plus three commits makes 4 for both lists. The clients list emits again
    // even for the supplier and for the other shop's customer, which leave it unchanged: a write
    // to the table re-runs the query whichever row it touched.
    ASSERT_TRUE(waitUntil([&] { return clients.size() == 4 && tous.size() == 4; }));
    EXPECT_EQ(clients.back(), QStringList{u"c1"_qs});
    EXPECT_EQ(tous.back(), (QStringList{u"c1"_qs, u"f1"_qs}));

    // A rolled-back transaction emits nothing; a committed one, once.
    EXPECT_TRUE(echoueAvec<std::runtime_error>(db->transaction([tier](Requetes &r) {
        OperationsTiers::upsertTier(r, tier(u"c2"_qs, u"b1"_qs, u"CLIENT"_qs));
        throw std::runtime_error("annulée");
    })));
    // The new customer and the debt are two writes in one commit, so the list goes from 4
    // emissions to 5, not 6.
    await(db->transaction([tier](Requetes &r) {
        OperationsTiers::upsertTier(r, tier(u"c3"_qs, u"b1"_qs, u"CLIENT"_qs));
        OperationsTiers::ajouterDetteTier(r, u"c3"_qs, 500);
    }));
    ASSERT_TRUE(waitUntil([&] { return clients.size() == 5; }));
    apresLesRelancesEnCours();
    EXPECT_EQ(clients.size(), 5u);
    EXPECT_EQ(clients.back(), (QStringList{u"c1"_qs, u"c3"_qs}));
}

TEST_F(AppDatabaseTest, IncidentsAreCountedPerAttemptListedLatestFirstAndLifted)
{
    // An incident is identified by its type and element id, here "vente:v1". The later report with
    // the same pair updates this row: it raises the attempts to 2 and replaces the label and
    // message.
    await(db->signalerIncident(u"b1"_qs, u"v1"_qs, u"Vente"_qs, u"refusée"_qs, u"vente"_qs));
    ASSERT_TRUE(horlogeAvancee());
    await(db->signalerIncident(u"b2"_qs, u"m1"_qs, u"Mouvement"_qs, u"avertissement"_qs, u"mouvement"_qs, true));
    ASSERT_TRUE(horlogeAvancee());
    await(db->signalerIncident(u"b1"_qs, u"v1"_qs, u"Vente du jour"_qs, u"encore refusée"_qs, u"vente"_qs));

    const auto tous = await(db->getIncidents());
    ASSERT_EQ(tous.size(), 2u);
    // v1 was reported first but also last, so it leads the list: the order follows the latest
    // report, not the first.
    EXPECT_EQ(tous[0].cle, u"vente:v1"_qs);
    EXPECT_EQ(tous[0].tentatives, 2);
    EXPECT_EQ(tous[0].libelle, u"Vente du jour"_qs);
    EXPECT_EQ(tous[0].message, u"encore refusée"_qs);
    EXPECT_FALSE(tous[0].informatif);
    EXPECT_TRUE(tous[1].informatif);
    EXPECT_TRUE(tous[0].toString().startsWith(u"IncidentSync(cle: vente:v1"_qs));
    EXPECT_EQ(await(db->getIncidents(QStringList{u"b2"_qs})).size(), 1u);

    std::vector<size_t> tailles;
    Kovalu::Async::Subscription suivi =
        db->watchIncidents({u"b1"_qs}).listen([&](const auto &liste) { tailles.push_back(liste.size()); });
    ASSERT_TRUE(waitUntil([&] { return tailles.size() == 1; }));
    EXPECT_EQ(await(db->leverIncident(u"vente"_qs, u"v1"_qs)), 1);
    // Nothing is left to lift, so the result is 0 and the live list stays silent, which is why the
    // sizes below are just 1 and 0.
    EXPECT_EQ(await(db->leverIncident(u"vente"_qs, u"v1"_qs)), 0);
    ASSERT_TRUE(waitUntil([&] { return tailles.size() == 2; }));
    EXPECT_EQ(tailles, (std::vector<size_t>{1, 0}));
    // Takes the whole key, type and id joined by a colon, where leverIncident takes the two parts
    // separately.
    EXPECT_EQ(await(db->supprimerIncident(u"mouvement:m1"_qs)), 1);
}

TEST_F(AppDatabaseTest, ValuesAreBoundSoAnyTextRoundTrips)
{
    const QString nom = u"L'huile \"Dinor\" 100% 🛢️ ; DROP TABLE local_produits; --"_qs;
    auto c = LocalProduitsCompanion::insert(u"p'1"_qs, u"b1"_qs, nom);
    // "%" and "_" are wildcards for LIKE and the quote ends an SQL string, so this code is found
    // only if it is bound and compared as plain text.
    c.codeBarre = std::optional(u"%_'"_qs);
    await(db->upsertProduit(c));
    const auto trouve = await(db->getProduitByCodeBarre(u"b1"_qs, u"%_'"_qs));
    ASSERT_TRUE(trouve);
    EXPECT_EQ(trouve->nom, nom);
    EXPECT_EQ(trouve->id, u"p'1"_qs);
    // With a LIKE comparison "%" would match the product; the line after it shows that surrounding
    // spaces are not trimmed away either.
    EXPECT_FALSE(await(db->getProduitByCodeBarre(u"b1"_qs, u"%"_qs)));
    EXPECT_FALSE(await(db->getProduitByCodeBarre(u"b1"_qs, u" %_' "_qs)));
}

TEST_F(AppDatabaseTest, VerificationNamesTheMissingFieldsBeforeAnySql)
{
    // Only the id is set, and the error must name both missing fields at once instead of stopping
    // at the first.
    LocalProduitsCompanion incomplet;
    incomplet.id = u"x"_qs;
    const std::exception_ptr echec = echecDe(db->upsertProduit(incomplet));
    ASSERT_TRUE(echec);
    try {
        std::rethrow_exception(echec);
    } catch (const Kovalu::Sql::InvalidDataError &erreur) {
        EXPECT_TRUE(erreur.message().contains(u"boutiqueId: a required value is missing"_qs)) << erreur.what();
        EXPECT_TRUE(erreur.message().contains(u"nom: a required value is missing"_qs)) << erreur.what();
    }
    // An update of the same partial row does not need the required columns.
    produit(u"x"_qs, u"b1"_qs, 1);
    await(db->executer([incomplet](Requetes &r) {
        LocalProduitsCompanion renomme = incomplet;
        renomme.nom = u"Renommé"_qs;
        // Just the columns that were set are written, so renaming the product leaves its stock at
        // 1.
        return r.mettreAJour(Tables::localProduits(), renomme.colonnes(), u"id = ?"_qs, {u"x"_qs});
    }));
    EXPECT_EQ(await(db->getProduitsByBoutique(u"b1"_qs))[0].stockActuel, 1);
}

// A plain TEST rather than the fixture: it needs a file name of its own and must write the file
// before any database opens it.
TEST(AppDatabaseRefus, AFileThatIsNotADatabaseFailsEveryOperationAndStaysIntact)
{
    const QString chemin = QDir(documents()).filePath(u"pas_une_base.db"_qs);
    // Forty copies go well past SQLite's 100-byte header, so there is a complete but wrong header
    // to read.
    const QByteArray texte = QByteArray("du texte, pas une base de donnees SQLite. ").repeated(40);
    {
        // The inner block closes the file, and so flushes the text to disk, before AppDatabase
        // opens it.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte);
    }
    AppDatabase db(u"pas_une_base"_qs);
    // The constructor does not report the bad file; the error comes with the first operation that
    // is awaited.
    const std::exception_ptr echec = echecDe(db.getProduitsByBoutique(u"b1"_qs));
    ASSERT_TRUE(echec);
    try {
        std::rethrow_exception(echec);
    } catch (const Kovalu::Sql::CorruptError &erreur) {
        EXPECT_EQ(erreur.message(), u"Ce fichier n'est pas une base de données Kovalu : il n'a pas été modifié. "
                                    "Gardez-en une copie et contactez le service client Kovalu."_qs);
    }
    std::exception_ptr erreurSuivi;
    // A live query has no task to fail, so the refusal must reach its error callback; any count
    // delivered instead fails the test.
    Kovalu::Async::Subscription suivi = db.watchNombreElementsEnAttente().listen(
        [](qint64) { ADD_FAILURE() << "no count from a refused file"; }, [&](std::exception_ptr e) { erreurSuivi = e; });
    EXPECT_TRUE(Kovalu::Testing::waitUntil([&] { return erreurSuivi != nullptr; }));
    // Closed first, so the comparison below also covers anything that closing might write.
    db.close();
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), texte);
}
