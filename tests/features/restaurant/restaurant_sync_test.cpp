// The restaurant's synchronisation loop against the contract server's restaurant: two devices
// sharing an order through it, one pass at a time, the cadence of tables and menu, the server's
// refusals of an order, the pages of changes, a record the device cannot read, and the kitchen
// slips printed once on the device that prints them.
#include "support/caisse_base_fixture.h"
#include "support/contract_server_restaurant.h"
#include "support/fake_printer_transport.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/suivi_envois.h"
#include "data/local/restaurant_operations.h"
#include "shared/impression/saved_printer.h"
#include "shared/impression/thermal_print_service.h"
#include "support/qt_warnings.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::RestaurantSync;

// One device: its own database file, secure store and printers, the shared server and clock.
struct Appareil {
    // Shared, because the container's providers hold the store and the transport too: the test can
    // change a setting or read the printed slips while the device is using them.
    std::shared_ptr<FakeSecureStorage> stockage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakePrinterTransport> transport = std::make_shared<FakePrinterTransport>();
    std::unique_ptr<State::ProviderContainer> propre; // the second device's
    // Not owned: it points to the fixture's container for the first device and to propre for the
    // second.
    State::ProviderContainer *container = nullptr;

    std::shared_ptr<Local::AppDatabase> base() { return container->read(Local::appDatabaseProvider); }
    std::shared_ptr<RestaurantSync> sync() { return container->read(Restaurant::restaurantSyncProvider); }
    // Waits for the end of the pass, so the lines after it can read the database, the server and
    // most printed output without polling.
    void passe() { await(sync()->synchroniser()); }
    // What reached each printer, as text.
    QStringList recu(const QString &nom) const
    {
        // Latin-1 gives one character for each byte, so control bytes in a slip cannot spoil the
        // decoding of the text around them.
        QStringList t;
        for (const auto &envoi : transport->envois)
            if (envoi.imprimante.nom == nom)
                t << QString::fromLatin1(envoi.octets);
        return t;
    }
};

class RestaurantSyncTest : public CaisseBaseFixture {
protected:
    ServeurRestaurant restaurant{serveur};
    Appareil a;

    RestaurantSyncTest()
    {
        // The tracker is reached through a free function and not through a container, so what one
        // test noted would still be there for the next. It is emptied before and after.
        Restaurant::suiviEnvois().vider();
        a.stockage = storage;
        // The printers and the slip setting are stored before the container exists, so its
        // providers find them on their first read.
        preparer(a, true);
        // The container is built in this constructor because a virtual call made from the base's
        // constructor would not reach the overrides() below, and the printing service would miss
        // the fake transport.
        container = std::make_unique<State::ProviderContainer>(overrides());
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
        a.container = container.get();
    }
    ~RestaurantSyncTest() override
    {
        // The second device goes first, while the server and the clock it shares are still alive
        // and before the tracker is emptied.
        b.reset();
        Restaurant::suiviEnvois().vider();
    }

    // The printers of a device (tickets and bar), and whether it prints kitchen slips.
    void preparer(Appareil &appareil, bool bons)
    {
        // Both printers are present on the machine, but just the ticket printer is chosen here.
        // The bar printer has to be saved through avecBar() before drinks go to it.
        appareil.transport->imprimantes = {{.nom = u"POS-58"_s, .libelle = u"POS-58"_s},
                                           {.nom = u"BAR-58"_s, .libelle = u"BAR-58"_s}};
        auto store = std::make_shared<Core::SecureStorageService>(appareil.stockage);
        await(Shared::Impression::PrinterSettingsStorage(store, false)
                  .save(Shared::Impression::SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s}));
        // The setting exists when it holds "1"; a device prepared without it prints no kitchen
        // slip.
        if (bons)
            appareil.stockage->values.insert(QString::fromLatin1(Core::SecureStorageService::kBonsCuisine), u"1"_s);
    }
    void avecBar(Appareil &appareil)
    {
        auto store = std::make_shared<Core::SecureStorageService>(appareil.stockage);
        await(Shared::Impression::PrinterSettingsStorage(store, true)
                  .save(Shared::Impression::SavedPrinter{u"BAR-58"_s, u"windows:BAR-58"_s}));
    }

    std::vector<State::Override> overrides() override
    {
        return avecImpression(CaisseBaseFixture::overrides(), a);
    }
    std::vector<State::Override> avecImpression(std::vector<State::Override> o, Appareil &appareil)
    {
        // The pointer is copied so that the provider's lambda keeps the transport itself and no
        // reference to the Appareil.
        auto transport = appareil.transport;
        transport->systemeFaux = Platform::SystemeImprimantes::windows;
        // The clock is a member of the fixture, so this pointer gets a deleter that does nothing;
        // a plain shared_ptr would try to free it.
        auto horlogePartagee = std::shared_ptr<Async::Clock>(&horloge, [](Async::Clock *) {});
        o.push_back(Shared::Impression::thermalPrintServiceProvider.overrideWith([transport, horlogePartagee](State::Ref &ref) {
            // The store is taken from the container being built, which gives each device its own
            // settings, while the transport comes from the capture.
            return std::make_shared<Shared::Impression::ThermalPrintService>(
                transport, ref.watch(Core::secureStorageProvider), horlogePartagee);
        }));
        return o;
    }

    // A second device of the same shop and account, on its own file, that prints no slip.
    std::unique_ptr<Appareil> b;
    Appareil &appareilB()
    {
        // A second call replaces the device, so a reference returned earlier is no longer valid
        // after it.
        b = std::make_unique<Appareil>();
        // The values are copied at this moment: the second device has the same shop and account,
        // but a setting changed later on one side does not reach the other. Removing the slip
        // setting from the copy leaves the first device's untouched.
        b->stockage->values = storage->values;
        b->stockage->values.remove(QString::fromLatin1(Core::SecureStorageService::kBonsCuisine));
        // The process number and the counter together give a new file name for each device, even
        // when several test processes run side by side.
        static int numero = 0;
        const QString nom = u"resto_b_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++numero);
        // The checkout's overrides begin with the secure store and end with the database.
        std::vector<State::Override> o = CaisseBaseFixture::overrides();
        // Both replacements go by position, so the order of the base's list matters here. The list
        // comes from the qualified base call, as this class's overrides() would add the first
        // device's transport.
        o.front() = Core::secureStorageBackendProvider.overrideWithValue(b->stockage);
        o.back() = Local::appDatabaseProvider.overrideWith([nom](State::Ref &ref) {
            auto base = std::make_shared<Local::AppDatabase>(nom);
            ref.onDispose([base] { base->close(); });
            return base;
        });
        // The printing override is appended after the replacements; added earlier, it would be the
        // last element and o.back() would overwrite it instead of the database.
        b->propre = std::make_unique<State::ProviderContainer>(avecImpression(std::move(o), *b));
        b->container = b->propre.get();
        waitUntil([this] { return !b->container->read(Auth::authStateProvider).isLoading(); });
        return *b;
    }

    QString ouvrir(Appareil &appareil, std::optional<QString> table = u"t1"_s, int couverts = 2)
    {
        // The result is dereferenced, so this helper is for openings that must succeed; a test of
        // a refused opening has to call the action itself.
        return *await(appareil.container->read(Restaurant::actionsRestaurantProvider)->ouvrir(table, couverts));
    }
    void ligne(Appareil &appareil, const QString &id, const QString &commandeId, const QString &poste = u"CUISINE"_s,
               const QString &statut = u"EN_CUISINE"_s)
    {
        // The line is written under the actions, directly in the chosen state. A line given as
        // EN_CUISINE is at once one to print, while A_ENVOYER has not gone to the kitchen yet.
        auto l = Local::LocalLignesCommandeCompanion::insert(id, commandeId, u"Garba"_s, 1500, horloge.now());
        l.poste = poste;
        l.statut = statut;
        await(appareil.base()->ajouterLigne(l));
    }
    QList<QJsonObject> envois(const QString &commandeId)
    {
        // The bodies are kept in order of arrival, refused sends included, so a test can pick a
        // given attempt by its index or compare the count before and after a pass.
        QList<QJsonObject> corps;
        for (const auto &r : serveur.requetes(u"PUT"_s, u"/restaurant/commandes/"_s + commandeId))
            corps << r.json().toObject();
        return corps;
    }
    int demandes(const QString &methode, const QString &chemin) { return int(serveur.requetes(methode, chemin).size()); }
    std::vector<Local::IncidentSync> incidents(Appareil &appareil) { return await(appareil.base()->getIncidents()); }
    void refuser(const QString &chemin, int statut, const QString &detail, int rang = 1, const QString &methode = u"PUT"_s)
    {
        // The rank counts from the moment the failure is set: RefusalsOfAnOrder asks for rank 1
        // after two earlier sends to the same path, and the third one is refused.
        serveur.http().failRequest(methode, ContractServer::api(chemin), rang,
                                   FakeServer::json(statut, QJsonObject{{"detail", detail}}));
    }
    std::optional<QString> message(Appareil &appareil) { return appareil.container->read(Restaurant::restaurantMessageProvider); }
    Restaurant::CommandeAvecLignes commandeSur(Appareil &appareil, const QString &commandeId)
    {
        // The order must exist on the device, as the result is dereferenced. What is returned is a
        // copy of that moment, which some tests keep on purpose as an outdated view.
        const auto c = await(appareil.base()->getCommande(commandeId));
        return Restaurant::CommandeAvecLignes(*c, await(appareil.base()->getLignesCommande(commandeId)));
    }
    std::shared_ptr<Restaurant::ActionsRestaurant> actions(Appareil &appareil)
    {
        return appareil.container->read(Restaurant::actionsRestaurantProvider);
    }
    // Table 1 with a chicken of 10 000 in the kitchen, on both devices; the second is returned.
    Appareil &tableSurDeuxAppareils(QString &id)
    {
        restaurant.ajouterTable(u"b1"_s, {u"t1"_s, u"1"_s, u"Salle"_s, 0});
        id = ouvrir(a);
        // Written with its state already EN_CUISINE, so the dish is part of the bill on both
        // devices before either of them goes its own way.
        auto poulet = Local::LocalLignesCommandeCompanion::insert(u"poulet"_s, id, u"Poulet"_s, 10000, horloge.now());
        poulet.statut = u"EN_CUISINE"_s;
        await(a.base()->ajouterLigne(poulet));
        // The first device must send before the second one's pass, or that pass would find nothing
        // to fetch and both would not start from the same copy.
        a.passe();
        Appareil &autre = appareilB();
        autre.passe();
        return autre;
    }
    // This device takes the whole bill in cash, which records its sale at once, and sends it.
    void encaisserTout(const QString &id)
    {
        // The cash session is opened before the payment is taken. An ASSERT that fails in this
        // helper ends the helper alone; the test that called it goes on.
        ouvrirSession();
        // The empty list means the part is not taken by item. Its amount of 10 000 equals the
        // single chicken, so this one payment settles the order and turns it to PAYEE. An empty
        // optional as result means no error message.
        ASSERT_EQ(await(actions(a)->payerPart(commandeSur(a, id), {}, u"Tout"_s, u"ESPECES"_s, std::nullopt, 10000)), std::nullopt);
        ASSERT_EQ(commandeSur(a, id).commande().statut, u"PAYEE"_s);
        a.passe();
    }
};

