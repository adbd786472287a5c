// The open count over a real database and the contract server's inventories: counting, the summary
// and its order, sending (with what the server leaves out, unknown products and a lost answer),
// validation and refusal, and who takes the owner's path.
#include "support/caisse_base_fixture.h"
#include "features/stock/inventaire.h"
#include "features/stock/stock.h"
#include "shared/theme/colors.h"
#include "support/contract_server_inventaires.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Local::ComptageInventaire;
using Local::LocalProduit;
using Stock::bilanComptage;

// The identifier doubles as the name, so a test can compare orders and messages by id. The default
// cost of 100 makes a gap of 3 worth 300.
LocalProduit article(const QString &id, double cout = 100, bool serie = false)
{
    LocalProduit p;
    p.id = id;
    p.nom = id;
    p.prixAchatMoyen = cout;
    p.gereParSerie = serie;
    return p;
}
// Expected comes before counted. The rows share the identifier "i", as the rows of one open count
// do.
ComptageInventaire ligne(const QString &id, qint64 attendu, qint64 compte)
{
    return {.boutiqueId = u"b1"_s, .produitId = id, .inventaireIdLocal = u"i"_s, .quantiteComptee = compte, .stockTheorique = attendu};
}

TEST(BilanComptageTest, CountsOnlyCountableProductsAndOrdersShortagesFirstByValue)
{
    // Seven products, of which "tel" is serial, so six can be counted. "pas-compte" has no row
    // below, which keeps the counted number under the countable one.
    const std::vector<LocalProduit> produits{article(u"excedent"_s, 1000), article(u"petit"_s, 100),  article(u"grand"_s, 400),
                                             article(u"zero"_s),           article(u"gratuit"_s, 0),   article(u"tel"_s, 100, true),
                                             article(u"pas-compte"_s)};
    // The gaps are +9, −3, −3, none for "zero" and +5 for "gratuit". The row of "tel" belongs to a
    // serial product and "disparu" matches no product, so neither may reach the summary.
    const std::vector<ComptageInventaire> comptages{ligne(u"excedent"_s, 1, 10), ligne(u"petit"_s, 5, 2), ligne(u"grand"_s, 5, 2),
                                                    ligne(u"zero"_s, 0, 0),      ligne(u"gratuit"_s, 3, 8), ligne(u"tel"_s, 1, 5),
                                                    ligne(u"disparu"_s, 1, 2)};
    const Stock::BilanComptage b = bilanComptage(Local::ListeProduits(produits), comptages);
    EXPECT_EQ(b.nbACompter, 6) << "the serial product is not countable";
    EXPECT_EQ(b.nbComptes, 5) << "a count of 0 is a count; serial and vanished products are not";
    QStringList ordre;
    for (const auto &e : b.ecarts)
        ordre << e.produit.id;
    // −1,200 F then −300 F, then the excesses 9,000 F and 0 F.
    EXPECT_EQ(ordre, (QStringList{u"grand"_s, u"petit"_s, u"excedent"_s, u"gratuit"_s}));
    // Three missing at an average cost of 400 are worth −1,200. "petit" is also short by three but
    // worth only −300, so the order follows value and not quantity.
    EXPECT_DOUBLE_EQ(b.ecarts[0].valeur, -1200);
    EXPECT_DOUBLE_EQ(b.ecarts[3].valeur, 0) << "average cost 0 gives a gap worth 0";
    // The total of the shortages is given as a positive amount, 1,200 + 300, although each gap's
    // own value is negative.
    EXPECT_DOUBLE_EQ(b.valeurManquante(), 1500);
    EXPECT_DOUBLE_EQ(b.valeurSurplus(), 9000);
    EXPECT_EQ(b.manquants().size(), 2u);
    // "gratuit" is among the excesses although its gap is worth 0: the split goes by the sign of
    // the quantity, not of the value.
    EXPECT_EQ(b.surplus().size(), 2u);
}

