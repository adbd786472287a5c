// The cash session commands and providers against the contract server, on a real database file.
#include "core/errors/server_error.h"
#include "data/local/caisse_operations.h"
#include "data/local/sessions_caisse.h"
#include "features/sessions/donnees_sessions.h"
#include "framework/state/await_value.h"
#include "support/caisse_base_fixture.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Panne = ContractServer::Panne;

class SessionsFixture : public CaisseBaseFixture {
protected:
    SessionsFixture()
    {
        // The sales history's routes know the team's accounts.
        serveur.ajouterUtilisateur({.id = u"u-awa"_s, .nom = u"Awa"_s, .role = u"OWNER"_s,
                                    .jeton = QString::fromLatin1(kJeton), .boutiques = {u"b1"_s}});
    }

    // Read from the container at each call and not kept, so a test that replaces the container
    // gets the notifier of the new one.
    Sessions::SessionNotifier &notifier() { return container->read(Sessions::sessionNotifierProvider.notifier()); }

    // Waits for the provider to settle, then gives the session the notifier holds. This can differ
    // from the table, which ligne() reads directly.
    std::optional<Local::LocalSession> sessionEnCours()
    {
        return await(State::awaitValue(*container, Sessions::sessionNotifierProvider));
    }

    // Reads the stored row itself, to check what was written whatever the providers hold. Empty
    // when the row does not exist.
    std::optional<Local::LocalSession> ligne(const QString &id)
    {
        return await(db()->lire([id](Local::Requetes &r) { return Local::OperationsCaisse::getSession(r, id); }));
    }

    // Writes a session straight into the store, without going through the notifier or the server.
    // The float is fixed at 10 000; synced = false stands for a row the server has not received.
    void sessionLocale(const QString &id, bool synced, QDateTime ouverture, QString statut = u"OUVERT"_s)
    {
        auto c = Local::LocalSessionsCompanion::insert(id, u"b1"_s, u"Awa"_s);
        c.dateOuverture = ouverture;
        c.montantInitial = 10000;
        c.statut = statut;
        c.synced = synced;
        await(db()->upsertSession(c));
    }

    // The sale is paid in cash, so its full amount enters the expected sum of the drawer. secondes
    // shifts its date from the test clock, for tests that depend on the order of sales.
    void venteLocale(const QString &id, const QString &session, double montant, bool synced, int secondes = 0)
    {
        const QString mode = u"ESPECES"_s;
        auto v = Local::LocalVentesCompanion::insert(id, u"b1"_s, mode);
        v.sessionId = std::optional(session);
        v.montantTotal = montant;
        v.dateVente = horloge.now().addSecs(secondes);
        v.synced = synced;
        await(db()->transaction([v](Local::Requetes &r) { r.insertVente(v); }));
    }

    // The cash-out is marked as not sent, so a push has it to deliver.
    void depenseLocale(const QString &id, const QString &session, double montant)
    {
        auto d = Local::LocalDepensesCompanion::insert(id, u"b1"_s, montant, u"Transport"_s);
        d.sessionId = std::optional(session);
        d.dateTransaction = horloge.now();
        d.synced = false;
        await(db()->insertDepense(d));
    }

    std::vector<Local::LocalDepense> depenses(const QString &session)
    {
        return await(db()->lire([session](Local::Requetes &r) { return Local::OperationsCaisse::getDepensesSession(r, session); }));
    }
};

// --- Opening ---------------------------------------------------------------------------------

struct CasOuverture {
    const char *nom;
    // None means that the server answers in the normal way.
    std::optional<Panne> panne;
    bool horsLigne = false;
    bool autreSessionSurLeServeur = false;
    // Both what ouvrir() returns and whether the till then holds the new session. It stays true
    // for failures that leave the row waiting.
    bool resultat = true;
    std::optional<bool> synced; // none: the row was removed
    std::optional<QString> erreur;
};

class Ouverture : public SessionsFixture, public ::testing::WithParamInterface<CasOuverture> {};