TEST_F(RestaurantSyncTest, TwoDevicesShareAnOrderAndOnlyThePrintingOnePrintsItsSlip)
{
    restaurant.ajouterTable(u"b1"_s, {u"t1"_s, u"12"_s, u"Salle"_s, 0});
    avecBar(a);
    // Created before the order is opened, so whatever this device knows of the order can have come
    // from the server alone.
    Appareil &autre = appareilB();
    const QString id = ouvrir(a);
    ligne(a, u"l1"_s, id);
    ligne(a, u"l2"_s, id, u"BAR"_s);
    a.passe();
    ASSERT_TRUE(restaurant.commande(id).has_value());

    autre.passe();
    const auto surB = await(autre.base()->getLignesCommande(id));
    ASSERT_EQ(surB.size(), 2u) << "the order reaches the other device within one pass";

    Local::LocalCommandesTableCompanion couverts;
    couverts.couverts = qint64(5);
    // The change goes straight to the database and not through an action, so the test notes the
    // changed field itself.
    Restaurant::suiviEnvois().noter(id, u"couverts"_s);
    await(autre.base()->modifierCommande(id, couverts));
    // The device that made the change passes first to send it, and the other one then fetches it;
    // in the opposite order the new count of guests would need one more pass.
    autre.passe();
    a.passe();
    EXPECT_EQ(await(a.base()->getCommande(id))->couverts, 5) << "a change on the other device comes back";

    // The slip came out once, on the device that prints slips, kitchen and bar apart.
    ASSERT_EQ(a.recu(u"POS-58"_s).size(), 1);
    // One line went to the kitchen and one to the bar, and three passes ran in all on the two
    // devices: a single slip on each printer shows that a printed line is not printed again.
    ASSERT_EQ(a.recu(u"BAR-58"_s).size(), 1);
    EXPECT_TRUE(a.recu(u"POS-58"_s).front().contains(u"TABLE 12"_s));
    EXPECT_TRUE(a.recu(u"POS-58"_s).front().contains(u"-- CUISINE --"_s));
    EXPECT_TRUE(a.recu(u"BAR-58"_s).front().contains(u"-- BAR --"_s));
    EXPECT_TRUE(autre.transport->envois.isEmpty());
    EXPECT_LE(restaurant.maxSimultanees(), 1);
}

// Two devices on one order, and a server that keeps the last copy it receives: the other device's
// stale copy of two lines reaches it after this one's changes. It must not bring a cancelled dish
// back onto the bill nor take back a unit paid by item; once mended here, it is mended everywhere.
TEST_F(RestaurantSyncTest, AStaleCopyOfALineNeverUndoesWhatThisDeviceDid)
{
    restaurant.ajouterTable(u"b1"_s, {u"t1"_s, u"1"_s, u"Salle"_s, 0});
    const QString id = ouvrir(a);
    // The bill starts at 1500 + 2 × 7000 = 15 500. Two chickens are needed so that paying one
    // leaves the line partly paid, with 1 unit of 2.
    for (const auto &[ligneId, nom, prix, quantite] :
         {std::tuple{u"biere"_s, u"Bière"_s, 1500.0, 1}, std::tuple{u"poulet"_s, u"Poulet"_s, 7000.0, 2}}) {
        auto l = Local::LocalLignesCommandeCompanion::insert(ligneId, id, nom, prix, horloge.now());
        l.quantite = qint64(quantite);
        l.statut = u"EN_CUISINE"_s;
        await(a.base()->ajouterLigne(l));
    }
    a.passe();
    Appareil &autre = appareilB();
    autre.passe();
    ASSERT_EQ(await(autre.base()->getLignesCommande(id)).size(), 2u);

    // This device cancels the beer and takes one chicken paid by item; the server has it.
    auto actions = a.container->read(Restaurant::actionsRestaurantProvider);
    // Both helpers dereference what they find, so the order and the line asked for must be on the
    // device. They read the database afresh at each call, which lets the test compare states
    // before and after a pass.
    const auto lue = [](Appareil &appareil, const QString &commandeId) {
        const auto c = await(appareil.base()->getCommande(commandeId));
        return Restaurant::CommandeAvecLignes(*c, await(appareil.base()->getLignesCommande(commandeId)));
    };
    const auto ligneDe = [](const Restaurant::CommandeAvecLignes &c, const QString &ligneId) {
        return *std::find_if(c.lignes().cbegin(), c.lignes().cend(), [&](const auto &l) { return l.id == ligneId; });
    };
    // Done through the actions on this device, and then sent, so that the server first holds the
    // right state: beer cancelled with its reason, one chicken of two paid.
    await(actions->annulerAvecMotif({ligneDe(lue(a, id), u"biere"_s)}, u"Renversée"_s));
    ouvrirSession();
    EXPECT_EQ(await(actions->payerPart(lue(a, id), {{u"poulet"_s, 1}}, u"1 Poulet"_s, u"ESPECES"_s, std::nullopt, 7000)),
              std::nullopt);
    a.passe();

    // The other device, still on its older copy, marks both dishes ready; its copy arrives last.
    await(autre.container->read(Restaurant::actionsRestaurantProvider)->statut({u"biere"_s, u"poulet"_s}, u"PRETE"_s));
    // This pass sends the older copy, and the server's beer goes from cancelled to PRETE. Without
    // that step there would be nothing to mend, which is why the server's state is asserted before
    // going on.
    autre.passe();
    const auto serveurLigne = [this, &id](const QString &ligneId) {
        for (const QJsonValue &l : restaurant.commande(id)->value(u"lignes"_s).toArray())
            if (l.toObject().value(u"id"_s).toString() == ligneId)
                return l.toObject();
        return QJsonObject{};
    };
    ASSERT_EQ(serveurLigne(u"biere"_s).value(u"statut"_s).toString(), u"PRETE"_s) << "the server kept the last copy";

    // Folding the server's copy goes field by field: the beer stays cancelled with its reason, the
    // chicken advances from EN_CUISINE to PRETE, and its paid count stays at 1 instead of falling
    // back to 0.
    a.passe();
    const auto ici = lue(a, id);
    EXPECT_EQ(ligneDe(ici, u"biere"_s).statut, u"ANNULEE"_s);
    EXPECT_EQ(ligneDe(ici, u"biere"_s).motif, u"Renversée"_s);
    EXPECT_EQ(ligneDe(ici, u"poulet"_s).statut, u"PRETE"_s) << "a move forward is taken";
    EXPECT_EQ(ligneDe(ici, u"poulet"_s).quantitePayee, 1);
    // Two chickens at 7000 make 14 000: the cancelled beer no longer counts, and the paid unit
    // remains in the subtotal.
    EXPECT_DOUBLE_EQ(ici.sousTotal(), 14000);
    EXPECT_FALSE(ligneDe(ici, u"biere"_s).synced) << "sent again to mend the server's copy";

    // The previous pass left the mended line unsent, so it takes this further one to correct the
    // server, and then a pass of the other device to fetch the correction.
    a.passe();
    EXPECT_EQ(serveurLigne(u"biere"_s).value(u"statut"_s).toString(), u"ANNULEE"_s);
    EXPECT_EQ(serveurLigne(u"poulet"_s).value(u"quantite_payee"_s).toInt(), 1);
    autre.passe();
    const auto labas = lue(autre, id);
    EXPECT_EQ(ligneDe(labas, u"biere"_s).statut, u"ANNULEE"_s);
    EXPECT_EQ(ligneDe(labas, u"poulet"_s).statut, u"PRETE"_s);
    EXPECT_EQ(ligneDe(labas, u"poulet"_s).quantitePayee, 1);
    EXPECT_DOUBLE_EQ(labas.sousTotal(), 14000);

    // Mended, nothing goes back and forth any more.
    const qsizetype envoisFaits = envois(id).size();
    a.passe();
    autre.passe();
    EXPECT_EQ(envois(id).size(), envoisFaits);
}

