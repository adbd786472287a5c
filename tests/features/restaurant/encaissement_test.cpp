// The cash-in of restaurant orders over a real database and the contract server's restaurant: the
// sale's payment mode and cash from the shares paid at the table, the till's cart made from the
// order, shares by item, the till's own sale kept through a cash-in, the hand-over to the till
// that asks before replacing a sale being prepared, and the server's lock.
#include "support/caisse_base_fixture.h"
#include "support/contract_server_restaurant.h"
#include "data/local/restaurant_operations.h"
#include "data/local/tables.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/encaissement.h"
#include "features/restaurant/suivi_envois.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Remote::PaiementPartiel;
using Restaurant::CommandeAvecLignes;

// Cashes in restaurant orders from rows in the local database up to the recorded sale and the
// reservation requests the test server receives. A typical test builds an order with table(), pays
// a share, finishes it or hands it to the till through actions(), then reads the result back with
// commande() and encaissements(). A cash-in reserves the order on the server with a token before
// it records the sale and marks the order PAYEE; a hand-over that is given up sends a request with
// liberer set. The clock moves when a test advances it, so times can be compared exactly.
class EncaissementTest : public CaisseBaseFixture {
protected:
    ServeurRestaurant restaurant{serveur};

    EncaissementTest() { Restaurant::suiviEnvois().vider(); }
    ~EncaissementTest() override { Restaurant::suiviEnvois().vider(); }

    // Read from the container at each call and not kept in a member, so the same helper reaches
    // the new instance after a test replaces the container.
    std::shared_ptr<Restaurant::ActionsRestaurant> actions()
    {
        return container->read(Restaurant::actionsRestaurantProvider);
    }
    std::shared_ptr<Restaurant::RestaurantSync> sync() { return container->read(Restaurant::restaurantSyncProvider); }
    // Gives a snapshot: one taken earlier does not follow later writes, so the tests read again
    // after each action. The order must exist, since the result is dereferenced directly.
    CommandeAvecLignes commande(const QString &id)
    {
        auto lue = await(db()->lire([id](Local::Requetes &r) { return Local::OperationsRestaurant::getCommandeAvecLignes(r, id); }));
        return CommandeAvecLignes(lue->commande, lue->lignes);
    }
    // An order at a table with one line, its tip and the shares already paid.
    QString table(double prix, double pourboire = 0, QList<PaiementPartiel> paiements = {}, const QString &tableId = u"t1"_s)
    {
        const QString id = *await(actions()->ouvrir(tableId));
        ligne(id, u"Garba"_s, prix);
        // The tip and the shares are written straight to the row, past payerPart. An order can
        // therefore be fully paid and still open, which is the state terminerEncaissement has to
        // finish.
        Local::LocalCommandesTableCompanion c;
        c.pourboire = pourboire;
        c.paiementsJson = PaiementPartiel::ecrire(paiements);
        await(db()->modifierCommande(id, c));
        return id;
    }
    QString ligne(const QString &commandeId, const QString &nom, double prix, qint64 quantite = 1,
                  std::optional<QString> produitId = {})
    {
        const QString id = uuids->next();
        auto l = Local::LocalLignesCommandeCompanion::insert(id, commandeId, nom, prix, horloge.now());
        l.quantite = quantite;
        l.produitId = produitId;
        await(db()->ajouterLigne(l));
        return id;
    }
    // minute shifts the share's time from the test clock. Two shares of one order need different
    // times wherever the result depends on which one came last, as the sale's mobile operator
    // does.
    PaiementPartiel part(const QString &id, double montant, const QString &mode = u"ESPECES"_s,
                         std::optional<QString> operateur = {}, int minute = 0)
    {
        return {.id = id, .montant = montant, .mode = mode, .operateur = operateur,
                .le = horloge.now().addSecs(60 * minute)};
    }
    QString chemin(const QString &id) { return u"/restaurant/commandes/"_s + id + u"/encaissement"_s; }
    // Reservations and releases share this path and are told apart by liberer. Bodies come in the
    // order received, and a request answered with an error counts too: a 409 followed by a
    // successful retry gives two entries.
    QList<QJsonObject> encaissements(const QString &id)
    {
        QList<QJsonObject> corps;
        for (const auto &r : serveur.requetes(u"POST"_s, chemin(id)))
            corps << r.json().toObject();
        return corps;
    }
    // Applies to one request. The next one for the same order gets the server's normal answer, so
    // a test can see a refusal and then a successful retry without any reset.
    void refuser(const QString &id, int statut, const QString &detail)
    {
        serveur.http().failRequest(u"POST"_s, ContractServer::api(chemin(id)), 1,
                                   FakeServer::json(statut, QJsonObject{{"detail", detail}}));
    }
    std::optional<Restaurant::CommandeEnCaisse> enCaisse() { return container->read(Kovalu::Caisse::commandeEnCaisseProvider); }
};

