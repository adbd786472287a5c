// The current shop: how it is resolved for owners and staff, the background check of a remembered
// shop, the retry when the network comes back, and a switch. With a fake network and a loopback server.
#include "core/connexions.h"
#include "core/errors/app_exception.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "framework/http/http_client.h"
#include "framework/state/await_value.h"

#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/fake_server.h"
#include "support/fixtures_coque.h"
#include "support/reponses_recues.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Platform::TypeConnexion;
using Testing::await;
using Testing::FakeServer;
using Testing::waitUntil;
using Testing::waitUntilIdle;

namespace {

// base64url of {"sub":"u1"} and {"sub":"u2"}.
const QString kJetonPatron = u"h.eyJzdWIiOiJ1MSJ9.s"_s;
// The cases write remembered shops as account|shop. A value such as u2|b3 is therefore this
// manager's own, and u1|b3 belongs to someone else.
const QString kJetonGerant = u"h.eyJzdWIiOiJ1MiJ9.s"_s;

// An owner of account u1 by default. Passing std::nullopt gives a session that names no shop, and
// another token gives an owner whose account cannot be read from it.
Models::SessionUser patron(std::optional<QString> boutique = u"b1"_s, QString jeton = kJetonPatron)
{
    return {.token = std::move(jeton), .role = u"OWNER"_s, .nom = u"Awa"_s, .boutiqueId = std::move(boutique)};
}

Models::SessionUser gerant(std::optional<QString> boutique = u"b1"_s)
{
    return {.token = kJetonGerant, .role = u"MANAGER"_s, .nom = u"Yao"_s, .boutiqueId = std::move(boutique)};
}

// A session held as the test says, whatever the store says; read again at each rebuild.
class SessionFixe final : public Auth::AuthNotifier {
public:
    // The pointer is shared with the fixture: a test that empties the optional and invalidates the
    // provider changes the user of a live container.
    explicit SessionFixe(std::shared_ptr<std::optional<Models::SessionUser>> utilisateur)
        : _utilisateur(std::move(utilisateur))
    {
    }
    QCoro::Task<std::optional<Models::SessionUser>> build() override
    {
        // The user is copied out, so the shared value stays in place for the next rebuild.
        auto utilisateur = *_utilisateur;
        co_return utilisateur;
    }

private:
    std::shared_ptr<std::optional<Models::SessionUser>> _utilisateur;
};

// Builds the server's answer in the order of the ids given. That order counts, because the first
// listed shop is the one resolution falls back on. The name derives from the id: b8 gives
// "Boutique b8", which the switch test expects.
QJsonArray liste(const QStringList &ids)
{
    QJsonArray boutiques;
    for (const QString &id : ids)
        boutiques.append(QJsonObject{{"id", id}, {"nom", u"Boutique "_s + id}, {"proprietaire_id", "u1"},
                                     {"date_creation", "2025-01-02T10:00:00Z"}});
    return boutiques;
}

class BoutiqueCouranteTest : public ::testing::Test {
protected:
    // The store outlives the containers: a second ouvrir in the same test finds what the first one
    // left there, which is how a sign-out or another user on the same device is played.
    std::shared_ptr<Testing::FakeSecureStorage> store = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Testing::FakeConnectivity> reseau = std::make_shared<Testing::FakeConnectivity>();
    FakeServer server;
    // Declared after the server, so destroyed before it: the client held by the container goes
    // while the server still exists.
    std::unique_ptr<State::ProviderContainer> container;

    std::shared_ptr<std::optional<Models::SessionUser>> session = std::make_shared<std::optional<Models::SessionUser>>();
    std::shared_ptr<Testing::ReponsesRecues> reponses = std::make_shared<Testing::ReponsesRecues>();

