// Recording the sale in progress on a real database file: amounts, the customer's side, the quote
// and the restaurant order it came from, and the refusals that leave everything as it was.
#include "support/caisse_base_fixture.h"

#include "data/local/tiers_operations.h"

using namespace Kovalu;
using namespace Kovalu::Caisse;
using Kovalu::Catalogue::Tarif;
using namespace Kovalu::Testing;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;

namespace {

// Records sales against a real database file and a test server. A test fills the cart and the held
// state (customer, discount, quote, credit, restaurant order) through the container's notifiers,
// records, then reads the stored sale back by the id the till remembers. Recording needs an open
// session, so the first fixture opens one and stocks 50 units of riz, while the tests of the
// second decide for themselves when a session appears. What follows the recording, such as the
// push or a quote's conversion, runs in the background and is checked by waiting on the server's
// requests.
class Enregistrement : public CaisseBaseFixture {
protected:
    Enregistrement()
    {
        ouvrirSession();
        produitLocal(u"riz"_s, 50);
    }
    QString derniere() { return caisse().derniereVenteId().value_or(QString()); }
    // The orders whose cash-in reservation was given back to the server, in order.
    QStringList liberations()
    {
        // Requests leave in the background: read without this wait, the list could miss a release
        // still on its way.
        attendreLeServeur();
        QStringList ids;
        for (const auto &requete : serveur.requetes()) {
            const QJsonObject corps = requete.json().toObject();
            // toBool() gives false when the flag is absent, so a POST to the same path that asks
            // for no release is left out. The order id is the last segment but one: a path ending
            // in /cmd-1/encaissement gives cmd-1.
            if (requete.method == u"POST" && requete.path.endsWith(u"/encaissement"_s) && corps.value(u"liberer"_s).toBool())
                ids << requete.path.section(u'/', -2, -2);
        }
        return ids;
    }
    void reserver(const QStringList &commandes)
    {
        auto restaurant = container->read(Restaurant::restaurantSyncProvider);
        for (const QString &id : commandes)
            await(restaurant->reserverEncaissement(id));
    }
};

TEST_F(Enregistrement, CashSaleWithAGlobalDiscountStoresTheFinalLinesAndClearsTheSale)
{
    // 2 x 1000 less 10 % is 1800, stored as two units at 900: the discount is carried by the line
    // price as well as by the total.
    panier({simple("riz", 1000, 2)});
    container->read(remiseGlobaleProvider.notifier()).set(10);
    container->read(tarifProvider.notifier()).set(Tarif(Tarif::grossiste));

    // The push is held by the server: the recording must not wait for it.
    serveur.programmer(u"POST"_s, u"/sync/push"_s, ContractServer::Panne::enRetard(3s));
    ASSERT_TRUE(vendre(u"ESPECES"_s));

    const auto vente = venteLocale(derniere());
    ASSERT_TRUE(vente);
    EXPECT_DOUBLE_EQ(vente->montantTotal, 1800);
    EXPECT_EQ(vente->modePaiement, u"ESPECES"_s);
    EXPECT_EQ(vente->tarif, u"GROSSISTE"_s);
    EXPECT_FALSE(vente->synced);
    EXPECT_TRUE(vente->sessionId.has_value());
    EXPECT_EQ(vente->dateVente, horloge.now()) << "dated by the application's clock, as its receipt";
    const auto lignes = lignesDe(derniere());
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0].quantite, 2);
    EXPECT_DOUBLE_EQ(lignes[0].prixVenduReel, 900);
    EXPECT_EQ(stock(u"riz"_s), 48);

    // The next sale must start from nothing: a discount or price level left behind would apply to
    // the next customer.
    EXPECT_TRUE(container->read(panierProvider).isEmpty());
    EXPECT_DOUBLE_EQ(container->read(remiseGlobaleProvider), 0);
    EXPECT_EQ(container->read(tarifProvider), Tarif(Tarif::normal));
    EXPECT_FALSE(container->read(caisseLoadingProvider));
    EXPECT_FALSE(caisse().enregistrementEnCours());

    // The wait ends when the request arrives, ahead of its answer, which is held for 3 seconds. In
    // that window the sale must still be unsynced.
    const bool pousse = waitUntil([this] { return !serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty(); });
    ASSERT_TRUE(pousse);
    EXPECT_FALSE(venteLocale(derniere())->synced) << "the push has not been answered yet";
}

