// The maker's announcements: asked for the shop's trade, shown as banners, closed for good on
// this device, and nothing at all when they cannot be had.
#include "core/liens_externes.h"
#include "features/annonces/annonces_provider.h"
#include "features/annonces/bandeaux_annonces.h"
#include "features/activite/activite.h"
#include "support/captures.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"

#include <QAbstractButton>
#include <QFrame>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace Kovalu::Annonces {
namespace {

using Testing::FakeServer;
using namespace Testing::Coque;

// Four entries for four reading rules: a1 is an alert with a web link, a2 has a link of spaces
// only, a3 has a file address and neither message nor niveau, and 12 is not an object. The tests
// expect a1, a2 and a3, so a bad entry is dropped without losing the others.
const QJsonArray kAnnonces{
    QJsonObject{{"id", "a1"}, {"titre", "Coupure prévue"}, {"message", "Le serveur s'arrête dimanche."},
                {"niveau", "ALERTE"}, {"lien", "https://kovalu.app/info"}},
    QJsonObject{{"id", "a2"}, {"titre", "Nouveau"}, {"message", "Les devis arrivent."}, {"niveau", "INFO"}, {"lien", "   "}},
    QJsonObject{{"id", "a3"}, {"titre", "Piège"}, {"lien", "file:///etc/passwd"}},
    QJsonValue(12),
};

// The server, the secure store and the link recorder belong to the fixture, not to a container.
// Two containers built in one test therefore share them, which is how a restart is played.
class Bandeaux : public ::testing::Test {
protected:
    void SetUp() override
    {
        _serveur.on("GET", "/api/v1/app/annonces", [](const auto &) { return FakeServer::json(200, kAnnonces); });
    }

    // A missing activity becomes ActiviteBoutique::inconnue(), the state before the shop's
    // activity is loaded. The override captures its own copy of the argument, because it can run
    // after this call has returned.
    std::unique_ptr<State::ProviderContainer> conteneur(std::optional<ActiviteBoutique> activite, bool formation = false)
    {
        return std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(std::shared_ptr<Platform::SecureStorage>(_store)),
            Core::urlLauncherProvider.overrideWithValue(std::shared_ptr<Platform::UrlLauncher>(_liens)),
            Core::formationAuDemarrageProvider.overrideWithValue(formation),
            Activite::activiteActiveProvider.overrideWith(
                [activite](State::Ref &) { return activite.value_or(ActiviteBoutique::inconnue()); }),
            clientVers(_serveur)});
    }

    // The identifiers shown, once the list has loaded.
    static QStringList affichees(State::ProviderContainer &container, BandeauxAnnonces &bandeaux)
    {
        // The wait asks for a settled value, so a provider that ends in an error would time out
        // here. The failure cases depend on this: they need an empty list as the result, not an
        // error.
        EXPECT_TRUE(Testing::waitUntil([&] {
            const auto etat = container.read(annoncesProvider);
            return etat.hasValue() && !etat.isLoading();
        }));
        // Delivers the queued events, so that the banners can follow the provider before their
        // frames are read.
        QCoreApplication::processEvents();
        QStringList ids;
        // The object name carries the identifier: "annonce-" is 8 characters long, so "annonce-a1"
        // gives "a1".
        for (auto *cadre : bandeaux.findChildren<QFrame *>(QRegularExpression("^annonce-")))
            ids << cadre->objectName().mid(8);
        return ids;
    }

    // Gives null for a missing frame as well as for a missing button, so a test can check that a
    // button is absent.
    static QAbstractButton *dans(QWidget *cadre, const char *nom)
    {
        return cadre ? cadre->findChild<QAbstractButton *>(QString::fromLatin1(nom)) : nullptr;
    }

    FakeServer _serveur;
    // Kept by shared pointer and handed to the containers, so a closure written through one can be
    // read through the next.
    std::shared_ptr<Testing::FakeSecureStorage> _store = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<LiensNotes> _liens = std::make_shared<LiensNotes>();
};

