// The customer and supplier service against the contract server: what a number the server knows
// does to a new or changed record, the failures that leave it waiting or make an incident, the
// engine's push of the waiting ones, the pull that never runs beside a push, and payments.
#include "support/caisse_base_fixture.h"
#include "data/models/modes_paiement.h"
#include "features/tiers/tiers.h"

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Kovalu::Tiers;
using namespace Qt::StringLiterals;

namespace {

using Panne = ContractServer::Panne;

// Helpers over the local database and the contract server. Each call reads the stored state anew,
// so a test that calls `tier` or `incidents` after an operation sees what was really written, not
// the copy it held before.
class ServiceTiers : public CaisseBaseFixture {
protected:
    std::shared_ptr<TiersService> service() { return container->read(tiersServiceProvider); }
    std::vector<Local::IncidentSync> incidents() { return await(db()->getIncidents()); }
    std::optional<Local::LocalTier> tier(const QString &id) { return await(db()->getTier(id)); }
    // A credit sale to `tierId` waiting for upload, `impaye` of it still owed.
    void venteACredit(const QString &id, const QString &tierId, double total, double impaye)
    {
        // The sale is left unsent on purpose: the server's balance cannot include it yet. With a
        // total of 3000 and 2000 still owed, the deposit comes to 1000.
        auto vente = Local::LocalVentesCompanion::insert(id, u"b1"_s, QString(Models::ModesPaiement::credit));
        vente.tierId = std::optional<QString>(tierId);
        vente.montantTotal = total;
        vente.montantAcompte = total - impaye;
        vente.dateVente = QDateTime::currentDateTimeUtc();
        vente.synced = false;
        await(db()->executer([vente](Local::Requetes &r) { r.insertVente(vente); }));
    }
    // Puts a record on the server only. The local database learns of it through a conflict on its
    // number or through a pull.
    void serveurConnait(const QString &id, const QString &nom, const QString &telephone, const QString &type,
                        double solde = 0, int achats = 0, int points = 0)
    {
        serveur.ajouterClient({.id = id, .boutiqueId = u"b1"_s, .nom = nom, .telephone = telephone, .typeTiers = type,
                               .soldeDu = solde, .fideliteAchats = achats, .fidelitePoints = points});
    }
};

// Starts from a local customer with an unsent sale, an unsent payment and an incident, so that
// each thing hanging on the old id can be seen to move or disappear when the record is attached to
// the server's.
TEST_F(ServiceTiers, AKnownNumberOfTheSameKindTakesOverTheSalesAndPayments)
{
    serveurConnait(u"srv-1"_s, u"Awa Koné"_s, u"0701020304"_s, u"CLIENT"_s, 5000, 3, 40);
    // Recorded offline with no number, then sold to on credit and paid a little.
    clientLocal(u"loc-1"_s, u"Awa"_s, 0, 0, std::nullopt, false, 2000);
    venteACredit(u"v-1"_s, u"loc-1"_s, 3000, 2000);
    await(service()->enregistrerPaiement(u"Awa"_s, u"p-1"_s, QString(Models::ModesPaiement::mobileMoney),
                                         *tier(u"loc-1"_s), 500));
    // Planted so that the test can show it is lifted: its element is the local record, which no
    // longer exists after the attachment.
    await(db()->signalerIncident(u"b1"_s, u"loc-1"_s, u"Le client Awa"_s, u"Refusé. Corrigez sa fiche."_s, u"client"_s));

    // Written with the country code and spaces, the number becomes 0701020304 once normalised,
    // which is the one srv-1 holds. The call returns the server's record, not the one that was
    // passed in.
    const Local::LocalTier rattache = await(service()->modifierLocal(*tier(u"loc-1"_s), u"Awa"_s, u"+225 07 01 02 03 04"_s));

    EXPECT_EQ(rattache.id, u"srv-1"_s);
    EXPECT_EQ(rattache.nom, u"Awa Koné"_s);
    EXPECT_TRUE(rattache.synced);
    EXPECT_DOUBLE_EQ(rattache.soldeDu, 6500) << "the server's 5000, the unsent credit 2000, the unsent payment −500";
    // The loyalty counters are the server's; the local record had 0 and 0.
    EXPECT_EQ(rattache.fideliteAchats, 3);
    EXPECT_EQ(rattache.fidelitePoints, 40);
    EXPECT_FALSE(tier(u"loc-1"_s).has_value()) << "no local copy left";
    EXPECT_EQ(venteLocale(u"v-1"_s)->tierId, u"srv-1"_s);
    // The payment is now found under the server's id and keeps its own id, p-1, so it has been
    // moved and not written a second time.
    const auto paiements = await(db()->getPaiementsTier(u"srv-1"_s));
    ASSERT_EQ(paiements.size(), 1u);
    EXPECT_EQ(paiements[0].id, u"p-1"_s);
    EXPECT_TRUE(incidents().empty());
    EXPECT_EQ(serveur.clients().size(), 1) << "the person is not doubled";
}

// Each row is played twice, as a creation and as a change of a waiting record. The two differ only
// on a conflict: a creation throws and keeps nothing, while a change keeps the new values, unsent,
// and reports an incident.
TEST_F(ServiceTiers, CreationAndChangeAgainstEachFailure)
{
    serveurConnait(u"srv-f"_s, u"Sodeci"_s, u"0505050505"_s, u"FOURNISSEUR"_s);
    const QString autreGenre = u"Le numéro 0505050505 est déjà celui du fournisseur Sodeci. Changez le numéro de ce client."_s;
    // Attente leaves the record unsent with no incident, Incident leaves it unsent with one, and
    // Conflit throws to the caller and leaves neither record nor incident.
    enum class Issue { Attente, Incident, Conflit };
    struct Cas {
        const char *nom;
        // Without a scripted failure the conflict comes from the server's own data, here the
        // supplier that already holds the number.
        std::optional<Panne> panne;
        std::optional<QString> telephone;
        Issue creation;
        Issue modification;
        QString message; // the conflict's or the incident's, " Corrigez sa fiche." left out
    };
    // Both 401 answers wait like a lost connection, even the one with a message. A conflict names
    // the holder only when one is found by its number; otherwise the server's own words are kept.
    // For the 500 the expected message is empty, so the incident is required but its text is not
    // compared.
    const std::vector<Cas> cas = {
        {"number of the other kind", std::nullopt, u"05 05 05 05 05"_s, Issue::Conflit, Issue::Incident, autreGenre},
        {"conflict without a number", Panne::refus(409, u"Déjà là."_s), std::nullopt, Issue::Conflit, Issue::Incident, u"Déjà là."_s},
        {"conflict, nobody has it", Panne::refus(409, u"Déjà là."_s), u"0606060606"_s, Issue::Conflit, Issue::Incident, u"Déjà là."_s},
        {"offline", Panne::reponsePerdue(), u"0707070707"_s, Issue::Attente, Issue::Attente, {}},
        {"unauthorised", Panne::refus(401), std::nullopt, Issue::Attente, Issue::Attente, {}},
        {"account disabled", Panne::refus(401, u"Compte désactivé"_s), std::nullopt, Issue::Attente, Issue::Attente, {}},
        {"refused", Panne::refus(422, u"Nom refusé."_s), std::nullopt, Issue::Incident, Issue::Incident, u"Nom refusé."_s},
        {"server down", Panne::refus(500), std::nullopt, Issue::Incident, Issue::Incident, {}},
    };
    int n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Foretells the id the service will draw, so the counter must advance once per creation.
        // The records changed further down have ids of their own, "m-1", "m-2" and so on, and do
        // not disturb the sequence.
        const QString id = FakeUuidSource::numbered(++n);
        // A scripted failure serves one request, which is why the same one is programmed again
        // before the change.
        if (c.panne)
            serveur.programmer(u"POST"_s, u"/tiers/"_s, *c.panne);
        std::optional<QString> conflit;
        try {
            const Local::LocalTier cree = await(service()->creer(u"b1"_s, u"Client "_s + id, c.telephone, u"CLIENT"_s));
            EXPECT_FALSE(cree.synced);
        } catch (const Core::ConflictException &e) {
            conflit = e.message();
        }
        // Read once, before the outcomes part, since each of them checks the list.
        const auto apresCreation = incidents();
        switch (c.creation) {
        case Issue::Conflit:
            EXPECT_EQ(conflit, c.message);
            EXPECT_FALSE(tier(id).has_value()) << "the new record is not kept";
            EXPECT_TRUE(apresCreation.empty());
            break;
        case Issue::Attente:
            EXPECT_FALSE(conflit);
            EXPECT_TRUE(tier(id).has_value() && !tier(id)->synced);
            EXPECT_TRUE(apresCreation.empty());
            break;
        case Issue::Incident:
            EXPECT_FALSE(conflit);
            ASSERT_EQ(apresCreation.size(), 1u);
            EXPECT_EQ(apresCreation[0].elementId, id);
            EXPECT_EQ(apresCreation[0].type, u"client"_s);
            if (!c.message.isEmpty()) {
                EXPECT_EQ(apresCreation[0].message, c.message + u" Corrigez sa fiche."_s);
            }
            break;
        }
        // Lifted after each half: the next one expects either no incident or exactly one, and a
        // leftover would be counted. It is called for every row, including those that made none.
        await(db()->leverIncident(u"client"_s, id));

        // The same failure on a change of a waiting record.
        const QString modifie = u"m-"_s + QString::number(n);
        clientLocal(modifie, u"Avant"_s, 0, 0, std::nullopt, false);
        if (c.panne)
            serveur.programmer(u"POST"_s, u"/tiers/"_s, *c.panne);
        // Does not throw for any row, conflicts included: the caller gets the record as stored,
        // with the new name and still unsent.
        const Local::LocalTier stocke = await(service()->modifierLocal(*tier(modifie), u"Après"_s, c.telephone));
        EXPECT_EQ(stocke.nom, u"Après"_s);
        EXPECT_FALSE(stocke.synced);
        EXPECT_EQ(tier(modifie)->nom, u"Après"_s);
        const auto apresModification = incidents();
        // The other branch stands for Incident alone, as no row expects Conflit for a change.
        if (c.modification == Issue::Attente) {
            EXPECT_TRUE(apresModification.empty());
        } else {
            ASSERT_EQ(apresModification.size(), 1u);
            EXPECT_EQ(apresModification[0].elementId, modifie);
            if (!c.message.isEmpty()) {
                EXPECT_EQ(apresModification[0].message, c.message + u" Corrigez sa fiche."_s);
            }
        }
        await(db()->leverIncident(u"client"_s, modifie));
    }
}