    // Sets the user, then replaces the container with a new one, so no provider state passes from
    // one call to the next. Store, network and server are kept as they are, so a test prepares
    // them before calling.
    void ouvrir(std::optional<Models::SessionUser> utilisateur)
    {
        *session = std::move(utilisateur);
        // The store, the network and the session are replaced, while the shop providers under test
        // are the real ones. The lambdas hold their own copies of the shared pointers, so these
        // objects live as long as the container needs them.
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(store),
            Core::connectivityProvider.overrideWithValue(reseau),
            Core::dioProvider.overrideWith([adresse = server.url(u"/api/v1"_s).toString(), r = reponses](State::Ref &ref) {
                // The client comes from the application's own factory, pointed at the loopback
                // address. The added interceptor counts what is sent and received, which
                // attendreLesReponses relies on.
                auto client = Core::clientServeur(ref, adresse);
                client->addInterceptor(r);
                return client;
            }),
            Auth::authStateProvider.overrideWith([s = session] { return std::make_unique<SessionFixe>(s); }),
        });
    }
    // Sets what the shop list route answers, and is called again within a test to change that
    // answer. The lambda captures by value because it runs after this call has returned.
    void serveurListe(const QStringList &ids, int statut = 200, std::chrono::milliseconds delai = {})
    {
        server.on(u"GET"_s, u"/api/v1/boutiques/"_s, [ids, statut, delai](const FakeServer::Request &) {
            // With a status other than 200 the ids are ignored and an empty object is sent.
            auto reponse = statut == 200 ? FakeServer::json(200, liste(ids)) : FakeServer::json(statut, QJsonObject{});
            reponse.delay = delai;
            return reponse;
        });
    }
    // Every request sent so far has been answered and the client has handled the answer: what it
    // started on this thread has run too.
    void attendreLesReponses()
    {
        // The order matters: an answer leaves the server before the client can count it, and the
        // work it starts may still be queued once it is counted. ASSERT_TRUE needs a void
        // function, and a failure leaves this helper without ending the calling test.
        ASSERT_TRUE(waitUntil([&] { return server.answered() == int(server.requests().size()); }));
        ASSERT_TRUE(waitUntil([&] { return reponses->recues == reponses->envoyees; }));
        ASSERT_TRUE(waitUntilIdle());
    }
    // Counts the list requests since the last clearRequests, whichever container sent them.
    qsizetype listesDemandees() { return server.requests(u"GET"_s, u"/api/v1/boutiques/"_s).size(); }
    std::optional<QString> courante() { return await(State::awaitValue(*container, Auth::currentBoutiqueIdProvider)); }
    // A missing key gives std::nullopt, not an empty string, so a case can require that a key was
    // not written.
    std::optional<QString> cle(const QString &nom)
    {
        return store->values.contains(nom) ? std::optional(store->values.value(nom)) : std::nullopt;
    }
};

} // namespace