TEST(BilanComptageTest, CountableProductsAreByLowerCasedNameWithoutSerialOnes)
{
    // The names are chosen against a plain sort: by character code "Savon" would come before
    // "riz", and the serial "Aaa" would come first if it were kept.
    auto a = article(u"a"_s), b = article(u"b"_s), c = article(u"c"_s, 0, true);
    a.nom = u"riz"_s;
    b.nom = u"Savon"_s;
    c.nom = u"Aaa"_s;
    const auto liste = Stock::produitsAInventorier(Local::ListeProduits(std::vector<Local::LocalProduit>{a, b, c}));
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].nom, u"riz"_s);
    EXPECT_EQ(liste[1].nom, u"Savon"_s);
}

TEST(EtatInventaireTest, LabelsEveryStatus)
{
    EXPECT_EQ(Stock::etatInventaire(u"A_VALIDER"_s).libelle, u"À valider"_s);
    EXPECT_EQ(Stock::etatInventaire(u"REJETE"_s).libelle, u"Refusé"_s);
    EXPECT_EQ(Stock::etatInventaire(u"VALIDE"_s).libelle, u"Validé"_s);
    // A status outside the known ones gets the validated label rather than an error or an empty
    // text.
    EXPECT_EQ(Stock::etatInventaire(u"AUTRE"_s).libelle, u"Validé"_s);
}

// The strong colour is drawn as text and icon on the pale one: it must read on it.
TEST(EtatInventaireTest, ColoursEveryStatusInkOnItsPaleGround)
{
    using namespace Theme::Couleurs;
    const struct {
        const char *statut;
        QRgb fort;
        QRgb clair;
    } cas[] = {
        {"A_VALIDER", ambreFonce, ambrePale},
        {"REJETE", erreur, erreurPale},
        {"VALIDE", vert, vertPale},
    };
    // The table holds raw QRgb values, so they go through Theme::couleur before being compared
    // with the colours of the state.
    for (const auto &c : cas) {
        const auto etat = Stock::etatInventaire(QString::fromLatin1(c.statut));
        EXPECT_EQ(etat.fort, Theme::couleur(c.fort)) << c.statut;
        EXPECT_EQ(etat.clair, Theme::couleur(c.clair)) << c.statut;
    }
}

// The tests start from the same stock on the device and on the server: riz 12 at 500, savon 10 at
// 300 and one serial phone. The expected gaps and stocks below are worked out from these numbers.
class InventaireTest : public CaisseBaseFixture {
protected:
    InventaireTest()
    {
        // The order matters: the products must exist on both sides before the stock is loaded, and
        // loading it is what triggers the synchronisation that is then let through.
        produit(u"riz"_s, u"Riz"_s, 12, 500);
        produit(u"savon"_s, u"Savon"_s, 10, 300);
        produit(u"tel"_s, u"Téléphone"_s, 1, 50000, true);
        chargerStock();
        laisserArriverLeTirage();
    }

    // The stock provider asks for a full synchronisation in the background; it runs here, to its
    // end, before the test's own writes.
    void laisserArriverLeTirage()
    {
        // The pass must be held before it can be let go. If none shows up, the assertion leaves
        // this helper and the await below is not reached.
        ASSERT_TRUE(waitUntil([this] { return passes->tenues() > 0; }));
        await(passes->laisserPasser());
    }