TEST_F(ServiceTiers, AnInvalidNumberStoresNothing)
{
    const Local::LocalTier avant = clientLocal(u"loc-1"_s, u"Awa"_s, 0, 0, u"0701020304"_s, false);
    // Four digits are below the minimum of eight. The number is checked before anything is
    // written, so the new name sent along with it is not stored either.
    EXPECT_THROW(await(service()->modifierLocal(avant, u"Awa K."_s, u"12 34"_s)), Core::UnknownException);
    EXPECT_EQ(tier(u"loc-1"_s), avant);
    // Nothing may leave for the server either: the refusal is entirely local.
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/tiers/"_s).isEmpty());

    // Blanks are no number: the record loses it.
    const Local::LocalTier sans = await(service()->modifierLocal(avant, u"Awa"_s, u"   "_s));
    EXPECT_EQ(sans.telephone, std::nullopt);
    // No failure is programmed here, so the change reaches the server at once and the record stops
    // waiting.
    EXPECT_TRUE(sans.synced);
}

TEST_F(ServiceTiers, TheEnginePushesWaitingRecordsThroughTheSameRules)
{
    serveurConnait(u"srv-1"_s, u"Awa"_s, u"0701020304"_s, u"CLIENT"_s, 1000);
    serveurConnait(u"srv-f"_s, u"Sodeci"_s, u"0505050505"_s, u"FOURNISSEUR"_s);
    // Three waiting records for three outcomes: a has a customer's number and is attached to
    // srv-1, b has a supplier's and ends in an incident, c has none and is simply created.
    clientLocal(u"a"_s, u"Awa"_s, 0, 0, u"0701020304"_s, false);
    clientLocal(u"b"_s, u"Bakary"_s, 0, 0, u"0505050505"_s, false);
    clientLocal(u"c"_s, u"Chantal"_s, 0, 0, std::nullopt, false);

    const int envoyes = await(container->read(Sync::syncServiceProvider)->pushPending());

    EXPECT_EQ(envoyes, 2) << "the re-attached one counts as sent";
    EXPECT_FALSE(tier(u"a"_s).has_value());
    EXPECT_TRUE(tier(u"srv-1"_s)->synced);
    EXPECT_TRUE(tier(u"c"_s)->synced);
    // A record that is refused stays in the database, unsent, beside its incident, and does not
    // prevent c, queued with it, from being sent.
    EXPECT_FALSE(tier(u"b"_s)->synced);
    const auto liste = incidents();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].elementId, u"b"_s);
    EXPECT_EQ(liste[0].libelle, u"Le client Bakary (0505050505)"_s);
    EXPECT_EQ(liste[0].message,
              u"Le numéro 0505050505 est déjà celui du fournisseur Sodeci. Changez le numéro de ce client. Corrigez sa fiche."_s);
}