TEST_F(Bandeaux, DemandeCellesDuMetierDeLaBoutique)
{
    // An activity without a trade and one not yet loaded both give an empty query: the parameter
    // is left out, not sent empty.
    const std::vector<std::pair<std::optional<ActiviteBoutique>, QString>> cas = {
        {activite(Metier::restaurant), "metier=RESTAURANT"},
        {activite(Metier::entrepot), "metier=ENTREPOT"},
        {ActiviteBoutique::sansMetier(), ""},
        {std::nullopt, ""}, // not loaded yet: all trades
    };
    for (const auto &[activiteBoutique, requete] : cas) {
        // Forgets the requests of the previous case, so the count of 1 below concerns this
        // container alone.
        _serveur.clearRequests();
        auto container = conteneur(activiteBoutique);
        BandeauxAnnonces bandeaux(*container);
        affichees(*container, bandeaux);
        const auto demandes = _serveur.requests("GET", "/api/v1/app/annonces");
        ASSERT_EQ(demandes.size(), 1) << requete.toStdString();
        EXPECT_EQ(demandes.front().query.toString(), requete);
    }
}

TEST_F(Bandeaux, AlerteEnAmbreLienWebSeulementEtFermeturePourDeBon)
{
    auto container = conteneur(activite(Metier::boutique));
    BandeauxAnnonces bandeaux(*container);
    bandeaux.resize(900, 600);
    bandeaux.show();
    EXPECT_EQ(affichees(*container, bandeaux), (QStringList{"a1", "a2", "a3"}));
    Testing::capture(bandeaux, QStringLiteral("annonces"));

    auto *alerte = bandeaux.findChild<QFrame *>("annonce-a1");
    auto *info = bandeaux.findChild<QFrame *>("annonce-a2");
    EXPECT_TRUE(alerte->property("alerte").toBool());
    EXPECT_FALSE(info->property("alerte").toBool());
    EXPECT_EQ(dans(info, "en-savoir-plus"), nullptr) << "a link of spaces only";
    ASSERT_NE(dans(alerte, "en-savoir-plus"), nullptr);
    dans(alerte, "en-savoir-plus")->click();
    // The button of a3 exists and can be clicked, but the address is refused at opening. The
    // recorder therefore holds the link of a1 only.
    dans(bandeaux.findChild<QFrame *>("annonce-a3"), "en-savoir-plus")->click();
    EXPECT_EQ(_liens->ouverts, (QList<QUrl>{QUrl("https://kovalu.app/info")})) << "a file address is never opened";

    dans(alerte, "fermer")->click();
    // The closure reaches the store asynchronously. Without this wait, the second container could
    // read the store before a1 is noted there.
    ASSERT_TRUE(Testing::waitUntil([&] { return _store->writeCount > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(affichees(*container, bandeaux), (QStringList{"a2", "a3"}));

    // After a restart, over the same store, the server still lists it: it stays hidden.
    auto apres = conteneur(activite(Metier::boutique));
    BandeauxAnnonces relance(*apres);
    EXPECT_EQ(affichees(*apres, relance), (QStringList{"a2", "a3"}));
}

TEST_F(Bandeaux, RienQuandLesAnnoncesNePeuventPasEtreLues)
{
    struct Cas {
        const char *nom;
        std::function<void()> preparer;
        bool formation = false;
    };
    // Training mode comes first, while the server still answers with the full list from SetUp, so
    // the empty result there comes from the mode itself.
    const std::vector<Cas> cas = {
        {"mode formation", [] {}, true},
        {"erreur du serveur", [this] {
             _serveur.on("GET", "/api/v1/app/annonces", [](const auto &) { return FakeServer::json(500, QJsonObject{}); });
         }},
        {"réponse qui n'est pas une liste", [this] {
             _serveur.on("GET", "/api/v1/app/annonces", [](const auto &) { return FakeServer::json(200, QJsonObject{{"id", "a1"}}); });
         }},
        {"corps vide", [this] {
             _serveur.on("GET", "/api/v1/app/annonces", [](const auto &) { return FakeServer::text(200, ""); });
         }},
        {"coffre illisible", [this] { _store->failReads = true; }},
    };
    for (const auto &c : cas) {
        c.preparer();
        auto container = conteneur(activite(Metier::boutique), c.formation);
        QWidget accueil;
        // The parent owns the banners. It is declared after the container and so destroyed before
        // it, which means the banners do not outlive the container they read.
        auto *bandeaux = new BandeauxAnnonces(*container, &accueil);
        accueil.show();
        EXPECT_TRUE(affichees(*container, *bandeaux).isEmpty()) << c.nom;
        // Visibility is asked relative to the parent, which tells whether the banner area hid
        // itself and leaves no empty strip.
        EXPECT_FALSE(bandeaux->isVisibleTo(&accueil)) << c.nom;
        _store->failReads = false;
    }
}

} // namespace
} // namespace Kovalu::Annonces