TEST_F(EncaissementTest, TheSalesModeAndCashComeFromTheShares)
{
    ouvrirSession();
    struct Cas {
        const char *nom;
        double total;
        double pourboire;
        QList<PaiementPartiel> paiements;
        double especes;
        QString mode;
        std::optional<QString> operateur;
    };
    // especes is the cash left for the dishes once the tip is set apart. First case: 10500 - 500 =
    // 10000. Second case: 12000 received for 10000 and a tip of 2000; the phone covers 6000 of the
    // dishes, so 4000 of the 6000 in cash counts. Last case: 0.4 in cash is less than half a
    // franc, so the sale is MOBILE_MONEY and not MIXTE.
    const std::vector<Cas> cas{
        {"one cash share with the tip", 10000, 500, {part(u"a"_s, 10500)}, 10000, u"ESPECES"_s, std::nullopt},
        {"phone first, then cash, tip beyond the total", 10000, 2000,
         {part(u"b1"_s, 6000, u"MOBILE_MONEY"_s, u"WAVE"_s, 0), part(u"b2"_s, 6000, u"ESPECES"_s, {}, 1)}, 4000,
         u"MIXTE"_s, u"WAVE"_s},
        {"phone only: the last share's operator", 10000, 0,
         {part(u"c1"_s, 5000, u"MOBILE_MONEY"_s, u"ORANGE"_s, 0), part(u"c2"_s, 5000, u"MOBILE_MONEY"_s, u"MTN"_s, 1)}, 0,
         u"MOBILE_MONEY"_s, u"MTN"_s},
        {"half a franc short is still cash", 10000, 0, {part(u"d"_s, 9999.6)}, 9999.6, u"ESPECES"_s, std::nullopt},
        {"a few centimes of cash", 10000, 0,
         {part(u"e1"_s, 0.4, u"ESPECES"_s, {}, 0), part(u"e2"_s, 9999.6, u"MOBILE_MONEY"_s, u"MOOV"_s, 1)}, 0.4,
         u"MOBILE_MONEY"_s, u"MOOV"_s},
    };
    for (const Cas &c : cas) {
        const QString id = table(c.total, c.pourboire, c.paiements);
        EXPECT_NEAR(Restaurant::especesPourLesArticles(commande(id)), c.especes, 1e-9) << c.nom;
        // Drops what opening the order noted, so that the statut found in the notes below can come
        // from nothing but the cash-in.
        Restaurant::suiviEnvois().vider();
        EXPECT_EQ(await(actions()->terminerEncaissement(commande(id))), std::nullopt) << c.nom;
        const auto payee = commande(id).commande();
        EXPECT_EQ(payee.statut, u"PAYEE"_s) << c.nom;
        ASSERT_TRUE(payee.venteIdLocal) << c.nom;
        // Exact equality works because the test clock has not moved since the order was opened.
        EXPECT_EQ(payee.fermeeLe, horloge.now()) << c.nom;
        EXPECT_TRUE(Restaurant::suiviEnvois().champsChanges(id)->contains(u"statut"_s)) << c.nom;
        const auto vente = venteLocale(*payee.venteIdLocal);
        ASSERT_TRUE(vente) << c.nom;
        EXPECT_EQ(vente->modePaiement, c.mode) << c.nom;
        EXPECT_DOUBLE_EQ(vente->montantTotal, c.total) << c.nom;
        EXPECT_EQ(vente->operateurMobile, c.operateur) << c.nom;
        // The cash amount is compared for a mixed sale alone. With -1 as the fallback, a missing
        // amount fails the comparison instead of passing for zero.
        if (c.mode == u"MIXTE"_s)
            EXPECT_NEAR(vente->montantEspeces.value_or(-1), c.especes, 0.5) << c.nom;
        EXPECT_EQ(sync()->encaissementTermine(id), std::nullopt) << c.nom << ": the token went with the sale";
        const auto corps = encaissements(id);
        ASSERT_EQ(corps.size(), 1) << c.nom << ": reserved once, never released";
        EXPECT_FALSE(corps.front().value("liberer").toBool()) << c.nom;
    }
}

