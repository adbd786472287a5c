/*
 * Lets a test stage a state on the device and on the server, run a push and look at the outcome on
 * both sides. The constructor fills the server and the stored session, then builds the container,
 * whose overrides hand the engine the fixture's own storage, network and clock; what the test
 * changes in them reaches the engine. Writing helpers put rows straight into the local database,
 * push() blocks until the engine has answered, and the reading helpers then query the database or
 * the server's list of requests afresh.
 */
#pragma once

// The engine's tests: the application's providers over a real database file of its own, the
// contract server on loopback, a network and a clock the test drives, and a signed-in owner of
// the shop "b1". Helpers write waiting records as the features do.
#include "core/connexions.h"
#include "core/formation/mode_formation.h"
#include "core/horloge.h"
#include "core/network/api_client.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/app_database_provider.h"
#include "data/local/lecture.h"
#include "data/local/tables.h"
#include "data/local/tiers_operations.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "support/contract_server.h"
#include "support/fake_clock.h"
#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace Kovalu::Testing {

using namespace std::chrono_literals;

class SyncFixture : public ::testing::Test {
protected:
    // The same text is registered as an account on the server and stored as the session's token,
    // so the two agree from the start. A test that signs in with another token has to add that
    // account to the server itself.
    static constexpr auto kJeton = "jwt-awa";

    SyncFixture()
    {
        // The constructor is inline, so one counter serves all the test files linked into a
        // program. Each fixture takes a new number, sync_1 then sync_2, and does not open the
        // database of the test before it.
        static int numero = 0;
        _nomBase = QStringLiteral("sync_%1").arg(++numero);
        serveur.ajouterBoutique(QStringLiteral("b1"), QStringLiteral("Chez Awa"));
        serveur.ajouterCompte(QString::fromLatin1(kJeton), {QStringLiteral("b1")});
        produitServeur(QStringLiteral("b1"), QStringLiteral("riz"), 10);
        produitServeur(QStringLiteral("b1"), QStringLiteral("savon"), 40);
        // Comes before the container exists, so it only fills the storage; the session is read
        // later, when the provider is first built. The database name must be set by now too,
        // because overrides() copies it.
        connecter(QString::fromLatin1(kJeton));
        container = std::make_unique<State::ProviderContainer>(overrides());
    }

    ~SyncFixture() override
    {
        // Whatever a test left running ends before its database and server go.
        container.reset();
        // The container goes first, which closes the database through its onDispose. The server is
        // a member and outlives this body, so requests still in flight can end against it. If the
        // wait reports that work is left, the test fails.
        EXPECT_TRUE(waitUntilIdle());
    }