// The second device, cut off with a copy older than the payment, asks for the bill and comes back;
// the server keeps the last copy it receives, so its request reopens the order there. No device
// may then offer to finish the cash-in again: the order stays paid with its one sale everywhere,
// and the server's copy is mended.
TEST_F(RestaurantSyncTest, AStaleBillRequestAfterThePaymentEndsWithOneSale)
{
    QString id;
    Appareil &autre = tableSurDeuxAppareils(id);
    // The bill is asked for on the second device but not sent yet; its copy has no payment, and it
    // waits there until the first device has been paid and has sent.
    await(actions(autre)->demanderAddition(commandeSur(autre, id)));
    // A copy taken before the payment stands for a payment sheet left open on the screen; it is
    // used again at the end.
    const Restaurant::CommandeAvecLignes avantPaiement = commandeSur(a, id);
    encaisserTout(id);
    const std::optional<QString> vente = commandeSur(a, id).commande().venteIdLocal;
    ASSERT_TRUE(vente.has_value());

    autre.passe();
    // Two rounds leave time for the reopened state to reach this device, for the mended order to
    // go back to the server, and for the other device to fetch it.
    for (int tour = 0; tour < 2; ++tour) {
        a.passe();
        autre.passe();
    }
    // Both devices must agree on the identifier of the sale as well as on the state; the same
    // state with another sale would mean the money was recorded twice.
    for (Appareil *appareil : {&a, &autre}) {
        const Restaurant::CommandeAvecLignes ici = commandeSur(*appareil, id);
        EXPECT_EQ(ici.commande().statut, u"PAYEE"_s);
        EXPECT_EQ(ici.commande().venteIdLocal, vente);
        EXPECT_TRUE(ici.toutPaye());
        EXPECT_FALSE(ici.enCours()) << "the bill offers no second finish";
        EXPECT_TRUE(incidents(*appareil).empty());
    }
    EXPECT_EQ(restaurant.commande(id)->value(u"statut"_s).toString(), u"PAYEE"_s) << "mended on the server";
    // The old copy still looks unpaid, so the action has to rely on what is stored now. It returns
    // a message instead of recording, and the count of sales stays at 1.
    EXPECT_NE(await(actions(a)->terminerEncaissement(avantPaiement)), std::nullopt)
        << "a sheet still showing the old copy records nothing";
    EXPECT_EQ(nombreVentes(), 1);
    const qsizetype envoisFaits = envois(id).size();
    a.passe();
    autre.passe();
    EXPECT_EQ(envois(id).size(), envoisFaits) << "nothing goes back and forth any more";
}

// The same on a server that refuses to reopen a paid order or to give it a new line: the second
// device's stale bill request and the beer it added are refused. The order ends paid there too,
// without an incident, and the beer goes to a new order of the table, sent and billed.
TEST_F(RestaurantSyncTest, ADishAddedOnAStaleCopyOfAPaidOrderGoesToANewOrderOfTheTable)
{
    // The server now answers with a refusal where the previous test let it accept the stale copy,
    // so the second device learns of the payment in another way.
    restaurant.refuserSurCommandeFinie(true);
    QString id;
    Appareil &autre = tableSurDeuxAppareils(id);
    await(actions(autre)->demanderAddition(commandeSur(autre, id)));
    // A_ENVOYER on the second device and not sent: this line is unknown to the server and to the
    // till when the bill is paid.
    ligne(autre, u"biere"_s, id, u"BAR"_s, u"A_ENVOYER"_s);
    encaisserTout(id);

    // In this one pass the refused order takes its paid state from the server and the beer leaves
    // it, so that the user is told once and no incident remains.
    autre.passe();
    EXPECT_EQ(message(autre), u"Cette commande était déjà réglée : les articles ajoutés depuis passent sur une nouvelle commande."_s);
    const Restaurant::CommandeAvecLignes payee = commandeSur(autre, id);
    EXPECT_EQ(payee.commande().statut, u"PAYEE"_s);
    EXPECT_FALSE(std::ranges::any_of(payee.lignes(), [](const auto &l) { return l.id == u"biere"_s; }));
    EXPECT_TRUE(incidents(autre).empty());

    // The new order exists on the second device alone until this pass sends it; the till's pass
    // after it fetches it.
    autre.passe();
    a.passe();
    // The filter keeps the orders still in progress, so the paid one is not in the list and a size
    // of 1 means the beer's order was created a single time.
    const auto ouvertes = await(a.base()->lire([](Local::Requetes &r) {
        return Local::OperationsRestaurant::getCommandesAvecLignes(r, Local::OperationsRestaurant::FiltreCommandes::EnCours, u"b1"_s);
    }));
    ASSERT_EQ(ouvertes.size(), 1u) << "the beer's order reached the till";
    EXPECT_EQ(ouvertes.front().commande.tableId, u"t1"_s);
    ASSERT_EQ(ouvertes.front().lignes.size(), 1u);
    EXPECT_EQ(ouvertes.front().lignes.front().id, u"biere"_s);
    EXPECT_EQ(restaurant.commande(id)->value(u"statut"_s).toString(), u"PAYEE"_s);
    EXPECT_EQ(commandeSur(a, id).commande().statut, u"PAYEE"_s);
    EXPECT_TRUE(incidents(a).empty());
    EXPECT_TRUE(incidents(autre).empty());
    EXPECT_EQ(nombreVentes(), 1);
}