TEST_F(EncaissementTest, TheTillsCartFromTheOrder)
{
    // The purchase prices are set on the products and not on the order's lines, so the cart's
    // prixAchat has to be looked up through produitId.
    auto p = Local::LocalProduitsCompanion::insert(u"poulet"_s, u"b1"_s, u"Poulet"_s);
    p.prixAchatMoyen = 2000.0;
    await(db()->upsertProduit(p));
    auto dessert = Local::LocalProduitsCompanion::insert(u"dessert"_s, u"b1"_s, u"Dessert"_s);
    dessert.prixAchatMoyen = 700.0;
    await(db()->upsertProduit(dessert));
    const QString id = *await(actions()->ouvrir(u"t1"_s));
    const QString poulet = ligne(id, u"Poulet"_s, 4500, 3, u"poulet"_s);
    const QString offert = ligne(id, u"Dessert"_s, 1500, 1, u"dessert"_s);
    const QString annulee = ligne(id, u"Bière"_s, 1000);
    // No product has the id disparu. The line must still reach the cart with its own name and
    // price, but without a product id and with a purchase price of 0.
    const QString retire = ligne(id, u"Jus"_s, 800, 2, u"disparu"_s);
    Local::LocalLignesCommandeCompanion options;
    options.optionsJson = Remote::OptionChoisie::ecrire({{.groupe = u"Accompagnement"_s, .nom = u"Frites"_s, .prix = 500},
                                                         {.groupe = u"Sauce"_s, .nom = u"Sauce"_s, .prix = 0}});
    // Two of the three units are already paid at the table, and the cart below still expects 3: it
    // carries the ordered quantity, not what is left to pay.
    options.quantitePayee = qint64(2);
    await(db()->transaction([&](Local::Requetes &r) {
        r.mettreAJour(Local::Tables::localLignesCommande(), options.colonnes(), u"id = ?"_s, {poulet});
    }));
    // Index 1 has to be the Dessert, the second line added, so this relies on the lines being read
    // back in the order they were created.
    await(actions()->offrir(commande(id).lignes()[1], true, u"Anniversaire"_s));
    await(actions()->statut({annulee}, u"ANNULEE"_s));

    const auto articles = await(Restaurant::articlesPourCaisse(db(), commande(id)));
    // The chosen options go into the name and leave the price alone: Frites at 500 does not raise
    // 4500. An offered line stays in the cart with both prices at 0, although its product costs
    // 700, while the cancelled Bière is left out.
    const QList<Restaurant::ArticleCaisse> attendus{
        {.produitId = u"poulet"_s, .nom = u"Poulet (Frites, Sauce)"_s, .prixUnitaire = 4500, .prixAchat = 2000,
         .quantite = 3},
        {.produitId = u"dessert"_s, .nom = u"Dessert (offert)"_s, .prixUnitaire = 0, .prixAchat = 0, .quantite = 1},
        {.produitId = std::nullopt, .nom = u"Jus"_s, .prixUnitaire = 800, .prixAchat = 0, .quantite = 2},
    };
    EXPECT_EQ(articles, attendus);
    Q_UNUSED(offert);
    Q_UNUSED(retire);
}