TEST_F(Enregistrement, DepositsDebtsAndWhatACashSaleDoesNotKeep)
{
    struct Cas {
        QString mode;
        double acompte;
        double acompteStocke;
        std::optional<QString> modeStocke;
        double dette;
        bool promesseGardee;
    };
    const QDateTime promesse(QDate(2024, 3, 22), QTime(0, 0));
    // The sale is 2 x 2500 = 5000. A deposit of 7000 is cut to 5000 and leaves no debt, 2000
    // leaves 3000 owed, and 0 leaves 5000 owed and drops the deposit mode although one is passed.
    // A cash sale keeps neither the deposit nor the promise date, and adds no debt.
    const std::vector<Cas> cas = {
        {u"CREDIT"_s, 7000, 5000, u"MOBILE_MONEY"_s, 0, true},
        {u"CREDIT"_s, 2000, 2000, u"MOBILE_MONEY"_s, 3000, true},
        {u"CREDIT"_s, 0, 0, std::nullopt, 5000, true},
        {u"ESPECES"_s, 2000, 0, std::nullopt, 0, false},
    };
    int n = 0;
    for (const Cas &c : cas) {
        // A new customer for each case, c1 to c4, so that the debt of one cannot add to the
        // balance expected of the next.
        const QString id = u"c%1"_s.arg(++n);
        const Local::LocalTier client = clientLocal(id, u"Awa"_s);
        panier({simple("riz", 2500, 2)});
        choisirClient(client);
        ASSERT_TRUE(vendre(c.mode, {.acompte = c.acompte, .datePromesse = promesse, .modeAcompte = u"MOBILE_MONEY"_s}));
        const auto vente = venteLocale(derniere());
        ASSERT_TRUE(vente);
        EXPECT_DOUBLE_EQ(vente->montantTotal, 5000);
        EXPECT_DOUBLE_EQ(vente->montantAcompte, c.acompteStocke) << c.mode.toStdString() << " " << c.acompte;
        EXPECT_EQ(vente->modeAcompte, c.modeStocke) << c.acompte;
        EXPECT_EQ(vente->datePromesse.has_value(), c.promesseGardee);
        EXPECT_EQ(vente->tierId, id);
        EXPECT_DOUBLE_EQ(await(db()->getTier(id))->soldeDu, c.dette) << c.acompte;
        EXPECT_FALSE(container->read(clientSelectionneProvider).has_value());
    }
}

