// Customers as the checkout uses them: telephones, loyalty rewards, the fresh copy of a sale's
// customer, and the creation of a customer on the spot, online, offline, already known and refused.
#include "support/caisse_base_fixture.h"
#include "features/tiers/tiers.h"
#include "framework/state/await_value.h"
#include "features/tiers/telephone_tier.h"

#include <cmath>
#include <functional>

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Kovalu::Tiers;
using namespace Qt::StringLiterals;

namespace {

TEST(TelephonesTiers, WhatsAppNumbersAndStoredForms)
{
    // Ten local digits get 225 in front. Eight digits of the former plan first get the two digits
    // of their operator: 04020304 becomes 0504020304, then 2250504020304, and 47020304 takes 07.
    // Those starting with 21 or 31 are landlines and give nothing. A foreign number only loses its
    // leading 00.
    const std::vector<std::pair<std::optional<QString>, std::optional<QString>>> whatsapp = {
        {u"07 01 02 03 04"_s, u"2250701020304"_s},   {u"+225 07.01.02.03.04"_s, u"2250701020304"_s},
        {u"00225 0701020304"_s, u"2250701020304"_s}, {u"0701020304"_s, u"2250701020304"_s},
        {u"22501020304"_s, u"2250101020304"_s},      // 225 + eight digits: the former plan
        {u"01020304"_s, u"2250101020304"_s},         {u"04020304"_s, u"2250504020304"_s},
        {u"07020304"_s, u"2250707020304"_s},         {u"47020304"_s, u"2250747020304"_s},
        {u"21020304"_s, std::nullopt},               {u"31020304"_s, std::nullopt},
        {u"123456789"_s, std::nullopt},              {u"pas de numéro"_s, std::nullopt},
        {u""_s, std::nullopt},                       {std::nullopt, std::nullopt},
        {u"0033612345678"_s, u"33612345678"_s},      {u"225123456789"_s, u"225123456789"_s},
        {u"2250102030405"_s, u"2250102030405"_s},    // 225 + ten digits
        {u"０７ ０１ ０２ ０３ ０４"_s, u"2250701020304"_s},
    };
    for (const auto &[telephone, attendu] : whatsapp)
        EXPECT_EQ(numeroWhatsApp(telephone), attendu) << telephone.value_or(u"(none)"_s).toStdString();

    // The stored form of a local number has no country code, while a foreign one keeps its own
    // behind a "+". Seven digits are too few and sixteen too many. Eight digits are stored as
    // typed: the change of plan is applied only for WhatsApp.
    const std::vector<std::pair<QString, std::optional<QString>>> stockes = {
        {u" 07 01 02 03 04 "_s, u"0701020304"_s}, {u"+225 0701020304"_s, u"0701020304"_s},
        {u"002250701020304"_s, u"0701020304"_s},  {u"2250701020304"_s, u"0701020304"_s},
        {u"+33 6 12 34 56 78"_s, u"+33612345678"_s}, {u"0033612345678"_s, u"+33612345678"_s},
        {u"1234567"_s, std::nullopt},             {u"1234567890123456"_s, std::nullopt},
        {u"12345678"_s, u"12345678"_s},
        // Digits of other scripts are read as digits, not left out.
        {u"０７ ０１ ０２ ０３ ０４"_s, u"0701020304"_s}, {u"07 01 02 03 ٠٤"_s, u"0701020304"_s},
    };
    for (const auto &[texte, attendu] : stockes)
        EXPECT_EQ(normaliserTelephoneTier(texte), attendu) << texte.toStdString();

    // No number and blanks are both accepted as "none"; only something typed that cannot be a
    // number throws.
    EXPECT_EQ(telephoneVerifie(std::nullopt), std::nullopt);
    EXPECT_EQ(telephoneVerifie(u"   "_s), std::nullopt);
    try {
        telephoneVerifie(u"12"_s);
        // Reached only if the call did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const Core::UnknownException &e) {
        EXPECT_EQ(e.message(), u"Numéro de téléphone invalide (8 à 15 chiffres, par exemple 07 01 02 03 04)."_s);
    }
}

TEST(Fidelite, RewardsByModeAndTheDiscountThatCarriesThem)
{
    Models::BoutiqueModel carte{.id = u"b1"_s};
    carte.fideliteMode = u"CARTE"_s;
    carte.fideliteCarteSeuil = 10;
    carte.fideliteCarteRecompense = 1000;
    Models::BoutiqueModel points{.id = u"b1"_s};
    points.fideliteMode = u"POINTS"_s;
    points.fidelitePointValeur = 10;
    // Both counters are set apart from the mode, so each case can give a customer plenty of one
    // and none of the other.
    const auto client = [](qint64 achats, qint64 pts, const char *type = "CLIENT") {
        Local::LocalTier t;
        t.id = u"c"_s;
        t.typeTiers = QString::fromLatin1(type);
        t.fideliteAchats = achats;
        t.fidelitePoints = pts;
        return t;
    };

    // The card is full at 10 purchases and worth 1000, but the sale amounts to 600 and the reward
    // stops there.
    auto r = recompenseDisponible(carte, client(10, 0), 600);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (RecompenseFidelite{.type = u"CARTE"_s, .montant = 600,
                                      .libelle = u"Carte complète : 600\u00A0FCFA offerts"_s, .points = std::nullopt, .achats = 10}));
    EXPECT_FALSE(recompenseDisponible(carte, client(9, 0), 600));
    // The customer would have more than enough purchases in each of these refusals; what is
    // missing is in turn the right type, an amount, a shop and a customer.
    EXPECT_FALSE(recompenseDisponible(carte, client(12, 0, "FOURNISSEUR"), 600));
    EXPECT_FALSE(recompenseDisponible(carte, client(12, 0), 0));
    EXPECT_FALSE(recompenseDisponible(std::nullopt, client(12, 0), 600));
    EXPECT_FALSE(recompenseDisponible(carte, std::nullopt, 600));