TEST_F(EncaissementTest, SharesAtTheTable)
{
    const QString id = table(3000);
    const QString ligneId = commande(id).lignes().front().id;
    Local::LocalLignesCommandeCompanion trois;
    trois.quantite = qint64(3);
    // Three units at 3000 make an order of 9000 with two units already marked as paid, which
    // leaves one. Paying two more below then goes past the quantity.
    trois.quantitePayee = qint64(2);
    await(db()->transaction([&](Local::Requetes &r) {
        r.mettreAJour(Local::Tables::localLignesCommande(), trois.colonnes(), u"id = ?"_s, {ligneId});
    }));

    // The till is closed: nothing is written.
    const auto avant = commande(id);
    EXPECT_EQ(await(actions()->payerPart(avant, {{ligneId, 2}}, u"2 Garba"_s, u"ESPECES"_s, std::nullopt, 6000)),
              u"Ouvrez la caisse (Ma caisse) pour terminer l’encaissement."_s);
    // The whole row is compared, rev included, so even a write that changed nothing but the
    // revision would fail here.
    EXPECT_EQ(commande(id).commande(), avant.commande());
    EXPECT_EQ(commande(id).lignes(), avant.lignes());

    ouvrirSession();
    EXPECT_EQ(await(actions()->payerPart(commande(id), {{ligneId, 2}}, u"2 Garba"_s, u"MOBILE_MONEY"_s, u"WAVE"_s,
                                         6000)),
              std::nullopt);
    const auto apres = commande(id);
    const auto paiements = apres.paiements();
    ASSERT_EQ(paiements.size(), 1);
    const auto &paiement = paiements.front();
    EXPECT_DOUBLE_EQ(paiement.montant, 6000);
    EXPECT_EQ(paiement.operateur, u"WAVE"_s);
    EXPECT_EQ(paiement.libelle, u"2 Garba"_s);
    EXPECT_EQ(paiement.auteur, u"Awa"_s);
    EXPECT_EQ(paiement.le, horloge.now());
    // 2 units already paid plus 2 in this share would give 4; the count stops at the line's
    // quantity, 3.
    EXPECT_EQ(apres.lignes().front().quantitePayee, 3) << "never above the quantity";
    // A single step of rev covers both the share and the paid units: they are saved as one
    // revision of the order.
    EXPECT_EQ(apres.commande().rev, avant.commande().rev + 1);
    EXPECT_FALSE(apres.commande().synced);
    // 6000 of the 9000 is paid, so the order has to stay open even though its units are all marked
    // as paid: the amount decides, not the units.
    EXPECT_EQ(apres.commande().statut, u"OUVERTE"_s);

    // The last share finishes the cash-in.
    EXPECT_EQ(await(actions()->payerPart(apres, {}, u"Le reste"_s, u"ESPECES"_s, std::nullopt, 3000)), std::nullopt);
    EXPECT_EQ(commande(id).commande().statut, u"PAYEE"_s);
}

// Whoever reads the order (the bill sheet, the restaurant's push) never sees a share by item paid
// while its units are still to pay: a guest's dishes would be offered to the next one.
TEST_F(EncaissementTest, AShareAndTheUnitsItPaidAreOneChange)
{
    ouvrirSession();
    const QString id = table(1500);
    // The order is worth 1500 + 2 x 500 = 2500 and the share below pays 2000, so it stays open.
    // With two different lines in the share, a view where just one of them was updated would show
    // up as well.
    const QString autre = ligne(id, u"Alloco"_s, 500, 2);
    const QString garba = commande(id).lignes().front().id;
    QList<CommandeAvecLignes> vues;
    auto suivi = container->listen(Restaurant::commandeProvider(id),
                                   [&](const State::AsyncValue<std::optional<CommandeAvecLignes>> &valeur) {
                                       // Loading states and a missing order carry no value to
                                       // check and are skipped. Every order received is kept,
                                       // because the fault looked for would appear in a passing
                                       // view and not in the final one.
                                       if (const auto &lue = valeur.valueOrNull(); lue && *lue)
                                           vues << **lue;
                                   });
    ASSERT_TRUE(waitUntil([&] { return !vues.isEmpty(); }));

    EXPECT_EQ(await(actions()->payerPart(commande(id), {{garba, 1}, {autre, 1}}, u"1 Garba, 1 Alloco"_s, u"ESPECES"_s,
                                         std::nullopt, 2000)),
              std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return vues.last().paiements().size() == 1; }));
    // Lets the database finish after the share has appeared, so that views emitted later are in
    // the list before it is walked.
    attendreLaBase();
    for (const CommandeAvecLignes &vue : std::as_const(vues)) {
        if (vue.paiements().isEmpty())
            continue;
        for (const auto &l : vue.lignes())
            EXPECT_EQ(l.quantitePayee, 1) << l.nom.toStdString() << ": paid with its share";
    }
}

TEST_F(EncaissementTest, OneFinishAtATimeAndTheClosedTill)
{
    const QString id = table(5000, 0, {part(u"p"_s, 5000)});
    EXPECT_EQ(await(actions()->terminerEncaissement(commande(id))),
              u"Ouvrez la caisse (Ma caisse) pour terminer l’encaissement."_s);
    EXPECT_EQ(commande(id).commande().statut, u"OUVERTE"_s);
    EXPECT_TRUE(encaissements(id).isEmpty()) << "no lock asked for";

    ouvrirSession();
    // Started but not awaited. A QCoro task runs at once up to its first suspension, so this
    // cash-in is already under way when the second call arrives.
    auto premier = actions()->terminerEncaissement(commande(id));
    // The second call gets a message straight away; it neither waits for the first one nor records
    // a sale of its own, as the count below confirms.
    EXPECT_EQ(await(actions()->terminerEncaissement(commande(id))), u"Encaissement déjà en cours…"_s);
    EXPECT_EQ(await(std::move(premier)), std::nullopt);
    EXPECT_EQ(nombreVentes(), 1);
}