// The quick sale shows no exchange credit: one held when it records (set in between, or left by
// another screen) is neither taken off its total nor used up; the full checkout's recording uses it.
TEST_F(Enregistrement, AnExchangeCreditTheScreenDidNotShowStaysHeld)
{
    const AvoirEchange avoir{.montant = 3000, .venteNumero = u"12"_s};
    struct Cas {
        const char *nom;
        bool avoirMontre;
        bool garde; // the credit is still held afterwards
    };
    const std::vector<Cas> cas{
        {"quick sale", false, true},
        {"full checkout", true, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        panier({simple("riz", 2500, 2)});
        container->read(avoirEchangeProvider.notifier()).set(avoir);
        // 5000 in cash is handed over for a total of 5000. With the credit counted, 3000 is
        // already covered, so 2000 of the cash is kept and 3000 goes back. The credit is a means
        // of payment and not a discount: the stored total is 5000 in both cases.
        ASSERT_TRUE(vendre(u"ESPECES"_s, {.especes = 5000, .avoirMontre = c.avoirMontre}));
        const auto vente = venteLocale(derniere());
        ASSERT_TRUE(vente);
        EXPECT_DOUBLE_EQ(vente->montantTotal, 5000);
        ASSERT_TRUE(caisse().derniersMontants());
        const MontantsPaiement &paiement = caisse().derniersMontants()->paiement;
        EXPECT_DOUBLE_EQ(paiement.avoir, c.avoirMontre ? 3000 : 0);
        EXPECT_DOUBLE_EQ(paiement.monnaie, c.avoirMontre ? 3000 : 0) << "the credit comes back as change";
        EXPECT_EQ(container->read(avoirEchangeProvider).has_value(), c.garde);
    }
}

TEST_F(Enregistrement, LoyaltyRewardsBecomeTheDiscountAndComeOffTheCounters)
{
    Models::BoutiqueModel boutique{.id = u"b1"_s, .nom = u"Chez Awa"_s};
    boutique.fideliteMode = u"POINTS"_s;
    boutique.fidelitePointValeur = 10;

    // 50 points of 10 on 10 000: 500 off, 5 %.
    const Local::LocalTier client = clientLocal(u"awa"_s, u"Awa"_s, 3, 80);
    const auto recompense = Tiers::recompenseDisponible(boutique, client, 10000);
    ASSERT_TRUE(recompense);
    // The customer holds 80 points. Using 50 leaves 30, which shows that the counter loses the
    // points used and is not reset.
    Tiers::RecompenseFidelite cinquante = *recompense;
    cinquante.points = 50;
    cinquante.montant = 500;
    panier({simple("riz", 5000, 2)});
    choisirClient(client);
    ASSERT_TRUE(vendre(u"ESPECES"_s, {.recompense = cinquante}));
    auto vente = venteLocale(derniere());
    EXPECT_DOUBLE_EQ(vente->montantTotal, 9500);
    EXPECT_EQ(vente->fidelite, u"POINTS"_s);
    EXPECT_EQ(vente->fidelitePoints, 50);
    const auto lignes = lignesDe(derniere());
    // The reward must be in the line prices too: 5 % off 5000 gives 2 x 4750 = 9500.
    double somme = 0;
    for (const auto &l : lignes)
        somme += l.prixVenduReel * l.quantite;
    EXPECT_DOUBLE_EQ(somme, 9500);
    auto apres = await(db()->getTier(u"awa"_s));
    EXPECT_EQ(apres->fidelitePoints, 30);
    EXPECT_EQ(apres->fideliteAchats, 3) << "a points reward uses no purchase";

    // More points than the customer holds: 0, never below; a reward above the amount: a sale of 0.
    Tiers::RecompenseFidelite trop{.type = u"POINTS"_s, .montant = 20000, .libelle = u"x"_s, .points = 500, .achats = 0};
    panier({simple("riz", 5000, 2)});
    choisirClient(*apres);
    ASSERT_TRUE(vendre(u"ESPECES"_s, {.recompense = trop}));
    EXPECT_DOUBLE_EQ(venteLocale(derniere())->montantTotal, 0);
    EXPECT_EQ(await(db()->getTier(u"awa"_s))->fidelitePoints, 0);

    // A full card empties it by its threshold, whatever the purchases above it.
    const Local::LocalTier carte = clientLocal(u"fatou"_s, u"Fatou"_s, 12, 0);
    Tiers::RecompenseFidelite pleine{.type = u"CARTE"_s, .montant = 1000, .libelle = u"x"_s, .points = std::nullopt, .achats = 10};
    // 4000 less the card's 1000 is 3000. The card holds 12 purchases and the reward uses 10, so 2
    // are left: this sale does not add one to the local count.
    panier({simple("riz", 4000)});
    choisirClient(carte);
    ASSERT_TRUE(vendre(u"ESPECES"_s, {.recompense = pleine}));
    vente = venteLocale(derniere());
    EXPECT_DOUBLE_EQ(vente->montantTotal, 3000);
    EXPECT_EQ(vente->fidelite, u"CARTE"_s);
    EXPECT_EQ(vente->fidelitePoints, std::nullopt);
    EXPECT_EQ(await(db()->getTier(u"fatou"_s))->fideliteAchats, 2);
}

TEST_F(Enregistrement, AHeldQuoteIsStoredThenClearedOnceTheServerConverts)
{
    serveur.ajouterDevis({.id = u"dv-7"_s, .boutiqueId = u"b1"_s});
    container->read(devisEnCaisseProvider.notifier()).set(Kovalu::Caisse::DevisEnCaisse{.id = u"dv-7"_s, .reference = u"DV-000007"_s});
    panier({simple("riz", 1000)});
    // The delay gives the test time to see the quote on the stored sale before the conversion
    // takes it off.
    serveur.programmer(u"POST"_s, u"/devis/dv-7/convertir"_s, ContractServer::Panne::enRetard(300ms));
    ASSERT_TRUE(vendre(u"ESPECES"_s));
    const QString id = derniere();
    EXPECT_EQ(venteLocale(id)->devisId, u"dv-7"_s);
    // The till lets go of the quote at once; from here devisId on the sale is what marks the
    // conversion still to be done.
    EXPECT_FALSE(container->read(devisEnCaisseProvider).has_value());
    ASSERT_TRUE(waitUntil([&] { return !venteLocale(id)->devisId.has_value(); }));
    EXPECT_EQ(serveur.conversionsDevis(), (QList<std::pair<QString, QString>>{{u"dv-7"_s, id}}));
}

// A successful conversion clears devisId, so keeping it after a refusal is what shows that the
// conversion is still to be done. Three refusals are programmed for two expected calls, so a
// further try would fail as well instead of clearing the quote.
TEST_F(Enregistrement, AFailedConversionLeavesTheQuoteOnTheSale)
{
    serveur.ajouterDevis({.id = u"dv-8"_s, .boutiqueId = u"b1"_s});
    container->read(devisEnCaisseProvider.notifier()).set(Kovalu::Caisse::DevisEnCaisse{.id = u"dv-8"_s, .reference = u"DV-8"_s});
    // The direct call fails, and so does the synchronisation's own try right after it.
    for (int rang = 1; rang <= 3; ++rang)
        serveur.programmer(u"POST"_s, u"/devis/dv-8/convertir"_s, ContractServer::Panne::refus(500), rang);
    panier({simple("riz", 1000)});
    ASSERT_TRUE(vendre(u"ESPECES"_s));
    ASSERT_TRUE(waitUntil([this] { return !serveur.requetes(u"POST"_s, u"/devis/dv-8/convertir"_s).isEmpty(); }));
    // Both tries refused, and whatever they wrote after their answer is in the file.
    ASSERT_TRUE(waitUntil([this] { return serveur.requetes(u"POST"_s, u"/devis/dv-8/convertir"_s).size() == 2; }));
    ASSERT_TRUE(waitUntilIdle());
    await(db()->executer([](Local::Requetes &) {}));
    EXPECT_EQ(venteLocale(derniere())->devisId, u"dv-8"_s);
}

TEST_F(Enregistrement, ARestaurantOrderIsPaidWithTheSaleAndReleasesNothing)
{
    // Without a reservation there would be nothing to release, and finding no release further down
    // would prove little.
    reserver({u"cmd-1"_s});
    auto commande = Local::LocalCommandesTableCompanion::insert(u"cmd-1"_s, u"b1"_s, horloge.now());
    commande.statut = u"ADDITION"_s;
    await(db()->ouvrirCommande(commande));
    container->read(commandeEnCaisseProvider.notifier()).set(Restaurant::CommandeEnCaisse{.commandeId = u"cmd-1"_s, .libelle = u"T1"_s});
    panier({simple("riz", 1500)});
    ASSERT_TRUE(vendre(u"ESPECES"_s, {.service = u"SUR_PLACE"_s}));
    EXPECT_EQ(caisse().dernierNumeroCommande(), 1);
    const auto payee = await(db()->getCommande(u"cmd-1"_s));
    EXPECT_EQ(payee->statut, u"PAYEE"_s);
    EXPECT_EQ(payee->venteIdLocal, derniere());
    EXPECT_FALSE(payee->synced);
    auto restaurant = container->read(Restaurant::restaurantSyncProvider);
    // Recording lets go of the held order, but this must not pass for an abandoned sale: a release
    // would hand back an order that is already paid.
    EXPECT_TRUE(liberations().isEmpty());
    // The test clock jumps over the whole debounce delay, so the pass can start without a real
    // wait.
    horloge.advance(std::chrono::milliseconds(Restaurant::RestaurantSync::kDebounceMs));
    EXPECT_TRUE(waitUntil([&] { return restaurant->passes() == 1; })) << "a restaurant pass sends the paid order";
    EXPECT_FALSE(container->read(commandeEnCaisseProvider).has_value());
}

TEST_F(Enregistrement, EmptyingTheCartLetsTheRestaurantOrderGoOnce)
{
    reserver({u"cmd-1"_s, u"cmd-2"_s, u"cmd-3"_s, u"cmd-4"_s});
    auto restaurant = container->read(Restaurant::restaurantSyncProvider);
    auto &commande = container->read(commandeEnCaisseProvider.notifier());
    auto &panier = container->read(panierProvider.notifier());

    panier.remplacer({simple("riz", 1000)});
    commande.set(Restaurant::CommandeEnCaisse{u"cmd-1"_s, u"Table 4"_s});
    panier.clear();
    EXPECT_EQ(container->read(commandeEnCaisseProvider), std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return liberations() == QStringList{u"cmd-1"_s}; }));
    panier.clear();
    EXPECT_EQ(liberations(), QStringList{u"cmd-1"_s}) << "an empty cart has nothing more to release";

    // Another order replaces the held one: the held one is released, the same one again is not.
    panier.remplacer({simple("riz", 1000)});
    // The second call changes the label of cmd-2 and not its id, so it counts as the same order.
    // It is cmd-3 that releases cmd-2, once.
    commande.set(Restaurant::CommandeEnCaisse{u"cmd-2"_s, {}});
    commande.set(Restaurant::CommandeEnCaisse{u"cmd-2"_s, u"Table 2"_s});
    commande.set(Restaurant::CommandeEnCaisse{u"cmd-3"_s, {}});
    EXPECT_TRUE(waitUntil([&] { return liberations() == QStringList{u"cmd-1"_s, u"cmd-2"_s}; }));

    // While the restaurant loads an order into the checkout, nothing is released.
    restaurant->setChargementEnCaisse(true);
    // cmd-3 is still held here. The flag has to cover both steps, emptying the cart and putting
    // cmd-4 in its place, or cmd-3 could be released on the way.
    panier.remplacer({});
    commande.set(Restaurant::CommandeEnCaisse{u"cmd-4"_s, {}});
    restaurant->setChargementEnCaisse(false);
    EXPECT_EQ(container->read(commandeEnCaisseProvider), (Restaurant::CommandeEnCaisse{u"cmd-4"_s, {}}));
    EXPECT_EQ(liberations(), (QStringList{u"cmd-1"_s, u"cmd-2"_s}));
}

