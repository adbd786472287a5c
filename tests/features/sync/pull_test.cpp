// The pull of the current shop's catalogue, receipt settings, serial units and movements against
// the contract server.
#include "sync_fixture.h"

#include "core/json/json_format_error.h"

using namespace Kovalu;
using namespace Kovalu::Testing;

namespace {

// Fills the local database and the server with differing rows, pulls, and checks row by row which
// side won. The server's copy replaces the local one unless the device has something waiting for
// that row, or wrote it while the answer was travelling. Products the server no longer lists are
// deleted under the same reserve, so the tests set the synced flag with care: it decides what a
// pull may touch. The last tests cover an answer that cannot be read and the states in which no
// request may leave.
class PullTest : public SyncFixture {
protected:
    // Reads the database again at each call, so a test sees the row as the last pull left it. An
    // empty result means the row is gone, which is how the deletions are checked.
    std::optional<Local::LocalProduit> produit(const QString &id)
    {
        for (const auto &p : await(db()->getProduitsByBoutique(QStringLiteral("b1")))) {
            if (p.id == id)
                return p;
        }
        return std::nullopt;
    }
    // Waits for the end of the pull and lets its exception through, on which the test of the
    // truncated answer relies.
    void pull() { await(sync()->pullCatalogue()); }
};

// The device's stock stands while a sale of it waits; once the server took the sale, its figure wins.
TEST_F(PullTest, LeStockLocalTientTantQuUneVenteAttend)
{
    // The rice goes from 10 to 8 on the device while the server still says 10. Taking the server's
    // figure now would put the two units sold back on the shelf.
    produitLocal(QStringLiteral("riz"), 10);
    vendre({.id = "v1", .lignes = {{"riz", 2}}});
    ASSERT_EQ(produit(QStringLiteral("riz"))->stockActuel, 8);
    pull();
    EXPECT_EQ(produit(QStringLiteral("riz"))->stockActuel, 8) << "server 10, sale of 2 waiting";
    EXPECT_EQ(produit(QStringLiteral("savon"))->stockActuel, 40);

    ASSERT_EQ(push(), 1);
    // 15 differs from both the 8 of the device and the 10 the server started with, so finding it
    // proves that the pull wrote the row.
    produitServeur(QStringLiteral("b1"), QStringLiteral("riz"), 15); // an arrival recorded elsewhere
    pull();
    EXPECT_EQ(produit(QStringLiteral("riz"))->stockActuel, 15);
}

// The catalogue's answer was read before a write made here while it travelled: the written product
// keeps what this device wrote, the others take the server's.
TEST_F(PullTest, UneEcritureFaitePendantLeTirageNEstPasEcrasee)
{
    produitLocal(QStringLiteral("riz"), 10);
    produitLocal(QStringLiteral("savon"), 3);
    // The answer is held back instead of delayed, so the local write falls between request and
    // answer whatever the speed of the machine.
    serveur.programmer(QStringLiteral("GET"), QStringLiteral("/sync/pull"), ContractServer::Panne::reponseRetenue());
    auto tirage = sync()->pullCatalogue();
    // The write below must wait for this: made before the request reached the server, it would be
    // older than the answer and would rightly be replaced.
    ASSERT_TRUE(waitUntil([this] { return serveur.retenues() == 1; }));
    auto ecrit = Local::LocalProduitsCompanion::insert(QStringLiteral("riz"), QStringLiteral("b1"), QStringLiteral("Riz parfumé"));
    ecrit.stockActuel = 7;
    // Marked as sent on purpose: the row has nothing waiting, so what protects it is the moment of
    // the write and not this flag.
    ecrit.synced = true;
    await(db()->upsertProduit(ecrit));
    serveur.liberer();
    await(std::move(tirage));
    EXPECT_EQ(produit(QStringLiteral("riz"))->nom, QStringLiteral("Riz parfumé"));
    EXPECT_EQ(produit(QStringLiteral("riz"))->stockActuel, 7) << "not the server's 10";
    EXPECT_EQ(produit(QStringLiteral("savon"))->stockActuel, 40) << "written before the request: the server's";

    // The protection lasts for that one pull. The next request starts after the write, so the
    // stock goes from 7 to the server's 10.
    pull();
    EXPECT_EQ(produit(QStringLiteral("riz"))->stockActuel, 10) << "a list read after the write wins";
}

// A product edited here whose upload failed keeps the edit through a pull, and the edit leaves on
// the next pass; once it is taken, the server's copy replaces the row again.
TEST_F(PullTest, UnProduitQuiAttendSonEnvoiNEstPasEcraseParLeCatalogue)
{
    produitLocal(QStringLiteral("riz"), 10);
    auto edite = Local::LocalProduitsCompanion::insert(QStringLiteral("riz"), QStringLiteral("b1"), QStringLiteral("Riz parfumé"));
    edite.prixVenteSuggere = 650.0;
    // Here the flag is what protects the row, unlike in the test above: the edit is older than the
    // pull but has not reached the server.
    edite.synced = false;
    await(db()->upsertProduit(edite));
    serveur.programmer(QStringLiteral("POST"), QStringLiteral("/produits/"), ContractServer::Panne::refus(503));
    // The refused upload counts for nothing and must leave the flag down; otherwise the pull below
    // would replace the name and the price of 650.
    ASSERT_EQ(push(), 0);

    pull();
    const auto garde = produit(QStringLiteral("riz"));
    ASSERT_TRUE(garde);
    EXPECT_EQ(garde->nom, QStringLiteral("Riz parfumé"));
    EXPECT_EQ(garde->prixVenteSuggere, 650.0);
    EXPECT_FALSE(garde->synced) << "still waiting for upload";
    EXPECT_EQ(produit(QStringLiteral("savon"))->stockActuel, 40) << "the rest of the catalogue is the server's";

    ASSERT_EQ(push(), 1);
    const auto envois = serveur.requetes(QStringLiteral("POST"), QStringLiteral("/produits/"));
    // The refused attempt and the one that passed: the edit was sent again and not dropped after
    // the 503.
    ASSERT_EQ(envois.size(), 2);
    EXPECT_EQ(envois.last().json().toObject().value("nom").toString(), QStringLiteral("Riz parfumé"));
    EXPECT_TRUE(produit(QStringLiteral("riz"))->synced);
}

// Four products, four reasons: "ancien" is unknown to the server with nothing waiting, so it goes;
// "garde" stays for its unsent movement; "cree-ici" stays because it was never uploaded; "riz"
// comes from the server.
TEST_F(PullTest, UnProduitSupprimeSurLeServeurPartSaufSiUnChangementAttend)
{
    produitLocal(QStringLiteral("ancien"), 3);
    produitLocal(QStringLiteral("garde"), 5);
    // The product row itself has no unsent edit. The movement that waits is enough to keep it,
    // since deleting the product would leave the movement without the product it names.
    await(db()->executer([](Local::Requetes &r) {
        r.inserer(Local::Tables::localMouvementsStock(),
                  Local::LocalMouvementsStockCompanion::insert("m1", "b1", "garde", "SORTIE", 1, "Casse", "Awa").colonnes());
    }));
    auto nouveau = Local::LocalProduitsCompanion::insert(QStringLiteral("cree-ici"), QStringLiteral("b1"), QStringLiteral("Sucre"));
    nouveau.synced = false;
    await(db()->upsertProduit(nouveau));
    pull();
    EXPECT_FALSE(produit(QStringLiteral("ancien")));
    EXPECT_TRUE(produit(QStringLiteral("garde")));
    EXPECT_TRUE(produit(QStringLiteral("cree-ici")));
    EXPECT_TRUE(produit(QStringLiteral("riz")));
}

// A purchase price missing from the answer means unknown, not zero: the 300 of the device stays
// while the name is replaced. Once the server gives 350, that figure wins like the other fields.
TEST_F(PullTest, SansPrixDAchatLeServeurLaisseCeluiDuTelephone)
{
    auto local = Local::LocalProduitsCompanion::insert(QStringLiteral("riz"), QStringLiteral("b1"), QStringLiteral("Riz"));
    local.prixAchatMoyen = 300.0;
    local.synced = true;
    await(db()->upsertProduit(local));
    pull();
    EXPECT_EQ(produit(QStringLiteral("riz"))->prixAchatMoyen, 300.0);
    EXPECT_EQ(produit(QStringLiteral("riz"))->nom, "riz") << "the rest is the server's";
    serveur.ajouterProduit("b1", {.id = "riz", .nom = "Riz parfumé", .prixAchatMoyen = 350, .stockActuel = 10});
    pull();
    EXPECT_EQ(produit(QStringLiteral("riz"))->prixAchatMoyen, 350.0);
}

// Units take the server's status except RESERVE, which is stored as DISPONIBLE, so u3 changes on
// the way in while u1 and u2 do not.
TEST_F(PullTest, UnitesEtMouvements)
{
    for (const auto &[id, statut] : std::vector<std::pair<const char *, const char *>>{
             {"u1", "VENDU"}, {"u2", "DISPONIBLE"}, {"u3", "RESERVE"}})
        serveur.ajouterUnite({.id = id, .boutiqueId = "b1", .produitId = "riz", .numeroSerie = QStringLiteral("S-") + id,
                              .statut = statut});
    // Made here, still waiting: the server's copy comes back under the device's identifier.
    await(db()->executer([](Local::Requetes &r) {
        r.inserer(Local::Tables::localMouvementsStock(),
                  Local::LocalMouvementsStockCompanion::insert("m-local", "b1", "riz", "ENTREE", 6, "Arrivage", "Awa").colonnes());
    }));
    // id_local_smartphone ties this copy to the row made here. Stored under "srv-1" instead, the
    // same arrival of 6 would appear twice.
    serveur.ajouterMouvement("b1", {{"id", "srv-1"}, {"id_local_smartphone", "m-local"}, {"produit_id", "riz"},
                                    {"type_mouvement", "ENTREE"}, {"quantite", 6}, {"motif", "Arrivage"},
                                    {"auteur_nom", "Awa"}, {"date_mouvement", "2025-03-09T08:00:00Z"}});
    // Recorded without a device identifier, so it keeps the server's; its null product must be
    // stored as an empty text and not fail the pull.
    serveur.ajouterMouvement("b1", {{"id", "srv-2"}, {"produit_id", QJsonValue::Null}, {"type_mouvement", "SORTIE"},
                                    {"quantite", 1}, {"date_mouvement", "2025-03-09T09:00:00Z"}});
    pull();

    std::map<QString, QString> statuts;
    for (const auto &u : await(db()->getUnitesByBoutique(QStringLiteral("b1"))))
        statuts[u.id] = u.statut;
    EXPECT_EQ(statuts, (std::map<QString, QString>{{"u1", "VENDU"}, {"u2", "DISPONIBLE"}, {"u3", "DISPONIBLE"}}));

    const auto mouvements = await(db()->executer([](Local::Requetes &r) { return r.getMouvementsByBoutique(u"b1"_qs); }));
    // Two rows for three records: "m-local" and "srv-1" are the same movement.
    ASSERT_EQ(mouvements.size(), 2u);
    std::map<QString, Local::LocalMouvementsStockData> parId;
    for (const auto &m : mouvements)
        parId[m.id] = m;
    // The server's copy proves that the movement arrived, so the pull marks the local row as sent.
    EXPECT_TRUE(parId["m-local"].synced);
    EXPECT_EQ(parId["srv-2"].produitId, "");
    // operator[] creates a blank entry for an unknown key, which would also have an empty product;
    // the type shows that the row was really read.
    EXPECT_EQ(parId["srv-2"].typeMouvement, "SORTIE");
}

TEST_F(PullTest, LesReglagesDuRecuNEcrasentPasUneCopieEnAttente)
{
    serveur.ajouterRecuConfig("b1", {{"nom_boutique", "Chez Awa (serveur)"}, {"updated_at", "2025-03-01T08:00:00Z"}});
    pull();
    const auto recu = await(db()->getRecuConfig(QStringLiteral("b1")));
    ASSERT_TRUE(recu);
    EXPECT_EQ(recu->nomBoutique, "Chez Awa (serveur)");
    EXPECT_TRUE(recu->synced);
    // The settings given to the server above hold no footer message, yet the row read here has
    // one.
    EXPECT_EQ(recu->piedMessage, "Merci pour votre achat !");

    // The same shop's row, now edited and unsent: the second pull must leave it alone, although
    // the server still has its own name for the shop.
    auto modifie = Local::LocalRecuConfigsCompanion::insert(QStringLiteral("b1"));
    modifie.nomBoutique = QStringLiteral("Chez Awa (ici)");
    modifie.synced = false;
    await(db()->upsertRecuConfig(modifie));
    pull();
    EXPECT_EQ(await(db()->getRecuConfig(QStringLiteral("b1")))->nomBoutique, "Chez Awa (ici)");
}

// Read as empty, a broken answer would delete the shop's products: it fails the pull instead.
TEST_F(PullTest, UneReponseIllisibleFaitEchouerLeTirageSansRienEffacer)
{
    produitLocal(QStringLiteral("riz"), 10);
    // The server does not know this product, so a pull that succeeded would delete it. Its
    // survival shows that the failure came before the deletions.
    produitLocal(QStringLiteral("ancien"), 3);
    serveur.programmer(QStringLiteral("GET"), QStringLiteral("/sync/pull"), ContractServer::Panne::reponseTronquee());
    EXPECT_THROW(pull(), Json::JsonFormatError);
    EXPECT_TRUE(produit(QStringLiteral("ancien")));
    EXPECT_EQ(produit(QStringLiteral("riz"))->stockActuel, 10);
}

// In each state the pull ends quietly, without an exception and without a request. The steps run
// one after another on the same fixture, so each starts from a working state again.
TEST_F(PullTest, RienHorsLigneDeconnecteSansBoutiqueOuEnFormation)
{
    const std::vector<std::pair<const char *, std::function<void()>>> cas{
        {"hors ligne", [this] { reseau->emettre({Platform::TypeConnexion::aucune}); }},
        {"déconnecté", [this] { deconnecter(); }},
        {"sans boutique",
         [this] {
             // The stored shop is removed before signing in without one, so that no earlier shop
             // is left in storage to be used in its place.
             storage->values.remove(QString::fromLatin1(Core::SecureStorageService::kBoutiqueId));
             connecter(QString::fromLatin1(kJeton), QStringLiteral("MANAGER"), std::nullopt);
         }},
        {"en formation", [this] { container->read(Core::modeFormationProvider.notifier()).set(true); }},
    };
    for (const auto &[nom, preparer] : cas) {
        // A new container drops the state of the case before. The lambdas reach it through this,
        // so they act on the new container and not on the one that existed when the list was
        // built.
        container = std::make_unique<State::ProviderContainer>(overrides());
        reseau->emettre({Platform::TypeConnexion::wifi});
        connecter(QString::fromLatin1(kJeton));
        // Cleared after the sign-in and before the state is set up, so the check below does not
        // count requests made while connecting.
        serveur.http().clearRequests();
        preparer();
        pull();
        EXPECT_TRUE(requetesDuMoteur().isEmpty()) << nom;
    }
}

} // namespace
