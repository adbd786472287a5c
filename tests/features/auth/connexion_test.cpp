// The welcome screen, the two sign-in screens and the logout confirmation, on the real screens
// against the contract fake.
#include "ecrans_fixture.h"

#include "features/auth/app_lock.h"
#include "features/auth/app_lock_gate.h"
#include "features/auth/deconnexion.h"

#include <QFuture>
#include <QPromise>
#include <QCoroFuture>
#include "shared/clavier_pin.h"
#include "support/qt_warnings.h"

namespace {

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::Ecrans;
using Testing::toast;

// Presses the keys one by one. There is no button to confirm: the fourth digit sends the code, so
// callers wait for the keypad to be free again, or for the page to change, before they check the
// result.
void taper(Shared::ClavierPin *clavier, const QString &code)
{
    for (const QChar c : code)
        clavier->taper(QString(c));
}

// Runs the card for an account that last used Google: a click starts the sign-in from the welcome
// screen itself, without passing through a sign-in page.
TEST_F(Ecrans, LaCarteDeRetourSuitLaDerniereMethodeEtGoogleSeRelanceSurPlace)
{
    // Created before the click that causes the warning, and kept to the end of the test because
    // the warning comes later than the click.
    const Kovalu::Testing::ExpectedQtWarning avertissementGoogle(QStringLiteral("Connexion Google refusée"));
    magasin->values[u"kovalu_last_login_method"_s] = u"google"_s;
    // The spaces around the stored name are there on purpose: the card must show it trimmed.
    magasin->values[u"kovalu_dernier_nom"_s] = u" Awa Koné "_s;
    magasin->values[u"kovalu_last_email"_s] = u"awa@exemple.ci"_s;
    demarrer();
    ASSERT_TRUE(Testing::waitUntil([&] { return trouver(u"carteRetour"_s) != nullptr; }));
    EXPECT_EQ(trouver<QLabel>(u"continuer"_s)->text(), u"Continuer en tant que Awa Koné"_s);
    EXPECT_EQ(trouver<QLabel>(u"methode"_s)->text(), u"Avec Google · awa@exemple.ci"_s);
    capture(u"bienvenue_bureau"_s);

    // Google cannot sign in on this machine: the message shows under the card.
    google->echec = Platform::GoogleSignInError(u"sign_in_failed"_s, u"Connexion Google impossible."_s);
    QTest::mouseClick(trouver(u"carteRetour"_s), Qt::LeftButton);
    ASSERT_TRUE(Testing::waitUntil([&] { return !erreur().isEmpty(); }));
    // One click makes one attempt, and its failure does not start another.
    EXPECT_EQ(google->demandes.size(), 1);
    EXPECT_EQ(location(), u"/bienvenue"_s);
}

// With the code method, the card cannot sign in on the spot: it leads to the page where the code
// is typed. The second half covers a name made of spaces, which must give no card instead of a
// greeting without a name.
TEST_F(Ecrans, LaCarteDeRetourParCodeMeneAuCodeEtUnNomVideNeDonneRien)
{
    magasin->values[u"kovalu_last_login_method"_s] = u"pin"_s;
    magasin->values[u"kovalu_dernier_nom"_s] = u"Yao"_s;
    magasin->values[u"kovalu_telephone"_s] = u"0701020304"_s;
    // The width of 420 gives the narrow layout, captured beside the desktop one.
    demarrer(u"/bienvenue"_s, {}, 420);
    ASSERT_TRUE(Testing::waitUntil([&] { return trouver(u"carteRetour"_s) != nullptr; }));
    // The number is stored as bare digits and grouped in pairs for display: 0701020304 becomes 07
    // 01 02 03 04.
    EXPECT_EQ(trouver<QLabel>(u"methode"_s)->text(), u"Avec votre code · 07 01 02 03 04"_s);
    capture(u"bienvenue_etroit"_s);
    QTest::mouseClick(trouver(u"carteRetour"_s), Qt::LeftButton);
    reposer();
    EXPECT_EQ(location(), u"/login-pin"_s);

    // The number and the method are still stored, so the blank name alone makes the card
    // disappear.
    magasin->values[u"kovalu_dernier_nom"_s] = u"   "_s;
    routeur->go(u"/bienvenue"_s);
    reposer();
    EXPECT_EQ(trouver(u"carteRetour"_s), nullptr);
    bouton(u"Créer ma boutique"_s)->click();
    reposer();
    EXPECT_EQ(location(), u"/register"_s);
    // Going back must return to the welcome screen, where the next button is looked up.
    routeur->pop();
    reposer();
    bouton(u"J'ai déjà une boutique"_s)->click();
    reposer();
    EXPECT_EQ(location(), u"/login"_s);
}

// With no method remembered, the screen opens on the number. Both modes are then given input that
// must be refused on the device, which the empty request lists confirm.
TEST_F(Ecrans, UnePremiereVisiteOuvreLaConnexionEnModeNumeroEtUnNumeroVideEstRefuse)
{
    demarrer(u"/login"_s);
    auto *ecran = qobject_cast<Auth::LoginScreen *>(page());
    ASSERT_NE(ecran, nullptr);
    EXPECT_FALSE(ecran->modeEmail());
    EXPECT_EQ(saisie(u"telephone"_s)->text(), QString());
    EXPECT_EQ(sousTitre(), u"Votre numéro, puis votre code à 4 chiffres."_s);
    capture(u"login_numero_bureau"_s);
    auto *clavier = trouver<Shared::ClavierPin>(u"ClavierPin"_s);
    taper(clavier, u"1234"_s);
    // A refusal must free the keypad as well, or the user could not try again.
    ASSERT_TRUE(Testing::waitUntil([&] { return !clavier->busy(); }));
    // The expected text comes from the validator itself, so the screen has to show its message
    // unchanged.
    EXPECT_EQ(erreur(), Core::verifierTelephoneCi(QString()).value());
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/auth/login-pin"_s).isEmpty());

    // An e-mail without a dot is refused before anything leaves.
    ecran->findChild<Auth::ChoixNumeroEmail *>()->selecteur()->setSelection(true);
    // The signal is emitted by hand after setSelection, so the screen is told of the change as
    // well as the selector.
    emit ecran->findChild<Auth::ChoixNumeroEmail *>()->selecteur()->change(true);
    reposer();
    ASSERT_TRUE(ecran->modeEmail());
    saisie(u"email"_s)->setText(u"awa@exemple"_s);
    saisie(u"motDePasse"_s)->setText(u"secret"_s);
    bouton(u"Se connecter"_s)->click();
    reposer();
    // The message belongs to the e-mail field, not to the error line of the screen read by
    // erreur().
    EXPECT_EQ(trouver<Shared::AppTextField>(u"email"_s)->erreur(), u"Cet e-mail n’est pas complet"_s);
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/auth/login"_s).isEmpty());
    capture(u"login_email_bureau"_s);

    // The forgotten password takes the typed address along, trimmed.
    saisie(u"email"_s)->setText(u"  awa@exemple.ci "_s);
    bouton(u"Mot de passe oublié ?"_s)->click();
    reposer();
    EXPECT_EQ(location(), u"/mot-de-passe-oublie"_s);
    EXPECT_EQ(saisie(u"email"_s)->text(), u"awa@exemple.ci"_s);
}

// A wrong code and then the right one on the same page: the first must leave the form usable, the
// second must lead to the dashboard without the test navigating.
TEST_F(Ecrans, LaConnexionParCodeEnvoieLeNumeroNormaliseEtLaGardeMeneAuTableauDeBord)
{
    // The account is registered under the bare ten digits, so the sign-in succeeds only if the
    // typed number is normalised first.
    comptes.ajouterCompteTelephone(u"0701020304"_s, u"2468"_s, u"Yao Kouassi"_s);
    demarrer(u"/login"_s, {}, 420);
    // Country code and spaces are removed before sending: +225 07 01 02 03 04 leaves as
    // 0701020304.
    saisie(u"telephone"_s)->setText(u"+225 07 01 02 03 04"_s);
    auto *clavier = trouver<Shared::ClavierPin>(u"ClavierPin"_s);
    taper(clavier, u"1111"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return !erreur().isEmpty(); }));
    EXPECT_EQ(erreur(), u"Numéro ou code incorrect."_s);
    capture(u"login_numero_etroit"_s);
    // The error text appearing does not say that the keypad accepts digits again, so this is
    // awaited separately before the second code.
    ASSERT_TRUE(Testing::waitUntil([&] { return !clavier->busy(); }));
    taper(clavier, u"2468"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return location() == u"/dashboard"; }));
    const auto requetes = serveur.requetes(u"POST"_s, u"/auth/login-pin"_s);
    // One request per complete code, so 1111 and 2468 make two.
    ASSERT_EQ(requetes.size(), 2);
    EXPECT_EQ(requetes.last().json().toObject().value("telephone").toString(), u"0701020304"_s);
}