TEST_F(EncaissementTest, TheTillsOwnSaleSurvivesACashIn)
{
    ouvrirSession();
    const QString autre = table(3000);
    // Reserves the other order for real, so the server holds a token that a stray release during
    // the cash-in would remove.
    ASSERT_EQ(await(sync()->reserverEncaissement(autre)), std::nullopt);
    Kovalu::Caisse::PanierItem savon;
    savon.produitId = u"savon"_s;
    savon.nom = u"Savon"_s;
    savon.prixUnitaire = 750;
    savon.quantite = 2;
    panier({savon});
    container->read(Kovalu::Caisse::remiseGlobaleProvider.notifier()).set(5.0);
    const auto client = clientLocal(u"cl1"_s, u"Koffi"_s);
    choisirClient(client);
    container->read(Kovalu::Caisse::devisEnCaisseProvider.notifier()).set(Kovalu::Caisse::DevisEnCaisse{.id = u"d1"_s, .reference = u"D-1"_s});
    // The till now holds a cart, a discount, a customer, a quote, an order and an exchange credit.
    // The cash-in below must use none of them for its own sale and must leave all six as they
    // were.
    container->read(Kovalu::Caisse::commandeEnCaisseProvider.notifier()).set(Restaurant::CommandeEnCaisse{.commandeId = autre});
    const Kovalu::Caisse::AvoirEchange avoir{.montant = 2000, .venteNumero = u"V-7"_s};
    container->read(Kovalu::Caisse::avoirEchangeProvider.notifier()).set(avoir);

    const QString id = table(10000, 0, {part(u"p"_s, 10000)});
    EXPECT_EQ(await(actions()->terminerEncaissement(commande(id))), std::nullopt);
    EXPECT_EQ(commande(id).commande().statut, u"PAYEE"_s);
    const auto vente = venteLocale(*commande(id).commande().venteIdLocal);
    EXPECT_DOUBLE_EQ(vente->montantTotal, 10000) << "neither the till's discount nor its cart";
    EXPECT_FALSE(vente->tierId.has_value()) << "nor its customer";
    EXPECT_FALSE(vente->devisId.has_value()) << "nor its quote";
    EXPECT_DOUBLE_EQ(caisse().derniersMontants()->paiement.avoir, 0) << "nor the exchange credit of its customer";

    EXPECT_EQ(container->read(Kovalu::Caisse::panierProvider), QList<Kovalu::Caisse::PanierItem>{savon});
    EXPECT_DOUBLE_EQ(container->read(Kovalu::Caisse::remiseGlobaleProvider), 5.0);
    EXPECT_EQ(container->read(Kovalu::Caisse::clientSelectionneProvider), client);
    EXPECT_EQ(container->read(Kovalu::Caisse::devisEnCaisseProvider)->id, u"d1"_s);
    EXPECT_EQ(enCaisse()->commandeId, autre);
    EXPECT_EQ(container->read(Kovalu::Caisse::avoirEchangeProvider), avoir);
    attendreLeServeur();
    // Emptying the cart normally gives back the lock of the order at the till. The cash-in of
    // another order must not pass for that, so the server is given time to receive a release
    // before its token is checked.
    EXPECT_TRUE(restaurant.jetonEncaissement(autre).has_value()) << "the till's order keeps its lock";
    EXPECT_FALSE(sync()->chargementEnCaisse());
}

