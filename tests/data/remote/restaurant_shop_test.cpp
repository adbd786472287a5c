// The restaurant's shared orders, tables and menu, and the supplies shop, against a loopback server.
#include "remote_fixture.h"

#include "core/errors/app_exception.h"
#include "core/json/json_format_error.h"
#include "data/remote/restaurant_api.h"
#include "data/remote/shop_api.h"

using namespace Kovalu;
using namespace Kovalu::Remote;
using Kovalu::Testing::await;

namespace {

// In UTC, so the bodies below can expect the fixed text "2025-03-09T12:00:00.000Z" whatever the
// machine's time zone.
const QDateTime kOuverte(QDate(2025, 3, 9), QTime(12, 0), Qt::UTC);

// Only these fields are set. The others keep their defaults, which the full body further down
// spells out: quantity 1, post CUISINE, status A_ENVOYER, service 0.
LigneEnvoyee ligne(const QString &id)
{
    LigneEnvoyee l;
    l.id = id;
    l.nom = QStringLiteral("Garba");
    l.prixUnitaire = 1500;
    l.creeeLe = kOuverte;
    return l;
}

// A table order with its four kinds of lines: already sent, with options, with damaged options,
// and cancelled after the kitchen received it.
EnvoiCommande envoiComplet()
{
    EnvoiCommande envoi;
    envoi.commande.id = QStringLiteral("cmd1");
    envoi.commande.tableId = QStringLiteral("t4");
    envoi.commande.nomClient = QStringLiteral("Koffi");
    envoi.commande.telephoneClient = QStringLiteral("0701020304");
    envoi.commande.couverts = 3;
    envoi.commande.ouverteLe = kOuverte;
    envoi.commande.pourboire = 500;
    // Two payments, of which p1 is declared known below, so p2 alone is sent. Its 1000.5 leaves as
    // "1000.50" and its time gains milliseconds.
    envoi.commande.paiementsJson = QStringLiteral(
        R"([{"id":"p1","montant":2000,"mode":"ESPECES","libelle":"","auteur":"Awa"},)"
        R"({"id":"p2","montant":1000.5,"mode":"MOBILE_MONEY","operateur":"WAVE","libelle":"Koffi","auteur":"Awa","le":"2025-03-09T12:30:00Z"}])");
    auto envoyee = ligne(QStringLiteral("l0"));
    // A synchronised line stays out of the body: l0 appears in none of the expected lists.
    envoyee.synced = true;
    auto avecOptions = ligne(QStringLiteral("l1"));
    avecOptions.produitId = QStringLiteral("prod1");
    avecOptions.quantite = 2;
    avecOptions.optionsJson = QStringLiteral(R"([{"groupe":"Cuisson","nom":"Bien cuit","prix":250}])");
    avecOptions.offert = true;
    auto abimee = ligne(QStringLiteral("l2"));
    // Text that cannot be parsed is sent as an empty "options" array, whereas l3, which has no
    // options text, is sent without the key.
    abimee.optionsJson = QStringLiteral("{pas du json");
    auto annulee = ligne(QStringLiteral("l3"));
    annulee.statut = QStringLiteral("ANNULEE");
    // The time of sending is what the cautious mode looks at: with it, the cancelled line is held
    // back; without it, the line goes.
    annulee.envoyeeLe = kOuverte.addSecs(60);
    envoi.lignes = {envoyee, avecOptions, abimee, annulee};
    // Only l2 is listed, so it alone carries "deplacer": true.
    envoi.lignesDeplacees = {{QStringLiteral("l2"), 7}};
    envoi.paiementsConnus = {QStringLiteral("p1")};
    // With this flag the discount, the tip, the payments and each line's "offert" are part of the
    // body; the waiter case below clears it and they disappear.
    envoi.encaisse = true;
    return envoi;
}

// Keeps the order of the lines, so comparing the result checks their sequence as well as their
// presence.
QStringList ids(const QJsonObject &corps)
{
    QStringList liste;
    for (const QJsonValue &l : corps.value("lignes").toArray())
        liste.append(l.toObject().value("id").toString());
    return liste;
}

class RestaurantTest : public Testing::RemoteTest {
protected:
    // The earlier requests must be cleared first: corps() goes through seule(), which expects
    // exactly one, and the table-driven test sends several times in the same fixture.
    QJsonObject envoyer(const EnvoiCommande &envoi)
    {
        server.clearRequests();
        await(restaurant.envoyerCommande("b1", envoi));
        return corps();
    }