// Each case sets the network and the server first, then opens once and compares the return value,
// the error, the stored row and the request sent.
TEST_P(Ouverture, GardeOuRetireLaLigneSelonLaReponseDuServeur)
{
    const CasOuverture &cas = GetParam();
    if (cas.horsLigne)
        reseau->emettre({Platform::TypeConnexion::aucune});
    if (cas.panne)
        serveur.programmer(u"POST"_s, u"/sessions/ouvrir"_s, *cas.panne);
    // The shop already has an open session on the server, which makes the server itself refuse,
    // with its own message and no programmed fault.
    if (cas.autreSessionSurLeServeur)
        serveur.ajouterSession({.id = u"s-autre"_s, .boutiqueId = u"b1"_s});
    // The fake source numbers its ids, so the next one is known in advance. It must be worked out
    // before ouvrir() draws it, or it would name the id after.
    const QString neuve = FakeUuidSource::numbered(uuids->drawn() + 1);

    const bool ouverte = await(notifier().ouvrir(7500));

    EXPECT_EQ(ouverte, cas.resultat);
    EXPECT_EQ(notifier().erreur(), cas.erreur);
    const auto l = ligne(neuve);
    // Stops here on a mismatch, because the block below dereferences cas.synced as soon as the row
    // exists.
    ASSERT_EQ(l.has_value(), cas.synced.has_value());
    if (l) {
        EXPECT_EQ(l->synced, *cas.synced);
        EXPECT_EQ(l->statut, u"OUVERT"_s);
        EXPECT_EQ(l->montantInitial, 7500);
        EXPECT_EQ(l->utilisateurNom, u"Awa"_s);
        EXPECT_EQ(l->dateOuverture, horloge.now());
    }
    // The new id is held exactly when the opening succeeded; after a refusal the notifier must not
    // go on showing a removed row.
    const auto tenue = sessionEnCours();
    EXPECT_EQ(tenue.has_value() && tenue->id == neuve, cas.resultat) << "the till shows the session at once";
    if (cas.horsLigne)
        EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/sessions/ouvrir"_s).isEmpty());
    else if (cas.resultat && !cas.panne) {
        // The body is checked for the plainly answered case alone. The id drawn on the device is
        // the one sent, so both sides name the session alike.
        const auto envoi = serveur.requetes(u"POST"_s, u"/sessions/ouvrir"_s).at(0).json().toObject();
        EXPECT_EQ(envoi.value("id").toString(), neuve);
        EXPECT_EQ(envoi.value("boutique_id").toString(), u"b1"_s);
        EXPECT_EQ(envoi.value("montant_initial").toDouble(), 7500);
        EXPECT_TRUE(envoi.contains("date_ouverture"));
    }
}

// A 500, a late answer or a lost one does not tell whether the server opened the session, so the
// row is kept unsent and the opening counts as done. The explicit refusal is the one case that
// removes the row and sets an error.
INSTANTIATE_TEST_SUITE_P(
    Sessions, Ouverture,
    ::testing::Values(CasOuverture{.nom = "repondue", .synced = true},
                      CasOuverture{.nom = "erreur500", .panne = Panne::refus(500), .synced = false},
                      CasOuverture{.nom = "delaiDepasse", .panne = Panne::enRetard(std::chrono::milliseconds(3000)),
                                   .synced = false},
                      CasOuverture{.nom = "reponsePerdue", .panne = Panne::reponsePerdue(), .synced = false},
                      CasOuverture{.nom = "horsLigne", .horsLigne = true, .synced = false},
                      CasOuverture{.nom = "refusee",
                                   .autreSessionSurLeServeur = true,
                                   .resultat = false,
                                   .erreur = u"Une session de caisse est déjà ouverte pour cette boutique."_s}),
    [](const auto &info) { return std::string(info.param.nom); });

// Opens offline, comes back on wifi, pushes, then reads the active session again. The local id
// must survive the whole trip.
TEST_F(SessionsFixture, UneSessionOuverteHorsLigneEstOuverteUneFoisSurLeServeurParLaSynchro)
{
    reseau->emettre({Platform::TypeConnexion::aucune});
    const QString neuve = FakeUuidSource::numbered(uuids->drawn() + 1);
    ASSERT_TRUE(await(notifier().ouvrir(5000)));
    reseau->emettre({Platform::TypeConnexion::wifi});

    await(container->read(Sync::syncServiceProvider)->pushPending());
    // Without this the provider could give back the value computed before the push; invalidating
    // it forces a fresh reading against the server.
    container->invalidate(Sessions::sessionActiveProvider);
    const auto tenue = sessionEnCours();

    ASSERT_TRUE(tenue);
    EXPECT_EQ(tenue->id, neuve);
    EXPECT_TRUE(ligne(neuve)->synced);
    // Counts by id, since a list that merely contains the session would not reveal a second copy.
    int surLeServeur = 0;
    for (const auto &s : serveur.sessions())
        surLeServeur += s.id == neuve ? 1 : 0;
    EXPECT_EQ(surLeServeur, 1);
}