    // 80 points at 10 each would be worth 800, more than the 455 to pay. 455 holds 45 whole
    // points, so 450 is taken off and the remaining 5 stays due.
    r = recompenseDisponible(points, client(0, 80), 455);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->points, 45) << "whole points within the amount";
    EXPECT_DOUBLE_EQ(r->montant, 450);
    EXPECT_EQ(r->libelle, u"45 points = 450\u00A0FCFA de remise"_s);
    EXPECT_EQ(r->achats, 0);
    // Here the customer's points are the limit: 30 of them make 300, well below 10000, and all are
    // used.
    EXPECT_EQ(recompenseDisponible(points, client(0, 30), 10000)->points, 30);
    // The amount is smaller than the value of one point, so not even one can be used.
    EXPECT_FALSE(recompenseDisponible(points, client(0, 80), 5));
    EXPECT_FALSE(recompenseDisponible(points, client(0, 0), 1000));
    points.fidelitePointValeur = 0;
    EXPECT_FALSE(recompenseDisponible(points, client(0, 80), 1000));

    // The result is a percentage of the first amount that covers the discount already given plus
    // the reward. From 10000 brought down to 9000, a reward of 500 makes 1500 in all, or 15. It
    // stops at 100, and a sale of 0 gives 0 with no division.
    EXPECT_DOUBLE_EQ(remiseAvecRecompense(10000, 10000, 500), 5);
    EXPECT_DOUBLE_EQ(remiseAvecRecompense(10000, 9000, 500), 15);
    EXPECT_DOUBLE_EQ(remiseAvecRecompense(10000, 9000, 20000), 100);
    EXPECT_DOUBLE_EQ(remiseAvecRecompense(0, 0, 500), 0);
}

