// A shop's receipt settings: the device's old copy moved once, the edits kept against the server's
// copy while a request is in flight, and the state every reader watches.
#include "sync_fixture.h"

#include "features/sync/sync.h"
#include "features/sync/recu_config_repository.h"
#include "framework/sql/sql_error.h"
#include "shared/images/media_url.h"

using namespace Kovalu;
using namespace Kovalu::Testing;
using Kovalu::Models::ReceiptConfig;

namespace {

// The tests compare three views of one shop's settings: the row in the local database, the copy
// held by the contract server, and the state published by the provider.
class ReceiptConfigTest : public SyncFixture {
protected:
    // Read from the container at each call, so it cannot be called once a test has reset the
    // container.
    std::shared_ptr<Sync::RecuConfigRepository> repo() { return container->read(Sync::recuConfigRepositoryProvider); }
    // Reads the table directly instead of through load, because load can itself write a row by
    // moving the old copy. Empty when the shop has no row.
    std::optional<Local::LocalRecuConfig> ligne(const QString &boutique) { return await(db()->getRecuConfig(boutique)); }
    static QString cleAncienne() { return QString::fromLatin1(Core::SecureStorageService::kRecuConfig); }
    // Fields not named here keep their defaults, so two calls with the same name give equal
    // settings. The test on equal emissions relies on that.
    ReceiptConfig reglages(const QString &nom) { return {.nomBoutique = nom, .couleurPrincipale = "#1B6B2F"}; }
    // Counts the requests received since the server started recording, for shop b1 only. Tests
    // that wait for a new request take the count first and wait for it to rise, since earlier
    // steps may already have sent some.
    qsizetype demandes(const QString &methode) const { return serveur.requetes(methode, QStringLiteral("/boutiques/b1/recu-config")).size(); }
    // The reads and writes handed to the database so far have come back (a live query run again
    // after a commit among them), and what they queued on this thread has run.
    void attendreLaBase()
    {
        // What the first round runs on this thread may hand the database another read; the second
        // round waits for that one too.
        for (int tour = 0; tour < 2; ++tour) {
            await(db()->executer([](Local::Requetes &) { return 0; }));
            await(db()->lire([](Local::Requetes &) { return 0; }));
            EXPECT_TRUE(waitUntilIdle());
        }
    }
};

TEST_F(ReceiptConfigTest, SansLigneNiCopieAncienneLesValeursParDefautSansRienEcrire)
{
    EXPECT_EQ(await(repo()->load(QStringLiteral("b1"))), ReceiptConfig{});
    // A mere read must leave the table empty: a row of defaults marked as waiting would be sent by
    // the next push, as the moved row is in the test below.
    EXPECT_FALSE(ligne(QStringLiteral("b1")));
}

TEST_F(ReceiptConfigTest, LaCopieAncienneVaUneFoisALaPremiereBoutique)
{
    // The old copy uses camelCase keys and may hold just some of the settings; the server's copy,
    // checked at the end of this test, uses snake_case.
    storage->values.insert(cleAncienne(), QStringLiteral(R"({"nomBoutique":"Chez Awa","afficherVendeur":false})"));
    const auto lu = await(repo()->load(QStringLiteral("b1")));
    EXPECT_EQ(lu.nomBoutique, "Chez Awa");
    EXPECT_FALSE(lu.afficherVendeur);
    const auto migree = ligne(QStringLiteral("b1"));
    ASSERT_TRUE(migree);
    // The moved settings have never been on the server, so the row must start as waiting. The push
    // below finds it through that flag.
    EXPECT_FALSE(migree->synced);
    EXPECT_EQ(migree->nomBoutique, "Chez Awa");
    // Removing the old copy is what makes the move happen once: the load for b2 then finds nothing
    // to take and gives the defaults.
    EXPECT_FALSE(storage->values.contains(cleAncienne()));

    EXPECT_EQ(await(repo()->load(QStringLiteral("b2"))), ReceiptConfig{});
    EXPECT_FALSE(ligne(QStringLiteral("b2")));
    // One row leaves, that of b1; loading b2 wrote none.
    ASSERT_EQ(push(), 1);
    ASSERT_TRUE(serveur.recuConfig(QStringLiteral("b1")));
    EXPECT_EQ(serveur.recuConfig(QStringLiteral("b1"))->value("nom_boutique").toString(), "Chez Awa");
}

TEST_F(ReceiptConfigTest, UneCopieAncienneIlisibleDonneLesValeursParDefautEtResteEnPlace)
{
    // Valid JSON, but a number where a text is expected. The whole copy is refused, and since
    // neither the key nor the table changes, its content is not lost.
    storage->values.insert(cleAncienne(), QStringLiteral(R"({"nomBoutique": 3})"));
    EXPECT_EQ(await(repo()->load(QStringLiteral("b1"))), ReceiptConfig{});
    EXPECT_TRUE(storage->values.contains(cleAncienne()));
    EXPECT_FALSE(ligne(QStringLiteral("b1")));
}

TEST_F(ReceiptConfigTest, LePullLaisseUneLigneEnAttenteOuQuandLeServeurNaRien)
{
    // A local save leaves the row waiting for upload. The comparisons below cover the whole row,
    // so a pull that altered just its date or its sent flag would fail too.
    await(repo()->save(QStringLiteral("b1"), reglages(QStringLiteral("Ici"))));
    const auto avant = ligne(QStringLiteral("b1"));
    await(repo()->pull(QStringLiteral("b1"))); // the server has nothing
    EXPECT_EQ(ligne(QStringLiteral("b1")), avant);

    serveur.ajouterRecuConfig("b1", {{"nom_boutique", "Serveur"}, {"updated_at", "2025-03-01T08:00:00Z"}});
    await(repo()->pull(QStringLiteral("b1"))); // the row waits for upload
    EXPECT_EQ(ligne(QStringLiteral("b1")), avant);
}

TEST_F(ReceiptConfigTest, UneCopieDuServeurSansDateEstDateeDeMaintenant)
{
    serveur.ajouterRecuConfig("b1", {{"nom_boutique", "Serveur"}});
    await(repo()->pull(QStringLiteral("b1")));
    const auto copie = ligne(QStringLiteral("b1"));
    ASSERT_TRUE(copie);
    EXPECT_TRUE(copie->synced);
    EXPECT_EQ(copie->nomBoutique, "Serveur");
    // The equality is exact, so it depends on the test clock standing still between the pull and
    // this check.
    EXPECT_EQ(copie->updatedAt, horloge.now()) << "now by the application's clock";
}

// The owner saves while the server's copy is on its way: the answer must not overwrite the edit nor
// mark it sent.
TEST_F(ReceiptConfigTest, UneModificationPendantLePullResteEnAttenteEtPartAuPushSuivant)
{
    // A first pull leaves a row marked as sent. Starting from a waiting row would prove nothing
    // here, since a pull leaves such a row alone in any case.
    serveur.ajouterRecuConfig("b1", {{"nom_boutique", "Serveur"}, {"updated_at", "2025-03-01T08:00:00Z"}});
    await(repo()->pull(QStringLiteral("b1")));
    ASSERT_TRUE(ligne(QStringLiteral("b1"))->synced);

    serveur.programmer(QStringLiteral("GET"), QStringLiteral("/boutiques/b1/recu-config"), ContractServer::Panne::enRetard(400ms));
    const qsizetype avant = demandes(QStringLiteral("GET"));
    auto enCours = repo()->pull(QStringLiteral("b1"));
    // The save must come after the request has reached the server. Made earlier, it would be the
    // plain case of a row already waiting when the pull starts.
    ASSERT_TRUE(waitUntil([&] { return demandes(QStringLiteral("GET")) > avant; })) << "the pull is on its way";
    await(repo()->save(QStringLiteral("b1"), reglages(QStringLiteral("Modifié ici"))));
    // The pull has to finish before the row is read, otherwise its late answer could still
    // overwrite the edit after the checks.
    await(std::move(enCours));

    const auto apres = ligne(QStringLiteral("b1"));
    EXPECT_EQ(apres->nomBoutique, "Modifié ici");
    EXPECT_FALSE(apres->synced);
    ASSERT_EQ(push(), 1);
    EXPECT_EQ(serveur.recuConfig(QStringLiteral("b1"))->value("nom_boutique").toString(), "Modifié ici");
    EXPECT_TRUE(ligne(QStringLiteral("b1"))->synced);
}

TEST_F(ReceiptConfigTest, UneModificationPendantLePushResteEnAttenteEtPartAuSuivant)
{
    await(repo()->save(QStringLiteral("b1"), reglages(QStringLiteral("Premier"))));
    serveur.programmer(QStringLiteral("PUT"), QStringLiteral("/boutiques/b1/recu-config"), ContractServer::Panne::enRetard(400ms));
    const qsizetype avant = demandes(QStringLiteral("PUT"));
    auto enCours = repo()->push(QStringLiteral("b1"));
    ASSERT_TRUE(waitUntil([&] { return demandes(QStringLiteral("PUT")) > avant; })) << "the push is on its way";
    await(repo()->save(QStringLiteral("b1"), reglages(QStringLiteral("Second"))));
    // The push counts the copy the server accepted, "Premier", even though the row is not marked
    // as sent because it now holds "Second".
    EXPECT_EQ(await(std::move(enCours)), 1);
    EXPECT_FALSE(ligne(QStringLiteral("b1"))->synced);
    EXPECT_EQ(serveur.recuConfig(QStringLiteral("b1"))->value("nom_boutique").toString(), "Premier");

    EXPECT_EQ(await(repo()->push(QStringLiteral("b1"))), 1);
    EXPECT_EQ(serveur.recuConfig(QStringLiteral("b1"))->value("nom_boutique").toString(), "Second");
    EXPECT_TRUE(ligne(QStringLiteral("b1"))->synced);
    // With the row marked as sent and unchanged since, a further push has nothing to send.
    EXPECT_EQ(await(repo()->push(QStringLiteral("b1"))), 0);
}

// The client is rebuilt and dropped while its answer is on its way (a change of session): the
// request still ends with the answer, dated by the clock the client was made with.
TEST_F(ReceiptConfigTest, UneDemandeEnCoursAboutitQuandSonClientEstAbandonne)
{
    serveur.ajouterRecuConfig("b1", {{"nom_boutique", "Serveur"}});
    for (const char *methode : {"GET", "PUT"}) {
        SCOPED_TRACE(methode);
        const QDateTime depart(QDate(2025, 4, 1), QTime(10, 0), Qt::UTC);
        auto dateur = std::make_shared<FakeClock>(depart);
        // The clock is moved into the client below, so the test keeps just this weak pointer. It
        // expires when the client and the requests it started have all let go of the clock.
        const std::weak_ptr<FakeClock> suivi = dateur;
        auto api = std::make_shared<Remote::RecuConfigApi>(container->read(Core::dioProvider), std::move(dateur));
        serveur.programmer(QString::fromLatin1(methode), QStringLiteral("/boutiques/b1/recu-config"),
                           ContractServer::Panne::reponseRetenue());
        Remote::RecuConfigDistante envoi;
        envoi.nomBoutique = QStringLiteral("Serveur");
        // The read is sent in both rounds. In the PUT round its answer is not held back, since the
        // hold is programmed for the PUT alone, which is why one held answer is expected each
        // time.
        auto lecture = api->get(QStringLiteral("b1"));
        std::optional<QCoro::Task<Remote::RecuConfigDistante>> ecriture;
        if (methode == std::string_view("PUT"))
            ecriture.emplace(api->put(QStringLiteral("b1"), envoi));
        ASSERT_TRUE(waitUntil([&] { return serveur.retenues() == 1; }));
        // The client goes while the answer is held, so the pending requests cannot rely on it when
        // they resume after the release.
        api.reset();
        serveur.liberer();
        const std::optional<Remote::RecuConfigDistante> lue = await(std::move(lecture));
        ASSERT_TRUE(lue);
        EXPECT_EQ(lue->nomBoutique, "Serveur");
        if (ecriture) {
            EXPECT_EQ(await(std::move(*ecriture)).nomBoutique, "Serveur");
        } else {
            EXPECT_EQ(lue->updatedAt, depart.toLocalTime()) << "an undated answer reads as the client's now";
        }
        EXPECT_TRUE(suivi.expired()) << "nothing keeps the clock once the requests are done";
    }
}

// The container goes while a save writes its row (the application closing): the command ends
// without touching the notifier or the container, and the row stays for the next pass.
TEST_F(ReceiptConfigTest, UnEnregistrementInterrompuParLaFinDuConteneurNeTouchePlusRien)
{
    {
        // The subscription lives in this block alone: it gets the settings loaded, then ends
        // before the container is destroyed.
        auto abonnement = container->listen(Sync::receiptConfigProvider, [](const auto &) {});
        ASSERT_TRUE(waitUntil([this] { return container->read(Sync::receiptConfigProvider).hasValue(); }));
    }
    // This reference is valid until the container is reset; nothing after that point may use it.
    auto &notifier = container->read(Sync::receiptConfigProvider.notifier());
    auto sauvegarde = notifier.save(reglages(QStringLiteral("Avant la fin")));
    container.reset();
    try {
        await(std::move(sauvegarde));
    } catch (const Sql::Error &) {
        // the closed database may refuse the write: the command fails, and nothing else
    }
    // Runs whatever is still queued on this thread, so that a late continuation reaching for the
    // destroyed notifier would show up inside this test.
    EXPECT_TRUE(waitUntilIdle());
}

TEST_F(ReceiptConfigTest, LEtatSuitLaLigneEtResetGardeLesCouleurs)
{
    auto abonnement = container->listen(Sync::receiptConfigProvider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([this] { return container->read(Sync::receiptConfigProvider).hasValue(); }));
    EXPECT_EQ(*container->read(Sync::receiptConfigProvider).valueOrNull(), ReceiptConfig{});

    auto &notifier = container->read(Sync::receiptConfigProvider.notifier());
    const ReceiptConfig modifies{.nomBoutique = "Chez Awa", .piedMessage = "À bientôt", .afficherLogo = false,
                                 .couleurPrincipale = "#1B6B2F", .couleurSecondaire = "#B45309"};
    await(notifier.save(modifies));
    // Read without waiting: the state must already carry the edit when save ends. A change made
    // straight in the table, as below, arrives through the live query and has to be waited for.
    EXPECT_EQ(*container->read(Sync::receiptConfigProvider).valueOrNull(), modifies);
    EXPECT_EQ(ligne(QStringLiteral("b1"))->nomBoutique, "Chez Awa");

    // A change of the row elsewhere (a pull) reaches the state.
    auto ailleurs = Local::LocalRecuConfigsCompanion::insert(QStringLiteral("b1"));
    ailleurs.nomBoutique = QStringLiteral("Depuis le serveur");
    await(db()->upsertRecuConfig(ailleurs));
    ASSERT_TRUE(waitUntil([this] {
        return container->read(Sync::receiptConfigProvider).valueOrNull()->nomBoutique == u"Depuis le serveur";
    }));

    await(notifier.reset());
    // The colours come from the first save; the write in between set the name and left them alone.
    // Everything else returns to its default, so the footer goes from "À bientôt" back to the
    // default thank-you message.
    const ReceiptConfig attendu{.couleurPrincipale = "#1B6B2F", .couleurSecondaire = "#B45309"};
    EXPECT_EQ(*container->read(Sync::receiptConfigProvider).valueOrNull(), attendu);
    EXPECT_EQ(ligne(QStringLiteral("b1"))->piedMessage, "Merci pour votre achat !");
}

TEST_F(ReceiptConfigTest, UneEmissionEgaleNeDonnePasDeNouvelEtat)
{
    await(repo()->save(QStringLiteral("b1"), reglages(QStringLiteral("Chez Awa"))));
    int etats = 0;
    auto abonnement = container->listen(Sync::receiptConfigProvider, [&etats](const auto &) { ++etats; });
    ASSERT_TRUE(waitUntil([this] { return container->read(Sync::receiptConfigProvider).hasValue(); }));
    // The count is taken once the first emissions have settled, so that a late one is not mistaken
    // for the effect of the second save.
    attendreLaBase();
    const int avant = etats;
    await(repo()->save(QStringLiteral("b1"), reglages(QStringLiteral("Chez Awa")))); // same values, new date
    // The absence of a new state means something only after the live query has run again on the
    // new row and delivered its result.
    attendreLaBase();
    EXPECT_EQ(etats, avant);
}

TEST_F(ReceiptConfigTest, SansBoutiqueSaveNeChangeRienEtResetSeulementLEtat)
{
    // With no current shop, save has no row to write to, so "Perdu" must reach neither the state
    // nor the table.
    deconnecter();
    auto abonnement = container->listen(Sync::receiptConfigProvider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([this] { return !container->read(Sync::receiptConfigProvider).isLoading(); }));
    auto &notifier = container->read(Sync::receiptConfigProvider.notifier());
    await(notifier.save(reglages(QStringLiteral("Perdu"))));
    EXPECT_EQ(*container->read(Sync::receiptConfigProvider).valueOrNull(), ReceiptConfig{});
    await(notifier.reset());
    EXPECT_EQ(*container->read(Sync::receiptConfigProvider).valueOrNull(), ReceiptConfig{});
    EXPECT_FALSE(ligne(QStringLiteral("b1")));
}

TEST_F(ReceiptConfigTest, LEnTeteEtLaMarqueSuiventLesReglagesDeLaBoutique)
{
    // The header text has spaces around it and empty lines after it: " RCCM 1 \n\n" must give the
    // single line "RCCM 1". The shop name is left blank so that the one from the shop record is
    // used.
    await(repo()->save(QStringLiteral("b1"), ReceiptConfig{.entete = QStringLiteral(" RCCM 1 \n\n"),
                                                          .couleurPrincipale = QStringLiteral("#1F5FA8"),
                                                          .couleurSecondaire = QStringLiteral("#B45309")}));
    auto abonnement = container->listen(Sync::receiptConfigProvider, [](const auto &) {});
    auto boutique = container->listen(Auth::boutiqueInfoProvider, [](const auto &) {});
    // enteteBoutique reads what the providers hold at that moment, so both must have their value
    // before it is called.
    ASSERT_TRUE(waitUntil([this] {
        return container->read(Sync::receiptConfigProvider).hasValue() && container->read(Auth::boutiqueInfoProvider).hasValue();
    }));
    const auto entete = Sync::enteteBoutique(*container);
    EXPECT_EQ(entete.nom, QStringLiteral("Chez Awa")) << "the shop record's name under blank settings";
    EXPECT_EQ(entete.enteteLignes, QStringList{QStringLiteral("RCCM 1")});
    EXPECT_EQ(entete.couleurPrincipale, 0x1F5FA8u);

    // A header made from a sale summary has no colours: the brand refresh gives it the shop's.
    const Shared::Documents::EnteteBoutique vente{.nom = QStringLiteral("Ticket"), .logoMarque = QStringLiteral("https://cdn.test/l.png")};
    // marqueBoutique returns a function, which is then applied to the header. The header keeps its
    // own name and receives both colours from the settings.
    const auto marque = await(Sync::marqueBoutique(container.get())(vente));
    EXPECT_EQ(marque.nom, QStringLiteral("Ticket"));
    EXPECT_EQ(marque.couleurPrincipale, 0x1F5FA8u);
    EXPECT_EQ(marque.couleurSecondaire, 0xB45309u);
    EXPECT_EQ(marque.logoMarque, QStringLiteral("https://cdn.test/l.png")) << "the header's own logo source first";
    EXPECT_EQ(await(Sync::marqueBoutique(nullptr)(vente)), vente) << "no container: unchanged";
}

TEST(MarqueBoutique, DesReglagesQuiNeViennentPasComptentPourAbsentsApresTroisSecondes)
{
    FakeClock horloge;
    // An hour is far longer than the test runs, so the current shop, and the settings that depend
    // on it, stay loading throughout.
    const auto jamais = [](State::Ref &) -> QCoro::Task<std::optional<QString>> {
        co_await Async::delay(std::chrono::hours(1));
        co_return std::nullopt;
    };
    const auto boutiqueJamais = [](State::Ref &) -> QCoro::Task<std::optional<Models::BoutiqueModel>> {
        co_await Async::delay(std::chrono::hours(1));
        co_return std::nullopt;
    };
    State::ProviderContainer container({Auth::currentBoutiqueIdProvider.overrideWith(jamais),
                                        Auth::boutiqueInfoProvider.overrideWith(boutiqueJamais),
                                        Shared::Images::apiOriginProvider.overrideWithValue(QStringLiteral("https://api.test"))});
    EXPECT_EQ(Sync::enteteBoutique(container).nom, QStringLiteral("Kovalu")) << "never waits: defaults while loading";
    EXPECT_EQ(Sync::enteteBoutique(container).piedMessage, QStringLiteral("Merci pour votre achat !"));

    const Shared::Documents::EnteteBoutique entete{.nom = QStringLiteral("Chez Awa"), .couleurPrincipale = 0x123456};
    std::optional<Shared::Documents::EnteteBoutique> resultat;
    // The result is collected by a callback instead of being awaited, because the test has to move
    // the clock while the task is still pending.
    Async::connect(Sync::marqueBoutique(&container, horloge)(entete), qApp,
                   [&resultat](Shared::Documents::EnteteBoutique e) { resultat = std::move(e); });
    // Lets the task start its wait before the clock moves; time advanced earlier would not count
    // towards the three seconds.
    ASSERT_TRUE(waitUntilIdle());
    // Checks both sides of the limit: at 2,999 ms there is no result yet, and one more millisecond
    // makes the 3,000 that end the wait.
    horloge.advance(2'999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(resultat);
    horloge.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return resultat.has_value(); }));
    EXPECT_EQ(resultat->nom, QStringLiteral("Chez Awa"));
    // The header came in with 0x123456, so its colour is replaced by that of the default settings,
    // not kept when the wait runs out.
    EXPECT_EQ(resultat->couleurPrincipale, std::nullopt) << "the default settings' colours: none";
}

} // namespace
