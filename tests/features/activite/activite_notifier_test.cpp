// The current shop's activity profile: what the device shows at once (its cache, a change still
// waiting), the refresh from the shop's record, an owner's change sent, kept while the server is
// out of reach and replayed at the next start, and what the server's refusal leaves. Against the
// contract server, with the device's secure store faked; "offline" is a server address that
// refuses every connection.
#include "core/connexions.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "features/activite/activite.h"
#include "framework/state/await_value.h"

#include "support/contract_server.h"
#include "support/contract_server_boutiques.h"
#include "support/fake_connectivity.h"
#include "platform/secure_storage.h"
#include "support/fake_secure_storage.h"
#include "support/reponses_recues.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <ostream>

namespace Kovalu::Models::Activite {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// ActiviteBoutique; a failed EXPECT_EQ then shows the profile as JSON. The suffix keeps an unknown
// profile from printing like a known one with the same fields.
inline void PrintTo(const ActiviteBoutique &activite, std::ostream *os)
{
    *os << QJsonDocument(activite.toJson()).toJson(QJsonDocument::Compact).toStdString() << (activite.connue() ? "" : " (inconnue)");
}
} // namespace Kovalu::Models::Activite

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;
using Testing::await;
using Testing::FakeServer;
using Testing::waitUntil;

namespace {

// Both storage keys share the prefix that StockageActivite::activite tests for; a key renamed
// outside it would no longer be hit by the simulated storage failures.
const QString kCache = u"kovalu_activite_b1"_s;
const QString kAttente = u"kovalu_activite_attente_b1"_s;
// Written without /api/v1, the form serveur.requetes is asked with; failRequest takes the whole
// path, so tests prepend the prefix there.
const QString kPut = u"/boutiques/b1/activite"_s;

ActiviteBoutique profil(Metier metier, QList<Fonction> fonctions)
{
    return ActiviteBoutique(true, metier, std::move(fonctions));
}

// Used to seed the store with a cached profile. Checks go the other way through enregistre, which
// parses the text back, so spacing and key order do not matter to them.
QString texte(const QJsonObject &json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// Streamed after a failed comparison inside the table loops, where the value actually reached
// tells more than the case name alone.
std::string nom(const ActiviteBoutique &a)
{
    return texte(a.toJson()).toStdString() + (a.connue() ? "" : " (inconnue)");
}

// The fake store, whose activity records alone can be made unreadable or unwritable: the server
// client reads its token from the same store.
class StockageActivite final : public Platform::SecureStorage {
public:
    // Shares the fixture's store rather than owning another, so tests can seed and inspect
    // store->values directly, whatever failures are switched on here.
    explicit StockageActivite(std::shared_ptr<Testing::FakeSecureStorage> store) : _store(std::move(store)) {}
    // Both flags are looked at on each call, so a test can switch them between two starts without
    // rebuilding the storage.
    bool lecturesEnPanne = false;
    bool ecrituresEnPanne = false;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // This is a plain function, not a coroutine: the exception leaves at the call itself,
        // before any task exists. A caller has to make the call, not just the await, inside its
        // try block.
        if (lecturesEnPanne && activite(key))
            throw Platform::SecureStorageError("lecture refusée");
        return _store->read(std::move(key));
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        // Checked before forwarding, so a refused write leaves the underlying store exactly as it
        // was.
        if (ecrituresEnPanne && activite(key))
            throw Platform::SecureStorageError("écriture refusée");
        return _store->write(std::move(key), std::move(value));
    }
    QCoro::Task<void> remove(QString key) override
    {
        // Removal counts as a write: a pending change can then be neither recorded nor erased.
        if (ecrituresEnPanne && activite(key))
            throw Platform::SecureStorageError("effacement refusé");
        return _store->remove(std::move(key));
    }

private:
    static bool activite(const QString &key) { return key.startsWith(u"kovalu_activite_"); }
    std::shared_ptr<Testing::FakeSecureStorage> _store;
};

// Member order matters here: stockage is built from store, and boutiques from serveur. The
// container comes last and is also reset in TearDown, so it goes away while the server and the
// store still exist.
class ActiviteNotifierTest : public ::testing::Test {
protected:
    std::shared_ptr<Testing::FakeSecureStorage> store = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<StockageActivite> stockage = std::make_shared<StockageActivite>(store);
    std::shared_ptr<Testing::FakeConnectivity> reseau = std::make_shared<Testing::FakeConnectivity>();
    Testing::ContractServer serveur;
    Testing::BoutiquesServeur &boutiques = Testing::servirBoutiquesEtEquipe(serveur);
    // Shared with the provider override in demarrer, which holds the pointer and not the value;
    // changing the pointee is thus seen by the running container. An empty optional means no shop
    // is chosen.
    std::shared_ptr<std::optional<QString>> boutique = std::make_shared<std::optional<QString>>(u"b1"_s);
    // Replaced at each start, so its counts cover the current container's requests only.
    std::shared_ptr<Testing::ReponsesRecues> reponses;
    std::unique_ptr<State::ProviderContainer> container;

