// Serial-numbered units over a real database and the contract server: numbers cleaned and unique
// in the shop, each add or removal with its stock in one transaction, the server's deletion queue,
// and the refusals reported later through the callback while online.
#include "support/caisse_base_fixture.h"
#include "features/stock/stock.h"
#include "features/stock/produit_unites.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

class ProduitUnitesTest : public CaisseBaseFixture {
protected:
    ProduitUnitesTest()
    {
        // Both products exist locally and on the server, are tracked by serial number and start
        // with no stock. The tests add to "tel" and use "autre" to hold the conflicting numbers.
        for (const QString &id : {u"tel"_s, u"autre"_s}) {
            produitLocal(id, 0, true, true);
            serveur.ajouterProduit(u"b1"_s, {.id = id, .nom = id, .gereParSerie = true});
        }
    }
    Stock::ProduitUnitesCrudNotifier &unites() { return container->read(Stock::produitUnitesCrudProvider.notifier()); }
    std::vector<Local::LocalProduitUnite> toutes() { return await(db()->getUnitesByBoutique(u"b1"_s)); }
    // Sorted so that expectations do not depend on the order of the database rows. The sort is
    // case-sensitive: digits first, then capitals, then small letters, which puts "a1" after "B2".
    QStringList numeros(const QString &produit)
    {
        QStringList liste;
        for (const auto &u : toutes()) {
            if (u.produitId == produit)
                liste.append(u.numeroSerie);
        }
        liste.sort();
        return liste;
    }
    // Writes the row straight into the table, without the notifier. The product's stock therefore
    // does not move, and a test that needs it to match must adjust it itself.
    void uniteLocale(const QString &id, const QString &produit, const QString &numero, const QString &statut, bool synced)
    {
        auto u = Local::LocalProduitUnitesCompanion::insert(id, u"b1"_s, produit, numero);
        u.statut = statut;
        u.synced = synced;
        await(db()->upsertUnite(u));
    }
    // Runs the task to its end and returns the error text, or an empty string when it succeeds.
    // AppException is caught first so that its own message is returned rather than the generic
    // what() text.
    QString echec(QCoro::Task<void> &&tache)
    {
        try {
            await(std::move(tache));
        } catch (const Core::AppException &e) {
            return e.message();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_F(ProduitUnitesTest, NumbersAreCleanedAndUniqueInTheShop)
{
    reseau->emettre({Platform::TypeConnexion::aucune}); // nothing leaves: only the local effects
    // A sold unit on the other product still holds its number, which the third case below relies
    // on.
    uniteLocale(u"u-vendu"_s, u"autre"_s, u"V9"_s, u"VENDU"_s, true);
    struct Cas {
        const char *nom;
        QStringList numeros;
        const char *erreur;   // empty: accepted
        QStringList ajoutes;  // the numbers of "tel" afterwards
    };
    // The cases share one database and run in order, each starting from the rows left by those
    // before it, so they cannot be reordered. For example A1 enters in the second case, so sending
    // A1 and B2 later adds only B2, and sending the same pair again is refused as a whole.
    const std::vector<Cas> cas{
        {"espaces retirés", {u" 123 "_s}, "", {u"123"_s}},
        {"doublons et vides ignorés", {u"A1"_s, u"A1"_s, u""_s, u"  "_s}, "", {u"123"_s, u"A1"_s}},
        {"déjà là sur un autre produit, même vendu", {u"V9"_s}, "Ce numéro existe déjà", {u"123"_s, u"A1"_s}},
        {"seuls les nouveaux, sans message", {u"A1"_s, u"B2"_s}, "", {u"123"_s, u"A1"_s, u"B2"_s}},
        {"tous déjà là", {u"A1"_s, u"B2"_s}, "Tous ces numéros existent déjà", {u"123"_s, u"A1"_s, u"B2"_s}},
        {"la casse compte", {u"a1"_s}, "", {u"123"_s, u"A1"_s, u"B2"_s, u"a1"_s}},
        {"rien que du blanc", {u" "_s, u""_s}, "Numéro vide", {u"123"_s, u"A1"_s, u"B2"_s, u"a1"_s}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        int appels = 0;
        const QString erreur = echec(unites().ajouterUnitesBulk(c.numeros, [&](const auto &) { ++appels; }, u"tel"_s));
        EXPECT_EQ(erreur, QString::fromUtf8(c.erreur));
        EXPECT_EQ(numeros(u"tel"_s), c.ajoutes);
        // The stock starts at zero and grows by one for each unit really added. After the refused
        // V9 it is still 2, for 123 and A1.
        EXPECT_EQ(stock(u"tel"_s), c.ajoutes.size()) << "the stock follows the units";
        EXPECT_EQ(appels, 0) << "offline: nothing reported";
    }
    // Units added offline are available for sale but marked as not yet sent.
    for (const auto &u : toutes()) {
        if (u.produitId == u"tel") {
            EXPECT_EQ(u.statut, u"DISPONIBLE"_s);
            EXPECT_FALSE(u.synced);
        }
    }
    // Even after a full wait for synchronisation the server must hold nothing, since the network
    // was cut before the first add.
    attendreLaSynchro();
    EXPECT_TRUE(serveur.unites().isEmpty());
}

TEST_F(ProduitUnitesTest, RemovalForgetsAnUnsentUnitQueuesASentOneAndRefusesASoldOne)
{
    // One unit for each removal path: never sent, already sent, and sold.
    uniteLocale(u"u-neuf"_s, u"tel"_s, u"N1"_s, u"DISPONIBLE"_s, false);
    uniteLocale(u"u-envoye"_s, u"tel"_s, u"E1"_s, u"DISPONIBLE"_s, true);
    uniteLocale(u"u-vendu"_s, u"tel"_s, u"S1"_s, u"VENDU"_s, true);
    // The rows above were written directly, so the stock is set by hand to 2, for N1 and E1. The
    // sold unit does not count.
    auto stockInitial = db()->ajusterStockProduit(u"tel"_s, 2);
    await(std::move(stockInitial));
    reseau->emettre({Platform::TypeConnexion::aucune});

    await(unites().supprimerUnite(u"u-neuf"_s));
    EXPECT_EQ(stock(u"tel"_s), 1);
    EXPECT_TRUE(await(db()->getUnitesASupprimer(u"b1"_s)).empty()) << "a unit never sent is simply forgotten";

    // The refusal must change nothing: the sold unit stays in the table and the stock stays at 1.
    EXPECT_EQ(echec(unites().supprimerUnite(u"u-vendu"_s)), u"Unité déjà vendue"_s);
    EXPECT_EQ(numeros(u"tel"_s), (QStringList{u"E1"_s, u"S1"_s}));
    EXPECT_EQ(stock(u"tel"_s), 1);

    // The server already knows this unit, so removing it locally also leaves an entry in the
    // deletion queue, to be sent once the network is back.
    await(unites().supprimerUnite(u"u-envoye"_s));
    EXPECT_EQ(stock(u"tel"_s), 0);
    const auto file = await(db()->getUnitesASupprimer(u"b1"_s));
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file.front().numeroSerie, u"E1"_s);

    // An unknown id is accepted silently, and the stock must not drop below zero.
    await(unites().supprimerUnite(u"u-absente"_s));
    EXPECT_EQ(stock(u"tel"_s), 0);
}

TEST_F(ProduitUnitesTest, ANumberTheServerHoldsOnAnotherProductIsTakenBackAndReportedOnce)
{
    // Only the server knows this number. The local uniqueness check finds nothing and accepts the
    // add, so the refusal can only come later, during synchronisation.
    serveur.ajouterUnite({.id = u"srv-u1"_s, .boutiqueId = u"b1"_s, .produitId = u"autre"_s, .numeroSerie = u"IMEI-X"_s,
                          .statut = u"VENDU"_s});
    QStringList rapports;
    await(unites().ajouterUnite(u"IMEI-X"_s, [&](const Stock::ImeiRefuseException &e) { rapports.append(e.message()); },
                                u"tel"_s));
    // The add completes before the server has answered, so the report is polled for. The callback
    // writes to a local list by reference, which has to outlive the synchronisation.
    ASSERT_TRUE(waitUntil([&] { return !rapports.isEmpty(); }, 10s));
    EXPECT_EQ(rapports, QStringList{u"L'IMEI IMEI-X : ce numéro est déjà enregistré sur un autre produit : il a été "
                                    u"retiré de ce téléphone."_s});
    // The refused add is undone as a whole: the unit is gone, the stock is back from 1 to 0, and
    // no incident is left behind.
    EXPECT_TRUE(numeros(u"tel"_s).isEmpty());
    EXPECT_EQ(stock(u"tel"_s), 0);
    EXPECT_TRUE(await(db()->getIncidents()).empty());
    // A further synchronisation must not send the refused unit again, which would report it twice.
    attendreLaSynchro();
    EXPECT_EQ(rapports.size(), 1);
}

TEST_F(ProduitUnitesTest, AnAddAndItsStockAreOneTransaction)
{
    reseau->emettre({Platform::TypeConnexion::aucune});
    // The trigger makes each insert into the units table fail, so the error strikes in the middle
    // of the add. If the stock were changed in a separate transaction, it would remain at 1 with
    // no unit to match.
    auto piege = db()->executer([](Local::Requetes &q) {
        q.connexion().executeScript(u"CREATE TRIGGER panne BEFORE INSERT ON local_produit_unites "
                                    "BEGIN SELECT RAISE(ABORT, 'disque plein'); END"_qs);
    });
    await(std::move(piege));
    EXPECT_FALSE(echec(unites().ajouterUnite(u"Z1"_s, {}, u"tel"_s)).isEmpty());
    EXPECT_EQ(stock(u"tel"_s), 0);
    EXPECT_TRUE(toutes().empty());
}

} // namespace
} // namespace Kovalu::Testing
