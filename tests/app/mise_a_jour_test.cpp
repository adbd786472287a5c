/*
 * Checks the update gate laid around the application's pages, and the installer that fetches and
 * starts a new version. The Gate tests put a version answer on a local server, build the gate,
 * wait for a check or ask for one, then look at couverture(), the widget laid over the pages. The
 * running version is fixed at 1.3.0, so the minimum and latest versions in the answer decide
 * between a blocking page and a window that can be put off. The download tests use a TLS server
 * and a temporary folder, and the repeated checks a fake clock or application lifecycle. Checks
 * run asynchronously, so tests wait for a result before they assert on it.
 */
#include "app/mise_a_jour_gate.h"
#include "features/updates/updates.h"
#include "framework/http/http_client.h"
#include "support/fake_app_lifecycle.h"
#include "support/fake_clock.h"
#include "support/fake_server.h"
#include "support/serveur_tls.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace Kovalu::App {
namespace {

using Testing::FakeServer;

// Looks for a part of the text, and skips labels that would stay hidden even if racine were shown,
// so text left on a hidden page does not count.
bool montre(QWidget *racine, const QString &texte)
{
    for (auto *label : racine->findChildren<QLabel *>())
        if (label->isVisibleTo(racine) && label->text().contains(texte))
            return true;
    return false;
}

// Needs the exact text, unlike montre(). A null result covers both an absent and a hidden button,
// which lets a test assert that a choice is no longer offered.
QAbstractButton *bouton(QWidget *racine, const QString &texte)
{
    for (auto *b : racine->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(racine) && b->text() == texte)
            return b;
    return nullptr;
}

class Gate : public ::testing::Test {
protected:
    // The check reads _client through the captured fixture each time it runs, so a gate must not
    // outlive the fixture, and a second call here would also change the client of an earlier gate.
    // The first check needs no call from the test.
    std::unique_ptr<MiseAJourGate> gate(const QUrl &base, std::shared_ptr<Platform::AppLifecycle> cycle = {},
                                        std::shared_ptr<Async::Clock> horloge = {})
    {
        _client = std::make_unique<Http::HttpClient>(Http::HttpOptions{.baseUrl = base});
        // The third argument, null here, is where the download test passes its installer.
        auto g = std::make_unique<MiseAJourGate>(
            new QLabel("pages"), [this] { return Updates::verifierMiseAJour(*_client, QStringLiteral("1.3.0")); },
            nullptr, nullptr, std::move(cycle), std::move(horloge));
        g->resize(1280, 720);
        g->show();
        return g;
    }
    // Can be called again within a test: the next check then receives the new answer, while what
    // is already on screen stays until that check.
    void versions(const char *minimum, const char *recente, const QString &message = {}, const char *installateur = "")
    {
        const QJsonObject corps{{"version_min", minimum}, {"version_recente", recente}, {"message", message},
                                {"url_installateur_windows", installateur}};
        // The body is captured by value because the handler runs long after this function has
        // returned.
        _server.on("GET", "/api/v1/app/version", [corps](const auto &) { return FakeServer::json(200, corps); });
    }