    void SetUp() override
    {
        serveur.ajouterBoutique(u"b1"_s, u"Chez Awa"_s);
        serveur.ajouterBoutique(u"b2"_s, u"Maquis Awa"_s);
    }
    void TearDown() override { arreter(); }

    // A start of the application on this device, the server reachable or not.
    void demarrer(bool enLigne = true)
    {
        // The previous run is settled and destroyed first. The store, the server and the chosen
        // shop are left alone, which is what makes a second call a restart on the same device.
        arreter();
        reponses = std::make_shared<Testing::ReponsesRecues>();
        // Only the address differs between the two modes; the connectivity fake is the same object
        // either way.
        const QString adresse = enLigne ? serveur.http().url(u"/api/v1"_s).toString() : u"http://127.0.0.1:1/api/v1"_s;
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(stockage),
            Core::connectivityProvider.overrideWithValue(reseau),
            Core::dioProvider.overrideWith([adresse, r = reponses](State::Ref &ref) {
                // The application's own client is built, then given the counting interceptor. The
                // interceptor is captured by shared pointer, so it stays valid for this client
                // even once the fixture has moved on to a new counter.
                auto client = Core::clientServeur(ref, adresse);
                client->addInterceptor(r);
                return client;
            }),
            Auth::currentBoutiqueIdProvider.overrideWith([b = boutique](State::Ref &) -> QCoro::Task<std::optional<QString>> {
                // Read when the provider builds, so a later change of shop shows only after the
                // provider is invalidated.
                const std::optional<QString> courante = *b;
                co_return courante;
            }),
        });
        // Loaded as the application root loads it.
        (void)container->read(Activite::activiteProvider);
    }
    void arreter()
    {
        // Makes a second call harmless: the table tests stop the application at the end of each
        // case, and TearDown then calls this again.
        if (!container)
            return;
        // Waiting first keeps a late answer from one run out of the next case's store and server
        // data. If the wait fails, its ASSERT returns from that helper only, so the container is
        // still destroyed.
        attendreLesReponses();
        container.reset();
    }
    void changerDeBoutique(std::optional<QString> id)
    {
        *boutique = std::move(id);
        // Must follow the assignment: the rebuilt provider reads the shared value, and would
        // otherwise find the old shop.
        container->invalidate(Auth::currentBoutiqueIdProvider);
    }
    // Every request sent has been answered and handled, and what the answers started has run,
    // requests it sent in turn included.
    void attendreLesReponses()
    {
        // Both ends are compared. The server's count alone could match while the client has yet to
        // receive the last answer.
        const auto repondu = [&] {
            return reponses->recues == reponses->envoyees
                   && serveur.http().answered() == int(serveur.http().requests().size());
        };
        // Equal counts are trusted only right after the event loop has gone idle. When they
        // differ, the loop waits for them to match and goes round again, because handling the last
        // answer may send another request: a start that reads the shop's record may then replay a
        // pending change.
        for (;;) {
            ASSERT_TRUE(Testing::waitUntilIdle());
            if (repondu())
                return;
            ASSERT_TRUE(waitUntil(repondu));
        }
    }

    // The value the build gives, before any refresh.
    ActiviteBoutique premiere() { return await(State::awaitValue(*container, Activite::activiteProvider)); }
    // A snapshot that waits for nothing: while there is no value yet, it reads as the unknown
    // profile. Use premiere to wait for the build.
    ActiviteBoutique valeur()
    {
        return container->read(Activite::activiteProvider).valueOrNull().value_or(ActiviteBoutique::inconnue());
    }
    // Waits for the whole change, sending included. No text back means there is nothing to tell
    // the owner, which covers both a change accepted and one kept for later.
    std::optional<QString> choisir(Metier metier, QList<Fonction> fonctions)
    {
        auto &notifier = container->read(Activite::activiteProvider.notifier());
        return await(notifier.choisir(metier, std::move(fonctions)));
    }

    void auServeur(const QString &id, const QJsonObject &champs) { boutiques.completerBoutique(id, champs); }
    void auServeur(const QString &id, const ActiviteBoutique &a) { auServeur(id, a.toJson()); }
    ActiviteBoutique profilAuServeur(const QString &id)
    {
        const QJsonObject b = boutiques.boutique(id).value_or(QJsonObject());
        return ActiviteBoutique::fromJson(b);
    }
    // Tells an absent record from a damaged one: a missing key gives nullopt, while text that is
    // not a JSON object gives an empty object. It reads the store directly, so simulated read
    // failures do not affect it.
    std::optional<QJsonObject> enregistre(const QString &cle)
    {
        if (!store->values.contains(cle))
            return std::nullopt;
        return QJsonDocument::fromJson(store->values.value(cle).toUtf8()).object();
    }
    // Counts what reached the server, so attempts made while offline are not included.
    qsizetype envois() { return serveur.requetes(u"PUT"_s, kPut).size(); }
};

} // namespace

