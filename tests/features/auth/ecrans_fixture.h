/*
 * Mounts the sign-in and registration screens in a real window and lets a test drive them by
 * object name or button text. The constructor installs server routes whose answers follow the
 * flags below; demarrer() then builds the container, waits for the session to load, builds the
 * router and opens the requested path. The lookups read the router's current page, so they need
 * demarrer() first. A sign-in made on a screen changes the auth state, and the router's redirect
 * then moves the page on without the test navigating.
 */
#pragma once

// The public screens in a small routed window against the contract fake, with the guard's one
// rule that matters here: a signed-in user goes to "/dashboard".
#include "core/connexion_google.h"
#include "core/horloge.h"
#include "core/liens_externes.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "features/auth/ecrans_auth.h"
#include "features/auth/kit_auth.h"
#include "framework/router/router.h"
#include "core/utils/telephone.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"

#include "support/captures.h"
#include "support/contract_server.h"
#include "support/contract_server_inscription.h"
#include "support/fake_clock.h"
#include "support/fake_google_sign_in.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <atomic>

namespace Kovalu::Testing {

class Ecrans : public ::testing::Test {
protected:
    ContractServer serveur;
    // Obtained from serveur, so it has to stay declared after it; tests use it to prepare accounts
    // and to read back what a screen created.
    ComptesInscription &comptes = servirInscriptionEtRecuperation(serveur);
    std::shared_ptr<FakeSecureStorage> magasin = std::make_shared<FakeSecureStorage>();
    FakeClock horloge;
    std::shared_ptr<FakeGoogleSignIn> google = std::make_shared<FakeGoogleSignIn>();
    std::shared_ptr<Coque::LiensNotes> liens = std::make_shared<Coque::LiensNotes>();
    // What "/auth/telephone/options" answers (read on the server's thread).
    std::atomic<bool> verification = false;
    std::atomic<bool> codeOublie = false;
    std::atomic<int> optionsStatut = 200;
    std::atomic<bool> optionsMuettes = false; // no answer at all
    // The routes and the redirect keep a reference to the container, so it is declared before the
    // router and destroyed after it.
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<Router::Router> routeur;
    std::unique_ptr<QWidget> fenetre;

    Ecrans()
    {
        // The handler reads the flags on each request, so a test may set them at any time before
        // the screen asks.
        serveur.http().on(QStringLiteral("GET"), ContractServer::api(QStringLiteral("/auth/telephone/options")),
                          [this](const FakeServer::Request &) {
                              // Silence wins over optionsStatut, which is not read in that case.
                              if (optionsMuettes)
                                  return FakeServer::never();
                              return FakeServer::json(optionsStatut,
                                                      QJsonObject{{"verification", bool(verification)}, {"code_oublie", bool(codeOublie)}});
                          });
        // The sign-in by code, as the fake's own sign-in routes will answer it.
        serveur.http().on(QStringLiteral("POST"), ContractServer::api(QStringLiteral("/auth/login-pin")),
                          [this](const FakeServer::Request &requete) {
                              const auto corps = requete.json().toObject();
                              const QString telephone = corps.value("telephone").toString();
                              if (comptes.codePin(telephone) != corps.value("code_pin").toString())
                                  return FakeServer::json(401, QJsonObject{{"detail", "Numéro ou code incorrect."}});
                              // Registered before the reply goes out, so that the token is known
                              // by the time the application uses it.
                              serveur.ajouterCompte(QStringLiteral("jeton-pin"), {QStringLiteral("b1")});
                              return FakeServer::json(200, QJsonObject{{"access_token", "jeton-pin"},
                                                                       {"role", "MANAGER"},
                                                                       {"nom", "Yao Kouassi"},
                                                                       {"boutique_id", "b1"}});
                          });
    }

