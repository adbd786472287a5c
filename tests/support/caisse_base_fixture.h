#pragma once

// The checkout over the application's providers: a real database file of its own, the contract
// server on loopback, a clock the test drives, scripted identifiers, and a signed-in owner of the
// shop "b1". `ouvrirSession()` opens the till as the cash sessions feature does. The engine's
// background passes (the stock provider's) are held in `passes` until a test lets them run.
// The bodies live in the .cpp: the fixture is included by tests of many areas, and each would
// otherwise compile every override and database call again.
#include "core/connexions.h"
#include "core/formation/mode_formation.h"
#include "core/horloge.h"
#include "core/network/api_client.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/caisse/caisse_fixture.h"
#include "features/sessions/sessions.h"
#include "features/sync/sync.h"
#include "features/ventes/ventes.h"
#include "support/contract_server.h"
#include "support/fake_clock.h"
#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/fake_uuid_source.h"
#include "support/passes_tenues.h"
#include "support/reponses_recues.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Kovalu::Testing {

using namespace std::chrono_literals;

class CaisseBaseFixture : public ::testing::Test {
protected:
    static constexpr auto kJeton = "jwt-awa";

    CaisseBaseFixture();
    ~CaisseBaseFixture() override;

    virtual std::vector<State::Override> overrides();

    std::shared_ptr<Local::AppDatabase> db();
    // The reads and writes handed to the database so far have come back, and what they queued on
    // this thread has run: for a screen that loads itself on opening.
    void attendreLaBase();
    // The synchronisation passes asked so far have ended (a push after a write is handed to the
    // engine's chain when it is asked), and what they queued on this thread has run.
    void attendreLaSynchro();
    // Every request sent so far has been answered and its answer handled by the client, then the
    // database's calls have come back: for an assertion on what a click sent for, or that nothing changed.
    void attendreLeServeur();
    Kovalu::Caisse::CaisseNotifier &caisse();

    // `envoyee`: the server has it already, so the sales of the session leave with the next push
    // (a session waiting for upload holds its sales back).
    Local::LocalSession ouvrirSession(double fond = 10000, bool envoyee = true);

    void produitLocal(const QString &id, qint64 stock, bool suivi = true, bool serie = false);
    qint64 stock(const QString &id);

    // `synced` false: waiting for upload, so a pull of the server's list keeps it.
    Local::LocalTier clientLocal(const QString &id, const QString &nom, qint64 achats = 0, qint64 points = 0,
                                 std::optional<QString> telephone = std::nullopt, bool synced = true, double dette = 0);

    void panier(const QList<Kovalu::Caisse::PanierItem> &lignes);
    void choisirClient(const std::optional<Local::LocalTier> &client);

    bool vendre(const QString &mode, Kovalu::Caisse::OptionsVente options = {}, std::optional<QString> operateur = std::nullopt);

    std::optional<Local::LocalVente> venteLocale(const QString &id);
    std::vector<Local::LocalLignesVenteData> lignesDe(const QString &id);
    qint64 nombreVentes();

    ContractServer serveur;
    std::shared_ptr<ReponsesRecues> reponses = std::make_shared<ReponsesRecues>();
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeConnectivity> reseau = std::make_shared<FakeConnectivity>();
    std::shared_ptr<FakeUuidSource> uuids = std::make_shared<FakeUuidSource>();
    std::shared_ptr<PassesTenues> passes = std::make_shared<PassesTenues>();
    // Shared with what the container makes: an answer that comes after the test has ended still
    // finds the clock its client was given.
    std::shared_ptr<FakeClock> horlogePartagee = std::make_shared<FakeClock>();
    FakeClock &horloge = *horlogePartagee;
    std::unique_ptr<State::ProviderContainer> container;

private:
    QString _nomBase;
};

} // namespace Kovalu::Testing