    // Declared before the client, hence destroyed after it.
    FakeServer _server;
    std::unique_ptr<Http::HttpClient> _client;
};

// 1.3.0 is below the minimum 1.4.0, so the gate hides the pages instead of only proposing the new
// version.
TEST_F(Gate, BloqueSousLeMinimum)
{
    versions("1.4.0", "1.4.0");
    auto g = gate(_server.url("/api/v1"));
    ASSERT_TRUE(Testing::waitUntil([&] { return g->couverture() != nullptr; }));
    EXPECT_EQ(g->couverture()->objectName(), "EcranMiseAJour");
    EXPECT_FALSE(g->enfant()->isVisible()) << "the pages stay alive behind the page, out of reach";
    EXPECT_TRUE(montre(g.get(), "Mise à jour nécessaire"));
    EXPECT_TRUE(montre(g.get(), "(1.3.0) n'est plus prise en charge"));

    _server.on("GET", "/api/v1/app/version", [](const auto &) { return FakeServer::json(503, QJsonObject{}); });
    // Awaiting the check means its outcome is already applied on the next line, so no waitUntil is
    // needed.
    Testing::await(g->verifier());
    EXPECT_EQ(g->couverture(), nullptr) << "a failed re-check lifts the page";
    EXPECT_TRUE(g->enfant()->isVisible());
}

// 1.3.0 lies between the minimum 1.2.0 and the latest 1.4.0: still usable but outdated, so the
// window comes over pages that remain visible.
TEST_F(Gate, ProposeSousLaVersionRecenteEtSeLaissePlusTard)
{
    versions("1.2.0", "1.4.0", "Nouveautés du mois");
    auto g = gate(_server.url("/api/v1"));
    ASSERT_TRUE(Testing::waitUntil([&] { return g->couverture() != nullptr; }));
    EXPECT_EQ(g->couverture()->objectName(), "FenetreMiseAJour");
    EXPECT_TRUE(g->enfant()->isVisible());
    EXPECT_TRUE(montre(g.get(), "Nouvelle version 1.4.0"));
    EXPECT_TRUE(montre(g.get(), "Nouveautés du mois"));
    QAbstractButton *plusTard = nullptr;
    for (auto *b : g->findChildren<QAbstractButton *>())
        if (b->text() == "Plus tard")
            plusTard = b;
    ASSERT_TRUE(plusTard);
    plusTard->click();
    EXPECT_EQ(g->couverture(), nullptr);
    // The server still gives the same answer, so it is the gate that must remember the choice made
    // with the button.
    Testing::await(g->verifier());
    EXPECT_EQ(g->couverture(), nullptr) << "put off until the next start";
}

// Both answers put 1.3.0 in the same state, between minimum and latest. A gate that redrew only on
// a change of state would keep showing 1.4.0 here.
TEST_F(Gate, UneNouvelleVerificationAuMemeEtatMontreLesNouvellesInformations)
{
    versions("1.2.0", "1.4.0");
    auto g = gate(_server.url("/api/v1"));
    ASSERT_TRUE(Testing::waitUntil([&] { return g->couverture() != nullptr; }));
    EXPECT_TRUE(montre(g.get(), "Nouvelle version 1.4.0"));

    versions("1.2.0", "1.5.0", QStringLiteral("Corrige l'impression"), "https://kovalu.ci/Kovalu-Setup-1.5.0.exe");
    Testing::await(g->verifier());
    EXPECT_EQ(g->couverture()->objectName(), "FenetreMiseAJour");
    EXPECT_TRUE(montre(g.get(), "Nouvelle version 1.5.0"));
    EXPECT_FALSE(montre(g.get(), "Nouvelle version 1.4.0"));
    EXPECT_TRUE(montre(g.get(), "Corrige l'impression"));

    // Lowering the minimum from 1.2.0 to 1.0.0 still leaves 1.3.0 above it, so the state does not
    // change. The message does, and the installer address is empty again.
    versions("1.0.0", "1.5.0", QStringLiteral("Sécurité"));
    Testing::await(g->verifier());
    EXPECT_TRUE(montre(g.get(), "Sécurité")) << "the same text and version, a new server message";
}

TEST_F(Gate, SurUneFenetreBasseLaCarteDefileJusquAuxBoutons)
{
    // Thirty repetitions make the text far taller than the 500 pixels the window gets below, so
    // the card has to scroll.
    versions("1.2.0", "1.4.0", QStringLiteral("Cette version corrige l'impression des tickets et accélère la caisse. ").repeated(30));
    auto g = gate(_server.url("/api/v1"));
    g->resize(1280, 500);
    ASSERT_TRUE(Testing::waitUntil([&] { return g->couverture() != nullptr; }));
    // Lets pending layout work finish, since the heights are measured next.
    QApplication::processEvents();
    auto *carte = g->findChild<QWidget *>("CarteMiseAJour");
    ASSERT_TRUE(carte);
    // A wrapped label needs heightForWidth() at its actual width. With less height its last lines
    // would be clipped without any other sign.
    for (auto *texte : carte->findChildren<QLabel *>())
        if (texte->wordWrap()) {
            EXPECT_GE(texte->height(), texte->heightForWidth(texte->width())) << "cut short: " << texte->text().left(30).toStdString();
        }
    for (const QString &texte : {QStringLiteral("Mettre à jour"), QStringLiteral("Plus tard")}) {
        SCOPED_TRACE(texte.toStdString());
        QAbstractButton *b = bouton(g.get(), texte);
        ASSERT_TRUE(b);
        // Climbs from the button to the window and scrolls any scroll area on the way, so the test
        // does not depend on where the card places it.
        for (QWidget *w = b; w; w = w->parentWidget())
            if (auto *zone = qobject_cast<QScrollArea *>(w))
                zone->ensureWidgetVisible(b);
        // Lying inside the window is not enough, as a parent in between could still clip the
        // button. The visible region must therefore be as large as the button itself.
        const QRect place(b->mapTo(g.get(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(g->rect().contains(place)) << "the button at " << place.y() << ".." << place.bottom();
        EXPECT_EQ(b->visibleRegion().boundingRect().size(), b->size()) << "nothing of it hidden";
    }
    // The point (4, 4) is in the window's corner, away from the card. Lightness runs from 0 to
    // 255.
    EXPECT_LT(g->grab().toImage().pixelColor(4, 4).lightness(), 200) << "the dark veil still covers the pages";
    QAbstractButton *plusTard = bouton(g.get(), QStringLiteral("Plus tard"));
    QTest::mouseClick(plusTard, Qt::LeftButton);
    EXPECT_EQ(g->couverture(), nullptr) << "the button takes the click, not the veil";
}

// Records the installer it was asked to start instead of starting it.
class InstallateurNote final : public InstallateurMiseAJour {
public:
    using InstallateurMiseAJour::InstallateurMiseAJour;
    // Paths in the order they were received. The download test waits for the first one as the sign
    // that the file is complete.
    QStringList lances;
    Updates::ResultatInstallation installer(const QString &chemin) override
    {
        lances << chemin;
        // Reporting a successful start is what moves the gate on to its "Installation en cours"
        // text.
        return Updates::ResultatInstallation::lancee;
    }
};

// Tests the limit from both sides: one byte under kTailleMinimale is refused and exactly
// kTailleMinimale is kept, whether or not the server announces the length.
TEST(TelechargementMiseAJour, NeGardeQuUnFichierDAuMoinsUnMegaOctet)
{
    // A TLS server is needed because telecharger() refuses a plain http address, as the last test
    // shows.
    Testing::ServeurTls serveur;
    Testing::ConfianceTls confiance(serveur.certificat());
    Testing::TempDir temp;
    InstallateurMiseAJour installateur(temp.path());
    // An empty erreur means the download is expected to succeed.
    struct Cas {
        qint64 taille;
        bool tailleAnnoncee;
        QString erreur;
    };
    const Cas cas[] = {
        {InstallateurMiseAJour::kTailleMinimale - 1, true, QStringLiteral("Fichier incomplet")},
        {InstallateurMiseAJour::kTailleMinimale, true, {}},
        {InstallateurMiseAJour::kTailleMinimale, false, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.taille);
        SCOPED_TRACE(c.tailleAnnoncee);
        serveur.on(QStringLiteral("/k.exe"), {.corps = QByteArray(c.taille, 'k'), .tailleAnnoncee = c.tailleAnnoncee});
        QList<std::optional<double>> fractions;
        // Both start empty in each round. Success fills chemin and a refusal fills erreur, so
        // exactly one of them must be set afterwards.
        QString chemin;
        QString erreur;
        try {
            chemin = Testing::await(installateur.telecharger(serveur.url(QStringLiteral("/k.exe")), QStringLiteral("1.4.0"),
                                                             [&](std::optional<double> f) { fractions << f; }));
        } catch (const Updates::ErreurMiseAJour &e) {
            erreur = e.message();
        }
        EXPECT_EQ(erreur, c.erreur);
        EXPECT_EQ(chemin.isEmpty(), !c.erreur.isEmpty());
        if (!chemin.isEmpty()) {
            EXPECT_EQ(QFileInfo(chemin).fileName(), QStringLiteral("Kovalu-Setup-1.4.0.exe"));
            EXPECT_EQ(QFileInfo(chemin).size(), c.taille);
        }
        // The refused file leaves nothing behind. The third case downloads to the name the second
        // one left, and the count stays at 1: a repeated download replaces the file.
        EXPECT_TRUE(QDir(installateur.dossier()).entryList(QDir::Files).size() == (chemin.isEmpty() ? 0 : 1));
        // An assertion that stops the test, because last() must not be called on an empty list.
        ASSERT_FALSE(fractions.isEmpty());
        if (c.tailleAnnoncee) {
            // This holds for the refused file too: all its announced bytes arrived. A fraction of
            // 1.0 therefore does not mean that the file was accepted.
            EXPECT_EQ(fractions.last(), 1.0);
        } else {
            // Without a total the fraction is unknown (never 0 % nor beyond 100 %) until the end.
            for (const auto &f : fractions)
                EXPECT_TRUE(!f || *f == 1.0) << *f;
        }
    }
}

TEST(TelechargementMiseAJour, PendantLeTelechargementNiPlusTardNiPourcentageInconnu)
{
    Testing::ServeurTls serveur;
    Testing::ConfianceTls confiance(serveur.certificat());
    serveur.on(QStringLiteral("/k.exe"), {.corps = QByteArray(InstallateurMiseAJour::kTailleMinimale, 'k'),
                                          .tailleAnnoncee = false});
    // Until liberer() is called the download cannot finish, which leaves time to examine the
    // screen in between.
    serveur.retenir();
    Testing::TempDir temp;
    // Shared with the gate, so the test can still read lances while the gate uses the installer.
    auto installateur = std::make_shared<InstallateurNote>(temp.path());
    const InfoMiseAJour info{.etat = Updates::EtatMiseAJour::conseillee, .versionActuelle = "1.3.0",
                             .derniereVersion = "1.4.0", .pageTelechargement = "https://kovalu.ci",
                             .texteServeur = "", .installateurWindows = serveur.url(QStringLiteral("/k.exe")).toString()};
    // The check answers from memory, so the request counted further down is the download itself.
    MiseAJourGate g(new QLabel("pages"), [info]() -> QCoro::Task<std::optional<InfoMiseAJour>> { co_return info; },
                    installateur);
    g.resize(1280, 720);
    g.show();
    ASSERT_TRUE(Testing::waitUntil([&] { return g.couverture() != nullptr; }));
    bouton(&g, QStringLiteral("Mettre à jour"))->click();

    // Returns the whole label, so a text with a percentage differs from the bare
    // "Téléchargement…". Empty when no such label is visible.
    const auto texteProgression = [&] {
        for (auto *l : g.findChildren<QLabel *>())
            if (l->isVisibleTo(&g) && l->text().startsWith(QStringLiteral("Téléchargement…")))
                return l->text();
        return QString();
    };
    // 0 % until the first bytes come; then, without a total, no percentage.
    ASSERT_TRUE(Testing::waitUntil([&] { return texteProgression() == QStringLiteral("Téléchargement…"); }))
        << texteProgression().toStdString();
    EXPECT_EQ(serveur.requetes(), 1);
    EXPECT_TRUE(montre(&g, "Restez sur cet écran"));
    // With both buttons gone, the download can be neither put off nor started a second time.
    EXPECT_EQ(bouton(&g, QStringLiteral("Plus tard")), nullptr);
    EXPECT_EQ(bouton(&g, QStringLiteral("Mettre à jour")), nullptr);
    auto *barre = g.findChild<QProgressBar *>();
    ASSERT_TRUE(barre);
    EXPECT_EQ(barre->maximum(), 0) << "indeterminate while the total is unknown";
    // A re-check meanwhile leaves the download alone.
    Testing::await(g.verifier());
    EXPECT_TRUE(montre(&g, "Restez sur cet écran"));

    serveur.liberer();
    ASSERT_TRUE(Testing::waitUntil([&] { return !installateur->lances.isEmpty(); }));
    EXPECT_EQ(QFileInfo(installateur->lances.first()).size(), InstallateurMiseAJour::kTailleMinimale);
    ASSERT_TRUE(Testing::waitUntil([&] { return montre(&g, "Installation en cours"); }));
    // Once the installer has been started the window can be put off again.
    EXPECT_TRUE(bouton(&g, QStringLiteral("Plus tard")));
}

TEST_F(Gate, LaisseTravaillerQuandLeServeurEstInjoignable)
{
    // Nothing is expected to listen on this local port, so the check ends with a connection error
    // and resultat() stays empty.
    auto g = gate(QUrl("http://127.0.0.1:9/api/v1"));
    Testing::await(g->verifier());
    EXPECT_FALSE(g->resultat());
    EXPECT_EQ(g->couverture(), nullptr);
    EXPECT_TRUE(g->enfant()->isVisible());
}

// Each return to the foreground asks again; leaving it, or staying in it, asks nothing.
TEST_F(Gate, VerifieToutesLesDemiHeuresDeLHorloge)
{
    // 1.3.0 is above both versions, so nothing needs to cover the pages while the checks are
    // counted.
    versions("1.0.0", "1.0.0");
    Testing::FakeClock horloge;
    // The clock lives on the stack, so the shared pointer gets a deleter that does nothing. It is
    // declared before the gate and so outlives it.
    auto g = gate(_server.url("/api/v1"), {}, std::shared_ptr<Async::Clock>(&horloge, [](Async::Clock *) {}));
    const auto verifications = [&] { return _server.requests("GET", "/api/v1/app/version").size(); };
    ASSERT_TRUE(Testing::waitUntil([&] { return verifications() == 1; })) << "the check at start";
    // First round: one second short of the period the count is still 1, and the last second brings
    // it to 2. The second round does the same from 2 to 3, which shows that the period starts anew
    // after each check.
    for (qsizetype fois = 2; fois <= 3; ++fois) {
        horloge.advance(MiseAJourGate::kPeriode - std::chrono::seconds(1));
        QCoreApplication::processEvents();
        EXPECT_EQ(verifications(), fois - 1) << "not before half an hour";
        horloge.advance(std::chrono::seconds(1));
        EXPECT_TRUE(Testing::waitUntil([&] { return verifications() == fois; })) << "check " << fois;
    }
}

TEST_F(Gate, VerifieAChaqueRetourAuPremierPlan)
{
    versions("1.4.0", "1.4.0");
    auto cycle = std::make_shared<Testing::FakeAppLifecycle>();
    auto g = gate(_server.url("/api/v1"), cycle);
    const auto verifications = [&] { return _server.requests("GET", "/api/v1/app/version").size(); };
    // Waits for the result and not just the request, so the first check is over before the
    // application changes state.
    ASSERT_TRUE(Testing::waitUntil([&] { return g->resultat().has_value(); }));
    ASSERT_EQ(verifications(), 1) << "the check at start";

    // verifications is the running total expected after the step, not the number of checks the
    // step adds.
    struct Pas {
        bool premierPlan;
        qsizetype verifications;
    };
    // Only a change from background to foreground adds a check: the total goes from 1 to 2 at step
    // 2 and from 2 to 3 at step 6. Repeating the same state, as steps 3 and 5 do, adds none.
    const std::vector<Pas> pas = {{false, 1}, {true, 2}, {true, 2}, {false, 2}, {false, 2}, {true, 3}};
    for (size_t i = 0; i < pas.size(); ++i) {
        cycle->setForeground(pas[i].premierPlan);
        // The outcome of the wait is ignored because the comparison below judges it. A step that
        // expects no new check finds its total already reached and goes on at once.
        if (pas[i].premierPlan)
            Testing::waitUntil([&] { return verifications() >= pas[i].verifications; }, std::chrono::milliseconds(500));
        QCoreApplication::processEvents();
        EXPECT_EQ(verifications(), pas[i].verifications) << "step " << i + 1;
    }
    ASSERT_TRUE(Testing::waitUntil([&] { return g->couverture() != nullptr; }));
    EXPECT_EQ(g->couverture()->objectName(), "EcranMiseAJour") << "the answer of a re-check is shown";
}

TEST(Installateur, RefuseLesAdressesEtVersionsDangereusesEtNeGardeQueLesFichiersComplets)
{
    Testing::TempDir temp;
    InstallateurMiseAJour installateur(temp.path());
    // Turns the exception into its message, with an empty string for a download that went through,
    // so each refusal can be compared by its reason.
    const auto echoue = [&](const char *adresse, const char *version) {
        try {
            Testing::await(installateur.telecharger(QUrl(adresse), version, {}));
        } catch (const Updates::ErreurMiseAJour &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(echoue("http://kovalu.ci/k.exe", "1.4.0"), "Adresse de téléchargement refusée");
    EXPECT_EQ(echoue("https://kovalu.ci/k.exe", "../../x"), "Numéro de version invalide");
    // The text is 1.4.0\..\x: a valid beginning does not save it, and backslashes are refused as
    // well as slashes.
    EXPECT_EQ(echoue("https://kovalu.ci/k.exe", "1.4.0\\..\\x"), "Numéro de version invalide");
    // The folder may be missing or empty; either way the refused calls wrote no file.
    EXPECT_TRUE(QDir(installateur.dossier()).isEmpty() || !QDir(installateur.dossier()).exists());

    QFile petit(temp.path() + "/mises_a_jour/Kovalu-Setup-1.4.0.exe");
    // Opening a file for writing does not create its folder, so this has to come before open().
    QDir().mkpath(temp.path() + "/mises_a_jour");
    ASSERT_TRUE(petit.open(QIODevice::WriteOnly));
    petit.write(QByteArray(InstallateurMiseAJour::kTailleMinimale - 1, 'x'));
    petit.close();
    EXPECT_THROW(installateur.installer(petit.fileName()), Updates::ErreurMiseAJour) << "a short file is never started";
    // Appending one byte brings the file to exactly kTailleMinimale. Its size no longer explains a
    // refusal, which leaves the missing signature.
    ASSERT_TRUE(petit.open(QIODevice::Append));
    petit.write("x");
    petit.close();
    EXPECT_THROW(installateur.installer(petit.fileName()), Updates::ErreurMiseAJour) << "unsigned: never started";
}

} // namespace
} // namespace Kovalu::App