// A session open in the store that the notifier does not hold yet (opened by another screen):
// opening finds it, shows it and clears the error of the refused try before; its float stands.
TEST_F(SessionsFixture, OuvrirQuandUneSessionEstDejaOuverteLaMontreEtEffaceLErreur)
{
    // A refusal gives the starting state: error set, row removed, no session held. The ASSERTs
    // below confirm it, as the rest would prove nothing otherwise.
    serveur.programmer(u"POST"_s, u"/sessions/ouvrir"_s, Panne::refus(403, u"Réservé au patron."_s));
    ASSERT_FALSE(await(notifier().ouvrir(7500)));
    ASSERT_EQ(notifier().erreur(), u"Réservé au patron."_s);
    ASSERT_FALSE(sessionEnCours());
    reseau->emettre({Platform::TypeConnexion::aucune});
    // Written straight to the store after the notifier has settled on "no session", so the
    // notifier does not know of it when ouvrir() runs.
    sessionLocale(u"s-ici"_s, false, horloge.now());

    EXPECT_TRUE(await(notifier().ouvrir(5000)));
    EXPECT_EQ(notifier().erreur(), std::nullopt);
    const auto tenue = sessionEnCours();
    ASSERT_TRUE(tenue) << "the till leaves its opening view";
    EXPECT_EQ(tenue->id, u"s-ici"_s);
    // The 10 000 comes from sessionLocale(); the 5 000 passed to ouvrir() is dropped.
    EXPECT_EQ(tenue->montantInitial, 10000) << "the open session keeps its own float";
    const auto ouvertes = await(db()->lire([](Local::Requetes &r) { return Local::OperationsCaisse::getSessionsOuvertes(r, u"b1"_s); }));
    EXPECT_EQ(ouvertes.size(), 1u) << "no second session";
}

TEST_F(SessionsFixture, SansUtilisateurRienNestOuvert)
{
    // The stored login is emptied before the new container is built, because the container in use
    // has already read it.
    storage->values.clear();
    container = std::make_unique<State::ProviderContainer>(overrides());
    // The login state is read asynchronously. Waiting for it makes the test meet a known absence
    // of user and not a state still loading.
    waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });

    EXPECT_FALSE(await(notifier().ouvrir(1000)));
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/sessions/ouvrir"_s).isEmpty());
}

// --- The open session ------------------------------------------------------------------------

TEST_F(SessionsFixture, LaSessionActiveSuitLeServeurSansToucherAuxSessionsNonEnvoyees)
{
    // Three sessions opened 7 200, 3 600 and 60 seconds ago: one sent, one not sent, and one known
    // to the server alone.
    const QDateTime t0 = horloge.now();
    sessionLocale(u"s-vieille"_s, true, t0.addSecs(-7200));  // closed elsewhere meanwhile
    sessionLocale(u"s-locale"_s, false, t0.addSecs(-3600));  // the server does not know it yet
    // A second upsert on the same id adds cash refunds of 300, a figure kept on this device that
    // closing the row must not erase.
    auto vieille = Local::LocalSessionsCompanion::insert(u"s-vieille"_s, u"b1"_s, u"Awa"_s);
    vieille.remboursementsEspeces = std::optional(300.0);
    await(db()->upsertSession(vieille));
    serveur.ajouterSession({.id = u"s-srv"_s, .boutiqueId = u"b1"_s, .utilisateurNom = u"Koffi"_s,
                            .dateOuverture = t0.addSecs(-60), .montantInitial = 2000});

    // Reading the active session also brings the store in line with the server: its open session
    // is added, and a sent row it no longer lists as open is closed.
    const auto active = await(State::awaitValue(*container, Sessions::sessionActiveProvider));

    ASSERT_TRUE(active);
    EXPECT_EQ(active->id, u"s-srv"_s) << "the newest open session";
    EXPECT_TRUE(active->synced);
    EXPECT_EQ(active->utilisateurNom, u"Koffi"_s);
    EXPECT_EQ(active->montantInitial, 2000);
    const auto fermee = ligne(u"s-vieille"_s);
    EXPECT_EQ(fermee->statut, u"FERME"_s);
    // The closing time is this device's clock, and no counted amount is written, since the list of
    // open sessions tells neither.
    EXPECT_EQ(fermee->dateFermeture, std::optional(horloge.now()));
    EXPECT_FALSE(fermee->montantFinalDeclare);
    EXPECT_EQ(fermee->remboursementsEspeces, std::optional(300.0)) << "only the closing columns are written";
    // Missing from the server's answer proves nothing for a row never sent, so it stays open and
    // unsent.
    EXPECT_EQ(ligne(u"s-locale"_s)->statut, u"OUVERT"_s);
    EXPECT_FALSE(ligne(u"s-locale"_s)->synced);
}