// Each case checks two moments: the profile given by the build from the cache alone, then the one
// left once the shop's record has arrived and been cached in turn.
TEST_F(ActiviteNotifierTest, ShowsTheCacheThenTheShopsRecord)
{
    struct Cas {
        const char *nom;
        std::optional<QString> cache;
        QJsonObject auServeur; // the trade fields of the shop's record
        ActiviteBoutique premiere;
        ActiviteBoutique ensuite;
        bool lecturesEnPanne = false;
    };
    const auto restaurant = profil(Metier::restaurant, {Fonction::tables});
    const auto boutiqueCredits = profil(Metier::boutique, {Fonction::credits});
    // What a record naming the trade DEPOT without any functions is expected to become: the
    // trade's own default list, in this order.
    const auto depotParDefaut =
        profil(Metier::depot, {Fonction::devis, Fonction::credits, Fonction::arrivages, Fonction::inventaire, Fonction::transferts});
    // A damaged cache, in any of the shapes below, has to read as an unknown profile and not as an
    // error, and must not stop the refresh. A known profile without a trade is a different value
    // from an unknown one.
    const std::vector<Cas> cas = {
        {"rien en cache", std::nullopt, restaurant.toJson(), ActiviteBoutique::inconnue(), restaurant},
        {"fiche sans métier", std::nullopt, QJsonObject{{"metier", QJsonValue::Null}}, ActiviteBoutique::inconnue(),
         ActiviteBoutique::sansMetier()},
        {"cache, puis la fiche", texte(boutiqueCredits.toJson()), QJsonObject{{"metier", "DEPOT"}}, boutiqueCredits,
         depotParDefaut},
        {"cache sans métier", texte(ActiviteBoutique::sansMetier().toJson()), boutiqueCredits.toJson(),
         ActiviteBoutique::sansMetier(), boutiqueCredits},
        {"cache qui n'est pas un objet", u"[\"credits\"]"_s, restaurant.toJson(), ActiviteBoutique::inconnue(), restaurant},
        {"cache illisible", u"pas du json"_s, restaurant.toJson(), ActiviteBoutique::inconnue(), restaurant},
        {"cache au métier qui n'est pas un texte", u"{\"metier\":3,\"fonctions\":[]}"_s, restaurant.toJson(),
         ActiviteBoutique::inconnue(), restaurant},
        {"cache aux fonctions qui ne sont pas des textes", u"{\"metier\":\"DEPOT\",\"fonctions\":[1]}"_s,
         restaurant.toJson(), ActiviteBoutique::inconnue(), restaurant},
        {"cache illisible par le stockage", texte(boutiqueCredits.toJson()), restaurant.toJson(), ActiviteBoutique::inconnue(),
         restaurant, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        store->values.clear();
        stockage->lecturesEnPanne = c.lecturesEnPanne;
        if (c.cache)
            store->values.insert(kCache, *c.cache);
        // Both fields are cleared before the case's own are set. Otherwise the DEPOT case, which
        // gives only the trade, would meet the functions left by the case before it and not get
        // the defaults.
        auServeur(u"b1"_s, QJsonObject{{"metier", QJsonValue::Null}, {"fonctions", QJsonValue::Null}});
        auServeur(u"b1"_s, c.auServeur);
        demarrer();
        // Has to come before the wait below, after which the refreshed profile has replaced the
        // cached one.
        EXPECT_EQ(premiere(), c.premiere) << nom(premiere());
        attendreLesReponses();
        EXPECT_EQ(valeur(), c.ensuite) << nom(valeur());
        if (!c.lecturesEnPanne)
            EXPECT_EQ(enregistre(kCache), c.ensuite.toJson());
        // Loading and refreshing only read: with no pending change, nothing may be sent.
        EXPECT_EQ(envois(), 0);
        arreter();
    }
}

TEST_F(ActiviteNotifierTest, ARefreshThatFailsLeavesTheCachedProfile)
{
    const auto cache = profil(Metier::boutique, {Fonction::credits});
    store->values.insert(kCache, texte(cache.toJson()));
    // Deliberately different from the cache, so a refresh that was applied after all would show up
    // in the checks.
    auServeur(u"b1"_s, profil(Metier::restaurant, {}));
    // Set before the start, since the refresh to be failed is the one the start sends.
    serveur.http().failRequest(u"GET"_s, u"/api/v1/boutiques/"_s, 1, FakeServer::json(500, QJsonObject{}));
    demarrer();
    EXPECT_EQ(premiere(), cache);
    attendreLesReponses();
    EXPECT_EQ(valeur(), cache);
    EXPECT_EQ(enregistre(kCache), cache.toJson());
}

TEST_F(ActiviteNotifierTest, TheLoadedProfileReachesEveryReaderAndFollowsTheShop)
{
    const auto restaurant = profil(Metier::restaurant, {Fonction::tables});
    const auto entrepot = profil(Metier::entrepot, {Fonction::transferts});
    auServeur(u"b1"_s, restaurant);
    auServeur(u"b2"_s, entrepot);
    demarrer();
    // Read before the event loop has had a turn to bring any answer: readers get the unknown
    // profile meanwhile, not an error.
    EXPECT_EQ(container->read(Activite::activiteActiveProvider), ActiviteBoutique::inconnue());
    // Held in a named variable so that the subscription lasts through both changes of shop below.
    const auto suivi = container->listen(Activite::activiteSuitLaBoutiqueProvider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([&] { return container->read(Activite::activiteActiveProvider) == restaurant; }));
    EXPECT_TRUE(container->read(Activite::activiteActiveProvider).a(Fonction::tables));

    changerDeBoutique(u"b2"_s);
    ASSERT_TRUE(waitUntil([&] { return container->read(Activite::activiteActiveProvider) == entrepot; }));
    EXPECT_FALSE(container->read(Activite::activiteActiveProvider).routePermise(u"/caisse"_s));

    // Settles the second shop's requests before the shop is removed.
    attendreLesReponses();
    changerDeBoutique(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return container->read(Activite::activiteActiveProvider) == ActiviteBoutique::inconnue(); }));
    // Checked again after the wait, because an answer arriving late must not bring back the
    // profile of a shop no longer chosen.
    attendreLesReponses();
    EXPECT_EQ(container->read(Activite::activiteActiveProvider), ActiviteBoutique::inconnue());
}