    // The container is left to the members' destruction, so it is still alive while the router
    // that refers to it goes. The snack bar and the dialogs are not held by the fixture, hence
    // their separate handling.
    void TearDown() override
    {
        Shared::AppSnackbar::masquer();
        for (auto *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                w->deleteLater();
        QCoreApplication::processEvents();
        routeur.reset();
        fenetre.reset();
    }

    // The widths matter to the captures: tests pass 420 for the narrow window and keep 1100 for
    // the desktop one.
    void demarrer(const QString &chemin = QStringLiteral("/bienvenue"), std::any extra = {}, int largeur = 1100)
    {
        // The clock is lent through a deleter that does nothing: horloge is a member, and an
        // owning pointer would delete it a second time. The other fakes are shared, so a test can
        // still change them after the start, as one does with google->compte.
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](Async::Clock *) {})),
            Core::googleSignInProvider.overrideWithValue(google),
            Core::urlLauncherProvider.overrideWithValue(liens),
            Coque::clientVers(serveur.http()),
            Auth::donneesEnAttenteProvider.overrideWithValue(0),
        });
        // The redirect counts a loading session as signed out, so the router is built only once
        // the stored session has been read.
        waitUntil([&] { return !container->read(Auth::authStateProvider).isLoading(); });
        Router::RouterConfig config;
        using Router::screen;
        auto &c = *container;
        config.routes.emplace_back(screen<Auth::BienvenueScreen>(c, {.path = QStringLiteral("/bienvenue")}));
        config.routes.emplace_back(screen<Auth::LoginScreen>(c, {.path = QStringLiteral("/login")}));
        config.routes.emplace_back(screen<Auth::LoginPinScreen>(c, {.path = QStringLiteral("/login-pin")}));
        config.routes.emplace_back(screen<Auth::RegisterScreen>(c, {.path = QStringLiteral("/register")}));
        config.routes.emplace_back(screen<Auth::RegisterEmailScreen>(c, {.path = QStringLiteral("/register/email")}));
        config.routes.emplace_back(screen<Auth::MotDePasseOublieScreen>(c, {.path = QStringLiteral("/mot-de-passe-oublie")}));
        config.routes.emplace_back(screen<Auth::CodeOublieScreen>(c, {.path = QStringLiteral("/code-oublie")}));
        for (const char *autre : {"/dashboard", "/settings", "/depart"})
            config.routes.emplace_back(Router::Route{.path = QString::fromLatin1(autre), .builder = [autre](const Router::RouteState &) {
                                                         auto *page = new QLabel(QString::fromLatin1(autre));
                                                         page->setObjectName(QString::fromLatin1(autre));
                                                         return page;
                                                     }});
        // A neutral page outside the public list; the screen under test is pushed over it and so
        // has something beneath it.
        config.initialLocation = QStringLiteral("/depart");
        config.redirect = [&c](const Router::RouteState &etat) -> std::optional<QString> {
            const auto &auth = c.read(Auth::authStateProvider);
            // Two levels are checked: the state must hold a value, and that value, itself
            // optional, must hold a user. While a sign-in or a creation is loading this is false,
            // so the screen stays in place until the result is known.
            const bool connecte = !auth.isLoading() && auth.hasValue() && auth.valueOrNull()->has_value();
            static const QStringList publiques = {QStringLiteral("/bienvenue"), QStringLiteral("/login"), QStringLiteral("/login-pin"),
                                                  QStringLiteral("/register"), QStringLiteral("/register/email"),
                                                  QStringLiteral("/mot-de-passe-oublie"), QStringLiteral("/code-oublie")};
            // The match is on the whole path, which is why "/register" and "/register/email" are
            // both listed.
            if (connecte && publiques.contains(etat.location))
                return QStringLiteral("/dashboard");
            return std::nullopt;
        };
        routeur = std::make_unique<Router::Router>(std::move(config));
        // Without this the redirect would not be asked again when the session changes, and a
        // screen that signs in would stay where it is.
        routeur->refreshOn(c, Auth::authStateProvider);
        fenetre = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(fenetre.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(routeur->view());
        fenetre->resize(largeur, 760);
        fenetre->show();
        fenetre->activateWindow();
        routeur->push(chemin, std::move(extra));
        reposer();
    }

    // Handling one event can post another, so several rounds are run. It does not wait for a
    // server answer: use waitUntil for that.
    void reposer()
    {
        for (int i = 0; i < 6; ++i)
            QCoreApplication::processEvents();
    }
    QWidget *page() const { return routeur->currentPage(); }
    QString location() const { return routeur->location(); }

    // Returns the first match not hidden inside the page, or null. isVisibleTo ignores whether the
    // window itself is shown but honours hidden parents, so a widget of a hidden step is passed
    // over.
    template <typename W = QWidget>
    W *trouver(const QString &nom) const
    {
        for (auto *w : page()->findChildren<W *>(nom))
            if (w->isVisibleTo(page()))
                return w;
        return nullptr;
    }
    // The text must match exactly, typographic apostrophe included.
    QAbstractButton *bouton(const QString &texte) const
    {
        for (auto *b : page()->findChildren<QAbstractButton *>())
            if (b->text() == texte && b->isVisibleTo(page()))
                return b;
        return nullptr;
    }
    // The object name belongs to the field around the input, so the line edit is looked up inside
    // it. Null when the field is absent or hidden.
    QLineEdit *saisie(const QString &nomDuChamp) const
    {
        auto *champ = trouver<QWidget>(nomDuChamp);
        return champ ? champ->findChild<QLineEdit *>() : nullptr;
    }
    QString titre() const
    {
        auto *ecran = page()->findChild<Auth::EcranAuth *>();
        return ecran ? ecran->titre() : QString();
    }
    QString sousTitre() const
    {
        auto *ecran = page()->findChild<Auth::EcranAuth *>();
        return ecran ? ecran->sousTitre() : QString();
    }
    // Empty when no error is visible, which lets a test wait for one with !erreur().isEmpty().
    QString erreur() const
    {
        for (auto *e : page()->findChildren<Auth::ErreurAuth *>())
            if (e->isVisibleTo(page()))
                return e->message();
        return {};
    }
    // Dialogs are windows of their own, so they are sought across the application and not under
    // page().
    QDialog *dialogue() const
    {
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    // The qualifier is needed: inside the class this method hides the free function of the same
    // name.
    void capture(const QString &nom) { Testing::capture(*fenetre, nom); }
    bool connecte() const
    {
        const auto &auth = container->read(Auth::authStateProvider);
        return !auth.isLoading() && auth.hasValue() && auth.valueOrNull()->has_value();
    }
};

} // namespace Kovalu::Testing
