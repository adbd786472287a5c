// Stock counts, transfers between shops and supplier orders against a loopback server.
#include "remote_fixture.h"

#include "core/errors/app_exception.h"
#include "core/json/json_format_error.h"
#include "data/remote/commandes_api.h"
#include "data/remote/devis_api.h"
#include "data/remote/inventaires_api.h"
#include "data/remote/transferts_api.h"

using namespace Kovalu;
using namespace Kovalu::Remote;
using Kovalu::Testing::await;

namespace {

// Base answer for a count, copied and altered by the tests. The statut A_VALIDER is what makes
// aValider() true in CountCalls, so changing it here breaks that loop.
const QJsonObject kInventaire{{"id", "i1"}, {"statut", "A_VALIDER"}, {"date_comptage", "2025-03-09T08:00:00Z"}};
// Carries no statut, valeur, code or lignes on purpose of the defaults: TransferReaderDefaults
// reads it as it stands and checks what each absent key becomes.
const QJsonObject kTransfert{{"id", "t1"}, {"source_boutique_id", "b1"}, {"destination_boutique_id", "b2"},
                             {"date_transfert", "2025-03-09T08:00:00Z"}};
// The numero 7 is what SupplierOrderReaderReferenceAndLateness expects back as BC-000007.
const QJsonObject kCommande{{"id", "c1"}, {"numero", 7}, {"statut", "EN_COURS"},
                            {"date_commande", "2025-03-01T08:00:00Z"}};

// The object is taken by value, so the shared constants stay untouched. An existing key is
// replaced, a new one is added.
QJsonObject avec(QJsonObject objet, const QString &cle, const QJsonValue &valeur)
{
    objet.insert(cle, valeur);
    return objet;
}

// Builds the refusal body whose code and product list lead the clients to throw
// ProduitsInconnusException. With an empty list the same body must fall back to the ordinary
// exception for its status.
QJsonObject inconnus(const QJsonArray &produits)
{
    return {{"detail", QJsonObject{{"code", "PRODUITS_INCONNUS"}, {"message", "Produits inconnus"},
                                   {"produits_inconnus", produits}}}};
}

class StockOperationsTest : public Testing::RemoteTest {
protected:
    InventairesApi inventaires{http};
    TransfertsApi transferts{http};
    CommandesApi commandes{http};
};

TEST_F(StockOperationsTest, CountCalls)
{
    // One row per call: the route the server must see, the client call itself, and the exact body
    // expected.
    struct Cas {
        const char *methode;
        const char *chemin;
        std::function<QCoro::Task<Inventaire>(const InventairesApi &)> appel;
        QJsonValue corps; // undefined: no body
    };
    // The rows set two treatments of free text side by side. The note is trimmed, "  Rayon 2 "
    // going out as "Rayon 2", and its key disappears when nothing but blanks is left. The reason
    // for a rejection goes out as typed, " Recompter " keeping its spaces, yet a blank one is also
    // dropped and leaves an empty object.
    const QList<Cas> cas{
        {"POST", "/inventaires/",
         [](const InventairesApi &a) { return a.soumettre("b1", "loc-1", {{"p1", 5, 4}}, "  Rayon 2 "); },
         QJsonObject{{"boutique_id", "b1"}, {"id_local_smartphone", "loc-1"}, {"note", "Rayon 2"},
                     {"lignes", QJsonArray{QJsonObject{{"produit_id", "p1"}, {"stock_theorique", 5}, {"quantite_comptee", 4}}}}}},
        {"POST", "/inventaires/",
         [](const InventairesApi &a) { return a.soumettre("b1", "loc-2", {}, "   "); },
         QJsonObject{{"boutique_id", "b1"}, {"id_local_smartphone", "loc-2"}, {"lignes", QJsonArray{}}}},
        {"GET", "/inventaires/i1", [](const InventairesApi &a) { return a.detail("i1"); }, QJsonValue::Undefined},
        {"POST", "/inventaires/i1/valider", [](const InventairesApi &a) { return a.valider("i1"); }, QJsonValue::Undefined},
        {"POST", "/inventaires/i1/rejeter", [](const InventairesApi &a) { return a.rejeter("i1", " Recompter "); },
         QJsonObject{{"motif", " Recompter "}}},
        {"POST", "/inventaires/i1/rejeter", [](const InventairesApi &a) { return a.rejeter("i1", "  "); }, QJsonObject{}},
    };
    for (const Cas &c : cas) {
        // Several rows share a path, so the expected body is added to tell them apart in a
        // failure. toObject() turns an undefined value into an empty object, so a row without a
        // body is also traced as {}.
        SCOPED_TRACE(std::string(c.chemin) + " " + QJsonDocument(c.corps.toObject()).toJson().toStdString());
        // Drops the request of the previous row, so that seule() looks at this call alone.
        server.clearRequests();
        repond(c.methode, c.chemin, kInventaire);
        EXPECT_TRUE(await(c.appel(inventaires)).aValider());
        EXPECT_EQ(seule().method, c.methode);
        // Comparing whole values also catches extra keys. It separates a call without a body,
        // which must compare equal to undefined, from a rejection with a blank reason, which must
        // send {}.
        EXPECT_EQ(seule().json(), c.corps);
    }

    repond("GET", "/inventaires/", QJsonArray{kInventaire});
    server.clearRequests();
    EXPECT_EQ(await(inventaires.lister("b1")).size(), 1);
    // The shop travels as a query parameter, and it must be the sole one.
    EXPECT_EQ(ordreQuery(), QStringList{"boutique_id=b1"});
}

TEST_F(StockOperationsTest, CountReaderIsLenientButNeedsItsKeys)
{
    // Mixes numbers with numbers written as strings, to show that the reader accepts both forms
    // for counts and amounts.
    QJsonObject complet = kInventaire;
    complet.insert("nb_produits", "12");
    complet.insert("nb_ecarts", 2.9);
    complet.insert("valeur_manquante", "1500.5");
    complet.insert("valeur_surplus", 300);
    complet.insert("lignes", QJsonArray{QJsonObject{{"produit_id", QJsonValue::Null}, {"ecart", -1}}});
    repond("GET", "/inventaires/i1", complet);
    const Inventaire lu = await(inventaires.detail("i1"));
    EXPECT_EQ(lu.nbProduits, 12);
    // The fraction is cut, not rounded: 2.9 gives 2.
    EXPECT_EQ(lu.nbEcarts, 2);
    EXPECT_DOUBLE_EQ(lu.valeurManquante, 1500.5);
    EXPECT_EQ(lu.auteurNom, "");
    ASSERT_EQ(lu.lignes.size(), 1);
    // A null product identifier is accepted on a count line and becomes nullopt, while the absent
    // name becomes an empty string.
    EXPECT_EQ(lu.lignes[0].produitId, std::nullopt);
    EXPECT_EQ(lu.lignes[0].produitNom, "");
    EXPECT_EQ(lu.lignes[0].ecart, -1);

    // Leniency stops at dates and statut. date_validation may be absent, as in kInventaire itself,
    // but once present it must parse. A null statut and a date in day/month/year form are refused
    // as well.
    for (const QJsonObject &mauvais : {avec(kInventaire, "date_validation", "hier"), avec(kInventaire, "statut", QJsonValue::Null),
                                       avec(kInventaire, "date_comptage", "09/03/2025")}) {
        repond("GET", "/inventaires/i1", mauvais);
        EXPECT_THROW(await(inventaires.detail("i1")), Kovalu::Json::JsonFormatError);
    }
    // A successful answer without a body cannot yield a count, so it is a format error. The list
    // of destinations treats the same situation as an empty list.
    repondVide("GET", "/inventaires/i1");
    EXPECT_THROW(await(inventaires.detail("i1")), Kovalu::Json::JsonFormatError);
}

TEST_F(StockOperationsTest, UnknownProductsAreSingledOutOtherRefusalsMapped)
{
    // The identifier "a" comes twice to check that duplicates are removed while the order of first
    // appearance is kept: a, b, a gives a, b.
    repond("POST", "/inventaires/", inconnus({"a", "b", "a"}), 409);
    try {
        await(inventaires.soumettre("b1", "loc", {{"a", 1, 1}, {"b", 2, 2}}));
        FAIL() << "no failure";
    } catch (const ProduitsInconnusException &echec) {
        EXPECT_EQ(echec.produits(), (QStringList{"a", "b"}));
        // The caller supplies the names it knows. "a" is found and shown as Savon, "b" is not and
        // falls back to « produit inconnu ». Two products call for the plural sentence.
        EXPECT_EQ(echec.messagePour({{"a", "Savon"}}),
                  "« Savon », « produit inconnu » n'existent pas (ou plus) sur le serveur : synchronisez, puis "
                  "retirez ces produits et réessayez.");
    }

    // Same refusal on another client, with status 422 instead of 409 and a numeric identifier. The
    // number 42 must come out as the string "42", or the lookup of its name would miss.
    repond("POST", "/transferts/", inconnus({42}), 422);
    try {
        await(transferts.transferer({.sourceBoutiqueId = "b1", .destinationBoutiqueId = "b2", .quantites = {{"42", 1}}}));
        FAIL() << "no failure";
    } catch (const ProduitsInconnusException &echec) {
        EXPECT_EQ(echec.produits(), QStringList{"42"});
        EXPECT_EQ(echec.messagePour({{"42", "Savon"}}),
                  "« Savon » n'existe pas (ou plus) sur le serveur : synchronisez, puis retirez ce produit et réessayez.");
        // what() has no map of names to draw on, so even a single product is shown by the
        // placeholder, in the singular sentence.
        EXPECT_STREQ(echec.what(), "« produit inconnu » n'existe pas (ou plus) sur le serveur : synchronisez, puis "
                                   "retirez ce produit et réessayez.");
    }

    // With no product to name, the special exception would have nothing to say. The 409 then maps
    // to ConflictException and keeps the server's own message.
    repond("POST", "/inventaires/", inconnus({}), 409);
    try {
        await(inventaires.soumettre("b1", "loc", {}));
        FAIL() << "no failure";
    } catch (const Core::ConflictException &echec) {
        EXPECT_EQ(echec.message(), "Produits inconnus");
    }
    // A detail that is plain text instead of an object takes the ordinary mapping by status, here
    // 403.
    repond("POST", "/transferts/", QJsonObject{{"detail", "Stock insuffisant"}}, 403);
    EXPECT_THROW(await(transferts.transferer({.sourceBoutiqueId = "b1"})), Core::ForbiddenException);
    // A success whose body lacks the keys of a transfer must still fail, instead of returning a
    // half-filled Transfert.
    repond("POST", "/transferts/", QJsonObject{{"id", "t1"}});
    EXPECT_THROW(await(transferts.transferer({.sourceBoutiqueId = "b1"})), Kovalu::Json::JsonFormatError);
}

TEST_F(StockOperationsTest, TransferBodySendsOnlyPositiveQuantitiesInOrder)
{
    repond("POST", "/transferts/", kTransfert);
    // P2 is given before P1 to show that lines follow the order of insertion and are not sorted by
    // key. P3 has quantity 0 and gets no line. P1 has an empty packaging entry, so its line
    // carries no conditionnement_id.
    await(transferts.transferer({.sourceBoutiqueId = "b1", .destinationBoutiqueId = "b2", .idLocalSmartphone = "loc",
                                 .quantites = {{"P2", 5}, {"P1", 3}, {"P3", 0}},
                                 .conditionnements = {{"P1", std::nullopt}, {"P2", "carton"}}}));
    EXPECT_EQ(corps(), (QJsonObject{{"source_boutique_id", "b1"}, {"destination_boutique_id", "b2"},
                                    {"id_local_smartphone", "loc"},
                                    {"lignes", QJsonArray{QJsonObject{{"produit_id", "P2"}, {"conditionnement_id", "carton"},
                                                                      {"quantite", 5}},
                                                          QJsonObject{{"produit_id", "P1"}, {"quantite", 3}}}}}));

    server.clearRequests();
    await(transferts.transferer({.sourceBoutiqueId = "b1", .destinationBoutiqueId = "b2", .idLocalSmartphone = "loc",
                                 .motif = "", .quantites = {}}));
    // An empty reason is sent as an empty string, unlike the unset one above, whose key is absent
    // from the body. This differs from the note of a count, which is dropped when blank.
    EXPECT_EQ(corps().value("motif"), "");
    // Without quantities the key is still present, holding an empty array.
    EXPECT_EQ(corps().value("lignes"), QJsonArray{});
}

TEST_F(StockOperationsTest, SlipCodesArePercentEncodedAndReceptionsSendEveryLine)
{
    server.onPrefix("GET", api("/transferts/bons/"), [](const auto &) { return Testing::FakeServer::json(200, kTransfert); });
    server.onPrefix("POST", api("/transferts/bons/"), [](const auto &) { return Testing::FakeServer::json(200, kTransfert); });

    await(transferts.bon("TR 12/3"));
    // The slash inside the code must become %2F, otherwise it would split the code into two path
    // segments and address another route. The space becomes %20.
    EXPECT_EQ(cheminEncode(), "/api/v1/transferts/bons/TR%2012%2F3");
    // path is the decoded form, so it shows that the server gets the original code back.
    EXPECT_EQ(seule().path, api("/transferts/bons/TR 12/3"));

    server.clearRequests();
    // Zero is a meaningful answer here, a line of which nothing arrived, so l2 is sent. This is
    // the opposite of a sending, where a zero quantity is left out. The order l2, l1 is kept too.
    await(transferts.recevoir("TR 12/3", {{"l2", 0}, {"l1", 4}}));
    EXPECT_EQ(cheminEncode(), "/api/v1/transferts/bons/TR%2012%2F3/recevoir");
    EXPECT_EQ(corps(), (QJsonObject{{"lignes", QJsonArray{QJsonObject{{"ligne_id", "l2"}, {"quantite_recue", 0}},
                                                          QJsonObject{{"ligne_id", "l1"}, {"quantite_recue", 4}}}}}));

    server.clearRequests();
    // An empty reception leaves out the lignes key altogether and sends {}, where a sending
    // without quantities keeps an empty array.
    await(transferts.recevoir("AB12", {}));
    EXPECT_EQ(seule().json(), QJsonObject{});

    repond("POST", "/transferts/t1/annuler", kTransfert);
    server.clearRequests();
    await(transferts.annuler("t1"));
    EXPECT_TRUE(seule().body.isEmpty());
}

// A slip code comes from a scanned picture: whatever it holds, it names one slip or none.
TEST_F(StockOperationsTest, ACodeThatCannotBeASlipIsUnknownBeforeAnyRequest)
{
    // The routes answer 200 for anything under /transferts/, so a code that slipped through would
    // succeed and be caught by ADD_FAILURE, instead of passing for a 404 from the server.
    server.onPrefix("GET", api("/transferts/"), [](const auto &) { return Testing::FakeServer::json(200, kTransfert); });
    server.onPrefix("POST", api("/transferts/"), [](const auto &) { return Testing::FakeServer::json(200, kTransfert); });
    // The local refusal must read exactly like the default not-found message, so the user sees no
    // difference between a code that cannot exist and one that does not.
    const QString inconnu = Core::AppException::defaultMessage(Core::AppException::Kind::NotFound);
    // Blank codes, codes made of dots, codes holding a percent escape and one with a line break.
    // "%2E%2E" stands for ".." once decoded and "K7%2FX1" hides a slash, so both are refused as
    // text before any encoding takes place.
    for (const char *code : {"", " ", ".", "..", "...", "%2E%2E", "K7%2FX1", "K7\nX1"}) {
        const QString texte = QString::fromUtf8(code);
        server.clearRequests();
        for (const bool reception : {false, true}) {
            try {
                await(reception ? transferts.recevoir(texte, {{"l1", 1}}) : transferts.bon(texte));
                // ADD_FAILURE records the failure and lets the loop go on, so one run reports
                // every code that was sent.
                ADD_FAILURE() << "sent: " << code;
            } catch (const Core::NotFoundException &refus) {
                EXPECT_EQ(refus.message(), inconnu) << code;
            }
        }
        EXPECT_TRUE(server.requests().isEmpty()) << code;
    }

    // Codes close to the refused ones that must still go out: a real slash and a real space are
    // encoded, and a leading dot is accepted when something else follows it.
    const struct {
        const char *code;
        const char *chemin;
    } envoyes[] = {{"a/b", "/api/v1/transferts/bons/a%2Fb"}, {"K7 X1", "/api/v1/transferts/bons/K7%20X1"},
                   {".a", "/api/v1/transferts/bons/.a"}};
    for (const auto &e : envoyes) {
        server.clearRequests();
        await(transferts.bon(e.code));
        EXPECT_EQ(cheminEncode(), e.chemin);
    }
}

// The same refusal holds for every client that puts an identifier in a path.
TEST_F(StockOperationsTest, EmptyOrDotIdentifiersNeverReachTheCollectionOrItsParent)
{
    // The whole API answers 200, so a request that landed on a collection or above it would be
    // recorded and would not throw NotFoundException.
    server.onPrefix("GET", api("/"), [](const auto &) { return Testing::FakeServer::json(200, kInventaire); });
    server.onPrefix("POST", api("/"), [](const auto &) { return Testing::FakeServer::json(200, kInventaire); });
    // In a path, an empty identifier would leave the address of the collection, and "." or ".."
    // would be resolved as the current or parent segment.
    for (const char *id : {"", ".", ".."}) {
        server.clearRequests();
        EXPECT_THROW(await(inventaires.detail(id)), Core::NotFoundException) << id;
        EXPECT_THROW(await(inventaires.valider(id)), Core::NotFoundException) << id;
        EXPECT_THROW(await(transferts.annuler(id)), Core::NotFoundException) << id;
        EXPECT_THROW(await(commandes.annuler(id)), Core::NotFoundException) << id;
        EXPECT_TRUE(server.requests().isEmpty()) << id;
    }
}

TEST_F(StockOperationsTest, TransferReaderDefaults)
{
    // A transfer with the optional keys filled in, again mixing strings, a fraction and plain
    // numbers.
    QJsonObject complet = kTransfert;
    complet.insert("statut", "EN_ROUTE");
    complet.insert("valeur", "12500");
    complet.insert("recu_le", "2025-03-10T09:30:00Z");
    complet.insert("lignes", QJsonArray{QJsonObject{{"produit_id", "riz"}, {"produit_nom", "Riz"}, {"quantite", "4"},
                                                    {"quantite_recue", 3.7}, {"facteur", 25}}});
    // Each answer is paired with its own checks, as the two cases look at different fields.
    const QList<std::pair<QJsonObject, std::function<void(const Transfert &)>>> cas{
        {kTransfert,
         [](const Transfert &t) {
             // An answer without statut counts as already received, hence not on its way.
             EXPECT_EQ(t.statut, "RECU");
             EXPECT_FALSE(t.enRoute());
             // An absent value stays nullopt instead of becoming 0, so an unknown amount cannot be
             // taken for a free transfer.
             EXPECT_EQ(t.valeur, std::nullopt);
             EXPECT_EQ(t.sourceNom, "");
             EXPECT_EQ(t.code, std::nullopt);
             EXPECT_TRUE(t.lignes.isEmpty());
         }},
        {complet,
         [](const Transfert &t) {
             EXPECT_TRUE(t.enRoute());
             EXPECT_EQ(t.valeur, 12500.0);
             EXPECT_EQ(t.recuLe, QDateTime(QDate(2025, 3, 10), QTime(9, 30), Qt::UTC));
             // A failed ASSERT leaves this lambda alone, not the test, but it does protect the
             // indexing below.
             ASSERT_EQ(t.lignes.size(), 1);
             EXPECT_EQ(t.lignes[0].quantite, 4);
             // Cut like the counts of an inventory: 3.7 gives 3, while the string "4" above gives
             // 4.
             EXPECT_EQ(t.lignes[0].quantiteRecue, 3);
             EXPECT_EQ(t.lignes[0].ligneId, std::nullopt);
             // The stock echo of a sending reads both from the answer.
             EXPECT_EQ(t.lignes[0].produitId, "riz");
             EXPECT_EQ(t.lignes[0].facteur, 25);
         }},
    };
    for (const auto &[reponse, verifier] : cas) {
        repond("GET", "/transferts/", QJsonArray{reponse});
        const auto liste = await(transferts.lister("b1"));
        ASSERT_EQ(liste.size(), 1);
        verifier(liste[0]);
    }
    QJsonObject sansDestination = kTransfert;
    sansDestination.remove("destination_boutique_id");
    // Two answers that must be refused: a transfer without its destination, and a line that holds
    // nothing but a quantity. One bad element makes the whole list fail instead of being skipped.
    for (const QJsonValue &mauvais : {QJsonValue(sansDestination),
                                      QJsonValue(avec(kTransfert, "lignes", QJsonArray{QJsonObject{{"quantite", 1}}}))}) {
        repond("GET", "/transferts/", QJsonArray{mauvais});
        EXPECT_THROW(await(transferts.lister("b1")), Kovalu::Json::JsonFormatError);
    }
}

TEST_F(StockOperationsTest, Destinations)
{
    // The second entrepot is the string "true", not a boolean. It must read as false, so this flag
    // is stricter than the numbers, which are accepted as strings.
    repond("GET", "/transferts/destinations",
           QJsonArray{QJsonObject{{"id", "b2"}, {"nom", "Dépôt"}, {"entrepot", true}},
                      QJsonObject{{"id", "b3"}, {"nom", "Annexe"}, {"entrepot", "true"}}});
    EXPECT_EQ(await(transferts.destinations("b1")),
              (QList<DestinationTransfert>{{"b2", "Dépôt", true}, {"b3", "Annexe", false}}));
    EXPECT_EQ(ordreQuery(), QStringList{"boutique_id=b1"});

    // No body at all means no destination, not an error.
    repondVide("GET", "/transferts/destinations");
    EXPECT_TRUE(await(transferts.destinations("b1")).isEmpty());
    // An entry with an identifier but no name is a format error, even though the empty answer
    // above is accepted.
    repond("GET", "/transferts/destinations", QJsonArray{QJsonObject{{"id", "b2"}}});
    EXPECT_THROW(await(transferts.destinations("b1")), Kovalu::Json::JsonFormatError);
}

TEST_F(StockOperationsTest, SupplierOrderBodies)
{
    repond("POST", "/commandes-fournisseurs/", kCommande);
    // Prices leave as strings with two decimals: 1500 becomes "1500.00" and 99.999 is rounded to
    // "100.00". The delivery date goes out as a day without a time. p2 has no packaging, so its
    // line has no conditionnement_id.
    await(commandes.creer({.boutiqueId = "b1", .fournisseurId = "f1", .idLocalSmartphone = "loc",
                           .dateLivraisonPrevue = QDate(2025, 3, 9),
                           .lignes = {{.produitId = "p1", .conditionnementId = "sac", .quantite = 2, .prixAchatUnitaire = 1500},
                                      {.produitId = "p2", .quantite = 10, .prixAchatUnitaire = 99.999}}}));
    EXPECT_EQ(corps(), (QJsonObject{{"boutique_id", "b1"}, {"fournisseur_id", "f1"}, {"id_local_smartphone", "loc"},
                                    {"date_livraison_prevue", "2025-03-09"},
                                    {"lignes", QJsonArray{QJsonObject{{"produit_id", "p1"}, {"conditionnement_id", "sac"},
                                                                      {"quantite", 2}, {"prix_achat_unitaire", "1500.00"}},
                                                          QJsonObject{{"produit_id", "p2"}, {"quantite", 10},
                                                                      {"prix_achat_unitaire", "100.00"}}}}}));

    server.clearRequests();
    await(commandes.creer({.boutiqueId = "b1", .fournisseurId = "f1", .idLocalSmartphone = "loc"}));
    EXPECT_FALSE(corps().contains("date_livraison_prevue"));

    // The route is registered with a plain space, while the address on the wire must carry %20.
    repond("POST", "/commandes-fournisseurs/c 1/reception", kCommande);
    server.clearRequests();
    // As with slips, a line received with quantity 0 is sent and not dropped.
    await(commandes.receptionner("c 1", {.modePaiement = "CREDIT", .idLocalSmartphone = "rec-1",
                                         .dateEcheance = QDate(2025, 4, 1), .lignes = {{"l1", 3}, {"l2", 0}}}));
    EXPECT_EQ(cheminEncode(), "/api/v1/commandes-fournisseurs/c%201/reception");
    EXPECT_EQ(corps(), (QJsonObject{{"mode_paiement", "CREDIT"}, {"id_local_smartphone", "rec-1"},
                                    {"date_echeance", "2025-04-01"},
                                    {"lignes", QJsonArray{QJsonObject{{"ligne_id", "l1"}, {"quantite", 3}},
                                                          QJsonObject{{"ligne_id", "l2"}, {"quantite", 0}}}}}));

    repond("POST", "/commandes-fournisseurs/c1/annuler", avec(kCommande, "statut", "ANNULEE"));
    server.clearRequests();
    // The returned order is built from the answer, so the ANNULEE set on the server's side is what
    // closes it.
    EXPECT_FALSE(await(commandes.annuler("c1")).ouverte());
    EXPECT_TRUE(seule().body.isEmpty());

    repond("GET", "/commandes-fournisseurs/c1", QJsonObject{{"detail", "Commande inconnue"}}, 404);
    EXPECT_THROW(await(commandes.detail("c1")), Core::NotFoundException);
}

// Needs no server: both types are read straight from JSON. Orders and quotes share the rule and
// differ by their prefix, BC- or DV-.
TEST(References, OnlyANumberAboveZeroHasAReference)
{
    const QJsonObject devis{{"id", "d1"}, {"statut", "EN_ATTENTE"}, {"date_devis", "2025-03-01T10:00:00Z"},
                            {"date_validite", "2025-03-16T10:00:00Z"}};
    struct Cas {
        QJsonValue numero; // undefined: no key
        std::optional<QString> suite;
    };
    // Numbers are padded with zeros to six digits and never shortened: 42 gives 000042, 1234567
    // keeps its seven digits. Zero and negative numbers give no reference. The last two negatives
    // are the lowest 32-bit integer and a number far below it, which must not wrap round into a
    // positive one.
    const Cas cas[] = {
        {7, QStringLiteral("000007")},
        {42, QStringLiteral("000042")},
        {1234567, QStringLiteral("1234567")},
        {"12", QStringLiteral("000012")},
        {0, std::nullopt},
        {-5, std::nullopt},
        {-2147483648.0, std::nullopt},
        {-1e12, std::nullopt},
        {QJsonValue::Null, std::nullopt},
        {QJsonValue(), std::nullopt},
    };
    for (const Cas &c : cas) {
        // A bare value cannot be a QJsonDocument, so it is wrapped in an array to be printed.
        SCOPED_TRACE(QJsonDocument(QJsonArray{c.numero}).toJson(QJsonDocument::Compact).toStdString());
        QJsonObject commande = kCommande;
        QJsonObject quote = devis;
        commande.remove("numero");
        if (!c.numero.isUndefined()) {
            commande.insert("numero", c.numero);
            quote.insert("numero", c.numero);
        }
        const auto bc = CommandeFournisseur::fromJson(commande).reference();
        const auto dv = Devis::fromJson(quote).reference();
        EXPECT_EQ(bc, c.suite ? std::optional(QStringLiteral("BC-") + *c.suite) : std::nullopt);
        EXPECT_EQ(dv, c.suite ? std::optional(QStringLiteral("DV-") + *c.suite) : std::nullopt);
    }
}

TEST_F(StockOperationsTest, SupplierOrderReaderReferenceAndLateness)
{
    // The supplier is null and has no name, which the reader must accept, giving an empty name.
    QJsonObject complet = avec(kCommande, "statut", "PARTIELLE");
    complet.insert("montant_total", "45000");
    complet.insert("fournisseur_id", QJsonValue::Null);
    complet.insert("lignes", QJsonArray{QJsonObject{{"id", "l1"}, {"produit_nom", "Riz"}, {"quantite_commandee", 4},
                                                    {"conditionnement_nom", "Sac"}, {"facteur", 25}},
                                        QJsonObject{{"id", "l2"}, {"produit_nom", "Savon"}}});
    repond("GET", "/commandes-fournisseurs/", QJsonArray{complet});
    const CommandeFournisseur lue = await(commandes.lister("b1")).value(0);
    EXPECT_EQ(lue.reference(), "BC-000007");
    EXPECT_DOUBLE_EQ(lue.montantTotal, 45000);
    EXPECT_EQ(lue.fournisseurNom, "");
    ASSERT_EQ(lue.lignes.size(), 2);
    // The label takes the packaging name in lower case and adds the factor: Sac and 25 give "sac
    // de 25". The second line has no packaging, so it shows the product name alone and its factor
    // defaults to 1.
    EXPECT_EQ(lue.lignes[0].libelle(), "Riz (sac de 25)");
    EXPECT_EQ(lue.lignes[1].libelle(), "Savon");
    EXPECT_EQ(lue.lignes[1].facteur, 1);
    EXPECT_EQ(minuscule(""), "");

    // The current time is passed in, so lateness does not depend on the day the test runs.
    const QDateTime maintenant(QDate(2025, 3, 9), QTime(18, 0), Qt::UTC);
    struct Cas {
        const char *statut;
        std::optional<QDateTime> prevue;
        bool enRetard;
    };
    // An order is late when it is still awaited and its date lies far enough back. Twenty hours
    // before 18:00 on 9 March is 22:00 on 8 March: the day has changed, but the order is not late
    // yet. Without a planned date it is not late, and neither is a received order, even five days
    // past its date.
    const QList<Cas> cas{
        {"PARTIELLE", maintenant.addDays(-2), true},
        {"EN_COURS", maintenant.addSecs(-20 * 3600), false}, // yesterday evening: not 24 hours yet
        {"EN_COURS", std::nullopt, false},
        {"RECUE", maintenant.addDays(-5), false},
    };
    for (const Cas &c : cas) {
        // Starts from a fresh copy of the order read above, so no case inherits the statut or date
        // of another.
        CommandeFournisseur commande = lue;
        commande.statut = c.statut;
        commande.dateLivraisonPrevue = c.prevue;
        EXPECT_EQ(commande.enRetard(maintenant), c.enRetard) << c.statut;
    }

    // The planned date may be absent, but one that cannot be parsed is refused instead of being
    // read as no date, which would hide a late order.
    repond("GET", "/commandes-fournisseurs/", QJsonArray{avec(kCommande, "date_livraison_prevue", "demain")});
    EXPECT_THROW(await(commandes.lister("b1")), Kovalu::Json::JsonFormatError);
}

} // namespace