// The staff page has its own wording for a missing number, and refuses it before any request. The
// same keypad is then used again with a number filled in.
TEST_F(Ecrans, LaConnexionDuPersonnelEnvoieLeNumeroTapeEtRefuseUnNumeroVide)
{
    comptes.ajouterCompteTelephone(u"0701020304"_s, u"2468"_s, u"Yao Kouassi"_s);
    demarrer(u"/login-pin"_s);
    EXPECT_EQ(titre(), u"Entrer dans la boutique"_s);
    EXPECT_EQ(sousTitre(), u"Votre numéro, puis le code à 4 chiffres donné par le patron."_s);
    capture(u"login_pin_bureau"_s);
    auto *clavier = trouver<Shared::ClavierPin>(u"ClavierPin"_s);
    taper(clavier, u"2468"_s);
    // Waiting here ends the refused attempt before the keypad is used for the next one.
    ASSERT_TRUE(Testing::waitUntil([&] { return !clavier->busy(); }));
    EXPECT_EQ(erreur(), u"Indiquez d'abord votre numéro de téléphone."_s);
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/auth/login-pin"_s).isEmpty());

    // Sent trimmed, as typed: the store keeps it normalised.
    saisie(u"telephone"_s)->setText(u" 0701020304 "_s);
    taper(clavier, u"2468"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return location() == u"/dashboard"; }));
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/auth/login-pin"_s).last().json().toObject().value("telephone").toString(),
              u"0701020304"_s);
}

