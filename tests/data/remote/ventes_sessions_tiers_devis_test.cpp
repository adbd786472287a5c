/*
 * Checks what the sales, session, customer and quote clients send and how they read the answers. A
 * test scripts a route on the fixture's fake server, awaits a client call, then compares the
 * recorded query, path or body and the value or exception that came back. The four clients share
 * the fixture's http, so their requests end up in one record; clearRequests() empties it between
 * steps that inspect a request. A route stays scripted until it is scripted again, which is how
 * one test moves from a good answer to a refusal.
 */
#include "remote_fixture.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/json/json_format_error.h"
#include "data/remote/devis_api.h"
#include "data/remote/sessions_api.h"
#include "data/remote/tiers_api.h"
#include "data/remote/ventes_api.h"

using namespace Kovalu;
using namespace Kovalu::Remote;
using Kovalu::Testing::await;

namespace {

// Must stay above kResume, which copies it while the constants of this file are initialised in
// order of definition.
const QJsonObject kSession{{"id", "s1"}, {"boutique_id", "b1"}, {"utilisateur_nom", "Awa"},
                           {"date_ouverture", "2025-03-09T08:00:00Z"}, {"statut", "OUVERT"}};
const QJsonObject kResume{{"session", kSession}, {"nb_ventes", 3}};
// It has no "lignes", no "expire" and no author's name: the quote test relies on these gaps to
// check what the reader puts in their place.
const QJsonObject kDevis{{"id", "d1"}, {"numero", 42}, {"statut", "EN_ATTENTE"},
                         {"date_devis", "2025-03-01T10:00:00Z"}, {"date_validite", "2025-03-16T10:00:00Z"}};

// The id follows from i, so different numbers give different accounts and the same number gives
// the same account again. Both paging tests count on this.
QJsonObject tier(int i)
{
    return {{"id", QStringLiteral("t%1").arg(i)}, {"boutique_id", "b1"}, {"nom", QStringLiteral("Client %1").arg(i)},
            {"type_tiers", "CLIENT"}, {"solde_du", 0}};
}

class VentesSessionsTest : public Testing::RemoteTest {
protected:
    VentesApi ventes{http};
    SessionsApi sessions{http};
    TiersApi tiers{http};
    DevisApi devis{http};
};

TEST_F(VentesSessionsTest, SalesListQueryInOrder)
{
    repond("GET", "/ventes/", QJsonObject{{"total", 0}, {"ventes", QJsonArray{}}});
    struct Cas {
        FiltreVentes filtre;
        QStringList attendu;
    };
    // An unset filter adds no parameter and a flag appears when true. An empty search is dropped,
    // but one of two spaces is sent as it is, untrimmed. The order is that of the query, not of
    // the filter's fields, with limit and offset last.
    const QList<Cas> cas{
        {{}, {"boutique_id=b1", "limit=100", "offset=0"}},
        {{.dateDebut = QDate(2025, 3, 5), .dateFin = QDate(2025, 3, 9), .search = ""},
         {"boutique_id=b1", "date_debut=2025-03-05", "date_fin=2025-03-09", "limit=100", "offset=0"}},
        {{.caissierId = "u1", .includeRetours = true, .modePaiement = "CREDIT", .search = "  ", .sessionId = "s1",
          .signaleSeulement = true},
         {"boutique_id=b1", "mode_paiement=CREDIT", "search=  ", "signale_seulement=true", "caissier_id=u1",
          "session_id=s1", "include_retours=true", "limit=100", "offset=0"}},
    };
    for (const Cas &c : cas) {
        server.clearRequests();
        EXPECT_EQ(await(ventes.listVentes("b1", 100, c.filtre)).total, 0);
        EXPECT_EQ(ordreQuery(), c.attendu);
        // The search value is compared once more after full decoding, so that the spaces are known
        // to survive the URL. An absent search counts as "".
        EXPECT_EQ(seule().query.queryItemValue("search", QUrl::FullyDecoded), c.filtre.search.value_or(""));
    }
}

TEST_F(VentesSessionsTest, ReturnBody)
{
    const QJsonObject retour{{"id", "r1"}, {"date_retour", "2025-03-09T12:00:00Z"}, {"montant", 1000}};
    repond("POST", "/ventes/v1/retour", QJsonObject{{"retour", retour}});
    // A quantity of 0 drops its line: {A: 2, B: 0} sends A alone. No quantities at all leaves
    // "lignes" out, whereas quantities that are all 0 send an empty list. These two bodies differ
    // and must not be merged.
    const QList<std::pair<QuantitesRetour, QJsonObject>> cas{
        {{{"A", 2}, {"B", 0}},
         {{"lignes", QJsonArray{QJsonObject{{"ligne_id", "A"}, {"quantite", 2}}}}, {"echange", false}}},
        {{}, {{"echange", false}}},
        {{{"B", 0}}, {{"lignes", QJsonArray{}}, {"echange", false}}},
    };
    for (const auto &[quantites, attendu] : cas) {
        server.clearRequests();
        EXPECT_EQ(await(ventes.retourMarchandise("v1", quantites)).id, "r1");
        EXPECT_EQ(corps(), attendu);
    }
    server.clearRequests();
    await(ventes.retourMarchandise("v1", {}, true, "loc-1"));
    // "id_retour" is present when an id is given; the bodies above have no such key, not even as
    // null.
    EXPECT_EQ(corps(), (QJsonObject{{"echange", true}, {"id_retour", "loc-1"}}));

    // A success without "retour" cannot be read as a return and throws, while status 409 becomes
    // its own exception type.
    repond("POST", "/ventes/v1/retour", QJsonObject{{"ok", true}});
    EXPECT_THROW(await(ventes.retourMarchandise("v1")), Kovalu::Json::JsonFormatError);
    repond("POST", "/ventes/v1/retour", QJsonObject{{"detail", "Vente déjà retournée"}}, 409);
    EXPECT_THROW(await(ventes.retourMarchandise("v1")), Core::ConflictException);
}

TEST_F(VentesSessionsTest, SessionCalls)
{
    repond("POST", "/sessions/ouvrir", kSession);
    await(sessions.ouvrirSession({.boutiqueId = "b1", .montantInitial = 5000},
                                    QDateTime(QDate(2025, 3, 9), QTime(8, 0), Qt::UTC), "s1"));
    QJsonObject envoye = corps();
    EXPECT_EQ(envoye.value("id"), "s1");
    EXPECT_EQ(envoye.value("boutique_id"), "b1");
    // The opening time and the id are passed beside the model and end up in the same body. The
    // time is written in UTC with milliseconds.
    EXPECT_EQ(envoye.value("date_ouverture"), "2025-03-09T08:00:00.000Z");

    server.clearRequests();
    repond("POST", "/sessions/s1/fermer", kResume);
    await(sessions.fermerSession("s1", {.montantFinalDeclare = 7000}));
    // Without a closing time the key is left out rather than sent as null.
    EXPECT_FALSE(corps().contains("date_fermeture"));
    server.clearRequests();
    await(sessions.fermerSession("s1", {.montantFinalDeclare = 7000}, QDateTime(QDate(2025, 3, 9), QTime(20, 0), Qt::UTC)));
    EXPECT_EQ(corps().value("date_fermeture"), "2025-03-09T20:00:00.000Z");

    // For the active session an empty answer means that none is open. For the summary of a named
    // session, further down, the same empty answer is an error.
    repondVide("GET", "/sessions/active");
    EXPECT_FALSE(await(sessions.sessionActive("b1")).has_value());
    repond("GET", "/sessions/active", kResume);
    EXPECT_EQ(await(sessions.sessionActive("b1"))->nbVentes, 3);

    server.clearRequests();
    repond("GET", "/sessions/", QJsonArray{kSession});
    EXPECT_EQ(await(sessions.listSessions("b1")).size(), 1);
    EXPECT_EQ(ordreQuery(), (QStringList{"boutique_id=b1", "limit=100", "offset=0"}));

    repondVide("GET", "/sessions/s1");
    EXPECT_THROW(await(sessions.resumeSession("s1")), Kovalu::Json::JsonFormatError);
    repond("GET", "/sessions/s1", QJsonObject{}, 404);
    EXPECT_THROW(await(sessions.resumeSession("s1")), Core::NotFoundException);
}

TEST_F(VentesSessionsTest, AllCustomersPageBy200)
{
    // A full page does not tell whether another follows, so one more request is needed: 200
    // accounts take 2 requests, the second one empty, and 400 take 3. With 399 the second page
    // holds 199, which ends the list at 2. No accounts still cost 1.
    for (const auto &[total, pages] : QList<std::pair<int, int>>{{0, 1}, {200, 2}, {399, 2}, {400, 3}}) {
        SCOPED_TRACE(total);
        server.clearRequests();
        server.on("GET", api("/tiers/"), [total](const Testing::FakeServer::Request &r) {
            const int offset = r.query.queryItemValue("offset").toInt();
            QJsonArray page;
            // An offset at or past the total gives an empty page. For a total of 399 and an offset
            // of 200, i runs from 200 to 398.
            for (int i = offset; i < std::min(total, offset + 200); ++i) {
                page.append(tier(i));
            }
            return Testing::FakeServer::json(200, page);
        });
        const auto liste = await(tiers.listTousTiers("b1", Models::TierModel::kClient));
        EXPECT_EQ(liste.elements.size(), total);
        EXPECT_TRUE(liste.complete);
        EXPECT_EQ(server.requests().size(), pages);
        // This is the query of the last request: for 400 accounts, 3 pages, hence offset 400.
        EXPECT_EQ(ordreQuery(), (QStringList{"boutique_id=b1", "limit=200",
                                             QStringLiteral("offset=%1").arg((pages - 1) * 200), "type_tiers=CLIENT"}));
    }
}

TEST_F(VentesSessionsTest, AllCustomersStopWhenTheServerRepeatsAPage)
{
    // The same 200 accounts whatever the offset: without a guard this never ends.
    server.on("GET", api("/tiers/"), [](const Testing::FakeServer::Request &) {
        QJsonArray page;
        for (int i = 0; i < 200; ++i) {
            page.append(tier(i));
        }
        return Testing::FakeServer::json(200, page);
    });
    const auto liste = await(tiers.listTousTiers("b1"));
    // The second page brings no new id, so its accounts are not added twice. The list stops there
    // and says that it is not complete.
    EXPECT_EQ(liste.elements.size(), 200);
    EXPECT_FALSE(liste.complete);
    EXPECT_EQ(server.requests().size(), 2);

    // A failing page makes the whole call throw; the caller does not get a short list.
    repond("GET", "/tiers/", QJsonObject{{"detail", "boom"}}, 500);
    EXPECT_THROW(await(tiers.listTousTiers("b1")), Http::Error);
}

TEST_F(VentesSessionsTest, CustomerCallsAreRaw)
{
    repond("POST", "/tiers/t 1/paiement", tier(1));
    await(tiers.enregistrerPaiement("t 1", {.montant = 2500, .modePaiement = "ESPECES", .idLocalSmartphone = "loc"}));
    EXPECT_EQ(seule().path, api("/tiers/t 1/paiement"));
    // value() gives Undefined for a missing key, and isNull() is false for that. The key must
    // therefore be present and hold null.
    EXPECT_TRUE(corps().value("motif").isNull());

    server.clearRequests();
    repond("GET", "/tiers/", QJsonArray{});
    await(tiers.listTiers("b1", 0, "0701", "FOURNISSEUR"));
    // The telephone comes last in the query although it is passed before the type.
    EXPECT_EQ(ordreQuery(), (QStringList{"boutique_id=b1", "limit=200", "offset=0", "type_tiers=FOURNISSEUR",
                                         "telephone=0701"}));

    repond("POST", "/tiers/", QJsonObject{{"detail", "Déjà connu"}}, 409);
    try {
        await(tiers.createTier({.id = "t1", .boutiqueId = "b1", .nom = "A", .typeTiers = "CLIENT"}));
        FAIL();
    } catch (const Http::Error &echec) {
        EXPECT_EQ(echec.status(), 409);
    }
}

TEST_F(VentesSessionsTest, QuoteBodyAndReader)
{
    repond("POST", "/devis/", kDevis);
    await(devis.creer({.boutiqueId = "b1", .clientNom = "   ", .clientTelephone = " 0701 ", .idLocalSmartphone = "loc",
                          .lignes = {{.produitNom = "Main d'oeuvre", .quantite = 1, .prixUnitaire = 1250.5},
                                     {.produitId = "p1", .produitNom = "Savon", .quantite = 3, .prixUnitaire = 500}},
                          .note = " urgent ", .validiteJours = 15}));
    // The texts are trimmed, and a name of blanks is left out. A line without a product id has no
    // "produit_id" key. Prices go out as text with two decimals: 1250.5 becomes "1250.50" and 500
    // becomes "500.00".
    EXPECT_EQ(corps(), (QJsonObject{
                           {"boutique_id", "b1"},
                           {"id_local_smartphone", "loc"},
                           {"client_telephone", "0701"},
                           {"validite_jours", 15},
                           {"note", "urgent"},
                           {"lignes", QJsonArray{QJsonObject{{"produit_nom", "Main d'oeuvre"}, {"quantite", 1},
                                                             {"prix_unitaire", "1250.50"}},
                                                 QJsonObject{{"produit_id", "p1"}, {"produit_nom", "Savon"},
                                                             {"quantite", 3}, {"prix_unitaire", "500.00"}}}},
                       }));

    server.clearRequests();
    repond("POST", "/devis/d1/convertir", kDevis);
    const Devis lu = await(devis.convertir("d1", "vente-loc"));
    EXPECT_EQ(corps(), (QJsonObject{{"vente_id_local", "vente-loc"}}));
    // The number is padded to six digits, 42 giving 000042; the seven digits of 1234567 below are
    // kept whole.
    EXPECT_EQ(lu.reference(), "DV-000042");
    EXPECT_TRUE(lu.enAttente());
    EXPECT_FALSE(lu.expire);
    EXPECT_TRUE(lu.lignes.isEmpty());
    EXPECT_EQ(lu.auteurNom, "");

    QJsonObject grand = kDevis;
    grand.insert("numero", 1234567);
    // The text "true" is not a truth value, so the quote does not count as expired.
    grand.insert("expire", "true");
    EXPECT_EQ(Devis::fromJson(grand).reference(), "DV-1234567");
    EXPECT_FALSE(Devis::fromJson(grand).expire);

    QJsonObject mauvaiseDate = kDevis;
    mauvaiseDate.insert("date_validite", "bientôt");
    // The first quote is good, yet the call throws: one unreadable date fails the whole list.
    repond("GET", "/devis/", QJsonArray{kDevis, mauvaiseDate});
    EXPECT_THROW(await(devis.lister("b1")), Kovalu::Json::JsonFormatError);

    server.clearRequests();
    repondVide("POST", "/devis/d1/annuler");
    EXPECT_THROW(await(devis.annuler("d1")), Kovalu::Json::JsonFormatError);
    // Cancelling sends no JSON object; the quote is named by the path alone.
    EXPECT_FALSE(seule().json().isObject());
}

} // namespace