TEST_F(SessionsFixture, SansReseauLaSessionActiveEstCelleDeLaBase)
{
    // Marked as sent on purpose: that is the kind of row the previous test sees closed when the
    // server does not list it.
    sessionLocale(u"s1"_s, true, horloge.now().addSecs(-60));
    reseau->emettre({Platform::TypeConnexion::aucune});

    const auto active = await(State::awaitValue(*container, Sessions::sessionActiveProvider));

    ASSERT_TRUE(active);
    EXPECT_EQ(active->id, u"s1"_s) << "not closed for want of the server";
    // With no network the request is not even tried, so no failure has to be interpreted.
    EXPECT_TRUE(serveur.requetes(u"GET"_s, u"/sessions/active"_s).isEmpty());
}

TEST_F(SessionsFixture, UnRefusDuServeurLaisseLaSessionLocale)
{
    sessionLocale(u"s1"_s, true, horloge.now().addSecs(-60));
    // A 403 is an answer, but not the answer "no session is open". Reading it as an empty list
    // would close the sent session s1.
    serveur.programmer(u"GET"_s, u"/sessions/active"_s, Panne::refus(403));

    const auto active = await(State::awaitValue(*container, Sessions::sessionActiveProvider));

    ASSERT_TRUE(active);
    EXPECT_EQ(active->id, u"s1"_s);
}

// --- Closing ---------------------------------------------------------------------------------

enum class Fin { serveur, locale, aucune };

// fin names the outcome: closed on the server and marked sent, closed here and waiting to be sent,
// or no report returned by fermer().
struct CasFermeture {
    const char *nom;
    std::optional<Panne> panne;
    // Leaves a cash-out and a sale that the push cannot deliver, so the server's figures would be
    // short of two operations.
    bool operationNonEnvoyee = false;
    bool fermeeAilleurs = false;
    Fin fin = Fin::serveur;
    std::optional<QString> erreur;
};

class Fermeture : public SessionsFixture, public ::testing::WithParamInterface<CasFermeture> {};