// The customer's exchange credit lives in the secure store: a kill at any point of a cash-in
// must find it there, so nothing of the cash-in writes or removes it.
TEST_F(EncaissementTest, TheTillsExchangeCreditStaysInTheStoreThroughACashIn)
{
    ouvrirSession();
    produitLocal(u"tel"_s, 5, true, true); // sold by serial number: the till refuses it without one
    const Kovalu::Caisse::AvoirEchange avoir{.montant = 2000, .venteNumero = u"V-7"_s};
    container->read(Kovalu::Caisse::avoirEchangeProvider.notifier()).set(avoir);
    // Searches by prefix, so the test does not depend on how the stored key ends.
    const auto stockee = [this]() -> std::optional<QString> {
        for (auto it = storage->values.cbegin(); it != storage->values.cend(); ++it)
            if (it.key().startsWith(u"kovalu_avoir_echange"_s))
                return it.value();
        return std::nullopt;
    };
    ASSERT_TRUE(waitUntil([&] { return stockee().has_value(); }));
    const QString texte = *stockee();

    struct Cas {
        const char *nom;
        // Returns void because the ASSERT macros leave the function with a bare return. A failed
        // ASSERT in a case ends that lambda, and the loop's own checks still run.
        std::function<void(const QString &)> encaisser;
        bool payee;
    };
    const std::vector<Cas> cas{
        {"a finished order's sale recorded", [this](const QString &id) {
             EXPECT_EQ(await(actions()->terminerEncaissement(commande(id))), std::nullopt);
         }, true},
        {"a finished order whose sale the till refuses", [this](const QString &id) {
             // A line at price 0 keeps the total at 5000, so the share still covers the order and
             // the cash-in gets as far as the sale, where the missing serial number stops it.
             ligne(id, u"Téléphone"_s, 0, 1, u"tel"_s);
             const auto message = await(actions()->terminerEncaissement(commande(id)));
             ASSERT_TRUE(message.has_value());
             EXPECT_TRUE(message->startsWith(u"La vente n’a pas pu être enregistrée : "_s)) << message->toStdString();
         }, false},
        {"a hand-over to the till given up", [this](const QString &id) {
             const auto non = []() -> QCoro::Task<bool> { co_return false; };
             EXPECT_FALSE(await(actions()->chargerEnCaisse(commande(id), u"Table 1"_s, {}, non)));
         }, false},
    };
    for (const Cas &c : cas) {
        const QString id = table(5000, 0, {part(u"p-"_s + QString::fromLatin1(c.nom), 5000)});
        // Cleared once the order is ready, so that the log covers the cash-in alone.
        storage->writes.clear();
        c.encaisser(id);
        attendreLeServeur();
        EXPECT_EQ(commande(id).commande().statut == u"PAYEE"_s, c.payee) << c.nom;
        // The log is read as well as the final value: removing the credit and then writing the
        // same text back would leave the value equal, yet a kill in between would lose it. An
        // entry without a value is a removal.
        for (const auto &ecriture : std::as_const(storage->writes))
            EXPECT_FALSE(ecriture.key.startsWith(u"kovalu_avoir_echange"_s))
                << c.nom << ": " << ecriture.key.toStdString() << (ecriture.value ? " written" : " removed");
        EXPECT_EQ(stockee(), texte) << c.nom;
        EXPECT_EQ(container->read(Kovalu::Caisse::avoirEchangeProvider), avoir) << c.nom;
    }
    // One sale for three cases: neither the refused one nor the hand-over given up recorded
    // anything.
    EXPECT_EQ(nombreVentes(), 1);
    ASSERT_TRUE(caisse().derniersMontants().has_value());
    EXPECT_DOUBLE_EQ(caisse().derniersMontants()->paiement.avoir, 0) << "the order's sale never spends it";
}