TEST_F(ServiceTiers, ThePullWaitsForARunningPushAndForTheNetwork)
{
    clientLocal(u"a"_s, u"Awa"_s, 0, 0, std::nullopt, false);
    serveurConnait(u"srv-9"_s, u"Serveur"_s, u"0909090909"_s, u"CLIENT"_s);
    // Counts only the requests for customers. The probe below also reads "/tiers/" and must not be
    // taken for a pull.
    const auto tirages = [this] {
        int n = 0;
        for (const auto &r : serveur.requetes(u"GET"_s, u"/tiers/"_s))
            n += r.query.queryItemValue(u"type_tiers"_s) == u"CLIENT"_s ? 1 : 0;
        return n;
    };

    // The server keeps its answer back, so the push remains under way until `liberer` is called.
    serveur.programmer(u"POST"_s, u"/tiers/"_s, Panne::reponseRetenue());
    auto push = container->read(Sync::syncServiceProvider)->pushPending();
    // The pull is asked for only when the server really holds the push's request; earlier, the
    // push might not have begun and the test would prove nothing.
    ASSERT_TRUE(waitUntil([this] { return serveur.retenues() == 1; }));
    auto tirage = rapatrierTiers(*container, u"b1"_s, u"CLIENT"_s, false);
    // A request started after the pull was asked for has been answered: a pull beside the push
    // would have reached the server by then.
    auto api = container->read(Remote::tiersApiProvider);
    await(api->listTiers(u"b1"_s, 0, u"0000000000"_s));
    EXPECT_EQ(tirages(), 0);

    serveur.liberer();
    EXPECT_EQ(await(std::move(push)), 1);
    await(std::move(tirage));
    // Exactly one: the pull was put off and not dropped, and it ran once the push had ended.
    EXPECT_EQ(tirages(), 1);
    EXPECT_TRUE(tier(u"srv-9"_s).has_value());

    // Offline, the pull does not even try unless told not to look.
    reseau->emettre({Platform::TypeConnexion::aucune});
    // The last argument is left to its default here, so the network is consulted; the count stays
    // at 1 because no request left.
    await(rapatrierTiers(*container, u"b1"_s, u"CLIENT"_s));
    EXPECT_EQ(tirages(), 1);
}