TEST_F(RestaurantSyncTest, OnePassAtATime)
{
    auto sync = a.sync();
    struct Cas {
        const char *nom;
        int appelsPendantLaPasse;
        int passesEnPlus;
    };
    int finis = 0;
    // Counts the calls that have ended, since a call may end later than the pass it started. The
    // lambda is a named variable because a coroutine's captures live in the lambda object, which
    // must still exist when the coroutine resumes.
    const auto suivre = [&finis](QCoro::Task<void> passe) -> QCoro::Task<void> {
        co_await std::move(passe);
        ++finis;
    };
    for (const Cas &c : {Cas{"three calls during a pass: one more", 3, 1}, Cas{"no call during it: none", 0, 0}}) {
        const int avant = sync->passes();
        finis = 0;
        // The answer is held back to keep the pass open at a known point: the calls that follow
        // are then certain to arrive while it is running.
        serveur.http().failRequest(u"GET"_s, ContractServer::api(u"/restaurant/commandes"_s), 1,
                                   FakeServer::held(FakeServer::json(200, QJsonObject{{"maintenant", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}, {"commandes", QJsonArray{}}})));
        Async::launch(suivre(sync->synchroniser()));
        // The count rises when a pass starts and not when it ends, so it can be checked before the
        // answer is released.
        EXPECT_EQ(sync->passes(), avant + 1) << c.nom << ": an idle call starts a pass at once";
        ASSERT_TRUE(waitUntil([&] { return serveur.retenues() == 1; })) << c.nom;
        // These calls share one further pass: three of them give 4 ended calls but a count of
        // avant + 2, the pass under way and the single one that serves them all.
        for (int i = 0; i < c.appelsPendantLaPasse; ++i)
            Async::launch(suivre(sync->synchroniser()));
        EXPECT_EQ(sync->passes(), avant + 1) << c.nom;
        serveur.liberer();
        ASSERT_TRUE(waitUntil([&] { return finis == 1 + c.appelsPendantLaPasse; })) << c.nom;
        EXPECT_EQ(sync->passes(), avant + 1 + c.passesEnPlus) << c.nom;
    }

    // Five requests 100 ms apart: one pass, 300 ms after the last.
    const int avant = sync->passes();
    // The requests fall at 0, 100, 200, 300 and 400 ms, and each restarts the 300 ms delay. The
    // loop leaves the clock at 500; the pass is due at 700, so 199 ms more gives none and the next
    // millisecond starts it.
    for (int i = 0; i < 5; ++i) {
        sync->bientot();
        horloge.advance(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(sync->passes(), avant);
    horloge.advance(std::chrono::milliseconds(199));
    EXPECT_EQ(sync->passes(), avant);
    horloge.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(sync->passes(), avant + 1);
    // Waits for the pass the clock has just started, which must be over before the highest number
    // of simultaneous requests is read.
    await(sync->synchroniser());
    EXPECT_LE(restaurant.maxSimultanees(), 1) << "passes never overlap";
}

TEST_F(RestaurantSyncTest, TablesAndMenuCadence)
{
    for (int i = 1; i <= 11; ++i)
        a.passe();
    EXPECT_EQ(demandes(u"GET"_s, u"/restaurant/tables"_s), 3) << "passes 1, 6 and 11";
    EXPECT_EQ(demandes(u"GET"_s, u"/restaurant/menu"_s), 3) << "passes 1, 6 and 11";

    // A push brings the menu back: no pull that pass, and the next pull waits five passes more.
    await(a.container->read(Restaurant::actionsRestaurantProvider)->epuise(u"garba"_s, true));
    // The mark also asked for a delayed pass, but the clock stands still, so that one does not
    // start and the number of passes stays the one the test runs itself.
    a.passe();
    EXPECT_EQ(demandes(u"PUT"_s, u"/restaurant/epuises"_s), 1);
    EXPECT_EQ(demandes(u"GET"_s, u"/restaurant/menu"_s), 3);
    EXPECT_EQ(restaurant.epuises(u"b1"_s), QStringList{u"garba"_s});
    EXPECT_TRUE(await(a.base()->getEpuisesNonSync(u"b1"_s)).empty());

    // Unsent local groups stay as they are while their send fails.
    restaurant.ajouterGroupe(u"b1"_s, QJsonObject{{"id", "serveur"}, {"nom", "Du serveur"}, {"choix_max", 1}});
    Remote::GroupeOptions local{.id = u"g1"_s, .nom = u"Cuisson"_s};
    await(a.container->read(Restaurant::actionsRestaurantProvider)->enregistrerGroupes({local}));
    refuser(u"/restaurant/groupes-options"_s, 500, u"Erreur"_s);
    // The send fails with a 500, and the local group must come through it unchanged and still
    // marked as unsent; that mark is what makes the next pass send it again.
    a.passe();
    const auto groupes = await(a.base()->getGroupesOptions(u"b1"_s));
    ASSERT_EQ(groupes.size(), 1u);
    EXPECT_EQ(groupes.front().id, u"g1"_s);
    EXPECT_FALSE(groupes.front().synced);
    a.passe();
    // The send carries the whole list, so the server's own group is replaced and g1 remains alone.
    EXPECT_EQ(restaurant.groupes(u"b1"_s).size(), 1);
    EXPECT_EQ(restaurant.groupes(u"b1"_s).first().toObject().value(u"id"_s).toString(), u"g1"_s);
    EXPECT_TRUE(await(a.base()->getGroupesOptions(u"b1"_s)).front().synced);
}

TEST_F(RestaurantSyncTest, GroupsSavedDuringAPassAreNotOverwrittenByItsMenu)
{
    a.passe();
    // The unsent mark makes the next pass send the sold-out list, and the answer to that send
    // brings a whole menu with it, groups included.
    await(a.container->read(Restaurant::actionsRestaurantProvider)->epuise(u"garba"_s, true));
    const QJsonObject menu{{"groupes", QJsonArray{QJsonObject{{"id", "serveur"}, {"nom", "Du serveur"}}}},
                           {"epuises", QJsonArray{"garba"}}};
    // The answer is held so that the groups can be saved between the request and its reply, when
    // the menu on its way no longer matches what the device holds.
    serveur.http().failRequest(u"PUT"_s, ContractServer::api(u"/restaurant/epuises"_s), 1,
                               FakeServer::held(FakeServer::json(200, menu)));
    int finis = 0;
    const auto suivre = [&finis](QCoro::Task<void> passe) -> QCoro::Task<void> {
        co_await std::move(passe);
        ++finis;
    };
    Async::launch(suivre(a.sync()->synchroniser()));
    ASSERT_TRUE(waitUntil([&] { return serveur.retenues() == 1; }));
    // Awaited before the answer is released: the local group must already be stored when the pass
    // comes to fold the menu.
    await(a.container->read(Restaurant::actionsRestaurantProvider)
              ->enregistrerGroupes({Remote::GroupeOptions{.id = u"g1"_s, .nom = u"Cuisson"_s}}));
    serveur.liberer();
    ASSERT_TRUE(waitUntil([&] { return finis == 1; }));
    const auto groupes = await(a.base()->getGroupesOptions(u"b1"_s));
    // The two halves of the menu are treated apart: its groups are ignored because a local one
    // waits to be sent, while its sold-out list is applied.
    ASSERT_EQ(groupes.size(), 1u);
    EXPECT_EQ(groupes.front().id, u"g1"_s);
    EXPECT_FALSE(groupes.front().synced) << "still to send";
    EXPECT_EQ(await(a.base()->getProduitsEpuises(u"b1"_s)), QSet<QString>{u"garba"_s}) << "the sold-out list applies";
}

TEST_F(RestaurantSyncTest, RefusalsOfAnOrder)
{
    restaurant.ajouterTable(u"b1"_s, {u"t1"_s, u"12"_s, u"Salle"_s, 0});
    const QString id = ouvrir(a);
    ligne(a, u"l1"_s, id);

    // A 404: set aside with an incident and 60 s, never marked sent.
    refuser(u"/restaurant/commandes/"_s + id, 404, u"Commande inconnue."_s);
    a.passe();
    ASSERT_EQ(incidents(a).size(), 1u);
    EXPECT_EQ(incidents(a).front().type, u"commande_table"_s);
    EXPECT_FALSE(incidents(a).front().message.isEmpty());
    EXPECT_EQ(incidents(a).front().libelle, u"Table 12"_s);
    EXPECT_FALSE(await(a.base()->getCommande(id))->synced);
    // The clock has not moved since the refusal, so this pass must leave the order alone and the
    // number of sends stays at 1.
    a.passe();
    EXPECT_EQ(envois(id).size(), 1) << "not before 60 s";
    horloge.advance(std::chrono::seconds(RestaurantSync::kAttenteDeCoteS));
    a.passe();
    EXPECT_EQ(envois(id).size(), 2);
    EXPECT_TRUE(await(a.base()->getCommande(id))->synced);
    EXPECT_TRUE(incidents(a).empty()) << "an accepted send clears the incident";

    // A 403: the message, then a cautious send at once, without discount, tip, payments, gift,
    // finished status or a cancelled line the kitchen already had.
    Local::LocalCommandesTableCompanion remise;
    remise.remiseType = std::optional(u"POURCENT"_s);
    remise.remiseValeur = 10.0;
    remise.pourboire = 500.0;
    remise.statut = u"ANNULEE"_s;
    remise.paiementsJson = Remote::PaiementPartiel::ecrire({{.id = u"p1"_s, .montant = 1000}});
    // The database is changed directly, so the test notes the three fields itself. They are
    // expected in the first send and must be gone from the cautious one.
    Restaurant::suiviEnvois().noter(id, QStringList{u"remise"_s, u"pourboire"_s, u"statut"_s});
    await(a.base()->modifierCommande(id, remise));
    auto offerte = Local::LocalLignesCommandeCompanion::insert(u"offerte"_s, id, u"Eau"_s, 500, horloge.now());
    offerte.offert = true;
    await(a.base()->ajouterLigne(offerte));
    auto annulee = Local::LocalLignesCommandeCompanion::insert(u"annulee"_s, id, u"Alloco"_s, 1000, horloge.now());
    annulee.statut = u"ANNULEE"_s;
    // The sending time marks a line the kitchen has received; that, together with its cancelled
    // state, is what keeps it out of the cautious send.
    annulee.envoyeeLe = std::optional(horloge.now());
    await(a.base()->ajouterLigne(annulee));
    refuser(u"/restaurant/commandes/"_s + id, 403, u"Action réservée au gérant."_s);
    a.passe();
    // Four sends so far: the 404, the one accepted after the wait, the 403 and the cautious one
    // that followed in the same pass. Indexes 2 and 3 below are therefore the last two.
    ASSERT_EQ(envois(id).size(), 4);
    EXPECT_EQ(message(a), u"Action réservée au gérant."_s);
    const QJsonObject premier = envois(id).at(2);
    const QJsonObject prudent = envois(id).at(3);
    EXPECT_TRUE(premier.contains(u"remise_type"_s) && premier.contains(u"pourboire"_s) && premier.contains(u"statut"_s));
    EXPECT_TRUE(premier.contains(u"paiements"_s));
    // The order has three lines, but l1 was accepted earlier and has not changed since, so just
    // the gift and the cancelled line travel.
    EXPECT_EQ(premier.value(u"lignes"_s).toArray().size(), 2);
    for (const char *cle : {"remise_type", "remise_valeur", "pourboire", "paiements", "statut"})
        EXPECT_FALSE(prudent.contains(QLatin1String(cle))) << cle;
    const QJsonArray lignesPrudentes = prudent.value(u"lignes"_s).toArray();
    ASSERT_EQ(lignesPrudentes.size(), 1) << "the cancelled line the kitchen had stays out";
    EXPECT_EQ(lignesPrudentes.first().toObject().value(u"id"_s).toString(), u"offerte"_s);
    // The line itself is sent, so the dish is not lost; it goes without the mark of a gift.
    EXPECT_FALSE(lignesPrudentes.first().toObject().contains(u"offert"_s));
    EXPECT_TRUE(incidents(a).empty());
}

TEST_F(RestaurantSyncTest, ConflictsOfAnOrder)
{
    // A paid order refused: tried again after 20 s, without incident.
    const QString payee = ouvrir(a, u"t1"_s);
    // The state and the sale "v1" are written directly, which gives a paid order without taking a
    // payment or opening a cash session.
    await(Restaurant::changerStatutCommande(a.base(), payee, u"PAYEE"_s, u"v1"_s));
    refuser(u"/restaurant/commandes/"_s + payee, 409, u"Déjà encaissée."_s);
    a.passe();
    EXPECT_TRUE(incidents(a).empty());
    // Run with the clock unmoved: the refused order is still waiting, and a second send here would
    // mean the delay is not kept.
    a.passe();
    EXPECT_EQ(envois(payee).size(), 1);
    horloge.advance(std::chrono::seconds(RestaurantSync::kAttentePayeeS));
    a.passe();
    EXPECT_EQ(envois(payee).size(), 2);

    // Another open order at the table: the unsent lines join it and the user is told.
    const QString premiere = ouvrir(a, u"t2"_s);
    a.passe();
    // The device accepts a second order on a table that already has one; it is the server's answer
    // that brings the two together.
    const QString seconde = ouvrir(a, u"t2"_s);
    ligne(a, u"l9"_s, seconde, u"CUISINE"_s, u"A_ENVOYER"_s);
    refuser(u"/restaurant/commandes/"_s + seconde, 409, u"Table occupée."_s);
    a.passe();
    EXPECT_EQ(message(a), u"Articles ajoutés à la commande en cours de la table."_s);
    // The second order is emptied and then cancelled on the device, so it no longer shows as open
    // at the table.
    EXPECT_EQ(await(a.base()->getCommande(seconde))->statut, u"ANNULEE"_s);
    EXPECT_EQ(await(a.base()->getLignesCommande(premiere)).size(), 1u);
    EXPECT_TRUE(incidents(a).empty());
}

// Two devices open the same table at once: this one is refused before it has pulled the other's
// order, and once it has, its lines join that order; the emptied order is never sent again, so its
// incident must not stay behind saying something waits.
TEST_F(RestaurantSyncTest, TheEmptiedOrdersIncidentLiftsWhenItsLinesJoinTheOtherDevicesOrder)
{
    restaurant.ajouterTable(u"b1"_s, {u"t1"_s, u"1"_s, u"Salle"_s, 0});
    // Placed on the server without a pass of this device, which therefore opens its own order on
    // t1 without knowing of the other one.
    restaurant.ajouterCommande(QJsonObject{{"id", "de-b"}, {"boutique_id", "b1"}, {"table_id", "t1"}, {"statut", "OUVERTE"},
                                           {"lignes", QJsonArray{}}});
    const QString id = ouvrir(a, u"t1"_s);
    ligne(a, u"l1"_s, id, u"CUISINE"_s, u"A_ENVOYER"_s);
    refuser(u"/restaurant/commandes/"_s + id, 409, u"Une commande est déjà ouverte à cette table."_s);
    a.passe();
    // At the moment of the refusal there is no other order on this device for the lines to join,
    // so the order is set aside with an incident instead.
    ASSERT_EQ(incidents(a).size(), 1u);
    EXPECT_EQ(incidents(a).front().libelle, u"Table 1"_s);
    ASSERT_TRUE(await(a.base()->getCommande(u"de-b"_s)).has_value()) << "pulled after the refusal";

    horloge.advance(std::chrono::seconds(RestaurantSync::kAttenteDeCoteS));
    // The same refusal as before now has another outcome, because the order fetched in the
    // meantime gives the lines a place to go.
    refuser(u"/restaurant/commandes/"_s + id, 409, u"Une commande est déjà ouverte à cette table."_s);
    a.passe();
    EXPECT_EQ(message(a), u"Articles ajoutés à la commande en cours de la table."_s);
    EXPECT_EQ(await(a.base()->getCommande(id))->statut, u"ANNULEE"_s);
    EXPECT_EQ(await(a.base()->getLignesCommande(u"de-b"_s)).size(), 1u);
    EXPECT_TRUE(incidents(a).empty());
    // One more pass is needed for the joined line to reach the server under "de-b"; until then it
    // is on this device alone.
    a.passe();
    EXPECT_EQ(restaurant.commande(u"de-b"_s)->value(u"lignes"_s).toArray().size(), 1) << "nothing lost";
    EXPECT_TRUE(incidents(a).empty());
}

TEST_F(RestaurantSyncTest, TheServerAnswersWithAnotherOrderOrLosesItsAnswer)
{
    // Another device opened table t3 first: the server answers with its order, the lines follow.
    restaurant.ajouterCommande(QJsonObject{{"id", "autre"}, {"boutique_id", "b1"}, {"table_id", "t3"}, {"statut", "OUVERTE"},
                                           {"lignes", QJsonArray{}}});
    const QString id = ouvrir(a, u"t3"_s);
    ligne(a, u"l1"_s, id);
    // The send is accepted, but the order in the answer has another identifier. The device must
    // then cancel its own and move the line, or the table would show two open orders.
    a.passe();
    EXPECT_EQ(await(a.base()->getCommande(id))->statut, u"ANNULEE"_s);
    const auto lignes = await(a.base()->getLignesCommande(u"autre"_s));
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes.front().id, u"l1"_s);
    a.passe();
    EXPECT_EQ(restaurant.commande(u"autre"_s)->value(u"lignes"_s).toArray().size(), 1);

    // The answer is lost after the server stored the order: the resend leaves one order.
    const QString perdue = ouvrir(a, u"t4"_s);
    // The request is carried out and its answer is lost, so the device cannot tell this from a
    // send that never arrived and leaves the order unsent.
    serveur.http().failRequest(u"PUT"_s, ContractServer::api(u"/restaurant/commandes/"_s + perdue), 1,
                               FakeServer::dropped(), FakeServer::Handling::Applied);
    // The first pass stores the order on the server, the second sends it again under the same
    // identifier, which replaces it instead of adding another.
    a.passe();
    a.passe();
    EXPECT_TRUE(await(a.base()->getCommande(perdue))->synced);
    int serveurs = 0;
    for (const QJsonObject &c : restaurant.commandes(u"b1"_s))
        serveurs += c.value(u"table_id"_s).toString() == u"t4";
    EXPECT_EQ(serveurs, 1);
}

TEST_F(RestaurantSyncTest, OfflineEndsTheExchangesQuietlyAndSlipsStillPrint)
{
    const QString id = ouvrir(a);
    ligne(a, u"l1"_s, id);
    // The tables are asked for before the orders are sent, so a 401 at that point ends the
    // exchange early and the order is never sent in this pass.
    refuser(u"/restaurant/tables"_s, 401, u"Session expirée."_s, 1, u"GET"_s);
    a.passe();
    EXPECT_TRUE(envois(id).isEmpty());
    EXPECT_FALSE(await(a.base()->getCommande(id))->synced);
    // Printing works from the lines in the device's database and needs nothing from the server.
    EXPECT_EQ(a.recu(u"POS-58"_s).size(), 1) << "the slips print all the same";
    EXPECT_TRUE(incidents(a).empty());
}

TEST_F(RestaurantSyncTest, ASwitchOfModeStopsThePassBeforeItsNextRequest)
{
    const QString id = ouvrir(a);
    // The first request of the pass is held, so the mode can change while the pass waits for it.
    serveur.http().failRequest(u"GET"_s, ContractServer::api(u"/restaurant/tables"_s), 1,
                               FakeServer::held(FakeServer::json(200, QJsonArray{})));
    int finis = 0;
    const auto suivre = [&finis](QCoro::Task<void> passe) -> QCoro::Task<void> {
        co_await std::move(passe);
        ++finis;
    };
    Async::launch(suivre(a.sync()->synchroniser()));
    ASSERT_TRUE(waitUntil([&] { return serveur.retenues() == 1; }));
    // Set before the answer is released: when the pass resumes, it has to look at the mode again
    // before it asks for the menu or sends the order.
    a.container->read(Core::modeFormationProvider.notifier()).set(true);
    serveur.liberer();
    ASSERT_TRUE(waitUntil([&] { return finis == 1; }));
    EXPECT_EQ(demandes(u"GET"_s, u"/restaurant/menu"_s), 0);
    EXPECT_TRUE(envois(id).isEmpty());
    // The order stays marked as unsent, so stopping the pass has not lost it.
    EXPECT_FALSE(await(a.base()->getCommande(id))->synced);
}

TEST_F(RestaurantSyncTest, APassCleansTheOldFinishedOrders)
{
    const QString ancienne = horloge.now().addDays(-2).toString(Qt::ISODate);
    const QString recente = horloge.now().addSecs(-3600).toString(Qt::ISODate);
    // Folded as if received from the server, which is the simplest way to choose the closing time:
    // one order closed two days ago, the other an hour ago.
    for (const auto &[id, fermee] : {std::pair{u"vieille"_s, ancienne}, std::pair{u"hier"_s, recente}})
        await(Restaurant::fusionnerCommandeServeur(a.base(), u"b1"_s,
                                                   QJsonObject{{"id", id}, {"statut", "PAYEE"}, {"fermee_le", fermee}}));
    a.passe();
    // Polled, because the cleaning may end after the pass itself has returned.
    EXPECT_TRUE(waitUntil([&] { return !await(a.base()->getCommande(u"vieille"_s)).has_value(); }));
    EXPECT_TRUE(await(a.base()->getCommande(u"hier"_s)).has_value());
}

TEST_F(RestaurantSyncTest, PagesOfChanges)
{
    for (int i = 0; i < 3; ++i)
        restaurant.ajouterCommande(QJsonObject{{"id", u"s%1"_s.arg(i)}, {"boutique_id", "b1"}, {"statut", "OUVERTE"}});
    // Three orders with two to a page make exactly two requests: the first without a starting
    // instant, the second from the instant given by the first page.
    restaurant.setTaillePage(2);
    a.passe();
    const auto pages = serveur.requetes(u"GET"_s, u"/restaurant/commandes"_s);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_FALSE(pages.at(0).query.hasQueryItem(u"depuis"_s));
    const QDateTime suite = QDateTime::fromString(pages.at(1).query.queryItemValue(u"depuis"_s), Qt::ISODateWithMs);
    EXPECT_TRUE(suite.isValid()) << "the page's instant, unchanged";
    // Back to a page large enough for everything, so the next pass adds a single request, the
    // third.
    restaurant.setTaillePage(50);
    a.passe();
    const auto apres = serveur.requetes(u"GET"_s, u"/restaurant/commandes"_s);
    ASSERT_EQ(apres.size(), 3);
    const QDateTime curseur = QDateTime::fromString(apres.at(2).query.queryItemValue(u"depuis"_s), Qt::ISODateWithMs);
    // The server's instants follow the real time and not the fixture's clock. The cursor is 30 s
    // back; comparing with 25 leaves 5 s for the test itself to run.
    EXPECT_LT(curseur, QDateTime::currentDateTimeUtc().addSecs(-25)) << "the last page's instant less 30 s";
    EXPECT_EQ(await(a.base()->getCommande(u"s2"_s))->statut, u"OUVERTE"_s);

    // A page that always says more follow: ten a pass, never an eleventh.
    restaurant.pagesSansFin(true);
    // Counted from here, since the passes above have already made requests to the same path.
    const int avant = int(serveur.requetes(u"GET"_s, u"/restaurant/commandes"_s).size());
    a.passe();
    EXPECT_EQ(int(serveur.requetes(u"GET"_s, u"/restaurant/commandes"_s).size()) - avant, RestaurantSync::kPagesParPasse);
}

TEST_F(RestaurantSyncTest, AnUnreadableOrderIsSetAsideAndTheRestGoesOn)
{
    // Declared before the pass that logs the warning, as the warning is expected for as long as
    // this object lives.
    const Kovalu::Testing::ExpectedQtWarning avertissementIgnoree(QStringLiteral("Commande du serveur ignorée"));
    restaurant.ajouterCommande(QJsonObject{{"id", "abimee"}, {"boutique_id", "b1"}, {"statut", "OUVERTE"}});
    restaurant.ajouterCommande(QJsonObject{{"id", "saine"}, {"boutique_id", "b1"}, {"statut", "OUVERTE"}});
    // The client's name becomes a number, a type the device does not accept for it, while the
    // other order stays as it was.
    restaurant.abimer(u"abimee"_s, u"nom_client"_s, 12);
    const QString id = ouvrir(a);
    ligne(a, u"l1"_s, id);
    a.passe();
    EXPECT_TRUE(await(a.base()->getCommande(u"saine"_s)).has_value());
    EXPECT_FALSE(await(a.base()->getCommande(u"abimee"_s)).has_value());
    ASSERT_EQ(incidents(a).size(), 1u);
    EXPECT_EQ(incidents(a).front().elementId, u"abimee"_s);
    // The incident is a notice: it tells the user about the record, and nothing on this device is
    // waiting to be sent for it.
    EXPECT_TRUE(incidents(a).front().informatif);
    EXPECT_EQ(a.recu(u"POS-58"_s).size(), 1) << "the slips still print";

    // The cursor moved on: the next pass does not meet it again.
    restaurant.ajouterCommande(QJsonObject{{"id", "nouvelle"}, {"boutique_id", "b1"}, {"statut", "OUVERTE"}});
    horloge.advance(std::chrono::seconds(31));
    a.passe();
    EXPECT_TRUE(await(a.base()->getCommande(u"nouvelle"_s)).has_value());
}

// Each record below cannot be stored as it is: it is set aside with a notice, the others of the
// page are folded and the cursor moves on, so the orders after it keep arriving.
TEST_F(RestaurantSyncTest, ARecordOfAPageThatCannotBeStoredIsSetAside)
{
    const Kovalu::Testing::ExpectedQtWarning avertissementIgnoree(QStringLiteral("Commande du serveur ignorée"));
    const auto ligne = [](const QString &id, const QJsonObject &valeurs) {
        // The base values make a line that can be stored, so each case has one thing wrong, the
        // one it names. For an empty identifier the key is removed altogether rather than sent
        // empty.
        QJsonObject l{{"id", id}, {"nom", "Garba"}, {"prix_unitaire", 1500}, {"quantite", 1}};
        for (auto it = valeurs.begin(); it != valeurs.end(); ++it)
            l.insert(it.key(), it.value());
        if (id.isEmpty())
            l.remove(u"id"_s);
        return l;
    };
    struct Cas {
        const char *nom;
        QString id; // empty: the order comes without one
        QJsonObject valeurs;
    };
    // The limits come from the stored types: 1e400 is beyond the largest double, about 1.8e308;
    // 1e300 is a valid double but no 64-bit integer; and 99999999999999999999 exceeds
    // 9223372036854775807, the largest one.
    const std::vector<Cas> cas{
        {"a price of nan", u"prix-nan"_s, {{"lignes", QJsonArray{ligne(u"l-nan"_s, {{"prix_unitaire", "nan"}})}}}},
        {"a price of inf", u"prix-inf"_s, {{"lignes", QJsonArray{ligne(u"l-inf"_s, {{"prix_unitaire", "inf"}})}}}},
        {"a price beyond a real", u"prix-1e400"_s, {{"lignes", QJsonArray{ligne(u"l-1e400"_s, {{"prix_unitaire", "1e400"}})}}}},
        {"a tip of inf", u"pourboire-inf"_s, {{"pourboire", "inf"}}},
        {"a discount of nan", u"remise-nan"_s, {{"remise_type", "MONTANT"}, {"remise_valeur", "nan"}}},
        {"guests beyond 64 bits", u"couverts"_s, {{"couverts", 1e300}}},
        {"a quantity beyond 64 bits", u"quantite"_s, {{"lignes", QJsonArray{ligne(u"l-q"_s, {{"quantite", -1e300}})}}}},
        {"paid units beyond 64 bits in a text", u"payee"_s,
         {{"lignes", QJsonArray{ligne(u"l-p"_s, {{"quantite_payee", "99999999999999999999"}})}}}},
        {"a negative quantity", u"quantite-negative"_s, {{"lignes", QJsonArray{ligne(u"l-qn"_s, {{"quantite", -2}})}}}},
        {"a negative price", u"prix-negatif"_s, {{"lignes", QJsonArray{ligne(u"l-pn"_s, {{"prix_unitaire", "-1500"}})}}}},
        {"negative paid units", u"payee-negative"_s, {{"lignes", QJsonArray{ligne(u"l-ppn"_s, {{"quantite_payee", -1}})}}}},
        {"lines without identifier", u"lignes-sans-id"_s, {{"lignes", QJsonArray{ligne({}, {}), ligne({}, {})}}}},
        {"an order without identifier", QString(), {{"lignes", QJsonArray{ligne(u"l-orpheline"_s, {})}}}},
    };
    for (const Cas &c : cas) {
        QJsonObject commande = c.valeurs;
        commande.insert(u"boutique_id"_s, u"b1"_s);
        commande.insert(u"statut"_s, u"OUVERTE"_s);
        if (!c.id.isEmpty())
            commande.insert(u"id"_s, c.id);
        restaurant.ajouterCommande(commande);
    }
    // Added after all the damaged ones, so it is stored only if the folding carries on past them.
    restaurant.ajouterCommande(QJsonObject{{"id", "saine"}, {"boutique_id", "b1"}, {"statut", "OUVERTE"},
                                           {"lignes", QJsonArray{ligne(u"l-saine"_s, {})}}});
    a.passe();

    EXPECT_TRUE(await(a.base()->getCommande(u"saine"_s)).has_value()) << "the rest of the page is folded";
    EXPECT_EQ(await(a.base()->getLignesCommande(u"saine"_s)).size(), 1u);
    const auto notes = incidents(a);
    for (const Cas &c : cas) {
        EXPECT_FALSE(await(a.base()->getCommande(c.id)).has_value()) << c.nom;
        // An order is refused as a whole: no line may stay behind without it, not even where a
        // single field of one line was wrong.
        EXPECT_TRUE(await(a.base()->getLignesCommande(c.id)).empty()) << c.nom;
        const auto note = std::find_if(notes.cbegin(), notes.cend(), [&](const auto &i) { return i.elementId == c.id; });
        ASSERT_NE(note, notes.cend()) << c.nom;
        EXPECT_TRUE(note->informatif) << c.nom;
        EXPECT_FALSE(note->message.isEmpty()) << c.nom;
    }
    // One notice for each damaged order, so the two lines without identifier give one between them
    // and the readable order gives none.
    EXPECT_EQ(notes.size(), cas.size());

    a.passe();
    const auto pages = serveur.requetes(u"GET"_s, u"/restaurant/commandes"_s);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.back().query.hasQueryItem(u"depuis"_s)) << "the cursor was stored";
}