// Each case resolves the shop twice: at once from the store and the session, then again when the
// server's list confirms or replaces that shop. The two results and the keys left in the store are
// compared separately.
TEST_F(BoutiqueCouranteTest, ResolutionForOwnersAndStaff)
{
    struct Cas {
        const char *nom;
        Models::SessionUser utilisateur;
        QMap<QString, QString> stockees;
        std::optional<QStringList> serveur; // nothing: the server answers 500
        std::optional<QString> premiere;    // what resolution gives at once
        std::optional<QString> finale;      // after the background check
        // Keys missing from this map are not checked. A key mapped to nothing must be absent from
        // the store.
        QMap<QString, std::optional<QString>> ecrites;
        // False means that no list request may leave. Those cases have the server list b9 alone, a
        // shop none of them expects, so an unwanted check would also show in the shop.
        bool demandeAuServeur = true;
    };
    const std::optional<QString> rien;
    const QString kActive = u"kovalu_boutique_id"_s;
    const QString kMemo = u"kovalu_derniere_boutique"_s;
    // Worked example, the deleted shop: the store holds b2, so b2 is given at once; the server
    // lists b5 and b6, so the check moves to b5 and writes b5 and u1|b5. An empty list is not
    // taken as a deletion: b2 stays and nothing is remembered. For staff the session's shop comes
    // before the first listed one: with b3 gone, a list of b4 and b1 gives b1, while b4 and b5
    // give b4.
    const std::vector<Cas> cas = {
        {"patron : boutique active enregistrée", patron(), {{kActive, u"b2"_s}}, QStringList{u"b1"_s, u"b2"_s}, u"b2"_s,
         u"b2"_s, {{kMemo, u"u1|b2"_s}}},
        {"patron : boutique retenue de ce compte", patron(std::nullopt), {{kMemo, u"u1|b3"_s}}, QStringList{u"b3"_s}, u"b3"_s,
         u"b3"_s, {{kMemo, u"u1|b3"_s}}},
        {"patron : boutique retenue d'un autre compte", patron(), {{kMemo, u"u9|b3"_s}}, QStringList{u"b1"_s}, u"b1"_s,
         u"b1"_s, {{kMemo, u"u1|b1"_s}}},
        {"patron : barre en tête", patron(), {{kMemo, u"|b3"_s}}, QStringList{u"b1"_s}, u"b1"_s, u"b1"_s, {}},
        {"patron : rien après la barre", patron(), {{kMemo, u"u1|"_s}}, QStringList{u"b1"_s}, u"b1"_s, u"b1"_s, {}},
        {"patron : première boutique listée", patron(std::nullopt), {}, QStringList{u"b5"_s, u"b6"_s}, u"b5"_s, u"b5"_s,
         {{kActive, u"b5"_s}, {kMemo, u"u1|b5"_s}}},
        {"patron : liste vide", patron(std::nullopt), {}, QStringList{}, rien, rien, {{kActive, rien}, {kMemo, rien}}},
        {"patron : boutique supprimée sur le serveur", patron(), {{kActive, u"b2"_s}}, QStringList{u"b5"_s, u"b6"_s},
         u"b2"_s, u"b5"_s, {{kActive, u"b5"_s}, {kMemo, u"u1|b5"_s}}},
        {"patron : liste vide, rien ne change", patron(), {{kActive, u"b2"_s}}, QStringList{}, u"b2"_s, u"b2"_s,
         {{kActive, u"b2"_s}, {kMemo, rien}}},
        {"patron : jeton sans compte", patron(std::nullopt, u"sans-compte"_s), {{kMemo, u"u1|b3"_s}}, QStringList{u"b5"_s},
         u"b5"_s, u"b5"_s, {{kActive, u"b5"_s}, {kMemo, u"u1|b3"_s}}},
        {"équipe : boutique retenue", gerant(), {{kMemo, u"u2|b3"_s}}, QStringList{u"b1"_s, u"b3"_s}, u"b3"_s, u"b3"_s,
         {{kMemo, u"u2|b3"_s}, {kActive, u"b3"_s}}},
        {"équipe : retenue = session, pas de vérification", gerant(), {{kMemo, u"u2|b1"_s}}, QStringList{u"b9"_s}, u"b1"_s,
         u"b1"_s, {{kActive, rien}}, false},
        {"équipe : retenue supprimée, session listée", gerant(), {{kMemo, u"u2|b3"_s}}, QStringList{u"b4"_s, u"b1"_s},
         u"b3"_s, u"b1"_s, {{kMemo, u"u2|b1"_s}, {kActive, u"b1"_s}}},
        {"équipe : ni l'une ni l'autre listée", gerant(), {{kMemo, u"u2|b3"_s}}, QStringList{u"b4"_s, u"b5"_s}, u"b3"_s,
         u"b4"_s, {{kMemo, u"u2|b4"_s}}},
        {"équipe : rien de retenu", gerant(), {}, QStringList{u"b9"_s}, u"b1"_s, u"b1"_s, {{kMemo, rien}}, false},
        {"équipe : retenue d'un autre compte", gerant(u"b7"_s), {{kMemo, u"u1|b3"_s}}, QStringList{u"b9"_s}, u"b7"_s, u"b7"_s,
         {}, false},
        {"équipe sans boutique", gerant(std::nullopt), {}, QStringList{u"b9"_s}, rien, rien, {}, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The whole map is replaced, so no key written by the previous case takes part in this
        // one.
        store->values = c.stockees;
        server.clearRequests();
        if (c.serveur)
            serveurListe(*c.serveur);
        else
            serveurListe({}, 500);
        ouvrir(c.utilisateur);
        // The callback does nothing; the handle is kept so that the provider stays watched while
        // the check runs.
        auto suivi = container->listen(Auth::currentBoutiqueIdProvider, [](const auto &) {});
        EXPECT_EQ(courante(), c.premiere);
        // The background check settles: the final shop and the writes it makes.
        const auto regle = [&] {
            const auto etat = container->read(Auth::currentBoutiqueIdProvider);
            // The request is awaited too, because in many cases the first and final shops are
            // equal: the condition would otherwise hold before the check had started.
            if (etat.isLoading() || *etat.valueOrNull() != c.finale || (c.demandeAuServeur && listesDemandees() == 0))
                return false;
            for (auto it = c.ecrites.begin(); it != c.ecrites.end(); ++it) {
                if (cle(it.key()) != it.value())
                    return false;
            }
            return true;
        };
        // The result is not asserted: after a timeout the expectations below say which value
        // differs.
        waitUntil(regle, std::chrono::seconds(3));
        // No late change follows, and no answer of this case lands in the next one's requests.
        attendreLesReponses();
        // Read again once all is quiet, since the condition above may have held for a moment and
        // then been undone.
        EXPECT_EQ(courante(), c.finale);
        EXPECT_EQ(listesDemandees() > 0, c.demandeAuServeur);
        for (auto it = c.ecrites.begin(); it != c.ecrites.end(); ++it)
            EXPECT_EQ(cle(it.key()), it.value()) << it.key().toStdString();
    }
}

// Two situations share the fixture: a known shop that needs no network, and an owner with no shop
// anywhere, for whom the failed list must be asked again.
TEST_F(BoutiqueCouranteTest, OfflineTheCheckWaitsAndAnOwnerWithoutShopRetriesWhenTheNetworkComesBack)
{
    // Offline, the remembered shop is used and nothing is asked.
    reseau->emettre({TypeConnexion::aucune});
    store->values = {{u"kovalu_boutique_id"_s, u"b2"_s}};
    serveurListe({u"b5"_s});
    ouvrir(patron());
    // The server would list b5 alone, so a check sent in spite of the missing network would have
    // replaced b2.
    EXPECT_EQ(courante(), u"b2"_s);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(listesDemandees(), 0);

    // An owner with nothing stored and the server out of reach: no shop, until a connection returns.
    store->values.clear();
    // The device is connected while the server answers 503: the first attempt does leave, and
    // fails.
    reseau->emettre({TypeConnexion::wifi});
    serveurListe({}, 503);
    ouvrir(patron(std::nullopt));
    auto suivi = container->listen(Auth::currentBoutiqueIdProvider, [](const auto &) {});
    EXPECT_EQ(courante(), std::nullopt);
    // The one request is the resolution's own, which found no shop to fall back on.
    EXPECT_EQ(listesDemandees(), 1);

    // The server is made to answer before the network changes, so a retry started too early would
    // show as a second request or as b7.
    serveurListe({u"b7"_s});
    reseau->emettre({TypeConnexion::aucune});
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(listesDemandees(), 1) << "a change to none only keeps waiting";
    EXPECT_EQ(courante(), std::nullopt);

    reseau->emettre({TypeConnexion::mobile});
    // Two levels of optional: the outer one says that a value is there, the inner one that it is a
    // shop. Both are needed to tell b7 from "no shop".
    ASSERT_TRUE(waitUntil([&] { return container->read(Auth::currentBoutiqueIdProvider).valueOrNull() == std::optional(std::optional(u"b7"_s)); }));
    EXPECT_EQ(store->values.value(u"kovalu_boutique_id"_s), u"b7"_s);
    reseau->emettre({TypeConnexion::wifi});
    ASSERT_TRUE(waitUntilIdle());
    // Two in all: the 503 and the retry on mobile. The later change to wifi asks nothing, as a
    // shop has been found.
    EXPECT_EQ(listesDemandees(), 2) << "the retry ran once";
}

TEST_F(BoutiqueCouranteTest, ASwitchRecomputesTheShopAndItsWatchers)
{
    store->values = {{u"kovalu_boutique_id"_s, u"b1"_s}};
    serveurListe({u"b1"_s, u"b8"_s});
    ouvrir(patron());
    // Listening to the shop's details, which depend on the current shop, shows that a switch also
    // reaches the providers built on it.
    auto suivi = container->listen(Auth::boutiqueInfoProvider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([&] {
        const auto info = container->read(Auth::boutiqueInfoProvider);
        return !info.isLoading() && info.hasValue() && info.valueOrNull()->has_value();
    }));
    EXPECT_EQ((*container->read(Auth::boutiqueInfoProvider).valueOrNull())->id, u"b1"_s);
    // Counted before the switch, so that the two requests expected below are measured from here.
    const auto demandes = listesDemandees();
    // The call returns once both keys are written; the container is not touched by the test, so
    // the new shop comes from the switch itself.
    await(Auth::choisirBoutiqueActive(*container, u"b8"_s));
    EXPECT_EQ(store->values.value(u"kovalu_boutique_id"_s), u"b8"_s);
    EXPECT_EQ(store->values.value(u"kovalu_derniere_boutique"_s), u"u1|b8"_s);
    EXPECT_EQ(courante(), u"b8"_s);
    ASSERT_TRUE(waitUntil([&] {
        const auto info = container->read(Auth::boutiqueInfoProvider);
        return !info.isLoading() && info.hasValue() && info.valueOrNull()->has_value()
            && (*info.valueOrNull())->id == u"b8"_s;
    }));
    EXPECT_EQ((*container->read(Auth::boutiqueInfoProvider).valueOrNull())->nom, u"Boutique b8"_s);
    // The info and the check of b8 have both asked the server.
    ASSERT_TRUE(waitUntil([&] { return listesDemandees() >= demandes + 2; }));
    ASSERT_TRUE(waitUntilIdle());

    // A failed write leaves everything as it was.
    store->failWrites = true;
    // The store's failure reaches the caller, and the shop stays b8 instead of moving to a choice
    // that was not saved.
    EXPECT_ANY_THROW(await(Auth::choisirBoutiqueActive(*container, u"b1"_s)));
    EXPECT_EQ(courante(), u"b8"_s);

    // The account's shops; none without a user, and no shop either.
    EXPECT_EQ(await(State::awaitValue(*container, Auth::mesBoutiquesProvider)).size(), 2);
    ouvrir(std::nullopt);
    EXPECT_TRUE(await(State::awaitValue(*container, Auth::mesBoutiquesProvider)).isEmpty());
    // The store still holds b8 as the active shop: without a user it is not used.
    EXPECT_EQ(courante(), std::nullopt);
    EXPECT_EQ(await(State::awaitValue(*container, Auth::boutiqueInfoProvider)), std::nullopt);
    // Writes still fail at this point, so returning without an exception shows that none was
    // attempted for an absent user.
    await(Auth::choisirBoutiqueActive(*container, u"b1"_s));
    EXPECT_EQ(store->values.value(u"kovalu_derniere_boutique"_s), u"u1|b8"_s) << "the remembered shop outlives a sign-out";
}

TEST_F(BoutiqueCouranteTest, ALateCheckNeverUndoesASwitchOrWritesForAnAccountThatLeft)
{
    // The check of b1 answers after the user moved to b8: the store keeps b8.
    store->values = {{u"kovalu_boutique_id"_s, u"b1"_s}};
    // The delay leaves time to switch, and later to sign out, while the answer is still on its
    // way.
    serveurListe({u"b1"_s, u"b8"_s}, 200, std::chrono::milliseconds(300));
    ouvrir(patron());
    auto suivi = container->listen(Auth::currentBoutiqueIdProvider, [](const auto &) {});
    EXPECT_EQ(courante(), u"b1"_s);
    await(Auth::choisirBoutiqueActive(*container, u"b8"_s));
    // One request for the check of b1 and one for that of b8: both must have left before their
    // answers are awaited.
    ASSERT_TRUE(waitUntil([&] { return listesDemandees() >= 2; }));
    attendreLesReponses();
    EXPECT_EQ(courante(), u"b8"_s);
    EXPECT_EQ(cle(u"kovalu_boutique_id"_s), u"b8"_s);
    EXPECT_EQ(cle(u"kovalu_derniere_boutique"_s), u"u1|b8"_s);

    // Signed out while the check runs: the session's keys stay deleted.
    server.clearRequests();
    store->values = {{u"kovalu_boutique_id"_s, u"b1"_s}};
    ouvrir(patron());
    auto suiviBis = container->listen(Auth::currentBoutiqueIdProvider, [](const auto &) {});
    EXPECT_EQ(courante(), u"b1"_s);
    // The account must leave with the check already sent, otherwise there would be no late answer
    // to ignore.
    ASSERT_TRUE(waitUntil([&] { return listesDemandees() >= 1; }));
    // Store first, then session, then invalidation: the rebuild must find the user already gone.
    store->values.clear();
    session->reset();
    container->invalidate(Auth::authStateProvider);
    EXPECT_EQ(courante(), std::nullopt);
    attendreLesReponses();
    // Checked after the late answer has been handled: a check that still wrote for u1 would leave
    // a key here.
    EXPECT_TRUE(store->values.isEmpty());
}

// What work scoped by the shop is given: the shop, or nothing; and, for work that needs one, the
// one refusal every feature shows.
TEST_F(BoutiqueCouranteTest, TheCurrentShopAwaitedByWorkThatNeedsIt)
{
    struct Cas {
        const char *nom;
        std::optional<Models::SessionUser> utilisateur;
        std::optional<QString> attendue;
    };
    // An empty identifier counts as no shop, the same as a missing one.
    const std::vector<Cas> cas = {
        {"personne", std::nullopt, std::nullopt},
        {"équipe sans boutique", gerant(std::nullopt), std::nullopt},
        {"équipe, identifiant vide", gerant(u""_s), std::nullopt},
        {"équipe dans sa boutique", gerant(u"b1"_s), u"b1"_s},
    };
    // No case expects b9, so a shop taken from the server's list would be noticed.
    serveurListe({u"b9"_s});
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        store->values.clear();
        ouvrir(c.utilisateur);
        EXPECT_EQ(await(Auth::attendreBoutiqueCourante(*container)), c.attendue);
        if (c.attendue) {
            EXPECT_EQ(await(Auth::boutiqueRequise(*container)), *c.attendue);
            continue;
        }
        try {
            await(Auth::boutiqueRequise(*container));
            // Reached when no exception was thrown. One of another type is not caught here and
            // fails the test.
            ADD_FAILURE() << "a shop was given";
        } catch (const Core::UnknownException &e) {
            EXPECT_EQ(e.message(), u"Aucune boutique sélectionnée"_s);
        }
    }
}