// Settings from the server are read with the settings page's bounds: what the page refuses gives
// no reward and no loyalty line, whatever the customer's counters.
TEST(Fidelite, SettingsThePageRefusesAreIgnored)
{
    Local::LocalTier client;
    client.id = u"c"_s;
    client.typeTiers = u"CLIENT"_s;
    // Enough for either mode, so when a case gives no reward the settings are the cause and not
    // the customer.
    client.fideliteAchats = 5;
    client.fidelitePoints = 500;
    struct Cas {
        const char *nom;
        // Applied to a new shop for each case, so what a case does not set keeps the model's
        // default and nothing carries over from the case before.
        std::function<void(Models::BoutiqueModel &)> reglage;
        bool recompense;
    };
    // The bounds are tried close to their edge: a threshold of 1 purchase is refused, and so is a
    // point worth 101 when a tenth of the slice of 1000 is 100. NaN has its own cases because
    // every ordered comparison with it is false, so a test for "too large" alone would let it
    // through.
    const std::vector<Cas> cas{
        {"carte de 5 achats", [](Models::BoutiqueModel &b) { b.fideliteMode = u"CARTE"_s; b.fideliteCarteSeuil = 5; }, true},
        {"carte de 0 achat", [](Models::BoutiqueModel &b) { b.fideliteMode = u"CARTE"_s; b.fideliteCarteSeuil = 0; }, false},
        {"carte de 1 achat", [](Models::BoutiqueModel &b) { b.fideliteMode = u"CARTE"_s; b.fideliteCarteSeuil = 1; }, false},
        {"récompense de plus de la moitié",
         [](Models::BoutiqueModel &b) { b.fideliteMode = u"CARTE"_s; b.fideliteCarteSeuil = 5; b.fideliteCarteRecompense = 2600; }, false},
        {"récompense négative",
         [](Models::BoutiqueModel &b) { b.fideliteMode = u"CARTE"_s; b.fideliteCarteSeuil = 5; b.fideliteCarteRecompense = -100; }, false},
        {"points de 10 F par 1000 F", [](Models::BoutiqueModel &b) { b.fideliteMode = u"POINTS"_s; }, true},
        {"point valant plus du dixième de la tranche",
         [](Models::BoutiqueModel &b) { b.fideliteMode = u"POINTS"_s; b.fidelitePointValeur = 101; }, false},
        {"tranche de 0", [](Models::BoutiqueModel &b) { b.fideliteMode = u"POINTS"_s; b.fidelitePointsTranche = 0; }, false},
        {"récompense NaN",
         [](Models::BoutiqueModel &b) { b.fideliteMode = u"CARTE"_s; b.fideliteCarteSeuil = 5; b.fideliteCarteRecompense = std::nan(""); }, false},
        {"point NaN", [](Models::BoutiqueModel &b) { b.fideliteMode = u"POINTS"_s; b.fidelitePointValeur = std::nan(""); }, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Models::BoutiqueModel boutique{.id = u"b1"_s};
        c.reglage(boutique);
        EXPECT_EQ(recompenseDisponible(boutique, client, 5000).has_value(), c.recompense);
        // The loyalty line must agree with the reward: settings that are refused for one are
        // refused for the other.
        EXPECT_EQ(etatFidelite(boutique, client).has_value(), c.recompense);
    }
}

// Creation goes through the real service, database and contract server, with the shop and the type
// fixed. `locaux` reads the database directly, so it also shows a record left behind by a creation
// that failed.
class Clients : public CaisseBaseFixture {
protected:
    std::shared_ptr<TiersService> service() { return container->read(tiersServiceProvider); }
    Local::LocalTier creer(const QString &nom, std::optional<QString> telephone)
    {
        return await(service()->creer(u"b1"_s, nom, std::move(telephone), u"CLIENT"_s));
    }
    std::vector<Local::LocalTier> locaux() { return await(db()->getTiersByBoutique(u"b1"_s)); }
};

TEST_F(Clients, CreatedOnlineOfflineOrRefused)
{
    // Known ids let the test tell a new record from an existing one that is returned. The
    // container has to be rebuilt afterwards, since the replaced source reaches the services
    // through its overrides.
    uuids = std::make_shared<FakeUuidSource>(QStringList{u"t-1"_s, u"t-2"_s, u"t-3"_s, u"t-4"_s});
    container = std::make_unique<State::ProviderContainer>(overrides());

    const Local::LocalTier enLigne = creer(u"Maman Bakélo"_s, u"+225 07 01 02 03 04"_s);
    EXPECT_EQ(enLigne.id, u"t-1"_s);
    // Stored without the country code and the spaces; the later creation with 0701020304 meets
    // this same number.
    EXPECT_EQ(enLigne.telephone, u"0701020304"_s);
    EXPECT_TRUE(enLigne.synced);
    EXPECT_DOUBLE_EQ(enLigne.soldeDu, 0);
    ASSERT_EQ(serveur.clients().size(), 1);

    // The server out of reach: kept locally, sent later.
    serveur.programmer(u"POST"_s, u"/tiers/"_s, ContractServer::Panne::reponsePerdue());
    // A lost answer is no error for the caller: the record is returned as usual, only unsent, and
    // no incident is made because nobody has anything to correct.
    const Local::LocalTier horsLigne = creer(u"Koffi"_s, std::nullopt);
    EXPECT_EQ(horsLigne.id, u"t-2"_s);
    EXPECT_FALSE(horsLigne.synced);
    EXPECT_EQ(horsLigne.telephone, std::nullopt);
    EXPECT_TRUE(await(db()->getIncidents()).empty());

    // An invalid number: refused before anything is stored.
    EXPECT_THROW(creer(u"Ama"_s, u"123"_s), Core::UnknownException);
    // The two records created so far, and none for Ama.
    EXPECT_EQ(locaux().size(), 2u);

    // The number is already a customer's on the server: that customer comes back, the local copy goes.
    const Local::LocalTier connu = creer(u"Aya"_s, u"0701020304"_s);
    EXPECT_EQ(connu.id, u"t-1"_s);
    // The name typed, Aya, is dropped in favour of the one already recorded for that number.
    EXPECT_EQ(connu.nom, u"Maman Bakélo"_s);
    EXPECT_TRUE(connu.synced);
    EXPECT_FALSE(await(db()->getTier(u"t-4"_s)).has_value());

    // Another refusal: kept, with its incident.
    serveur.programmer(u"POST"_s, u"/tiers/"_s, ContractServer::Panne::refus(422, u"Nom refusé."_s));
    const Local::LocalTier refuse = creer(u"Yao"_s, std::nullopt);
    EXPECT_FALSE(refuse.synced);
    const auto incidents = await(db()->getIncidents());
    ASSERT_EQ(incidents.size(), 1u);
    // The server's reason comes first, followed by what the user has to do about it.
    EXPECT_EQ(incidents[0].message, u"Nom refusé. Corrigez sa fiche."_s);
}

TEST_F(Clients, TheSaleCustomerIsReadAfresh)
{
    const Local::LocalTier stocke = clientLocal(u"srv-9"_s, u"Awa"_s, 4, 20, u"0701020304"_s);
    // The id is not in the database, so the customer can be found only by telephone. The points
    // are made stale to show that the stored record comes back, with its 20, and not the copy.
    Local::LocalTier ancien = stocke;
    ancien.id = u"local-1"_s; // replaced by the server's id since it was chosen
    ancien.fidelitePoints = 0;
    EXPECT_EQ(await(clientActuel(db(), ancien)), stocke);
    Local::LocalTier change = stocke;
    change.nom = u"Awa K."_s;
    EXPECT_EQ(await(clientActuel(db(), change)), stocke) << "by id, as stored now";
    // Neither the id nor the number is stored, so the copy that was passed in comes back unchanged
    // and the sale does not lose its customer.
    Local::LocalTier inconnu = ancien;
    inconnu.telephone = u"0505050505"_s;
    EXPECT_EQ(await(clientActuel(db(), inconnu)), inconnu);
    // An empty number identifies nobody and must not lead to another customer's record.
    inconnu.telephone = u""_s;
    EXPECT_EQ(await(clientActuel(db(), inconnu)), inconnu);
    EXPECT_EQ(await(clientActuel(db(), std::nullopt)), std::nullopt);
}

TEST_F(Clients, TheListsFollowTheDatabaseAndPullOnce)
{
    serveur.ajouterClient({.id = u"srv-1"_s, .boutiqueId = u"b1"_s, .nom = u"Serveur"_s, .typeTiers = u"CLIENT"_s});
    // Gives the first list something to show, whether or not the pull has finished by then.
    clientLocal(u"l-1"_s, u"Local"_s);
    const auto clients = await(State::awaitValue(*container, clientsProvider));
    EXPECT_FALSE(clients.empty());
    // The server's list is pulled into the database, and the list follows.
    EXPECT_TRUE(waitUntil([this] {
        // Read again on each try, since a value kept from before would not change. `hasValue`
        // comes first because the pointer is dereferenced right after it.
        const auto v = container->read(tiersProvider(u"CLIENT"_s));
        return v.hasValue() && std::ranges::any_of(*v.valueOrNull(), [](const auto &t) { return t.id == u"srv-1"_s; });
    }));
}

} // namespace