TEST_F(Enregistrement, RefusalsWriteNothingAndKeepTheSaleInProgress)
{
    const Local::LocalTier client = clientLocal(u"awa"_s, u"Awa"_s);
    const QList<PanierItem> lignes = {simple("riz", 1000, 2)};

    // Credit without a customer: quietly nothing.
    panier(lignes);
    // This refusal returns false, whereas the two below throw: a caller has to handle both.
    EXPECT_FALSE(vendre(u"CREDIT"_s));

    // A serial product on a line without its number.
    produitLocal(u"tel"_s, 3, true, true);
    // The riz line is valid by itself; the tel line must block the whole sale, so both are still
    // in the cart afterwards.
    panier({simple("riz", 1000), simple("tel", 90000)});
    choisirClient(client);
    try {
        vendre(u"ESPECES"_s);
        ADD_FAILURE() << "no refusal";
    } catch (const ImeiManquantException &e) {
        EXPECT_EQ(e.produitNom(), u"tel"_s);
    }
    EXPECT_EQ(container->read(panierProvider).size(), 2);
    EXPECT_EQ(container->read(clientSelectionneProvider), client);

    // A database that fails: nothing of the sale, the cart as it was.
    panier(lignes);
    // Closing comes last because the database is of no use to the test after it; the checks that
    // follow read state held in memory.
    db()->close();
    EXPECT_ANY_THROW(vendre(u"ESPECES"_s));
    EXPECT_EQ(container->read(panierProvider), lignes);
    EXPECT_FALSE(container->read(caisseLoadingProvider));
    EXPECT_FALSE(caisse().derniereVenteId().has_value());
}