// Opens a session with a float of 10 000, adds a cash sale of 4 000, then closes with 13 501
// counted. The expected sum is thus 14 000, or 15 000 with the operations left unsent.
TEST_P(Fermeture, FermeSurLeServeurOuIciSelonLaReponse)
{
    const CasFermeture &cas = GetParam();
    // Ten minutes before the test clock, so the closing time from the other telephone cannot be
    // mistaken for one set here.
    const QDateTime ailleurs = horloge.now().addSecs(-600);
    QString id;
    if (cas.fermeeAilleurs) {
        // Opened here, sent, then closed on another telephone with 12 000 declared.
        id = ouvrirSession(10000, false).id;
        serveur.ajouterSession({.id = id, .boutiqueId = u"b1"_s, .statut = u"FERME"_s,
                                .montantFinalDeclare = 12000.0, .dateFermeture = ailleurs});
    } else {
        id = ouvrirSession(10000, true).id;
    }
    venteLocale(u"v1"_s, id, 4000, true);
    if (cas.operationNonEnvoyee) {
        // A cash-out and a sale the server refuses: both still wait after the push.
        depenseLocale(u"d1"_s, id, 500);
        serveur.refuserVente(u"d1"_s, u"Refusé pour le test."_s);
        venteLocale(u"v2"_s, id, 1500, false);
        serveur.refuserVente(u"v2"_s, u"Refusé pour le test."_s);
    }
    // The path contains the session's id, so the fault can be programmed only once the session
    // exists.
    if (cas.panne)
        serveur.programmer(u"POST"_s, u"/sessions/"_s + id + u"/fermer"_s, *cas.panne);

    const auto resume = await(notifier().fermer(13501));

    const auto l = ligne(id);
    EXPECT_EQ(notifier().erreur(), cas.erreur);
    EXPECT_EQ(notifier().fermeeAilleurs(), cas.fermeeAilleurs);
    switch (cas.fin) {
    case Fin::serveur:
        ASSERT_TRUE(resume);
        EXPECT_EQ(resume->session.statut, u"FERME"_s);
        EXPECT_EQ(l->statut, u"FERME"_s);
        EXPECT_TRUE(l->synced);
        EXPECT_EQ(l->montantFinalDeclare, std::optional(13501.0));
        // The count reached the server as well as the row, which is what allows the row to be
        // marked as sent.
        EXPECT_EQ(serveur.session(id)->montantFinalDeclare, std::optional(13501.0));
        ASSERT_TRUE(notifier().dernierRapport());
        EXPECT_EQ(notifier().dernierRapport()->theorique, 14000);
        break;
    case Fin::locale: {
        ASSERT_TRUE(resume);
        // 10 000 + 4 000 + 1 500 − 500 = 15 000 with the unsent sale and cash-out, else 10 000 + 4
        // 000 = 14 000.
        const double theorique = cas.operationNonEnvoyee ? 15000 : 14000;
        EXPECT_EQ(resume->montantTheorique, theorique);
        EXPECT_EQ(resume->nbVentes, cas.operationNonEnvoyee ? 2 : 1);
        EXPECT_EQ(resume->totalVentesEspeces, cas.operationNonEnvoyee ? 5500 : 4000);
        EXPECT_EQ(resume->totalSorties, cas.operationNonEnvoyee ? 500 : 0);
        // 13 501 − 14 000 = −499, or 13 501 − 15 000 = −1 499 with the unsent operations. A
        // shortage is negative, and both are flagged.
        EXPECT_EQ(resume->ecart, std::optional(13501 - theorique));
        EXPECT_TRUE(resume->ecartSignale);
        EXPECT_EQ(resume->session.statut, u"FERME"_s);
        EXPECT_EQ(l->statut, u"FERME"_s);
        EXPECT_FALSE(l->synced) << "the engine sends the close later";
        EXPECT_EQ(l->dateFermeture, std::optional(horloge.now()));
        EXPECT_EQ(l->montantFinalDeclare, std::optional(13501.0));
        ASSERT_TRUE(notifier().dernierRapport());
        // The kept report and the returned summary must give the same expected sum, as both
        // describe this close.
        EXPECT_EQ(notifier().dernierRapport()->theorique, theorique);
        break;
    }
    case Fin::aucune:
        EXPECT_FALSE(resume);
        EXPECT_FALSE(notifier().dernierRapport());
        if (cas.fermeeAilleurs) {
            EXPECT_EQ(l->statut, u"FERME"_s);
            EXPECT_TRUE(l->synced);
            // The other telephone's count and time win: 12 000 is stored and the 13 501 counted
            // here is not.
            EXPECT_EQ(l->montantFinalDeclare, std::optional(12000.0));
            EXPECT_EQ(l->dateFermeture, std::optional(ailleurs));
        } else {
            // On a plain refusal nothing is closed, so the cashier can try again on the same
            // session.
            EXPECT_EQ(l->statut, u"OUVERT"_s);
        }
        break;
    }
    // The session remains in hand in one situation: the server refused and had not closed it
    // already. In the other outcomes the till must be free.
    EXPECT_EQ(sessionEnCours().has_value(), cas.fin == Fin::aucune && !cas.fermeeAilleurs);
}