TEST_F(EncaissementTest, TheServersLock)
{
    ouvrirSession();
    // Another device holds it: its message, and nothing changes; the token stays the same.
    const QString tenue = table(5000, 0, {part(u"p1"_s, 5000)});
    refuser(tenue, 409, u"Encaissement en cours sur la caisse 2"_s);
    EXPECT_EQ(await(actions()->terminerEncaissement(commande(tenue))), u"Encaissement en cours sur la caisse 2"_s);
    EXPECT_EQ(commande(tenue).commande().statut, u"OUVERTE"_s);
    EXPECT_EQ(nombreVentes(), 0);
    EXPECT_EQ(await(actions()->terminerEncaissement(commande(tenue))), std::nullopt) << "free again";
    const auto corps = encaissements(tenue);
    // Two bodies, the refused one and the successful retry. A release between the two would have
    // made a third.
    ASSERT_EQ(corps.size(), 2);
    const QString jeton = corps[0].value("jeton").toString();
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{32}$"_s).match(jeton).hasMatch()) << jeton.toStdString();
    EXPECT_EQ(corps[1].value("jeton").toString(), jeton) << "the same device presents the same token";
    EXPECT_EQ(corps[0].value("boutique_id").toString(), u"b1"_s);
    EXPECT_FALSE(corps[0].value("liberer").toBool());

    // The server cannot say: the cash-in goes on.
    struct Cas {
        const char *nom;
        int statut;
    };
    // Unlike the 409 above, these answers do not say that another device holds the order, so they
    // must not keep the customer from paying.
    for (const Cas &c : std::vector<Cas>{{"not found", 404}, {"server failure", 503}}) {
        const QString id = table(2000, 0, {part(u"p-%1"_s.arg(c.statut), 2000)});
        refuser(id, c.statut, u"indisponible"_s);
        EXPECT_EQ(await(actions()->terminerEncaissement(commande(id))), std::nullopt) << c.nom;
        EXPECT_EQ(commande(id).commande().statut, u"PAYEE"_s) << c.nom;
    }

    // No answer at all: at most 1.5 s.
    const QString muette = table(2000, 0, {part(u"p-m"_s, 2000)});
    serveur.programmer(u"POST"_s, chemin(muette), ContractServer::Panne::reponseRetenue());
    auto fin = actions()->terminerEncaissement(commande(muette));
    // The clock is moved only after the request has arrived, so that the reservation is already
    // waiting for its answer when time passes.
    ASSERT_TRUE(waitUntil([&] { return !encaissements(muette).isEmpty(); }));
    horloge.advance(std::chrono::milliseconds(1499));
    // 1499 ms is one short of the limit, so the order must still be open; the next millisecond
    // ends the wait without any answer from the server.
    EXPECT_EQ(commande(muette).commande().statut, u"OUVERTE"_s);
    horloge.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(await(std::move(fin)), std::nullopt);
    EXPECT_EQ(commande(muette).commande().statut, u"PAYEE"_s);
    serveur.liberer();
}

// The till ends between the reservation of a cash-in and its sale: the server holds this
// device's token, and the share that paid the table is recorded. Restarted on the same database
// and secure store, the device finishes the fully paid order with that token, one sale, and gives
// back the reservation of one not fully paid; no table stays blocked.
TEST_F(EncaissementTest, ACashInCutByARestartEndsWithOneSaleAndNoTableBlocked)
{
    ouvrirSession();
    const QString payee = table(10000, 0, {part(u"p1"_s, 10000)});
    // 4000 of 10000 is paid here, so after the restart this order has to be released, while the
    // fully paid one has to be finished.
    const QString entamee = table(10000, 0, {part(u"p2"_s, 4000)}, u"t2"_s);
    for (const QString &id : {payee, entamee}) {
        ASSERT_EQ(await(sync()->reserverEncaissement(id)), std::nullopt);
        ASSERT_TRUE(restaurant.jetonEncaissement(id).has_value());
    }
    const QString jeton = *restaurant.jetonEncaissement(payee);

    // The old container is destroyed and its pending work drained before the new one is built, so
    // two sets of providers never work on the same database at once.
    container.reset();
    ASSERT_TRUE(waitUntilIdle());
    container = std::make_unique<State::ProviderContainer>(overrides());
    waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    // One synchronisation settles both orders. sync() reads the container again, so this is the
    // new instance, which knows of the reservations through what was stored before the restart.
    await(sync()->synchroniser());

    EXPECT_EQ(nombreVentes(), 1);
    EXPECT_EQ(commande(payee).commande().statut, u"PAYEE"_s);
    ASSERT_FALSE(encaissements(payee).isEmpty());
    EXPECT_EQ(encaissements(payee).last().value("jeton").toString(), jeton) << "finished with its own token";
    EXPECT_EQ(commande(entamee).commande().statut, u"OUVERTE"_s);
    EXPECT_TRUE(waitUntil([&] { return !restaurant.jetonEncaissement(entamee).has_value(); })) << "given back";
    EXPECT_FALSE(storage->values.contains(QString::fromLatin1(Core::SecureStorageService::kEncaissementsResto)))
        << "nothing left to take up";

    // A second pass must find nothing to take up: the paid order is not sold again and the count
    // stays at 1.
    await(sync()->synchroniser());
    EXPECT_EQ(nombreVentes(), 1);
    // 4000 + 6000 reaches the total of 10000, so this share also finishes the order and brings the
    // second sale.
    ASSERT_EQ(await(actions()->payerPart(commande(entamee), {}, u"Reste"_s, u"ESPECES"_s, std::nullopt, 6000)), std::nullopt)
        << "the other table is cashed in from here";
    EXPECT_EQ(nombreVentes(), 2);
}