// A table without identifier, or whose position is beyond 64 bits, is left out with a notice.
TEST_F(RestaurantSyncTest, AnUnreadableTableIsLeftOutOfTheFloorPlan)
{
    const Kovalu::Testing::ExpectedQtWarning avertissementIgnoree(QStringLiteral("Table du serveur ignorée"));
    struct Cas {
        const char *nom;
        QJsonObject table;
        std::optional<QString> stockee; // its identifier once stored; none: left out
    };
    // The last two rows show what is still accepted: a normal table, and one whose identifier is
    // the number 7, stored as the text "7".
    const std::vector<Cas> cas{
        {"without identifier", QJsonObject{{"nom", "Sans id"}}, std::nullopt},
        {"a null identifier", QJsonObject{{"id", QJsonValue::Null}, {"nom", "Nulle"}}, std::nullopt},
        {"an empty identifier", QJsonObject{{"id", ""}, {"nom", "Vide"}}, std::nullopt},
        {"a position beyond 64 bits", QJsonObject{{"id", "loin"}, {"nom", "Loin"}, {"ordre", 1e300}}, std::nullopt},
        {"a readable one", QJsonObject{{"id", "t1"}, {"nom", "1"}, {"ordre", 2}}, u"t1"_s},
        {"a numeric identifier", QJsonObject{{"id", 7}, {"nom", "7"}, {"ordre", 3}}, u"7"_s},
    };
    QJsonArray tables;
    for (const Cas &c : cas)
        tables.append(c.table);
    // The list is given as the raw answer to the request, so the device receives the damaged
    // entries exactly as written above.
    serveur.http().failRequest(u"GET"_s, ContractServer::api(u"/restaurant/tables"_s), 1, FakeServer::json(200, tables));
    a.passe();
    QStringList attendues;
    for (const Cas &c : cas)
        if (c.stockee)
            attendues << *c.stockee;
    QStringList stockees;
    // The stored tables come back in plan order; positions 2 and 3 match the order of the cases,
    // so the two lists can be compared directly.
    for (const auto &t : await(a.base()->getTablesResto(u"b1"_s)))
        stockees << t.id;
    EXPECT_EQ(stockees, attendues);
    QStringList notes;
    for (const auto &note : incidents(a)) {
        EXPECT_EQ(note.type, u"table_resto"_s);
        EXPECT_TRUE(note.informatif);
        notes << note.elementId;
    }
    // Sorted because the order of the incidents is not what is being tested. Three tables have no
    // identifier but share one notice, and "loin" has its own, which makes two.
    notes.sort();
    EXPECT_EQ(notes, (QStringList{QString(), u"loin"_s})) << "the tables without identifier share one notice";
}