// A stored number replaces the form with a greeting, leaving the code to type. Changing the number
// must bring back the first form with an empty field, not one filled with the old number.
TEST_F(Ecrans, UnNumeroConnuSaluePuisChangerLOublie)
{
    magasin->values[u"kovalu_telephone"_s] = u"0701020304"_s;
    magasin->values[u"kovalu_dernier_nom"_s] = u"Yao Kouassi"_s;
    magasin->values[u"kovalu_last_login_method"_s] = u"pin"_s;
    demarrer(u"/login-pin"_s, {}, 420);
    // The greeting depends on values read from the store, so the title is awaited and not checked
    // at once.
    ASSERT_TRUE(Testing::waitUntil([&] { return titre() == u"Bonjour Yao Kouassi"; }));
    EXPECT_EQ(sousTitre(), u"Tapez votre code à 4 chiffres."_s);
    EXPECT_NE(trouver(u"numeroConnu"_s), nullptr);
    capture(u"login_pin_etroit"_s);
    bouton(u"Changer"_s)->click();
    reposer();
    EXPECT_EQ(titre(), u"Entrer dans la boutique"_s);
    EXPECT_EQ(saisie(u"telephone"_s)->text(), QString());
}

// The provider holds the method of the session that ended. It is set before the page opens,
// because the message is shown on arrival.
TEST_F(Ecrans, ApresUneExpirationChaqueEcranDonneSonMessage)
{
    magasin->values[u"kovalu_last_login_method"_s] = u"email"_s;
    // Starting from a neutral page lets the sign-in page be created after the expiry has been set.
    demarrer(u"/depart"_s);
    container->read(Auth::sessionExpiredProvider.notifier()).set(u"google"_s);
    routeur->push(u"/login"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Vous avez été déconnecté. Pour votre sécurité, reconnectez-vous."_s);
    EXPECT_TRUE(qobject_cast<Auth::LoginScreen *>(page())->modeEmail());
    // The first message is hidden, otherwise the next wait would end on it and compare the wrong
    // text.
    Shared::AppSnackbar::masquer();

    container->read(Auth::sessionExpiredProvider.notifier()).set(u"pin"_s);
    routeur->go(u"/login-pin"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Pour votre sécurité, entrez de nouveau votre code."_s);
}

TEST_F(Ecrans, DeuxAppelsRapidesDeLaDeconnexionNOuvrentQuUneQuestion)
{
    // These three keys are enough for the application to start signed in, which the assertion
    // below confirms before the sign-out is tried.
    magasin->values[u"kovalu_jwt"_s] = u"jeton"_s;
    magasin->values[u"kovalu_role"_s] = u"OWNER"_s;
    magasin->values[u"kovalu_nom"_s] = u"Awa"_s;
    demarrer(u"/dashboard"_s);
    ASSERT_TRUE(connecte());
    // Both calls start before events are handled, like a double tap: the second one meets a
    // question that is still unanswered.
    Async::launch(Auth::deconnecterAvecConfirmation(page(), *container));
    Async::launch(Auth::deconnecterAvecConfirmation(page(), *container));
    reposer();
    int questions = 0;
    // Visible dialogs are counted, so one that is hidden and waiting for deletion does not distort
    // the result.
    for (auto *w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(w) && w->isVisible())
            ++questions;
    EXPECT_EQ(questions, 1);
    auto *question = dialogue();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->findChild<QLabel *>(u"titre"_s)->text(), u"Se déconnecter ?"_s);
    EXPECT_EQ(question->findChild<QLabel *>(u"message"_s)->text(),
              u"Les ventes pas encore envoyées restent sur ce téléphone et partiront à la prochaine connexion."_s);

    // While the sign-out runs (its store is slow here), the waiting dialog cannot be closed.
    magasin->failWrites = false;
    question->findChild<QAbstractButton *>(u"confirmer"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return !connecte(); }));
    // A sign-out that was asked for is not an expiry: nothing may be left that would show the
    // expiry message on the next sign-in page.
    EXPECT_FALSE(container->read(Auth::sessionExpiredProvider).has_value());
    ASSERT_TRUE(Testing::waitUntil([&] { return dialogue() == nullptr; }));
}