TEST_F(ActiviteNotifierTest, AChangeIsShownAtOnceAndSentInSetOrder)
{
    const auto avant = profil(Metier::boutique, {Fonction::credits});
    auServeur(u"b1"_s, avant);
    demarrer();
    attendreLesReponses();
    ASSERT_EQ(valeur(), avant);

    // The functions' order is part of what is tested: tables, credits, fidelite must reach the
    // request body in just that order.
    const auto apres = profil(Metier::restaurant, {Fonction::tables, Fonction::credits, Fonction::fidelite});
    EXPECT_EQ(choisir(Metier::restaurant, apres.fonctions()), std::nullopt);
    EXPECT_EQ(valeur(), apres);
    ASSERT_EQ(envois(), 1);
    const QJsonObject corps = serveur.requetes(u"PUT"_s, kPut).first().json().toObject();
    EXPECT_EQ(corps.value("metier").toString(), "RESTAURANT");
    EXPECT_EQ(corps.value("fonctions").toArray(), (QJsonArray{"tables", "credits", "fidelite"}));
    EXPECT_EQ(profilAuServeur(u"b1"_s), apres);
    // An accepted change leaves no pending record; otherwise the next start would send it again.
    EXPECT_FALSE(store->values.contains(kAttente));
    EXPECT_EQ(enregistre(kCache), apres.toJson());
    attendreLesReponses();
    EXPECT_EQ(valeur(), apres);
}