TEST_F(RestaurantSyncTest, AnUnreadableOptionGroupIsLeftOutOfTheMenu)
{
    const Kovalu::Testing::ExpectedQtWarning avertissementIgnore(QStringLiteral("Groupe d’options ignoré"));
    restaurant.ajouterGroupe(u"b1"_s, QJsonObject{{"nom", "Sans identifiant"}});
    // The options are a text where a list is expected. The group is dropped whole rather than kept
    // without its options, and g3, which has no options at all, is accepted.
    restaurant.ajouterGroupe(u"b1"_s, QJsonObject{{"id", "g2"}, {"nom", "Cuisson"}, {"options", "pas une liste"}});
    restaurant.ajouterGroupe(u"b1"_s, QJsonObject{{"id", "g3"}, {"nom", "Accompagnement"}});
    const QString id = ouvrir(a);
    a.passe();
    const auto groupes = await(a.base()->getGroupesOptions(u"b1"_s));
    ASSERT_EQ(groupes.size(), 1u);
    EXPECT_EQ(groupes.front().id, u"g3"_s);
    EXPECT_TRUE(await(a.base()->getCommande(id))->synced) << "the orders go on";
}

TEST_F(RestaurantSyncTest, OpeningAndSavingCommands)
{
    auto actions = a.container->read(Restaurant::actionsRestaurantProvider);
    // The limit for a client's name is 60 units. The emoji sits at units 60 and 61, so cutting at
    // 60 would leave half of it, and the name stops at 59.
    const QString emoji = QString(59, u'a') + u"😀"_s; // 61 units: the emoji would be cut in half
    struct Cas {
        const char *nom;
        std::optional<QString> table;
        int couverts;
        std::optional<QString> client;
        std::optional<Restaurant::ActionsRestaurant::Livraison> livraison;
        QString type;
        qint64 couvertsStockes;
        std::optional<QString> clientStocke;
    };
    // Values out of range are brought back and not refused: 120 guests become 99 and -3 become 0.
    // The type follows from the arguments: a table gives SUR_PLACE, a delivery LIVRAISON, and
    // neither gives EMPORTER.
    const std::vector<Cas> cas{
        {"120 guests at a table", u"t1"_s, 120, std::nullopt, std::nullopt, u"SUR_PLACE"_s, 99, std::nullopt},
        {"-3 guests, take-out", std::nullopt, -3, QString(75, u'k'), std::nullopt, u"EMPORTER"_s, 0, QString(60, u'k')},
        {"an emoji is never split", std::nullopt, 0, emoji, std::nullopt, u"EMPORTER"_s, 0, QString(59, u'a')},
        {"a delivery", std::nullopt, 1, std::nullopt,
         Restaurant::ActionsRestaurant::Livraison{QString(300, u'x'), u"  07 08 09 10 11 "_s}, u"LIVRAISON"_s, 1,
         std::nullopt},
    };
    for (const Cas &c : cas) {
        const auto id = await(actions->ouvrir(c.table, c.couverts, c.client, c.livraison));
        ASSERT_TRUE(id) << c.nom;
        const auto stockee = await(a.base()->getCommande(*id));
        EXPECT_EQ(stockee->type, c.type) << c.nom;
        EXPECT_EQ(stockee->couverts, c.couvertsStockes) << c.nom;
        EXPECT_EQ(stockee->nomClient, c.clientStocke) << c.nom;
        EXPECT_EQ(stockee->rev, 1) << c.nom;
        EXPECT_EQ(stockee->serveurNom, u"Awa"_s) << c.nom;
        if (c.livraison) {
            // The spaces around the number are removed and those inside it kept, while the address
            // of 300 characters is cut to 255.
            EXPECT_EQ(stockee->telephoneClient, u"07 08 09 10 11"_s) << c.nom;
            EXPECT_EQ(stockee->adresseLivraison->size(), 255) << c.nom;
        }
    }

    // Two quick saves: fresh ids, positions 0..n-1, unsent, one pass.
    const int avant = a.sync()->passes();
    // The second table comes without an identifier and must be given one; names and zones lose
    // their outer spaces, and the position is the rank in this list.
    await(actions->enregistrerTables({{u"t1"_s, u" 1 "_s, u"Salle"_s}, {std::nullopt, u"Terrasse"_s, u" Dehors "_s},
                                      {u"t3"_s, u"3"_s, {}}}));
    await(actions->enregistrerGroupes({Remote::GroupeOptions{.id = u"g1"_s}, Remote::GroupeOptions{.id = u"g2"_s}}));
    const auto tables = await(a.base()->getTablesResto(u"b1"_s));
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].nom, u"1"_s);
    EXPECT_FALSE(tables[1].id.isEmpty());
    EXPECT_EQ(tables[1].zone, u"Dehors"_s);
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].ordre, qint64(i));
        EXPECT_FALSE(tables[i].synced);
    }
    const auto groupes = await(a.base()->getGroupesOptions(u"b1"_s));
    ASSERT_EQ(groupes.size(), 2u);
    EXPECT_EQ(groupes[1].ordre, 1);
    // The two saves come within the same delay, as the clock did not move between them, so one
    // pass serves both.
    horloge.advance(std::chrono::milliseconds(RestaurantSync::kDebounceMs));
    EXPECT_EQ(a.sync()->passes(), avant + 1);
    EXPECT_TRUE(waitUntil([&] { return restaurant.tables(u"b1"_s).size() == 3; }));
    // Lets the work under way finish before the last count, so that a second pass started by the
    // first would be seen.
    EXPECT_TRUE(waitUntilIdle());
    EXPECT_EQ(a.sync()->passes(), avant + 1);
}