    // Writes the product to the local database and to the server with the same figures, so that a
    // pull does not undo it. Calling it again with a known id is how a test changes a stock, for
    // example to act out a sale.
    void produit(const QString &id, const QString &nom, int stock, double cout, bool serie = false)
    {
        auto p = Local::LocalProduitsCompanion::insert(id, u"b1"_s, nom);
        p.stockActuel = stock;
        p.prixAchatMoyen = cout;
        p.gereParSerie = serie;
        p.synced = true;
        await(db()->upsertProduit(p));
        serveur.ajouterProduit(u"b1"_s, {.id = id, .nom = nom, .prixAchatMoyen = cout, .stockActuel = stock, .gereParSerie = serie});
    }
    // Until the stock provider holds `nombre` products.
    void chargerStock(size_t nombre = 3)
    {
        // The size must match exactly, so a test that adds a product passes the new total: 4 after
        // the three of the constructor. Waiting for the provider to hold any value could return
        // the list from before the addition.
        ASSERT_TRUE(waitUntil([this, nombre] {
            const auto v = container->read(Catalogue::stockProvider);
            return v.hasValue() && v.valueOrNull()->size() == nombre;
        }));
    }
    // The product must exist, since the result is dereferenced without a check. It is read again
    // at each call, so compter passes on the row as it stands at that moment.
    LocalProduit local(const QString &id) { return *await(db()->getProduit(id)); }
    Stock::InventaireActions &actions() { return *container->read(Stock::inventaireActionsProvider); }
    void compter(const QString &id, qint64 quantite) { await(actions().compter(local(id), quantite)); }
    std::vector<ComptageInventaire> comptages() { return await(db()->getComptages(u"b1"_s)); }
    // Returns nothing when the product has no row, which is how a test sees that a count was taken
    // by the server and removed.
    std::optional<ComptageInventaire> comptageDe(const QString &id)
    {
        for (const auto &c : comptages())
            if (c.produitId == id)
                return c;
        return std::nullopt;
    }
    // Runs the task to its end and turns a failure into its text. An empty result means that
    // nothing was thrown, so tests compare the message or just check that there is one.
    QString messageEchec(QCoro::Task<Remote::Inventaire> &&tache)
    {
        try {
            await(std::move(tache));
        } catch (const std::exception &e) {
            // The messages contain accents and French quotation marks, so the bytes are read as
            // UTF-8.
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // As a member it is built before the constructor's body runs, so the server already has its
    // inventories when the stock is loaded.
    ServeurInventaires inventaires{serveur};
};

TEST_F(InventaireTest, RecountReplacesTheRowAndReadsTheExpectedStockAgain)
{
    // Offline: a background catalogue pull would put the server's stock back under the count.
    reseau->emettre({Platform::TypeConnexion::aucune});
    horloge.setNow(QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    compter(u"riz"_s, 9);
    // Kept for the checks below: the second product and the recount must both carry the identifier
    // that the first count was given.
    const QString id = comptageDe(u"riz"_s)->inventaireIdLocal;
    compter(u"savon"_s, 0);
    EXPECT_EQ(comptageDe(u"savon"_s)->inventaireIdLocal, id) << "every row shares the open count's identifier";
    EXPECT_EQ(comptageDe(u"savon"_s)->quantiteComptee, 0) << "0 is stored";

    produit(u"riz"_s, u"Riz"_s, 10, 500); // sold meanwhile
    horloge.setNow(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
    // Against the 10 now in stock, a count of 8 is 2 short. Keeping the first expected stock of 12
    // would show 4 missing, two of which were sold.
    compter(u"riz"_s, 8);
    // Three counts were made but riz was counted twice, so its row was replaced and not added.
    ASSERT_EQ(comptages().size(), 2u);
    const ComptageInventaire riz = *comptageDe(u"riz"_s);
    EXPECT_EQ(riz.quantiteComptee, 8);
    EXPECT_EQ(riz.stockTheorique, 10) << "read again at the second count";
    EXPECT_EQ(riz.inventaireIdLocal, id);
    // The time of the count moves with the recount, in step with the expected stock read at that
    // time.
    EXPECT_EQ(riz.compteLe, QDateTime(QDate(2026, 3, 9), QTime(9, 0)));

    produit(u"riz"_s, u"Riz"_s, 7, 500); // sold after counting
    // The product now stands at 7, but the row keeps the 10 it was compared with. The expected
    // stock is a snapshot taken when counting, so later sales do not create a gap.
    EXPECT_EQ(comptageDe(u"riz"_s)->stockTheorique, 10);

    // The count lives in the database: a new container over the same file finds it.
    container.reset();
    // The former container is destroyed first, so nothing it held in memory can answer the read
    // below.
    container = std::make_unique<State::ProviderContainer>(overrides());
    EXPECT_EQ(comptages().size(), 2u);
}

TEST_F(InventaireTest, SummaryFollowsTheRowsLive)
{
    // The subscription is held for the whole test so that the provider stays alive and follows the
    // rows as they are written.
    auto suivi = container->listen(Stock::bilanComptageProvider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([this] { return container->read(Stock::bilanComptageProvider).has_value(); }));
    EXPECT_EQ(container->read(Stock::bilanComptageProvider)->nbComptes, 0);
    // Two of the three products can be counted; the phone is left out of the total as well.
    EXPECT_EQ(container->read(Stock::bilanComptageProvider)->nbACompter, 2);
    compter(u"riz"_s, 10);
    compter(u"tel"_s, 1);
    // The phone's row is stored, yet the number counted stays at 1. The wait is needed because the
    // summary follows the database with a delay.
    ASSERT_TRUE(waitUntil([this] { return container->read(Stock::bilanComptageProvider)->nbComptes == 1; }));
    const auto bilan = *container->read(Stock::bilanComptageProvider);
    ASSERT_EQ(bilan.ecarts.size(), 1u);
    // Two missing at 500 each: (10 − 12) × 500 = −1,000.
    EXPECT_DOUBLE_EQ(bilan.ecarts[0].valeur, -1000);
}

TEST_F(InventaireTest, SendsCountableRowsOnlyAndKeepsSerialRowsUntilAbandoned)
{
    compter(u"riz"_s, 10);
    compter(u"savon"_s, 0);
    compter(u"tel"_s, 3);
    const QString id = comptageDe(u"riz"_s)->inventaireIdLocal;
    // The spaces around the note are there to be removed: the body checked below carries "Rayon
    // 2".
    const Remote::Inventaire envoye = await(actions().envoyer(u"  Rayon 2  "_s));
    EXPECT_TRUE(envoye.aValider());

    ASSERT_EQ(inventaires.soumissions().size(), 1);
    const QJsonObject corps = inventaires.soumissions().front();
    // The server receives the identifier that the rows already had on the device, which lets it
    // recognise a resend of the same count.
    EXPECT_EQ(corps.value("id_local_smartphone").toString(), id);
    EXPECT_EQ(corps.value("note").toString(), u"Rayon 2"_s);
    const QJsonArray lignes = corps.value("lignes").toArray();
    ASSERT_EQ(lignes.size(), 2) << "the serial product is not sent";
    EXPECT_EQ(lignes[1].toObject().value("produit_id").toString(), u"savon"_s);
    EXPECT_EQ(lignes[1].toObject().value("quantite_comptee").toInt(), 0) << "0 is sent";
    // Savon had 10 in stock when it was counted, and that snapshot travels with the counted
    // quantity.
    EXPECT_EQ(lignes[1].toObject().value("stock_theorique").toInt(), 10);

    // The server took both: only the serial row is left, and sending it alone fails.
    ASSERT_EQ(comptages().size(), 1u);
    EXPECT_EQ(comptages().front().produitId, u"tel"_s);
    // The row that is left cannot be sent, so the call fails before any request leaves, as the
    // unchanged number of submissions shows.
    EXPECT_EQ(messageEchec(actions().envoyer({})), u"Aucun produit compté"_s);
    EXPECT_EQ(inventaires.soumissions().size(), 1) << "nothing is sent";
    // Abandoning removes what sending leaves behind, the serial row included.
    await(actions().abandonner());
    EXPECT_TRUE(comptages().empty());
}

TEST_F(InventaireTest, APartialAnswerLeavesTheOthersAsANewCount)
{
    compter(u"riz"_s, 10);
    compter(u"savon"_s, 9);
    // This product is added after the constructor's stock was loaded, so the test waits for a list
    // of 4 before counting it.
    produit(u"huile"_s, u"Huile"_s, 4, 800);
    chargerStock(4);
    // Counted 4 for 4 expected: there is no gap, but it is still a row to send and, here, one to
    // keep.
    compter(u"huile"_s, 4);
    const QString avant = comptageDe(u"riz"_s)->inventaireIdLocal;
    // The server takes riz alone, so savon and huile must survive the sending.
    inventaires.retenir(QSet<QString>{u"riz"_s});
    await(actions().envoyer({}));

    const auto restes = comptages();
    ASSERT_EQ(restes.size(), 2u);
    EXPECT_FALSE(comptageDe(u"riz"_s));
    const QString nouveau = restes[0].inventaireIdLocal;
    // The identifier has to change: a submission under a known one is taken as a resend of the
    // same inventory, so the remaining rows could not form a count of their own.
    EXPECT_NE(nouveau, avant);
    EXPECT_EQ(restes[1].inventaireIdLocal, nouveau) << "one new identifier for all of them";
    // The quantity entered by hand is kept, so only the identifier differs and nothing has to be
    // counted again.
    EXPECT_EQ(comptageDe(u"savon"_s)->quantiteComptee, 9);
}

TEST_F(InventaireTest, UnknownProductsAreNamedAndTheCountStays)
{
    compter(u"riz"_s, 10);
    compter(u"savon"_s, 10);
    // The product disappears from the server after it was counted and stays on the device, which
    // is where its name in the message can still be found.
    serveur.retirerProduit(u"savon"_s);
    EXPECT_EQ(messageEchec(actions().envoyer({})),
              u"« Savon » n'existe pas (ou plus) sur le serveur : synchronisez, puis retirez ce produit et réessayez."_s);
    // The whole submission is refused, so the row of riz, which the server does know, stays too.
    EXPECT_EQ(comptages().size(), 2u);
}

TEST_F(InventaireTest, AResendAfterALostAnswerCarriesTheSameIdentifier)
{
    compter(u"riz"_s, 10);
    const QString id = comptageDe(u"riz"_s)->inventaireIdLocal;
    // The server records the count and the answer is lost (twice: the client resends once itself).
    for (int rang : {1, 2})
        serveur.http().failRequest(u"POST"_s, ContractServer::api(u"/inventaires/"_s), rang, FakeServer::dropped(),
                                   FakeServer::Handling::Applied);
    // Both attempts of this call lose their answer, so the failure reaches the caller although the
    // server has already recorded the count.
    EXPECT_FALSE(messageEchec(actions().envoyer({})).isEmpty());
    EXPECT_EQ(comptages().size(), 1u) << "the count stays after a failure";

    const Remote::Inventaire envoye = await(actions().envoyer({}));
    const auto soumissions = inventaires.soumissions();
    // Two lost submissions and the one that gets its answer make at least three. They must share
    // one identifier, or the server would record the count several times.
    ASSERT_GE(soumissions.size(), 3);
    for (const QJsonObject &s : soumissions)
        EXPECT_EQ(s.value("id_local_smartphone").toString(), id);
    EXPECT_EQ(inventaires.inventaires().size(), 1) << "the server saw one inventory";
    // The caller gets the inventory recorded by the first attempt, not a fresh one.
    EXPECT_EQ(envoye.id, inventaires.inventaires().front().value("id").toString());
    EXPECT_TRUE(comptages().empty());
}

TEST_F(InventaireTest, ValidationPullsTheCorrectedStockAndRefusalChangesNothing)
{
    // Five units fewer than the 12 in stock. The two stock checks below tell sending, which leaves
    // 12, from validating, which brings 7.
    compter(u"riz"_s, 7);
    const Remote::Inventaire envoye = await(actions().envoyer({}));
    EXPECT_EQ(stock(u"riz"_s), 12) << "a count never changes stock on the device";
    const Remote::Inventaire valide = await(actions().valider(envoye.id));
    EXPECT_EQ(valide.statut, u"VALIDE"_s);
    // The new figure comes from the server, which corrected its stock on validation; the action
    // then pulls it to the device.
    EXPECT_EQ(stock(u"riz"_s), 7) << "the catalogue was pulled";

    compter(u"savon"_s, 2);
    const Remote::Inventaire second = await(actions().envoyer({}));
    EXPECT_EQ(await(actions().rejeter(second.id, u"Recompter"_s)).statut, u"REJETE"_s);
    // With 2 counted for 10, a correction would be plain to see. The stock stays at 10 after the
    // refusal.
    EXPECT_EQ(stock(u"savon"_s), 10);
    EXPECT_FALSE(messageEchec(actions().valider(second.id)).isEmpty()) << "a refused inventory cannot be validated";
}

TEST_F(InventaireTest, AServerThatValidatesAtOnceIsFollowedByAPull)
{
    // The submission comes back already validated, so nobody calls valider and the pull has to
    // follow the sending itself.
    inventaires.statutDesSoumissions(u"VALIDE"_s);
    // The server's stock is set to 3 while the device still holds 12. Counting does not touch the
    // local stock, so the 3 read at the end can only come from a pull.
    serveur.ajouterProduit(u"b1"_s, {.id = u"riz"_s, .nom = u"Riz"_s, .prixAchatMoyen = 500, .stockActuel = 3});
    compter(u"riz"_s, 3);
    EXPECT_EQ(await(actions().envoyer({})).statut, u"VALIDE"_s);
    EXPECT_EQ(stock(u"riz"_s), 3);
}

TEST_F(InventaireTest, WaitingCountIsZeroUntilAListLoads)
{
    // One inventory is waiting and the other is validated, so the number expected at the end is 1
    // and not 2.
    inventaires.ajouter(QJsonObject{{"id", "i1"}, {"boutique_id", "b1"}, {"statut", "A_VALIDER"}, {"date_comptage", "2026-03-01T08:00:00Z"}});
    inventaires.ajouter(QJsonObject{{"id", "i2"}, {"boutique_id", "b1"}, {"statut", "VALIDE"}, {"date_comptage", "2026-02-01T08:00:00Z"}});
    // The first reading of the list fails, which takes the provider through loading, error and
    // then data.
    serveur.http().failRequest(u"GET"_s, ContractServer::api(u"/inventaires/"_s), 1, FakeServer::json(500, QJsonObject{}));
    auto suivi = container->listen(Stock::inventairesAValiderProvider, [](const auto &) {});
    EXPECT_EQ(container->read(Stock::inventairesAValiderProvider), 0);
    ASSERT_TRUE(waitUntil([this] { return container->read(Stock::inventairesProvider).hasError(); }));
    // An error gives the same 0 as loading, so whoever reads the number has no failure to handle.
    EXPECT_EQ(container->read(Stock::inventairesAValiderProvider), 0);
    // Invalidating makes the provider ask the server again, and this second request is not set to
    // fail.
    container->invalidate(Stock::inventairesProvider);
    ASSERT_TRUE(waitUntil([this] { return container->read(Stock::inventairesAValiderProvider) == 1; }));
}

TEST_F(InventaireTest, OnlyTheOwnerTakesTheOwnersPath)
{
    EXPECT_TRUE(actions().estProprietaire());
    container.reset();
    // The role is replaced while no container exists, so the next one starts with the manager's
    // session and keeps nothing of the owner's.
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kRole), u"MANAGER"_s);
    container = std::make_unique<State::ProviderContainer>(overrides());
    // Waits for the session to load, so that the refusal below is about a signed-in manager and
    // not about a session still being read.
    ASSERT_TRUE(waitUntil([this] { return container->read(Auth::authStateProvider).hasValue(); }));
    EXPECT_FALSE(actions().estProprietaire()) << "a signed-in manager is staff for inventories";
}

} // namespace
} // namespace Kovalu::Testing