    std::vector<State::Override> overrides()
    {
        const QString adresse = serveur.baseUrl().toString();
        const QString nom = _nomBase;
        // Held by address, not copied, so a test can change the timeouts after construction, as
        // long as it does so before the provider is built or rebuilt. The address and the database
        // name are copied because they stay the same.
        auto *delais = &this->delais;
        return {
            Core::secureStorageBackendProvider.overrideWithValue(storage),
            Core::connectivityProvider.overrideWithValue(reseau),
            Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(horlogePartagee)),
            Core::apiTimeoutsProvider.overrideWith([delais](State::Ref &) { return *delais; }),
            Core::dioProvider.overrideWith([adresse](State::Ref &ref) { return Core::clientServeur(ref, adresse); }),
            Local::appDatabaseProvider.overrideWith([nom](State::Ref &ref) {
                // Watching the training mode rebuilds this provider when the mode changes: sync_1
                // is closed by onDispose and sync_1_formation opens in its place. Records of the
                // two modes therefore never share a database, and db() must be called again after
                // a switch.
                const bool formation = ref.watch(Core::modeFormationProvider);
                auto base = std::make_shared<Local::AppDatabase>(formation ? nom + QStringLiteral("_formation") : nom);
                ref.onDispose([base] { base->close(); });
                return base;
            }),
        };
    }

    // The stored session, as sign-in leaves it; the notifier reads it when (re)built.
    void connecter(const QString &jeton, const QString &role = QStringLiteral("OWNER"),
                   std::optional<QString> boutique = QStringLiteral("b1"))
    {
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kJwt), jeton);
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kRole), role);
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kNom), QStringLiteral("Awa"));
        // Passing std::nullopt writes no shop but does not remove one stored earlier. For a
        // session without a shop after a first sign-in, call deconnecter() before.
        if (boutique)
            storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kBoutiqueId), *boutique);
        // Null only while the constructor runs; afterwards a change of session is made visible to
        // the notifier at once.
        if (container)
            relireSession();
    }
    void deconnecter()
    {
        // Removes the session's keys only; whatever else a test put in the storage stays, as it
        // would on a device after signing out.
        for (const QString &cle : Core::SecureStorageService::sessionKeys())
            storage->values.remove(cle);
        relireSession();
    }
    void relireSession()
    {
        // The notifier does not follow the storage by itself, so it is dropped and read again. The
        // wait matters because that reading is asynchronous: a test going on too early would find
        // the session still loading.
        container->invalidate(Auth::authStateProvider);
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }

    // Asks the container each time instead of keeping a pointer, so it follows a rebuilt database.
    std::shared_ptr<Local::AppDatabase> db() { return container->read(Local::appDatabaseProvider); }
    std::shared_ptr<Sync::SyncService> sync() { return container->read(Sync::syncServiceProvider); }
    int push() { return await(sync()->pushPending()); }

    void produitServeur(const QString &boutique, const QString &id, int stock)
    {
        // The identifier doubles as the name, and only the server is told. A product known to both
        // sides needs produitLocal() as well, with the same identifier.
        serveur.ajouterProduit(boutique, {.id = id, .nom = id, .prixVenteSuggere = 500, .stockActuel = stock, .stockAlerte = 1});
    }

    // A product this device already has from the server (synchronised).
    void produitLocal(const QString &id, qint64 stock, const QString &boutique = QStringLiteral("b1"))
    {
        auto p = Local::LocalProduitsCompanion::insert(id, boutique, id);
        p.stockActuel = stock;
        p.synced = true;
        await(db()->upsertProduit(p));
    }

    struct Ligne {
        QString produit;
        qint64 quantite = 1;
        std::optional<QString> serie{};
    };
    // The defaults describe a cash sale of one riz in b1, so a test names only the identifier and
    // what it is about. Tests that depend on the order of sales must give the dates, as the
    // default is the same for all.
    struct NouvelleVente {
        QString id;
        QDateTime date = QDateTime(QDate(2025, 3, 9), QTime(9, 0));
        QList<Ligne> lignes{{QStringLiteral("riz")}};
        QString mode = QStringLiteral("ESPECES");
        std::optional<QString> tier{};
        std::optional<QString> session{};
        QString boutique = QStringLiteral("b1");
    };
    // A sale recorded by the checkout: waiting for upload, stock lowered.
    Local::LocalVente vendre(const NouvelleVente &v)
    {
        auto vente = Local::LocalVentesCompanion::insert(v.id, v.boutique, v.mode);
        vente.dateVente = v.date;
        // Counts lines, not quantities: two lines make 1000 whatever the number of pieces on each.
        vente.montantTotal = 500.0 * v.lignes.size();
        vente.tierId = v.tier;
        vente.sessionId = v.session;
        std::vector<Local::LocalLignesVenteCompanion> lignes;
        for (const Ligne &l : v.lignes) {
            auto ligne = Local::LocalLignesVenteCompanion::insert(QString(), 500);
            ligne.produitId = std::optional(l.produit);
            ligne.quantite = l.quantite;
            ligne.numeroSerie = l.serie;
            lignes.push_back(ligne);
        }
        return await(db()->enregistrerVente(vente, lignes));
    }

    // A customer recorded on this device, waiting for upload.
    void clientLocal(const QString &id, const QString &nom, std::optional<QString> telephone = std::nullopt,
                     const QString &boutique = QStringLiteral("b1"))
    {
        // The server is not told of this customer, so sales or payments naming it depend on the
        // customer being sent first.
        auto tier = Local::LocalTiersCompanion::insert(id, boutique, nom, QStringLiteral("CLIENT"));
        tier.telephone = telephone;
        tier.synced = false;
        await(db()->upsertTier(tier));
    }

    // A customer both sides know, owing `soldeServeur` on the server (and here).
    void clientCommun(const QString &id, const QString &nom, double soldeServeur, const QString &type = QStringLiteral("CLIENT"))
    {
        // Both sides start with the same identifier and the same balance, so a difference found
        // later comes from what the test did. Marked as synchronised, the local row is not itself
        // waiting for upload.
        serveur.ajouterClient({.id = id, .boutiqueId = QStringLiteral("b1"), .nom = nom, .typeTiers = type, .soldeDu = soldeServeur});
        auto tier = Local::LocalTiersCompanion::insert(id, QStringLiteral("b1"), nom, type);
        tier.soldeDu = soldeServeur;
        tier.synced = true;
        await(db()->upsertTier(tier));
    }

    struct NouvelleSession {
        QString id;
        QDateTime ouverture = QDateTime(QDate(2025, 3, 9), QTime(8, 0));
        std::optional<double> compte{}; // closed with this declared count when set
        double fond = 5000;
        std::optional<double> remboursements{};
    };
    // A cash session opened (and closed) on this device, waiting for upload.
    void sessionLocale(const NouvelleSession &s)
    {
        auto session = Local::LocalSessionsCompanion::insert(s.id, QStringLiteral("b1"), QStringLiteral("Awa"));
        session.dateOuverture = s.ouverture;
        session.montantInitial = s.fond;
        session.remboursementsEspeces = s.remboursements;
        session.statut = QStringLiteral("OUVERT");
        session.synced = false;
        // Status, declared count and closing date change together, so a session is either fully
        // open or fully closed. Closing falls ten hours after opening: 08:00 gives 18:00.
        if (s.compte) {
            session.statut = QStringLiteral("FERME");
            session.montantFinalDeclare = s.compte;
            session.dateFermeture = std::optional(s.ouverture.addSecs(10 * 3600));
        }
        await(db()->upsertSession(session));
    }
    std::optional<Local::LocalSession> sessionLocaleLue(const QString &id)
    {
        return await(db()->executer([id](Local::Requetes &r) {
            return Local::premiere<Local::LocalSession>(r.connexion(), u"SELECT * FROM local_sessions WHERE id = ?"_qs, {id});
        }));
    }

    void depenseLocale(const QString &id, std::optional<QString> session, double montant = 2000,
                       const QString &motif = QStringLiteral("Transport"),
                       const QDateTime &date = QDateTime(QDate(2025, 3, 9), QTime(11, 0)))
    {
        // The upload flag is not set here, unlike for sessions and payments: the expense keeps the
        // default of its insert, as the sales of vendre() do.
        auto depense = Local::LocalDepensesCompanion::insert(id, QStringLiteral("b1"), montant, motif);
        depense.sessionId = session;
        depense.dateTransaction = date;
        await(db()->insertDepense(depense));
    }
    std::optional<Local::LocalDepense> depenseLue(const QString &id)
    {
        return await(db()->executer([id](Local::Requetes &r) {
            return Local::premiere<Local::LocalDepense>(r.connexion(), u"SELECT * FROM local_depenses WHERE id_local = ?"_qs, {id});
        }));
    }

    // A payment to a customer or supplier of this device, as the customer screen records it: the
    // balance lowered at once.
    void paiementLocal(const QString &id, const QString &tier, double montant, const QDateTime &date,
                       std::optional<QString> session = std::nullopt)
    {
        auto paiement = Local::LocalPaiementsTiersCompanion::insert(id, QStringLiteral("b1"), tier, montant, QStringLiteral("ESPECES"));
        paiement.datePaiement = date;
        paiement.sessionId = session;
        paiement.auteurNom = QStringLiteral("Awa");
        paiement.synced = false;
        // The payment and the lowered balance are written in one call, with the name and type
        // copied from the account as it stands. The account must already exist on this device,
        // through clientLocal() or clientCommun(), because it is read without a check. The lambda
        // is mutable since it completes its own copy of the payment.
        await(db()->executer([paiement, tier, montant](Local::Requetes &r) mutable {
            const auto compte = Local::OperationsTiers::getTier(r, tier);
            paiement.tierNom = compte->nom;
            paiement.typeTiers = compte->typeTiers;
            r.inserer(Local::Tables::localPaiementsTiers(), paiement.colonnes());
            // The balance stops at zero while the payment keeps its full amount: paying 5000 on a
            // debt of 3000 leaves 0, not -2000. Rounding to two decimals keeps floating-point
            // residue out of the balance.
            r.connexion().execute(u"UPDATE local_tiers SET solde_du = MAX(0, ROUND(solde_du - ?, 2)) WHERE id = ?"_qs,
                                  {montant, tier});
        }));
    }
    std::optional<Local::LocalPaiementTier> paiementLu(const QString &id)
    {
        return await(db()->executer([id](Local::Requetes &r) {
            return Local::premiere<Local::LocalPaiementTier>(r.connexion(), u"SELECT * FROM local_paiements_tiers WHERE id = ?"_qs, {id});
        }));
    }

    // A stock movement recorded on this device, the stock changed at once.
    void mouvementLocal(const QString &id, const QString &produit, const QString &type, qint64 quantite,
                        const QDateTime &date, const QString &motif = QStringLiteral("Réception"))
    {
        auto mouvement = Local::LocalMouvementsStockCompanion::insert(id, QStringLiteral("b1"), produit, type, quantite, motif,
                                                                      QStringLiteral("Awa"));
        mouvement.produitNom = produit;
        mouvement.dateMouvement = date;
        mouvement.synced = false;
        // The movement stores a positive quantity and the sign goes only into the stock change: 4
        // with ENTREE adds 4, and 4 with another type takes 4 away.
        await(db()->appliquerMouvementStock(mouvement, produit, type == u"ENTREE" ? quantite : -quantite));
    }
    std::vector<Local::LocalMouvementsStockData> mouvementsLocaux()
    {
        return await(db()->executer([](Local::Requetes &r) { return r.getMouvementsByBoutique(QStringLiteral("b1")); }));
    }

    // A product made on this device, waiting for upload.
    void produitNouveau(const QString &id, qint64 stock, std::optional<QString> codeBarre = std::nullopt,
                        std::optional<QString> categorie = std::nullopt)
    {
        // The counterpart of produitLocal(): not marked as synchronised and not added to the
        // server, so it has to be uploaded before the server can know it.
        auto p = Local::LocalProduitsCompanion::insert(id, QStringLiteral("b1"), id);
        p.stockActuel = stock;
        p.codeBarre = codeBarre;
        p.categorieId = categorie;
        p.prixVenteSuggere = 700.0;
        p.synced = false;
        await(db()->upsertProduit(p));
    }
    std::optional<Local::LocalProduit> produitLu(const QString &id)
    {
        return await(db()->executer([id](Local::Requetes &r) {
            return Local::premiere<Local::LocalProduit>(r.connexion(), u"SELECT * FROM local_produits WHERE id = ?"_qs, {id});
        }));
    }

    std::optional<Local::IncidentSync> incident(const QString &cle)
    {
        // Reads the incidents again at each call, so it shows the state after the latest push. The
        // match is copied out, as the list ends with the loop.
        for (auto &i : incidents()) {
            if (i.cle == cle)
                return i;
        }
        return std::nullopt;
    }

    // The paths of the requests the engine made, in order, with their method ("POST /sessions/ouvrir").
    QStringList chemins()
    {
        QStringList liste;
        // Cuts the common prefix by its length, so the expected paths stay short and do not depend
        // on it. The order is that of the server's list, which lets a test check that a customer
        // or session went before the sale naming it.
        for (const auto &r : requetesDuMoteur())
            liste << r.method + u' ' + r.path.mid(ContractServer::api(QString()).size());
        return liste;
    }

    std::optional<Local::LocalVente> venteLocale(const QString &id)
    {
        return await(db()->executer([id](Local::Requetes &r) { return r.getVente(id); }));
    }
    std::vector<Local::IncidentSync> incidents() { return await(db()->getIncidents()); }
    qint64 enAttente() { return await(db()->nombreElementsEnAttente()); }

    // What the engine asked for: every request but the shop list that the current shop's own
    // check reads in the background.
    QList<FakeServer::Request> requetesDuMoteur()
    {
        // Filters a copy, so the server's own list stays whole for other checks. Without the
        // filter, a background reading could slip in at an unpredictable place and upset
        // comparisons of the full sequence.
        QList<FakeServer::Request> requetes = serveur.requetes();
        requetes.removeIf([](const FakeServer::Request &r) { return r.path == ContractServer::api(u"/boutiques/"_qs); });
        return requetes;
    }

    // The sales of each push request received, by local identifier.
    QList<QStringList> lotsRecus()
    {
        // Keeps one inner list per request, so a test sees how sales were grouped as well as which
        // ones left. A sale sent again appears in both lists, and a request without sales gives an
        // empty one.
        QList<QStringList> lots;
        for (const auto &requete : serveur.requetes(QStringLiteral("POST"), QStringLiteral("/sync/push"))) {
            QStringList ids;
            for (const auto &vente : requete.json().toObject().value(QStringLiteral("ventes")).toArray())
                ids << vente.toObject().value(QStringLiteral("id_local_smartphone")).toString();
            lots << ids;
        }
        return lots;
    }

    // Members are destroyed in reverse order, so the server, declared first, outlasts the
    // container and the objects handed to it.
    ContractServer serveur;
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeConnectivity> reseau = std::make_shared<FakeConnectivity>();
    // Owned with the container's values: an answer the engine still awaits when the test ends may
    // land after the fixture has gone, and is dated by this clock.
    std::shared_ptr<FakeClock> horlogePartagee = std::make_shared<FakeClock>();
    // Refers to the shared clock, so moving it moves the engine's time. It must stay declared
    // after the pointer, which is initialised first in declaration order.
    FakeClock &horloge = *horlogePartagee;
    Core::ApiTimeouts delais{.connect = 2'000ms, .receive = 2'000ms};
    // Declared after everything its overrides point to, and filled last by the constructor.
    std::unique_ptr<State::ProviderContainer> container;

private:
    QString _nomBase;
};

} // namespace Kovalu::Testing