TEST_F(EncaissementTest, HandingTheOrderToTheTill)
{
    ouvrirSession();
    const QString id = table(4000);
    await(actions()->remise(commande(id), u"fidèle"_s, u"POURCENT"_s, 10));
    const auto client = clientLocal(u"cl1"_s, u"Koffi"_s);
    choisirClient(client);
    QStringList refus;
    int questions = 0;
    // The captures of a coroutine lambda live in the closure and not in the coroutine's frame, so
    // the closure must outlive the call. Here await sits in the same expression as the temporary,
    // which keeps it alive until the end.
    const auto repondre = [&questions](bool oui) {
        return [&questions, oui]() -> QCoro::Task<bool> {
            ++questions;
            co_return oui;
        };
    };

    // Another device holds it.
    refuser(id, 409, u"Table tenue ailleurs"_s);
    EXPECT_FALSE(await(actions()->chargerEnCaisse(commande(id), u"Table 1"_s, [&](QString m) { refus << m; }, repondre(true))));
    EXPECT_EQ(refus, QStringList{u"Table tenue ailleurs"_s});
    EXPECT_TRUE(container->read(Kovalu::Caisse::panierProvider).isEmpty());

    // An empty till takes it without a question; the customer stays.
    EXPECT_TRUE(await(actions()->chargerEnCaisse(commande(id), u"Table 1"_s, {}, repondre(false))));
    // The customer chosen earlier does not count as a sale being prepared: repondre(false) would
    // have refused the hand-over, but it was not called.
    EXPECT_EQ(questions, 0);
    ASSERT_EQ(container->read(Kovalu::Caisse::panierProvider).size(), 1);
    EXPECT_EQ(container->read(Kovalu::Caisse::panierProvider).front().nom, u"Garba"_s);
    // The order's discount of 10 percent becomes the till's global discount.
    EXPECT_DOUBLE_EQ(container->read(Kovalu::Caisse::remiseGlobaleProvider), 10.0);
    EXPECT_EQ(container->read(Kovalu::Caisse::clientSelectionneProvider), client);
    EXPECT_EQ(enCaisse(), (Restaurant::CommandeEnCaisse{.commandeId = id, .libelle = u"Table 1"_s}));

    // The cashier empties the cart: the lock is given back, once.
    container->read(Kovalu::Caisse::panierProvider.notifier()).clear();
    EXPECT_FALSE(enCaisse().has_value());
    // The order leaves the till at once, but its release travels to the server separately and has
    // to be waited for.
    attendreLeServeur();
    // The reservation refused with 409, the accepted one and the release make three.
    ASSERT_EQ(encaissements(id).size(), 3);
    EXPECT_TRUE(encaissements(id).back().value("liberer").toBool());

    // A sale being prepared at the till is replaced only once confirmed.
    Kovalu::Caisse::PanierItem savon;
    savon.nom = u"Savon"_s;
    savon.prixUnitaire = 750;
    panier({savon});
    EXPECT_FALSE(await(actions()->chargerEnCaisse(commande(id), u"Table 1"_s, {}, repondre(false))));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(container->read(Kovalu::Caisse::panierProvider), QList<Kovalu::Caisse::PanierItem>{savon}) << "kept";
    EXPECT_FALSE(enCaisse().has_value());
    attendreLeServeur();
    // The last request is a release, so answering no does not keep the table locked for the other
    // devices.
    EXPECT_TRUE(encaissements(id).back().value("liberer").toBool()) << "the refused hand-over lets the lock go";
    EXPECT_FALSE(restaurant.jetonEncaissement(id).has_value());

    EXPECT_TRUE(await(actions()->chargerEnCaisse(commande(id), u"Table 1"_s, {}, repondre(true))));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(container->read(Kovalu::Caisse::panierProvider).front().nom, u"Garba"_s);

    // Sold at the till: the order is paid and its token dropped without a release.
    const int avant = int(encaissements(id).size());
    EXPECT_TRUE(vendre(u"ESPECES"_s));
    EXPECT_EQ(commande(id).commande().statut, u"PAYEE"_s);
    attendreLeServeur();
    EXPECT_EQ(encaissements(id).size(), avant);
}

} // namespace
} // namespace Kovalu::Testing