// With unsent operations the close is made here although no fault is programmed. A 500, a 404 or a
// late answer also falls back to the local close. A 403 or 409 stops it, and the two 409 cases
// differ: where the server holds the session as FERME the row follows it, else the server's
// message is shown as is.
INSTANTIATE_TEST_SUITE_P(
    Sessions, Fermeture,
    ::testing::Values(
        CasFermeture{.nom = "repondue"},
        CasFermeture{.nom = "operationNonEnvoyee", .operationNonEnvoyee = true, .fin = Fin::locale},
        CasFermeture{.nom = "erreur500", .panne = Panne::refus(500), .fin = Fin::locale},
        CasFermeture{.nom = "introuvable", .panne = Panne::refus(404), .fin = Fin::locale},
        CasFermeture{.nom = "delaiDepasse", .panne = Panne::enRetard(std::chrono::milliseconds(3000)), .fin = Fin::locale},
        CasFermeture{.nom = "fermeeAilleurs",
                     .panne = Panne::refus(409, u"Session déjà fermée."_s),
                     .fermeeAilleurs = true,
                     .fin = Fin::aucune,
                     .erreur = u"Cette caisse a déjà été fermée sur un autre téléphone. Elle est maintenant fermée ici aussi."_s},
        CasFermeture{.nom = "conflit",
                     .panne = Panne::refus(409, u"Fermeture en cours ailleurs."_s),
                     .fin = Fin::aucune,
                     .erreur = u"Fermeture en cours ailleurs."_s},
        CasFermeture{.nom = "interdite",
                     .panne = Panne::refus(403, u"Accès refusé à cette boutique."_s),
                     .fin = Fin::aucune,
                     .erreur = u"Accès refusé à cette boutique."_s}),
    [](const auto &info) { return std::string(info.param.nom); });

// The return comes before any push, hence the check on /sync/push and not just on the close route.
TEST_F(SessionsFixture, FermerSansSessionNeFaitRien)
{
    EXPECT_FALSE(sessionEnCours());
    EXPECT_FALSE(await(notifier().fermer(1000)));
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty());
}

// --- Cash-outs -------------------------------------------------------------------------------

TEST_F(SessionsFixture, UneSortieEstEnregistreeDansLaSessionOuverte)
{
    const QString id = ouvrirSession(10000, true).id;
    // Computed after the session is opened, because opening may draw ids of its own and shift the
    // number.
    const QString depenseId = FakeUuidSource::numbered(uuids->drawn() + 1);

    // A reason made of spaces counts as empty and is replaced by "Sortie de caisse". The category
    // is kept as given.
    EXPECT_TRUE(await(notifier().enregistrerSortie(u"   "_s, u"TRANSPORT"_s, 2500)));

    const auto liste = depenses(id);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].idLocal, depenseId);
    EXPECT_EQ(liste[0].motif, u"Sortie de caisse"_s);
    EXPECT_EQ(liste[0].categorie, std::optional(u"TRANSPORT"_s));
    EXPECT_EQ(liste[0].montant, 2500);
    EXPECT_EQ(liste[0].dateTransaction, horloge.now());
    EXPECT_EQ(liste[0].boutiqueId, u"b1"_s);
    // The push started on the way sends it.
    ASSERT_TRUE(waitUntil([&] { return serveur.depenses().size() == 1; }));
    // Lets the push under way finish before the test's objects go away.
    attendreLeServeur();
}

TEST_F(SessionsFixture, UneSortieSansMontantOuSansSessionEstRefusee)
{
    // Must run before the session is opened below. The amount is valid, so the refusal can come
    // from the missing session alone.
    EXPECT_FALSE(await(notifier().enregistrerSortie(u"Taxi"_s, std::nullopt, 1000))) << "no session";
    const QString id = ouvrirSession(10000, true).id;
    // Zero is refused like a negative amount. A negative one would otherwise raise the expected
    // sum of the drawer.
    for (const double montant : {0.0, -50.0})
        EXPECT_FALSE(await(notifier().enregistrerSortie(u"Taxi"_s, std::nullopt, montant))) << montant;
    EXPECT_TRUE(depenses(id).empty());
}

// --- Figures of the sessions -----------------------------------------------------------------