// A store whose deletions wait for the test: the sign-out stays running.
class MagasinLent final : public Platform::SecureStorage {
public:
    // Public so that a test can fill the values directly, without going through the asynchronous
    // write.
    std::shared_ptr<Testing::FakeSecureStorage> dedans = std::make_shared<Testing::FakeSecureStorage>();
    // One barrier for the deletions: finishing it releases those that are waiting and lets later
    // ones through at once.
    QPromise<void> barriere;
    QFuture<void> ouverte;
    MagasinLent()
    {
        // The promise is started before its future is handed out, so a deletion that awaits it
        // finds it running and suspends until finish().
        barriere.start();
        ouverte = barriere.future();
    }
    QCoro::Task<std::optional<QString>> read(QString key) override { return dedans->read(std::move(key)); }
    QCoro::Task<void> write(QString key, QString value) override { return dedans->write(std::move(key), std::move(value)); }
    // The key is taken by value, so it lives in the coroutine and is still valid after the wait.
    QCoro::Task<void> remove(QString key) override
    {
        co_await ouverte;
        co_await dedans->remove(key);
    }
};

// Uses its own store, container and window instead of the screens fixture, because the deletions
// must be held back while the dialogs are examined.
TEST(Deconnexion, LeDialogueDAttenteResteOuvertTantQueLaDeconnexionTourne)
{
    auto magasin = std::make_shared<MagasinLent>();
    magasin->dedans->values[u"kovalu_jwt"_s] = u"jeton"_s;
    magasin->dedans->values[u"kovalu_role"_s] = u"OWNER"_s;
    magasin->dedans->values[u"kovalu_nom"_s] = u"Awa"_s;
    State::ProviderContainer container({Core::secureStorageBackendProvider.overrideWithValue(magasin)});
    // The session has to be loaded first: signing out is meant to start from a signed-in user.
    Testing::waitUntil([&] { return !container.read(Auth::authStateProvider).isLoading(); });
    QWidget fenetre;
    fenetre.resize(900, 600);
    fenetre.show();
    Async::launch(Auth::deconnecterAvecConfirmation(&fenetre, container));
    QDialog *question = nullptr;
    ASSERT_TRUE(Testing::waitUntil([&] {
        // No name is needed here, as the question is the first dialog opened in this window.
        question = fenetre.findChild<QDialog *>();
        return question && question->isVisible();
    }));
    question->findChild<QAbstractButton *>(u"confirmer"_s)->click();
    QDialog *attente = nullptr;
    ASSERT_TRUE(Testing::waitUntil([&] {
        // Looked up by name, because the question may still be a child of the window when the
        // waiting dialog appears.
        attente = fenetre.findChild<QDialog *>(u"dialogueDeconnexion"_s);
        return attente && attente->isVisible();
    }));
    // Held from here: the dialog is deleted as soon as it is closed.
    QPointer<QDialog> ferme(attente);
    Testing::capture(*attente, u"deconnexion_envoi"_s);
    // Escape normally rejects a QDialog, so the waiting dialog has to refuse it. Events are
    // processed next to let any closing take effect before the check.
    QTest::keyClick(attente, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(attente->isVisible()) << "neither Escape nor a tap outside closes it";
    // A second call meanwhile asks nothing.
    Async::launch(Auth::deconnecterAvecConfirmation(&fenetre, container));
    QCoreApplication::processEvents();
    int visibles = 0;
    for (auto *d : fenetre.findChildren<QDialog *>())
        visibles += d->isVisible() ? 1 : 0;
    // The one left is the waiting dialog: the second call has added neither a question nor another
    // wait.
    EXPECT_EQ(visibles, 1);

    // From here the order is fixed: the deletions resume, the session becomes empty, then the
    // dialog goes.
    magasin->barriere.finish();
    ASSERT_TRUE(Testing::waitUntil([&] { return !container.read(Auth::authStateProvider).valueOrNull()->has_value(); }));
    // A dialog already deleted leaves the QPointer null; one that is just hidden also counts as
    // closed.
    ASSERT_TRUE(Testing::waitUntil([&] { return !ferme || !ferme->isVisible(); }));
}

// Locking without a code would leave no way to reopen the till, so the request must end in a
// message with a shortcut to the settings, and the lock must stay off.
TEST_F(Ecrans, SansCodeLeVerrouManuelProposeDeLeChoisir)
{
    magasin->values[u"kovalu_jwt"_s] = u"jeton"_s;
    magasin->values[u"kovalu_role"_s] = u"MANAGER"_s;
    magasin->values[u"kovalu_nom"_s] = u"Yao"_s;
    demarrer(u"/dashboard"_s);
    Async::launch(Auth::verrouillerLaCaisse(page(), *container));
    ASSERT_TRUE(Testing::waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Choisissez d’abord votre code secret : il servira à rouvrir la caisse."_s);
    // The button is searched inside the message on display, so a button of the page cannot be
    // taken for it.
    auto *action = Shared::AppSnackbar::courant()->findChild<QAbstractButton *>(u"actionToast"_s);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), u"Choisir"_s);
    action->click();
    reposer();
    EXPECT_EQ(location(), u"/settings"_s);
    EXPECT_FALSE(container->read(Auth::appLockProvider));

    // With a code, the button locks.
    magasin->values[u"kovalu_pin_hash"_s] = u"h"_s;
    // Built once the code is stored. The test checks that the lock engages, not that the code
    // opens it, so the presence of a value is enough.
    Auth::BoutonVerrouiller verrouiller(*container);
    EXPECT_EQ(verrouiller.toolTip(), u"Verrouiller la caisse"_s);
    verrouiller.click();
    // Awaited, since the click returns before the lock has necessarily been set.
    ASSERT_TRUE(Testing::waitUntil([&] { return container->read(Auth::appLockProvider); }));
}

} // namespace