TEST_F(RestaurantSyncTest, SwitchingSlipsOnPrintsOnlyWhatComesAfter)
{
    // The fixture switches the slips on for this device; the setting is removed again before the
    // first pass.
    a.stockage->values.remove(QString::fromLatin1(Core::SecureStorageService::kBonsCuisine));
    const QString id = ouvrir(a);
    ligne(a, u"l1"_s, id);
    ligne(a, u"l2"_s, id);
    a.passe();
    EXPECT_TRUE(a.transport->envois.isEmpty()) << "slips off: nothing printed";
    // Switching on has to settle the lines already in the kitchen as well as store the setting, or
    // l1 and l2 would come out at the next pass.
    await(a.container->read(Restaurant::imprimeBonsCuisineProvider.notifier()).changer(true));
    EXPECT_EQ(a.stockage->values.value(QString::fromLatin1(Core::SecureStorageService::kBonsCuisine)), u"1"_s);
    a.passe();
    EXPECT_TRUE(a.transport->envois.isEmpty()) << "the lines sent before are not printed in a burst";
    ligne(a, u"l3"_s, id);
    a.passe();
    // A single slip, for l3, added after the switch: the two older lines are still left out.
    ASSERT_EQ(a.transport->envois.size(), 1);
    EXPECT_TRUE(QString::fromLatin1(a.transport->envois.front().octets).contains(u"1 x Garba"_s));
}