TEST_F(SessionsFixture, LesSessionsFermeesDuServeurSontStockeesSansPerdreLesRemboursementsNotesIci)
{
    // Covers three rows at once: s1, sent and since closed on the server; s-attente, closed here
    // and not sent; s-autre, unknown to this device.
    const QDateTime t0 = horloge.now().addDays(-1);
    sessionLocale(u"s1"_s, true, t0);
    // The refund is noted by shop, without a session id. At this point s1 is the sole session in
    // the store, so the 300 lands there.
    await(db()->transaction([](Local::Requetes &r) { Local::OperationsCaisse::noterRemboursementCaisse(r, u"b1"_s, 300); }));
    sessionLocale(u"s-attente"_s, false, t0.addSecs(60), u"FERME"_s);
    serveur.ajouterSession({.id = u"s1"_s, .boutiqueId = u"b1"_s, .dateOuverture = t0, .montantInitial = 10000,
                            .statut = u"FERME"_s, .montantFinalDeclare = 15000.0, .dateFermeture = t0.addSecs(3600),
                            .totalVentes = 8000.0});
    // The server's count of 1 differs on purpose from the local row, which has none: were it
    // copied over the unsent row, the last checks would see it.
    serveur.ajouterSession({.id = u"s-attente"_s, .boutiqueId = u"b1"_s, .dateOuverture = t0.addSecs(60),
                            .statut = u"FERME"_s, .montantFinalDeclare = 1.0, .dateFermeture = t0.addSecs(120)});
    serveur.ajouterSession({.id = u"s-autre"_s, .boutiqueId = u"b1"_s, .dateOuverture = t0.addSecs(-86400),
                            .statut = u"FERME"_s, .montantFinalDeclare = 9000.0, .dateFermeture = t0.addSecs(-80000)});

    const auto fermees = await(State::awaitValue(*container, Sessions::sessionsFermeesProvider));

    QStringList ordre;
    for (const auto &s : fermees)
        ordre << s.id;
    // Newest opening first: t0 + 60 s, t0, then a day before t0. The order mixes rows of the
    // device with rows from the server.
    EXPECT_EQ(ordre, (QStringList{u"s-attente"_s, u"s1"_s, u"s-autre"_s}));
    const auto s1 = ligne(u"s1"_s);
    EXPECT_EQ(s1->statut, u"FERME"_s);
    EXPECT_EQ(s1->montantFinalDeclare, std::optional(15000.0));
    // The server's closing columns are written into the row while the refunds noted here survive.
    EXPECT_EQ(s1->remboursementsEspeces, std::optional(300.0));
    EXPECT_FALSE(ligne(u"s-attente"_s)->synced) << "a session waiting for upload keeps this device's view";
    EXPECT_FALSE(ligne(u"s-attente"_s)->montantFinalDeclare);
    EXPECT_EQ(ligne(u"s-autre"_s)->montantFinalDeclare, std::optional(9000.0));
    const auto requete = serveur.requetes(u"GET"_s, u"/sessions/"_s).at(0);
    EXPECT_EQ(requete.query.queryItemValue(u"limit"_s), u"100"_s);
}

struct CasTotaux {
    const char *nom;
    bool venteEnvoyee;
    // Expected total for s1. The server counts 10 000; the sale of 2 500 is added while unsent,
    // giving 12 500, and once sent it is taken as already counted, giving 10 000.
    double attendu;
};

class TotauxParSession : public SessionsFixture, public ::testing::WithParamInterface<CasTotaux> {};

// Adding every local sale to the server's total would count v1 twice, so the sent flag decides
// which ones are added.
TEST_P(TotauxParSession, AjouteAuTotalDuServeurLesVentesQuilNaPasEncore)
{
    const QDateTime t0 = horloge.now().addDays(-1);
    sessionLocale(u"s1"_s, true, t0, u"FERME"_s);
    // Never given to the server, so there is no total to start from.
    sessionLocale(u"s2"_s, false, t0.addSecs(60), u"FERME"_s);
    serveur.ajouterSession({.id = u"s1"_s, .boutiqueId = u"b1"_s, .dateOuverture = t0, .statut = u"FERME"_s,
                            .montantFinalDeclare = 0.0, .totalVentes = 10000.0});
    venteLocale(u"v1"_s, u"s1"_s, 10000, true);
    venteLocale(u"v2"_s, u"s1"_s, 2500, GetParam().venteEnvoyee);
    venteLocale(u"v3"_s, u"s2"_s, 700, false);
    // Marked as sent, yet it must count: with no server total for s2, both sales are summed, 700 +
    // 300 = 1 000.
    venteLocale(u"v4"_s, u"s2"_s, 300, true);

    const auto totaux = await(State::awaitValue(*container, Sessions::ventesTotauxParSessionProvider));

    EXPECT_EQ(totaux.value(u"s1"_s), GetParam().attendu);
    EXPECT_EQ(totaux.value(u"s2"_s), 1000) << "unknown to the server: every local sale";
}