TEST_F(ServiceTiers, PaymentsAreRefusedOrCappedBeforeTheyAreStored)
{
    const Local::LocalTier awa = clientLocal(u"c1"_s, u"Awa"_s, 0, 0, std::nullopt, true, 1250.40);
    const Local::LocalTier ajour = clientLocal(u"c2"_s, u"Koffi"_s);
    // Gives the refusal, or nothing when the payment is accepted. Another kind of exception is not
    // caught and fails the test. The id p-x can serve for each try as long as none is stored.
    const auto refus = [this](const Local::LocalTier &t, const QString &mode, double montant) -> std::optional<PaiementRefuse> {
        try {
            await(service()->enregistrerPaiement(u"Awa"_s, u"p-x"_s, mode, t, montant));
        } catch (const PaiementRefuse &e) {
            return e;
        }
        return std::nullopt;
    };
    const QString especes = QString(Models::ModesPaiement::especes);
    const QString mobile = QString(Models::ModesPaiement::mobileMoney);
    struct Cas {
        const Local::LocalTier *tier;
        QString mode;
        double montant;
        QString message;
        bool caisseFermee;
    };
    // The cash row is the only one to raise `caisseFermee`, since payment by telephone needs no
    // open till. The customer with no debt pays by telephone, so that the closed till cannot be
    // the reason for the refusal.
    const std::vector<Cas> cas = {
        {&awa, mobile, 0, u"Saisissez le montant reçu."_s, false},
        {&awa, mobile, -5, u"Saisissez le montant reçu."_s, false},
        {&awa, especes, 500, u"Ouvrez d'abord la caisse (ou choisissez « Par téléphone »)."_s, true},
        {&ajour, mobile, 500, u"Rien à payer : ce compte est déjà à jour."_s, false},
    };
    for (const Cas &c : cas) {
        const auto r = refus(*c.tier, c.mode, c.montant);
        ASSERT_TRUE(r) << c.message.toStdString();
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->caisseFermee, c.caisseFermee);
    }
    EXPECT_TRUE(await(db()->getPaiementsTier(u"c1"_s)).empty());

    // By telephone with the till closed: taken, with no session.
    const auto parTelephone = await(service()->enregistrerPaiement(u"Awa"_s, u"p-1"_s, mobile, awa, 250.40));
    // 1250.40 less 250.40 leaves 1000, which is the debt the cash payment below starts from.
    EXPECT_EQ(parTelephone.sessionId, std::nullopt);
    EXPECT_DOUBLE_EQ(parTelephone.soldeApres, 1000);
    EXPECT_EQ(parTelephone.auteurNom, u"Awa"_s);
    EXPECT_FALSE(parTelephone.synced);

    // In cash once the till is open: the session's, capped at what is owed.
    const Local::LocalSession session = ouvrirSession();
    // The customer is read again because `awa` still carries the old balance of 1250.40. Of the
    // 5000 handed over only 1000 is recorded, so the balance stops at 0 and does not go negative.
    const auto enEspeces = await(service()->enregistrerPaiement(u""_s, u"p-2"_s, especes, *tier(u"c1"_s), 5000));
    EXPECT_EQ(enEspeces.sessionId, session.id);
    EXPECT_DOUBLE_EQ(enEspeces.montant, 1000);
    EXPECT_DOUBLE_EQ(enEspeces.soldeApres, 0);
    EXPECT_DOUBLE_EQ(tier(u"c1"_s)->soldeDu, 0);
    // In cash with the till now open, so only the empty balance is left as a reason to refuse.
    EXPECT_EQ(refus(*tier(u"c1"_s), especes, 100)->message, u"Rien à payer : ce compte est déjà à jour."_s);
}

} // namespace