TEST_F(ActiviteNotifierTest, AnOfflineChangeSurvivesARestartAndIsSentWhenTheServerIsBack)
{
    const auto x = profil(Metier::boutique, {Fonction::credits});
    const auto y = profil(Metier::depot, {Fonction::prixGrossiste, Fonction::credits});
    auServeur(u"b1"_s, x);
    // This online run is there to put x in the cache, which the offline start then shows and takes
    // as the change's base.
    demarrer();
    attendreLesReponses();

    demarrer(false);
    EXPECT_EQ(premiere(), x);
    EXPECT_EQ(choisir(Metier::depot, y.fonctions()), std::nullopt);
    EXPECT_EQ(valeur(), y);
    // The pending record is the new profile's own fields plus "base", the profile shown before the
    // change. The replay needs it to tell whether the shop was changed elsewhere meanwhile.
    QJsonObject attendu = y.toJson();
    attendu.insert("base", x.toJson());
    EXPECT_EQ(enregistre(kAttente), attendu);
    EXPECT_EQ(enregistre(kCache), y.toJson());

    // A second start without the server must neither lose the pending change nor alter it, base
    // included.
    demarrer(false);
    EXPECT_EQ(premiere(), y);
    attendreLesReponses();
    EXPECT_EQ(valeur(), y);
    EXPECT_EQ(enregistre(kAttente), attendu);

    demarrer();
    EXPECT_EQ(premiere(), y);
    ASSERT_TRUE(waitUntil([&] { return !store->values.contains(kAttente); }));
    EXPECT_EQ(envois(), 1);
    EXPECT_EQ(profilAuServeur(u"b1"_s), y);
    attendreLesReponses();
    EXPECT_EQ(valeur(), y);
}