INSTANTIATE_TEST_SUITE_P(Sessions, TotauxParSession,
                         ::testing::Values(CasTotaux{"venteNonEnvoyee", false, 12500}, CasTotaux{"venteEnvoyee", true, 10000}),
                         [](const auto &info) { return std::string(info.param.nom); });

struct CasVentes {
    const char *nom;
    std::optional<Panne> panne;
    QStringList attendues; // none: the failure state
};

class VentesDeSession : public SessionsFixture, public ::testing::WithParamInterface<CasVentes> {};

// Reads the sales of s1 while the server answers, stays silent or fails, with one sale unsent, one
// sent and one of another session in the store.
TEST_P(VentesDeSession, ReplieSurLesVentesLocalesSeulementSansReseau)
{
    const CasVentes &cas = GetParam();
    // Dated 10 seconds after v-envoyee though inserted first, so the expected lists show that the
    // newest sale leads.
    venteLocale(u"v-attente"_s, u"s1"_s, 1500, false, 10);
    venteLocale(u"v-envoyee"_s, u"s1"_s, 2000, true);
    venteLocale(u"v-autre"_s, u"s2"_s, 900, false);
    if (cas.panne)
        serveur.programmer(u"GET"_s, u"/ventes/"_s, *cas.panne);

    const auto provider = Sessions::sessionVentesProvider(u"s1"_s);
    // The listener keeps the provider in use while the test waits, and its handle must live until
    // the state has been read.
    auto garde = container->listen(provider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([&] { return !container->read(provider).isLoading(); }));
    const auto etat = container->read(provider);

    // An empty list stands for the error state here, so a case expecting a successful but empty
    // list cannot be written with this table.
    if (cas.attendues.isEmpty()) {
        EXPECT_TRUE(etat.hasError());
        return;
    }
    ASSERT_TRUE(etat.hasValue()) << (etat.hasError() ? Core::messageErreur(etat.error()).toStdString() : "");
    QStringList ids;
    for (const auto &v : etat.requireValue().ventes)
        ids << v.id;
    // When the server answers, it has no sale for s1, so the sent v-envoyee is not put back from
    // the store; the unsent one is still added.
    EXPECT_EQ(ids, cas.attendues);
    if (!cas.panne) {
        const auto requete = serveur.requetes(u"GET"_s, u"/ventes/"_s).at(0);
        // The filter is applied by the server, which receives the session's id, a limit of 200 and
        // the request to include returns.
        EXPECT_EQ(requete.query.queryItemValue(u"session_id"_s), u"s1"_s);
        EXPECT_EQ(requete.query.queryItemValue(u"limit"_s), u"200"_s);
        EXPECT_EQ(requete.query.queryItemValue(u"include_retours"_s), u"true"_s);
    }
}

// A lost or late answer counts as no network and falls back to the local sales, sent ones
// included. A 500 is a real answer, so it shows as an error and not as a list that might be
// incomplete.
INSTANTIATE_TEST_SUITE_P(
    Sessions, VentesDeSession,
    ::testing::Values(CasVentes{"serveur", std::nullopt, {u"v-attente"_s}},
                      CasVentes{"reponsePerdue", Panne::reponsePerdue(), {u"v-attente"_s, u"v-envoyee"_s}},
                      CasVentes{"delaiDepasse", Panne::enRetard(std::chrono::milliseconds(3000)),
                                {u"v-attente"_s, u"v-envoyee"_s}},
                      CasVentes{"erreur500", Panne::refus(500), {}}),
    [](const auto &info) { return std::string(info.param.nom); });

} // namespace
} // namespace Kovalu::Testing
