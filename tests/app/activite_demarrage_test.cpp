// The running application loads the current shop's trade by itself: the shell's tabs follow the
// shop's record from the server, and a switch to another shop brings that shop's profile.
#include "app/kovalu_app.h"
#include "app/shell_screen.h"
#include "core/formation/mode_formation.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "features/activite/activite.h"

#include "support/contract_server.h"
#include "support/contract_server_boutiques.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Models::Activite::Metier;
using Testing::waitUntil;

namespace {

// Gives the labels of the shell's tabs, or an empty list while there is no shell or it is hidden.
// A comparison inside waitUntil can therefore run from the start and simply stays false until the
// shell appears.
QStringList onglets(App::KovaluApp &app)
{
    QStringList libelles;
    if (auto *coque = app.findChild<App::ShellScreen *>(); coque && coque->isVisibleTo(&app))
        for (const auto &onglet : coque->onglets())
            libelles << onglet.libelle;
    return libelles;
}

} // namespace

TEST(ActiviteAuDemarrage, TheShellFollowsTheTradeOfTheCurrentShop)
{
    Testing::ContractServer serveur;
    serveur.http().on(u"GET"_s, u"/api/v1/app/version"_s, [](const auto &) {
        return Testing::FakeServer::json(200, QJsonObject{{"version_min", "1.0.0"}, {"version_recente", "1.0.0"}});
    });
    serveur.ajouterBoutique(u"B1"_s, u"Maquis du carrefour"_s);
    serveur.ajouterBoutique(u"B2"_s, u"Entrepôt de Yopougon"_s);
    // Both shops' records are completed before the application exists, so its first request
    // already finds their trade.
    auto &boutiques = Testing::servirBoutiquesEtEquipe(serveur);
    boutiques.completerBoutique(u"B1"_s, QJsonObject{{"metier", "RESTAURANT"}, {"fonctions", QJsonArray{"tables"}}});
    boutiques.completerBoutique(u"B2"_s, QJsonObject{{"metier", "ENTREPOT"}, {"fonctions", QJsonArray{"transferts"}}});

    // A stored session with B1 as current shop: the application restores it by itself, with no
    // sign-in step in the test.
    auto store = std::make_shared<Testing::FakeSecureStorage>();
    store->values.insert(u"kovalu_jwt"_s, u"jwt-1"_s);
    store->values.insert(u"kovalu_role"_s, u"OWNER"_s);
    store->values.insert(u"kovalu_nom"_s, u"Awa Koné"_s);
    store->values.insert(u"kovalu_boutique_id"_s, u"B1"_s);
    App::KovaluApp app(std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
        Core::secureStorageBackendProvider.overrideWithValue(store),
        Core::formationAuDemarrageProvider.overrideWithValue(false),
        Testing::Coque::clientVers(serveur.http()),
    }));
    app.resize(1000, 640);
    app.show();
    auto &container = app.container();
    // Reads the provider again at each call, so that waitUntil sees the change.
    const auto metier = [&] { return container.read(Activite::activiteActiveProvider).metier(); };

    ASSERT_TRUE(waitUntil([&] { return metier() == Metier::restaurant; }));
    const QStringList restaurant{"Vendre", "Salle", "Commandes", "Historique", "Menu"};
    EXPECT_TRUE(waitUntil([&] { return onglets(app) == restaurant; })) << onglets(app).join(u", "_s).toStdString();
    // The key ends with the shop's id, so each shop's profile has its own place in the store.
    EXPECT_TRUE(store->values.contains(u"kovalu_activite_B1"_s));

    // The switch goes through the running application's container; neither the window nor the
    // session is rebuilt.
    Testing::await(Auth::choisirBoutiqueActive(container, u"B2"_s));
    ASSERT_TRUE(waitUntil([&] { return metier() == Metier::entrepot; }));
    // This list shares no label with the restaurant's, so tabs left over from the first shop
    // cannot satisfy it.
    const QStringList entrepot{"Accueil", "Envoyer", "Stock"};
    EXPECT_TRUE(waitUntil([&] { return onglets(app) == entrepot; })) << onglets(app).join(u", "_s).toStdString();
}