// The replay compares the server's profile with the recorded base. With base x and the server at
// z, the change y is dropped and nothing is sent; with the server still at x, or already at y, y
// is sent once. Without a base there is nothing to compare, so y goes out and replaces z.
TEST_F(ActiviteNotifierTest, AReplayMeetsWhatTheServerHoldsNow)
{
    struct Cas {
        const char *nom;
        bool cacheConnu;                          // the change was made from a known profile
        std::optional<ActiviteBoutique> ailleurs; // set on the server meanwhile by another device
        ActiviteBoutique affichee;                // after the replay
        qsizetype envois;
    };
    const auto x = profil(Metier::boutique, {Fonction::credits});
    const auto y = profil(Metier::restaurant, {Fonction::tables});
    const auto z = profil(Metier::depot, {Fonction::devis});
    const std::vector<Cas> cas = {
        {"le serveur a encore la base", true, std::nullopt, y, 1},
        {"le serveur a déjà le changement", true, y, y, 1},
        {"changé ailleurs : le serveur gagne", true, z, z, 0},
        {"sans base connue, le changement part", false, z, y, 1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        store->values.clear();
        // The server outlives the cases, so its log is emptied for envois to count this case's
        // requests alone.
        serveur.http().clearRequests();
        auServeur(u"b1"_s, x);
        if (c.cacheConnu)
            store->values.insert(kCache, texte(x.toJson()));
        demarrer(false);
        EXPECT_EQ(choisir(Metier::restaurant, y.fonctions()), std::nullopt);
        // Placed between the offline change and the restart, which is when another device could
        // have acted.
        if (c.ailleurs)
            auServeur(u"b1"_s, *c.ailleurs);

        demarrer();
        // The pending change is shown first even in the case where the server's profile wins
        // afterwards.
        EXPECT_EQ(premiere(), y);
        attendreLesReponses();
        EXPECT_EQ(valeur(), c.affichee) << nom(valeur());
        EXPECT_FALSE(store->values.contains(kAttente));
        EXPECT_EQ(enregistre(kCache), c.affichee.toJson());
        EXPECT_EQ(envois(), c.envois);
        EXPECT_EQ(profilAuServeur(u"b1"_s), c.affichee);
        arreter();
    }
}

// After x, then restaurant, then entrepot, the record holds entrepot with base x. Were the base
// moved to restaurant, a server still at x would look changed elsewhere, and the replay would drop
// the owner's choice.
TEST_F(ActiviteNotifierTest, ASecondChangeKeepsTheFirstChangesBase)
{
    const auto x = profil(Metier::boutique, {Fonction::credits});
    auServeur(u"b1"_s, x);
    demarrer();
    attendreLesReponses();
    demarrer(false);
    choisir(Metier::restaurant, {Fonction::tables});
    choisir(Metier::entrepot, {Fonction::inventaire});
    const auto attente = enregistre(kAttente);
    ASSERT_TRUE(attente);
    EXPECT_EQ(attente->value("base").toObject(), x.toJson());
    EXPECT_EQ(ActiviteBoutique::fromJson(*attente), profil(Metier::entrepot, {Fonction::inventaire}));
}

TEST_F(ActiviteNotifierTest, RefusalsAreDroppedAndPassingFailuresKeptPending)
{
    struct Cas {
        const char *nom;
        FakeServer::Response reponse;
        std::optional<QString> message; // nothing: kept pending, no error
    };
    const QString kDefaut = u"Ce changement de métier a été refusé."_s;
    // Statuses 400, 403, 409 and 422 are final refusals; their message comes from the detail, as
    // an object's message or as plain text, else the default. 401, 408, 429 and the 5xx ones may
    // pass, so the change is kept and their detail is not reported.
    const std::vector<Cas> cas = {
        {"détail avec message",
         FakeServer::json(422, QJsonObject{{"detail", QJsonObject{{"code", "METIER"}, {"message", "Métier verrouillé."}}}}),
         u"Métier verrouillé."_s},
        {"détail en texte", FakeServer::json(403, QJsonObject{{"detail", "Réservé au patron."}}), u"Réservé au patron."_s},
        {"détail sans message", FakeServer::json(422, QJsonObject{{"detail", QJsonObject{{"code", "X"}}}}), kDefaut},
        {"autre corps", FakeServer::json(400, QJsonObject{{"erreur", "non"}}), kDefaut},
        {"corps qui n'est pas du JSON", FakeServer::text(409, "conflit"), kDefaut},
        {"401", FakeServer::json(401, QJsonObject{{"detail", "Jeton expiré."}}), std::nullopt},
        {"408", FakeServer::json(408, QJsonObject{{"detail", "Trop lent."}}), std::nullopt},
        {"429", FakeServer::json(429, QJsonObject{{"detail", "Trop de demandes."}}), std::nullopt},
        {"500", FakeServer::json(500, QJsonObject{{"detail", "Panne."}}), std::nullopt},
        {"503", FakeServer::json(503, QJsonObject{}), std::nullopt},
    };
    const auto x = profil(Metier::boutique, {Fonction::credits});
    const auto y = profil(Metier::restaurant, {Fonction::tables});
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Also removes the pending record left by a passing failure, which the next case's start
        // would otherwise replay.
        store->values.clear();
        auServeur(u"b1"_s, x);
        demarrer();
        attendreLesReponses();
        // Armed once the first load is over, and for one request only, so it is the change itself
        // that meets the failure.
        serveur.http().failRequest(u"PUT"_s, u"/api/v1"_s + kPut, 1, c.reponse);
        EXPECT_EQ(choisir(Metier::restaurant, y.fonctions()), c.message);
        attendreLesReponses();
        EXPECT_EQ(profilAuServeur(u"b1"_s), x);
        // A refusal undoes the change in all three places: the value shown, the cache and the
        // pending record. A passing failure keeps it in all three, while the server still holds x.
        if (c.message) {
            EXPECT_EQ(valeur(), x) << nom(valeur());
            EXPECT_EQ(enregistre(kCache), x.toJson());
            EXPECT_FALSE(store->values.contains(kAttente));
        } else {
            EXPECT_EQ(valeur(), y) << nom(valeur());
            EXPECT_EQ(enregistre(kCache), y.toJson());
            EXPECT_TRUE(store->values.contains(kAttente));
        }
        arreter();
    }
}