TEST_F(RestaurantSyncTest, APrinterFailurePausesTheSlipsThirtySeconds)
{
    const QString id = ouvrir(a);
    ligne(a, u"l1"_s, id);
    // The failure is keyed by the saved key of the printer, "windows:POS-58", and not by its bare
    // name.
    a.transport->codes.insert(u"windows:POS-58"_s, 2);
    a.passe();
    EXPECT_EQ(await(Restaurant::lignesAImprimer(a.base(), u"b1"_s)).size(), 1u) << "what did not print stays to print";
    // The printer works again from here on, so if nothing prints in the next pass, the pause is
    // the reason and not the fault.
    a.transport->codes.clear();
    a.passe();
    EXPECT_TRUE(a.transport->envois.isEmpty()) << "printing waits 30 s after a failure";
    horloge.advance(std::chrono::seconds(RestaurantSync::kPauseImprimanteS));
    a.passe();
    EXPECT_EQ(a.transport->envois.size(), 1);
    // The line leaves the list once its slip has really come out, so a failed attempt delays it
    // without losing it.
    EXPECT_TRUE(await(Restaurant::lignesAImprimer(a.base(), u"b1"_s)).empty());
}

TEST_F(RestaurantSyncTest, TheLoopRunsEveryFourSecondsAndOnReturn)
{
    auto sync = a.sync();
    // Reading the provider is what starts the loop; the first pass is counted before the read
    // returns.
    a.container->read(Restaurant::restaurantBoucleProvider);
    EXPECT_EQ(sync->passes(), 1) << "a pass at once";
    // This call arrives during the first pass and so brings one more. The count is read after both
    // are over, to measure the four seconds from a loop at rest.
    await(sync->synchroniser());
    const int apres = sync->passes();
    horloge.advance(std::chrono::seconds(4));
    EXPECT_EQ(sync->passes(), apres + 1);
}

} // namespace
} // namespace Kovalu::Testing