    // The client needs a JSON object in return: an empty 200 answer to this route raises
    // JsonFormatError, as the test of refusals shows. Tests that want another answer script the
    // route again.
    void SetUp() override { repond("PUT", "/restaurant/commandes/cmd1", QJsonObject{{"id", "srv-1"}}); }

    RestaurantApi restaurant{http};
};

TEST_F(RestaurantTest, AnOrderNeverAcceptedSendsEveryGroup)
{
    // The whole body is compared, so an unexpected key fails the test just as a missing one does.
    // Amounts are text with two decimals ("1500.00"), while quantities, covers and service are
    // numbers. The order of keys does not count, but that of lines and payments does.
    const QJsonObject attendu{
        {"boutique_id", "b1"},
        {"table_id", "t4"},
        {"type", "SUR_PLACE"},
        {"nom_client", "Koffi"},
        {"telephone_client", "0701020304"},
        {"couverts", 3},
        {"statut", "OUVERTE"},
        {"remise_type", "AUCUNE"},
        {"remise_valeur", "0.00"},
        {"remise_motif", ""},
        {"pourboire", "500.00"},
        {"paiements", QJsonArray{QJsonObject{{"id", "p2"}, {"montant", "1000.50"}, {"mode", "MOBILE_MONEY"},
                                             {"operateur", "WAVE"}, {"libelle", "Koffi"}, {"auteur", "Awa"},
                                             {"le", "2025-03-09T12:30:00.000Z"}}}},
        {"ouverte_le", "2025-03-09T12:00:00.000Z"},
        {"lignes",
         QJsonArray{
             QJsonObject{{"id", "l1"}, {"produit_id", "prod1"}, {"nom", "Garba"}, {"prix_unitaire", "1500.00"},
                         {"quantite", 2}, {"note", ""}, {"poste", "CUISINE"}, {"statut", "A_ENVOYER"},
                         {"creee_le", "2025-03-09T12:00:00.000Z"}, {"service", 0}, {"offert", true}, {"motif", ""},
                         {"quantite_payee", 0}, {"deplacer", false},
                         {"options", QJsonArray{QJsonObject{{"groupe", "Cuisson"}, {"nom", "Bien cuit"}, {"prix", "250.00"}}}}},
             QJsonObject{{"id", "l2"}, {"nom", "Garba"}, {"prix_unitaire", "1500.00"}, {"quantite", 1}, {"note", ""},
                         {"poste", "CUISINE"}, {"statut", "A_ENVOYER"}, {"creee_le", "2025-03-09T12:00:00.000Z"},
                         {"service", 0}, {"offert", false}, {"motif", ""}, {"quantite_payee", 0}, {"deplacer", true},
                         {"options", QJsonArray{}}},
             QJsonObject{{"id", "l3"}, {"nom", "Garba"}, {"prix_unitaire", "1500.00"}, {"quantite", 1}, {"note", ""},
                         {"poste", "CUISINE"}, {"statut", "ANNULEE"}, {"creee_le", "2025-03-09T12:00:00.000Z"},
                         {"service", 0}, {"offert", false}, {"motif", ""}, {"quantite_payee", 0}, {"deplacer", false}},
         }},
    };
    EXPECT_EQ(envoyer(envoiComplet()), attendu);
    EXPECT_EQ(seule().method, "PUT");
}

TEST_F(RestaurantTest, WhatGoesDependsOnTheChangesTheUserAndTheCautiousMode)
{
    // The keys that may be left out. "type" and "ouverte_le" are not among them because each send
    // carries them, which the loop checks separately.
    const QStringList groupes{"table_id", "nom_client", "telephone_client", "couverts", "statut",
                              "remise_type", "remise_valeur", "remise_motif", "pourboire", "paiements"};
    // `presents` names the keys of `groupes` that must be in the body; those it does not name must
    // be absent. `lignes` gives the expected line ids in order.
    struct Cas {
        const char *nom;
        std::function<void(EnvoiCommande &)> preparer;
        QStringList presents;
        QStringList lignes;
        bool offert;
    };
    const QList<Cas> cas{
        {"after an accepted send, only the changed status",
         [](EnvoiCommande &e) {
             // On a synchronised order only the noted fields go, here "statut". "paiements"
             // follows another rule: it is present because p2 is still unknown to the server,
             // whatever the notes say.
             e.commande.synced = true;
             e.champsNotes = QHash<QString, qint64>{{"statut", 4}};
         },
         {"statut", "paiements"}, {"l1", "l2", "l3"}, true},
        {"nothing recorded and a synchronised row: no group",
         [](EnvoiCommande &e) { e.commande.synced = true; }, {"paiements"}, {"l1", "l2", "l3"}, true},
        {"a waiter's device",
         [](EnvoiCommande &e) { e.encaisse = false; },
         {"table_id", "nom_client", "telephone_client", "couverts", "statut"}, {"l1", "l2", "l3"}, false},
        {"a cautious send of an order in progress",
         [](EnvoiCommande &e) { e.prudent = true; },
         {"table_id", "nom_client", "telephone_client", "couverts", "statut"}, {"l1", "l2"}, false},
        {"a cautious send of a finished order",
         [](EnvoiCommande &e) {
             // Two effects in one case. With the status PAYEE, a cautious send leaves "statut"
             // out, though it sends it for an order in progress. Removing the time of sending from
             // index 3, which is l3, brings the cancelled line back into the list.
             e.prudent = true;
             e.commande.statut = QStringLiteral("PAYEE");
             e.lignes[3].envoyeeLe.reset();
         },
         {"table_id", "nom_client", "telephone_client", "couverts"}, {"l1", "l2", "l3"}, false},
        {"a discount of its own",
         [](EnvoiCommande &e) {
             // One note, "remise", covers three keys: type, value and reason. Marking p2 as known
             // leaves no payment to send, so "paiements" is absent rather than an empty array.
             e.commande.synced = true;
             e.commande.remiseType = QStringLiteral("POURCENT");
             e.commande.remiseValeur = 10;
             e.champsNotes = QHash<QString, qint64>{{"remise", 2}};
             e.paiementsConnus.insert(QStringLiteral("p2"));
         },
         {"remise_type", "remise_valeur", "remise_motif"}, {"l1", "l2", "l3"}, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh order for each case, so one case's changes do not leak into the next.
        EnvoiCommande envoi = envoiComplet();
        c.preparer(envoi);
        const QJsonObject corps = envoyer(envoi);
        for (const QString &cle : groupes)
            EXPECT_EQ(corps.contains(cle), c.presents.contains(cle)) << cle.toStdString();
        EXPECT_EQ(ids(corps), c.lignes);
        // The first line sent is l1 in each case, and it is offered. A device that does not cash
        // in must therefore omit the key, not send it as false.
        EXPECT_EQ(corps.value("lignes")[0].toObject().contains("offert"), c.offert);
        EXPECT_EQ(corps.value("type"), "SUR_PLACE");
        EXPECT_TRUE(corps.contains("ouverte_le"));
    }
    // This order was never synchronised, so the discount goes without any note: 250 becomes
    // "250.00". The local sale id is sent once it is set; the full body above, where it is not,
    // has no such key.
    EnvoiCommande remisee = envoiComplet();
    remisee.commande.remiseType = QStringLiteral("MONTANT");
    remisee.commande.remiseValeur = 250;
    remisee.commande.venteIdLocal = QStringLiteral("v-9");
    const QJsonObject corps = envoyer(remisee);
    EXPECT_EQ(corps.value("remise_type"), "MONTANT");
    EXPECT_EQ(corps.value("remise_valeur"), "250.00");
    EXPECT_EQ(corps.value("vente_id_local"), "v-9");
}

TEST_F(RestaurantTest, RefusalsArriveAsTheirKinds)
{
    // Replaces the answer scripted by SetUp for the same route.
    repond("PUT", "/restaurant/commandes/cmd1", QJsonObject{{"detail", "Réservé au caissier"}}, 403);
    EXPECT_THROW(await(restaurant.envoyerCommande("b1", envoiComplet())), Core::ForbiddenException);
    // Status 200 with no body is a reading failure for an order, while the reservation just below
    // accepts the same empty answer.
    repondVide("PUT", "/restaurant/commandes/cmd1");
    EXPECT_THROW(await(restaurant.envoyerCommande("b1", envoiComplet())), Kovalu::Json::JsonFormatError);

    repondVide("POST", "/restaurant/commandes/cmd1/encaissement");
    // The two failed sends above were recorded too, and corps() expects a single request.
    server.clearRequests();
    await(restaurant.reserverEncaissement("b1", "cmd1", "abc123"));
    EXPECT_EQ(corps(), (QJsonObject{{"boutique_id", "b1"}, {"jeton", "abc123"}, {"liberer", false}}));
    repond("POST", "/restaurant/commandes/cmd1/encaissement",
           QJsonObject{{"detail", QJsonObject{{"message", "Encaissement en cours sur un autre appareil."}}}}, 409);
    // Caught by hand because the text matters: the message sits one level down, in detail.message,
    // and must reach the exception without its wrapping.
    try {
        await(restaurant.reserverEncaissement("b1", "cmd1", "abc123", true));
        FAIL() << "no failure";
    } catch (const Core::ConflictException &echec) {
        EXPECT_EQ(echec.message(), "Encaissement en cours sur un autre appareil.");
    }
}

TEST_F(RestaurantTest, ChangesPages)
{
    // "suite" is the text "true", not a boolean, and reads as false: a doubtful value does not
    // announce another page.
    repond("GET", "/restaurant/commandes",
           QJsonObject{{"maintenant", "2025-03-09T12:00:00Z"}, {"commandes", QJsonArray{QJsonObject{{"id", "c1"}}}},
                       {"suite", "true"}});
    server.clearRequests();
    const ChangementsCommandes page = await(restaurant.changements("b1"));
    // Without a starting time, "depuis" is left out altogether instead of being sent empty.
    EXPECT_EQ(ordreQuery(), QStringList{"boutique_id=b1"});
    EXPECT_EQ(page.maintenant, "2025-03-09T12:00:00Z");
    EXPECT_EQ(page.commandes, (QList<QJsonObject>{QJsonObject{{"id", "c1"}}}));
    EXPECT_FALSE(page.suite);

    repond("GET", "/restaurant/commandes", QJsonObject{{"maintenant", "x"}, {"commandes", QJsonArray{}}, {"suite", true}});
    server.clearRequests();
    EXPECT_TRUE(await(restaurant.changements("b1", QStringLiteral("2025-03-09T12:00:00+00:00"))).suite);
    EXPECT_EQ(ordreQuery(), (QStringList{"boutique_id=b1", "depuis=2025-03-09T12:00:00+00:00"}));
    // ordreQuery() decodes the pairs, so the raw target is checked as well: the '+' of the offset
    // must leave as %2B, since a bare '+' in a query is commonly read as a space.
    EXPECT_TRUE(seule().target.contains("depuis=2025-03-09T12%3A00%3A00%2B00%3A00"));

    // In turn: no "maintenant", a number in its place, an object where the list belongs, and a
    // list holding a number. One bad entry fails the whole page; it is not skipped.
    for (const QJsonObject &mauvais : {QJsonObject{{"commandes", QJsonArray{}}},
                                       QJsonObject{{"maintenant", 3}, {"commandes", QJsonArray{}}},
                                       QJsonObject{{"maintenant", "x"}, {"commandes", QJsonObject{}}},
                                       QJsonObject{{"maintenant", "x"}, {"commandes", QJsonArray{1}}}}) {
        repond("GET", "/restaurant/commandes", mauvais);
        EXPECT_THROW(await(restaurant.changements("b1")), Kovalu::Json::JsonFormatError);
    }
}

TEST_F(RestaurantTest, TablesJournalAndMenu)
{
    TableEnvoyee table{.id = "t1", .nom = "12", .zone = "Terrasse", .ordre = 2};
    repond("PUT", "/restaurant/tables", QJsonArray{QJsonObject{{"id", "t1"}}});
    EXPECT_EQ(await(restaurant.enregistrerTables("b1", {table})).size(), 1);
    // No clearing is needed before this check, as the table update is the first request of the
    // test.
    EXPECT_EQ(corps(), (QJsonObject{{"boutique_id", "b1"},
                                    {"tables", QJsonArray{QJsonObject{{"id", "t1"}, {"nom", "12"}, {"zone", "Terrasse"},
                                                                      {"ordre", 2}}}}}));

    repond("GET", "/restaurant/journal", QJsonArray{QJsonObject{{"action", "ouverture"}}});
    server.clearRequests();
    EXPECT_EQ(await(restaurant.journal("b1", QDate(2025, 3, 9))).size(), 1);
    EXPECT_EQ(ordreQuery(), (QStringList{"boutique_id=b1", "jour=2025-03-09"}));

    // A list entry that is not an object fails the reading.
    repond("GET", "/restaurant/tables", QJsonArray{"t1"});
    EXPECT_THROW(await(restaurant.tables("b1")), Kovalu::Json::JsonFormatError);

    // The menu is read leniently: the text "1" counts as 1, a maximum of 50 comes down to 20 and
    // one of 0 goes up to 1. The numeric id 3 becomes "3", the absent name an empty text, and the
    // price "250" the number 250.
    repond("GET", "/restaurant/menu",
           QJsonObject{{"groupes", QJsonArray{QJsonObject{{"id", "g1"}, {"choix_min", "1"}, {"choix_max", 50},
                                                          {"options", QJsonArray{QJsonObject{{"id", 3}, {"prix", "250"}}}}},
                                              QJsonObject{{"id", "g2"}, {"choix_max", 0}}}},
                       {"epuises", QJsonArray{"p9"}}});
    const MenuServeur menu = await(restaurant.menu("b1"));
    ASSERT_EQ(menu.groupes.size(), 2);
    EXPECT_EQ(menu.groupes[0].choixMin, 1);
    EXPECT_EQ(menu.groupes[0].choixMax, 20);
    EXPECT_EQ(menu.groupes[0].options, (QList<OptionMenu>{{"3", "", 250}}));
    EXPECT_EQ(menu.groupes[1].choixMax, 1);
    EXPECT_EQ(menu.epuises, QStringList{"p9"});
    // An object without either list is an empty menu, not an error.
    repond("GET", "/restaurant/menu", QJsonObject{});
    EXPECT_EQ(await(restaurant.menu("b1")), MenuServeur{});

    repond("PUT", "/restaurant/groupes-options", QJsonObject{});
    server.clearRequests();
    const GroupeOptions cuisson{.id = "g1", .nom = "Cuisson", .choixMin = 1, .choixMax = 1,
                                .options = {{"o1", "Saignant", 0}, {"o2", "Bien cuit", 1500}}, .produitIds = {"p1"}};
    await(restaurant.enregistrerGroupes("b1", {cuisson}));
    EXPECT_EQ(corps(), (QJsonObject{{"boutique_id", "b1"},
                                    {"groupes", QJsonArray{QJsonObject{
                                                    {"id", "g1"}, {"nom", "Cuisson"}, {"choix_min", 1}, {"choix_max", 1},
                                                    {"options", QJsonArray{QJsonObject{{"id", "o1"}, {"nom", "Saignant"}, {"prix", "0.00"}},
                                                                           QJsonObject{{"id", "o2"}, {"nom", "Bien cuit"}, {"prix", "1500.00"}}}},
                                                    {"produit_ids", QJsonArray{"p1"}}}}}}));
    // toJson() keeps the price as the number 1500, while the request just checked wrote "1500.00".
    // The two forms are distinct, so a change to one must not be carried over to the other.
    EXPECT_EQ(cuisson.toJson().value("options")[1].toObject().value("prix"), 1500);

    repond("PUT", "/restaurant/epuises", QJsonObject{{"epuises", QJsonArray{"p1"}}});
    server.clearRequests();
    // The returned list comes from the server's answer; the request itself names one product and
    // its new state.
    EXPECT_EQ(await(restaurant.marquerEpuise("b1", "p1", true)).epuises, QStringList{"p1"});
    EXPECT_EQ(corps(), (QJsonObject{{"boutique_id", "b1"}, {"produit_id", "p1"}, {"epuise", true}}));
}

TEST(RestaurantRecords, StoredPaymentAndOptionTextsReadSafely)
{
    // Stored text that is not a list gives no payments instead of an exception.
    EXPECT_TRUE(PaiementPartiel::lire(R"({"id":"p1"})").isEmpty());
    // A single entry that is not an object empties the whole list, even though p1 beside it is
    // readable.
    EXPECT_TRUE(PaiementPartiel::lire(R"([1, {"id":"p1"}])").isEmpty());
    EXPECT_TRUE(PaiementPartiel::lire("").isEmpty());
    // Wrong types inside an object are tolerated: the id 7 becomes "7", the amount "1500" the
    // number 1500, and the absent mode falls back to ESPECES. The time 12 is not text, so it is
    // dropped and toJson() writes no "le" key.
    const auto paiements = PaiementPartiel::lire(R"([{"id":7,"montant":"1500","le":12}])");
    ASSERT_EQ(paiements.size(), 1);
    EXPECT_EQ(paiements[0].id, "7");
    EXPECT_EQ(paiements[0].mode, "ESPECES");
    EXPECT_EQ(paiements[0].montant, 1500);
    EXPECT_EQ(paiements[0].le, std::nullopt);
    EXPECT_FALSE(paiements[0].toJson().contains("le"));
    // An unreadable price counts as 0 and the option is kept, with empty group and name.
    EXPECT_EQ(OptionChoisie::lire(R"([{"prix":"abc"}])"), (QList<OptionChoisie>{{"", "", 0}}));
}

TEST(RestaurantRecords, OptionGroupsKeepOnlyObjectOptionsAndBoundTheirMinimum)
{
    // The first two fields are the raw JSON values, the last two the bounds expected after
    // reading.
    struct Cas {
        QJsonValue choixMin;
        QJsonValue choixMax;
        int min;
        int max;
    };
    // The results follow from bounding the maximum first, to 1..20, then the minimum to
    // 0..maximum. So 25 and 30 give 20 and 20, 3 and 2 give 2 and 2, and -3 gives 0. A null
    // maximum counts as 1, which pulls a minimum of 25 down to 1; a null minimum counts as 0.
    const Cas cas[] = {
        {1, 1, 1, 1},       {0, 3, 0, 3},       {2, 3, 2, 3},    {25, 30, 20, 20}, {25, QJsonValue(), 1, 1},
        {-3, 2, 0, 2},      {"2", "4", 2, 4},   {3, 2, 2, 2},    {QJsonValue(), QJsonValue(), 0, 1},
    };
    for (const Cas &c : cas) {
        // Names the case by its raw pair, for example [25,null].
        SCOPED_TRACE(QJsonDocument(QJsonArray{c.choixMin, c.choixMax}).toJson(QJsonDocument::Compact).toStdString());
        QJsonObject objet{{"id", "g1"}};
        if (!c.choixMin.isUndefined())
            objet.insert("choix_min", c.choixMin);
        if (!c.choixMax.isUndefined())
            objet.insert("choix_max", c.choixMax);
        const GroupeOptions g = GroupeOptions::fromJson(objet);
        EXPECT_EQ(g.choixMin, c.min);
        EXPECT_EQ(g.choixMax, c.max);
    }

    // Of the six entries only the object survives. Strangers in this list are skipped one by one,
    // unlike in the stored payments, where one of them empties the list.
    const GroupeOptions g = GroupeOptions::fromJson(
        {{"id", "g1"},
         {"options", QJsonArray{1, "Saignant", QJsonValue::Null, QJsonArray{}, true,
                                QJsonObject{{"id", 7}, {"nom", "Bien cuit"}, {"prix", "250"}}}}});
    EXPECT_EQ(g.options, (QList<OptionMenu>{{"7", "Bien cuit", 250}})) << "no option with the id \"null\"";
    // A list is expected: anything else fails the reading, as for the products.
    for (const QJsonValue &mauvais : {QJsonValue("o1"), QJsonValue(QJsonObject{{"id", "o1"}}), QJsonValue(3)}) {
        EXPECT_THROW(GroupeOptions::fromJson({{"id", "g1"}, {"options", mauvais}}), Kovalu::Json::JsonFormatError);
        EXPECT_THROW(GroupeOptions::fromJson({{"id", "g1"}, {"produit_ids", mauvais}}), Kovalu::Json::JsonFormatError);
    }
    // An explicit null is read as no options, as an absent key is; it does not fail like the other
    // values that are not lists.
    EXPECT_TRUE(GroupeOptions::fromJson({{"id", "g1"}, {"options", QJsonValue::Null}}).options.isEmpty());
}

class ShopTest : public Testing::RemoteTest {
protected:
    ShopApi shop{http};
};

TEST_F(ShopTest, ProductsReadWithTheirDefaults)
{
    // The first product gives its price as text and an old price that is no number; the second
    // lacks id, price and specs and has a null stock. Between them they exercise the fallbacks
    // checked below.
    repond("GET", "/shop/produits",
           QJsonArray{QJsonObject{{"id", "s1"}, {"nom", "Imprimante 58 mm"}, {"prix", "35000"}, {"ancien_prix", "abc"},
                                  {"specs", QJsonArray{12, "USB"}}, {"stock", 4}, {"is_new", true}, {"en_vente", true}},
                      QJsonObject{{"nom", "Rouleaux"}, {"ancien_prix", 2500}, {"categorie", "PAPIER"}, {"icone", "receipt"},
                                  {"image_url", "/media/r.jpg"}, {"stock", QJsonValue::Null}}});
    const auto produits = await(shop.getProduits());
    // The client adds this filter by itself; the call passes no argument.
    EXPECT_EQ(ordreQuery(), QStringList{"actifs=true"});
    ASSERT_EQ(produits.size(), 2);
    EXPECT_EQ(produits[0].prix, 35000);
    // An unreadable old price becomes absent, not 0.
    EXPECT_EQ(produits[0].ancienPrix, std::nullopt);
    EXPECT_EQ(produits[0].categorie, "ACCESSOIRES");
    EXPECT_EQ(produits[0].icone, "print");
    EXPECT_EQ(produits[0].specs, (QStringList{"12", "USB"}));
    EXPECT_EQ(produits[0].stock, 4);
    EXPECT_TRUE(produits[0].isNew);
    EXPECT_EQ(produits[0].imageUrl, std::nullopt);
    EXPECT_EQ(produits[1].id, "");
    EXPECT_EQ(produits[1].ancienPrix, 2500.0);
    EXPECT_EQ(produits[1].categorie, "PAPIER");
    EXPECT_EQ(produits[1].imageUrl, "/media/r.jpg");
    EXPECT_EQ(produits[1].stock, 0);

    // Stock is stricter than price: text and fractions fail the whole reading, although "35000" is
    // accepted as a price. A null stock, as above, is still 0.
    for (const QJsonArray &mauvais : {QJsonArray{QJsonObject{{"stock", "3"}}}, QJsonArray{QJsonObject{{"stock", 2.5}}},
                                      QJsonArray{"s1"}}) {
        repond("GET", "/shop/produits", mauvais);
        EXPECT_THROW(await(shop.getProduits()), Kovalu::Json::JsonFormatError);
    }
    // Written as raw text because a QJsonValue holding 3.0 would be serialised as 3, and the
    // decimal point is the very thing to be refused.
    server.on("GET", api("/shop/produits"), [](const Testing::FakeServer::Request &) {
        return Testing::FakeServer::text(200, R"([{"nom":"Rouleaux","stock":3.0}])", "application/json");
    });
    EXPECT_THROW(await(shop.getProduits()), Kovalu::Json::JsonFormatError);
    repondVide("GET", "/shop/produits");
    EXPECT_TRUE(await(shop.getProduits()).isEmpty());
}

TEST_F(ShopTest, OrdersGoAsGivenAndFailRaw)
{
    // Unlike the restaurant's amounts, 2500 stays a number: the lines go out exactly as the caller
    // built them.
    const QJsonArray lignes{QJsonObject{{"nom", "Rouleaux"}, {"prix_unitaire", 2500}, {"quantite", 10}}};
    repondVide("POST", "/shop/commandes");
    EXPECT_EQ(await(shop.createCommande(std::nullopt, "Client boutique", "uuid-1", lignes)), QJsonObject{});
    // With no shop given, "boutique_id" is left out of the body rather than sent as null. "source"
    // is added by the client.
    EXPECT_EQ(corps(), (QJsonObject{{"client_nom", "Client boutique"}, {"id_local", "uuid-1"}, {"source", "APP"},
                                    {"lignes", lignes}}));

    repond("POST", "/shop/commandes", QJsonObject{{"id", "cmd-9"}});
    // corps() expects one request, and the first order is still recorded.
    server.clearRequests();
    EXPECT_EQ(await(shop.createCommande(QStringLiteral("b1"), "Awa", "uuid-2", {})), (QJsonObject{{"id", "cmd-9"}}));
    EXPECT_EQ(corps().value("boutique_id"), "b1");

    repond("POST", "/shop/commandes", QJsonObject{{"detail", "Stock épuisé"}}, 422);
    try {
        await(shop.createCommande(std::nullopt, "Awa", "uuid-3", lignes));
        FAIL() << "no failure";
    } catch (const Http::Error &echec) {
        // The failure arrives as the HTTP error itself, with status and body to be read from it,
        // not as one of the Core exceptions that the restaurant client raises.
        EXPECT_EQ(echec.status(), 422);
        EXPECT_EQ(echec.json()["detail"], "Stock épuisé");
    }
}

} // namespace