// The owner is told the choice was not saved, never that it was.
TEST_F(ActiviteNotifierTest, WithoutAShopNothingIsStoredOrSentAndTheOwnerIsToldWhy)
{
    *boutique = std::nullopt;
    demarrer();
    EXPECT_EQ(premiere(), ActiviteBoutique::inconnue());
    EXPECT_EQ(choisir(Metier::restaurant, {Fonction::tables}), u"Aucune boutique choisie : l’activité n’a pas été enregistrée."_s);
    EXPECT_EQ(valeur(), ActiviteBoutique::inconnue());
    // Without a shop there is no key to store under, so not even a pending record may appear.
    EXPECT_TRUE(store->values.isEmpty());
    attendreLesReponses();
    // The whole request log is checked, so this excludes the refresh as well as the change.
    EXPECT_TRUE(serveur.requetes().isEmpty());
}

TEST_F(ActiviteNotifierTest, StorageFailuresNeitherStopNorReportTheChange)
{
    const auto x = profil(Metier::boutique, {Fonction::credits});
    auServeur(u"b1"_s, x);
    // Set before the start, so reading the cache fails too and x can only come from the server.
    stockage->lecturesEnPanne = true;
    stockage->ecrituresEnPanne = true;
    demarrer();
    attendreLesReponses();
    EXPECT_EQ(valeur(), x);
    const auto y = profil(Metier::restaurant, {Fonction::tables});
    // The change goes through on memory and the server alone; a storage failure is not turned into
    // a message for the owner.
    EXPECT_EQ(choisir(Metier::restaurant, y.fonctions()), std::nullopt);
    EXPECT_EQ(valeur(), y);
    EXPECT_EQ(profilAuServeur(u"b1"_s), y);
    EXPECT_TRUE(store->values.isEmpty());
}