TEST_F(Enregistrement, TwoCallsWithoutWaitingRecordOneSale)
{
    panier({simple("riz", 1000)});
    // Both calls are started before either is awaited, and the loading flag is already up by then.
    auto premiere = caisse().enregistrerVente(u"ESPECES"_s, std::nullopt);
    auto seconde = caisse().enregistrerVente(u"ESPECES"_s, std::nullopt);
    EXPECT_TRUE(container->read(caisseLoadingProvider));
    // The second call ends with false and not with an exception, so a double press stays silent
    // while the first call still records.
    EXPECT_FALSE(await(std::move(seconde)));
    EXPECT_TRUE(await(std::move(premiere)));
    EXPECT_EQ(nombreVentes(), 1);
}

// Leaves out the session that the other fixture opens in its constructor, so that its absence can
// be tested.
class SansSession : public CaisseBaseFixture {};

TEST_F(SansSession, NoOpenSessionIsRefusedAndOneInTheDatabaseIsUsed)
{
    produitLocal(u"riz"_s, 5);
    panier({simple("riz", 1000)});
    try {
        vendre(u"ESPECES"_s);
        ADD_FAILURE() << "no refusal";
    } catch (const Core::AppException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"SESSION_REQUISE"_s) || e.code() == u"SESSION_REQUISE"_s);
        EXPECT_EQ(e.code(), u"SESSION_REQUISE"_s);
        // The code is for the program and the message for the person at the till, so the code must
        // not show up in the text.
        EXPECT_FALSE(e.message().contains(u"SESSION_REQUISE"_s)) << "the seller reads French";
    }
    EXPECT_EQ(nombreVentes(), 0);
    EXPECT_EQ(container->read(panierProvider).size(), 1);

    // Opened on this device by another screen: found in the database.
    auto session = Local::LocalSessionsCompanion::insert(u"s-autre"_s, u"b1"_s, u"Awa"_s);
    session.dateOuverture = horloge.now();
    // Written straight to the database, so the till has to look there when it records. The cart
    // refused above is then sold as it is.
    await(db()->upsertSession(session));
    ASSERT_TRUE(vendre(u"ESPECES"_s));
    EXPECT_EQ(venteLocale(*caisse().derniereVenteId())->sessionId, u"s-autre"_s);
}

TEST_F(SansSession, OpeningTheTillKeepsTheSessionAlreadyOpen)
{
    // A negative opening amount is stored as 0.
    const Local::LocalSession premiere = ouvrirSession(-50, false);
    EXPECT_DOUBLE_EQ(premiere.montantInitial, 0);
    EXPECT_EQ(premiere.statut, u"OUVERT"_s);
    EXPECT_EQ(premiere.utilisateurNom, u"Awa"_s);
    EXPECT_FALSE(premiere.synced);
    // A second opening gives back the first session instead of adding one, even with another
    // amount.
    EXPECT_EQ(ouvrirSession(20000, false).id, premiere.id);
    const auto tenue = container->read(Sessions::sessionNotifierProvider);
    ASSERT_TRUE(tenue.hasValue());
    EXPECT_EQ((*tenue.valueOrNull())->id, premiere.id);
}

} // namespace