TEST_F(ActiviteNotifierTest, UsedFeaturesAsTheServerReportsThem)
{
    struct Cas {
        const char *nom;
        std::optional<QString> boutique;
        std::optional<FakeServer::Response> panne;
        QList<Fonction> attendues;
    };
    // Holds a repeated key and an unknown one: imei, inconnu, credits, imei must come out as imei,
    // credits.
    boutiques.utiliserFonctions(u"b1"_s, {u"imei"_s, u"inconnu"_s, u"credits"_s, u"imei"_s});
    // Failure, an unexpected body and the absence of a shop all give an empty list, the same as a
    // shop that has used nothing; the reader never gets an error.
    const std::vector<Cas> cas = {
        {"clés connues, dans l'ordre du serveur", u"b1"_s, std::nullopt, {Fonction::imei, Fonction::credits}},
        {"rien d'utilisé", u"b2"_s, std::nullopt, {}},
        {"échec", u"b1"_s, FakeServer::json(500, QJsonObject{}), {}},
        {"réponse qui n'est pas une liste", u"b1"_s, FakeServer::json(200, QJsonObject{{"fonctions", "imei"}}), {}},
        {"sans boutique", std::nullopt, std::nullopt, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        *boutique = c.boutique;
        demarrer();
        // The path is built from the shop's identifier, so the shop must be present before it is
        // dereferenced.
        if (c.panne && c.boutique)
            serveur.http().failRequest(u"GET"_s, u"/api/v1/boutiques/"_s + *c.boutique + u"/fonctions-utilisees"_s, 1, *c.panne);
        EXPECT_EQ(await(State::awaitValue(*container, Activite::fonctionsUtiliseesProvider)), c.attendues);
        arreter();
    }
}

TEST_F(ActiviteNotifierTest, ARefreshAnsweredAfterAChangeDoesNotUndoIt)
{
    const auto x = profil(Metier::boutique, {Fonction::credits});
    auServeur(u"b1"_s, x);
    // This answer stands in for the server's own, so it has to carry a complete shop record and
    // not just the trade fields.
    QJsonObject fiche{{"id", "b1"}, {"nom", "Chez Awa"}, {"proprietaire_id", "proprietaire"},
                      {"date_creation", "2024-01-02T08:00:00Z"}};
    const QJsonObject champs = x.toJson();
    for (auto it = champs.begin(); it != champs.end(); ++it)
        fiche.insert(it.key(), it.value());
    // The body is fixed here with x and held back, so it is out of date by the time it is
    // released.
    serveur.http().failRequest(u"GET"_s, u"/api/v1/boutiques/"_s, 1, FakeServer::held(FakeServer::json(200, QJsonArray{fiche})));
    // Refusing the change with a passing failure keeps y pending, the state in which a late
    // refresh could overwrite it.
    serveur.http().failRequest(u"PUT"_s, u"/api/v1"_s + kPut, 1, FakeServer::json(503, QJsonObject{}));
    demarrer();
    // Makes sure the refresh left before the change; without this wait, the change might come
    // first and the overlap would not be tested.
    ASSERT_TRUE(waitUntil([&] { return serveur.retenues() == 1; }));

    const auto y = profil(Metier::restaurant, {Fonction::tables});
    EXPECT_EQ(choisir(Metier::restaurant, y.fonctions()), std::nullopt);
    // Lets the old answer in only now that y is shown and recorded; value, cache and pending
    // record must all still hold the owner's choice.
    serveur.liberer();
    attendreLesReponses();
    EXPECT_EQ(valeur(), y);
    EXPECT_EQ(enregistre(kCache), y.toJson());
    EXPECT_TRUE(store->values.contains(kAttente));
}
