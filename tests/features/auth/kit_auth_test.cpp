// The sign-in screens' frame and notice, the online-step message, the e-mail check, and the three
// code entries (SMS code field, resend countdown, double PIN entry).
#include "core/errors/app_exception.h"
#include "core/horloge.h"
#include "features/auth/kit_auth.h"
#include "features/auth/saisie_codes.h"
#include "framework/async/timeout.h"
#include "shared/app_button.h"
#include "shared/clavier_pin.h"

#include "support/captures.h"
#include "support/fake_clock.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Stands in for the number of unsent items. Kit feeds it into donneesEnAttenteProvider through
// ref.watch, so a test makes the notice change by setting this value.
const State::StateProvider<qint64> enAttenteTest{[](State::Ref &) { return qint64(0); }};

class Kit : public ::testing::Test {
protected:
    // Declared before container because the override below hands out its address: members are
    // destroyed in reverse order, so the container goes while the clock still exists.
    Testing::FakeClock horloge;
    // The clock is a member, not a heap object, hence the empty deleter: a shared_ptr that really
    // deleted it would free memory it does not own.
    State::ProviderContainer container{{
        Auth::donneesEnAttenteProvider.overrideWith(
            [](State::Ref &ref) { return Async::Stream<qint64>::just(ref.watch(enAttenteTest)); }),
        Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](Async::Clock *) {})),
    }};
    // Turns the event loop five times so that work which queues further events can settle. It is a
    // fixed number of turns and waits for no condition; use waitUntil where something may take
    // longer.
    void reposer()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

// The margin is half of what a 440 column leaves, with a floor of 20: 1000 gives (1000 - 440) / 2
// = 280, 470 would give 15 and is raised to 20, and 400 is narrower than the column, so 20 again.
TEST_F(Kit, LaColonneFait440AuPlusEtSesMargesSuiventLaLargeur)
{
    EXPECT_EQ(Auth::EcranAuth::margeLaterale(1000), 280);
    EXPECT_EQ(Auth::EcranAuth::margeLaterale(400), 20);
    EXPECT_EQ(Auth::EcranAuth::margeLaterale(470), 20);
    // One width on either side of the 440 limit, to check that the real layout carries the margins
    // the static function computes.
    for (const int largeur : {1000, 400}) {
        Auth::EcranAuth ecran(container);
        ecran.setTitre(u"Content de vous revoir"_s);
        ecran.setSousTitre(u"Votre numéro, puis votre code à 4 chiffres."_s);
        ecran.ajouter(new Auth::ChoixNumeroEmail(false, {}));
        auto *erreur = new Auth::ErreurAuth;
        erreur->setMessage(u"Numéro ou code incorrect."_s);
        ecran.ajouter(erreur);
        ecran.ajouter(new Auth::SeparateurOu(u"ou"_s));
        ecran.ajouter(new Auth::BoutonGoogle(u"Continuer avec Google"_s, [] {}));
        ecran.setLien(new Auth::LienAuth(u"Pas encore de compte ? "_s, u"Créer ma boutique"_s, [] {}));
        ecran.resize(largeur, 700);
        ecran.show();
        reposer();
        // The scroll area's viewport is the page's full width (no vertical bar is needed here).
        const auto marges = ecran.colonne()->layout()->contentsMargins();
        EXPECT_EQ(marges.left(), largeur == 1000 ? 280 : 20) << largeur;
        EXPECT_EQ(marges.left(), marges.right());
        EXPECT_EQ(marges.bottom(), 20);
        Testing::capture(ecran, u"kit_auth_%1"_s.arg(largeur));
    }
}

TEST_F(Kit, LaNoticeDesDonneesEnAttenteAccordeEtDisparaitAZero)
{
    EXPECT_EQ(Auth::texteDonneesEnAttente(1), u"1 élément de ce téléphone pas encore envoyé : il partira après la connexion."_s);
    EXPECT_EQ(Auth::texteDonneesEnAttente(3),
              u"3 éléments de ce téléphone pas encore envoyés : ils partiront après la connexion."_s);

    QWidget fenetre;
    auto *notice = new Auth::DonneesEnAttente(container, &fenetre);
    // The window must be shown first: a child of a hidden window is never visible, and the check
    // for a hidden notice at zero would then pass for the wrong reason.
    fenetre.show();
    reposer();
    EXPECT_FALSE(notice->isVisible());
    container.read(enAttenteTest.notifier()).set(1);
    reposer();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().startsWith(u"1 élément de"_s));
    container.read(enAttenteTest.notifier()).set(0);
    reposer();
    EXPECT_FALSE(notice->isVisible());
}

// Two timeout types and the network failure share one sentence, with the caller's reason placed in
// the middle. A server refusal keeps its own text, while the text of an unrelated exception, here
// "?", is replaced by the general message.
TEST(MessageParcoursEnLigne, HorsLigneEtDelaiDonnentLaPhraseAvecLaRaisonLesRefusLeMessageDuServeur)
{
    const QString raison = u"Pour créer votre boutique, il faut internet."_s;
    const QString horsLigne =
        u"Pas de connexion internet. Pour créer votre boutique, il faut internet. Vérifiez vos données mobiles ou le wifi, "
        u"puis réessayez."_s;
    EXPECT_EQ(Auth::messageParcoursEnLigne(std::make_exception_ptr(Core::TimeoutException()), raison), horsLigne);
    EXPECT_EQ(Auth::messageParcoursEnLigne(std::make_exception_ptr(Core::NetworkException()), raison), horsLigne);
    EXPECT_EQ(Auth::messageParcoursEnLigne(std::make_exception_ptr(Async::TimeoutError(8s)), raison), horsLigne);
    EXPECT_EQ(Auth::messageParcoursEnLigne(std::make_exception_ptr(Core::ServerException(u"Ce numéro a déjà un compte."_s)), raison),
              u"Ce numéro a déjà un compte."_s);
    EXPECT_EQ(Auth::messageParcoursEnLigne(std::make_exception_ptr(std::runtime_error("?")), raison),
              u"Une erreur est survenue. Réessayez."_s);
}

TEST(VerifierEmail, UnArobaseEtUnPointPartoutSuffisent)
{
    // Spaces alone count as an empty field, not as an incomplete address.
    EXPECT_EQ(Auth::verifierEmail(u"   "_s), u"Indiquez votre e-mail"_s);
    EXPECT_EQ(Auth::verifierEmail(u"awa@exemple"_s), u"Cet e-mail n’est pas complet"_s);
    EXPECT_EQ(Auth::verifierEmail(u"awa.exemple.ci"_s), u"Cet e-mail n’est pas complet"_s);
    // The dot may stand before the @, and outer spaces do not matter. The check catches slips of
    // typing and does not judge the domain.
    EXPECT_EQ(Auth::verifierEmail(u" a.b@c "_s), std::nullopt);
}

TEST_F(Kit, LeChampDuCodeGardeSixChiffresEtLesRendDesQuIlsySont)
{
    // Gets one entry per handover, so its size counts the callback's calls. Declared before the
    // window, it outlives the field whose callback refers to it.
    QStringList recus;
    QWidget fenetre;
    auto *champ = new Auth::ChampCodeOtp([&](QString code) { recus << code; });
    (new QVBoxLayout(&fenetre))->addWidget(champ);
    fenetre.resize(420, 120);
    fenetre.show();
    // Focus is only reported inside the active window, so the hasFocus checks depend on this.
    fenetre.activateWindow();
    reposer();
    EXPECT_TRUE(champ->saisie()->hasFocus());
    EXPECT_EQ(champ->caseCourante(), 0);

    // Inserted in one go, as a paste would be: the space and the dash are dropped, the six digits
    // remain, and the callback runs once.
    champ->saisie()->insert(u"12 34-56"_s);
    EXPECT_EQ(champ->code(), u"123456"_s);
    EXPECT_EQ(recus, QStringList{u"123456"_s});
    EXPECT_FALSE(champ->saisie()->hasFocus());
    EXPECT_EQ(champ->caseCourante(), -1) << "no current box once unfocused";
    Testing::capture(fenetre, u"champ_code_otp"_s);

    // Delete one, type it again: the code is handed over a second time.
    champ->saisie()->setFocus();
    // End puts the cursor behind the last digit, so Backspace removes the 6. Five digits are left
    // and the current box, counted from 0, is number 5.
    QTest::keyClick(champ->saisie(), Qt::Key_End);
    QTest::keyClick(champ->saisie(), Qt::Key_Backspace);
    EXPECT_EQ(champ->caseCourante(), 5);
    QTest::keyClicks(champ->saisie(), u"6"_s);
    EXPECT_EQ(recus.size(), 2);

    champ->saisie()->clear();
    recus.clear();
    QTest::keyClicks(champ->saisie(), u"ab"_s);
    EXPECT_EQ(champ->code(), QString());
    // A seventh digit is cut off; the paste is not refused as a whole, and the code is still
    // handed over once.
    champ->saisie()->insert(u"1234567"_s);
    EXPECT_EQ(champ->code(), u"123456"_s);
    EXPECT_EQ(recus, QStringList{u"123456"_s});

    // A tap on the boxes gives the focus back.
    champ->saisie()->clearFocus();
    // The click lands on the field widget, not directly on its line edit, so the widget has to
    // pass the focus on.
    QTest::mouseClick(champ, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(champ->saisie()->hasFocus());
    EXPECT_EQ(champ->accessibleName(), u"Code à 6 chiffres, 6 tapés"_s);
}

TEST_F(Kit, LeBoutonRenvoyerCompteSoixanteSecondesEtSeRouvreApresUnEchec)
{
    // Captured by reference, so the test can change the outcome of the next resend without
    // building another button.
    bool reponse = false;
    int appels = 0;
    Auth::BoutonRenvoyer bouton(container, [&]() -> QCoro::Task<bool> {
        ++appels;
        co_return reponse;
    });
    bouton.show();
    EXPECT_EQ(bouton.bouton()->text(), u"Renvoyer le code dans 60 s"_s);
    EXPECT_FALSE(bouton.bouton()->isEnabled());
    // Time moves only through the fake clock. The countdown runs without a first click: 59 s in,
    // one second is left, and the sixtieth opens the button.
    horloge.advance(59s);
    EXPECT_EQ(bouton.bouton()->text(), u"Renvoyer le code dans 1 s"_s);
    horloge.advance(1s);
    EXPECT_EQ(bouton.bouton()->text(), u"Renvoyer le code"_s);
    ASSERT_TRUE(bouton.bouton()->isEnabled());

    bouton.bouton()->click();
    reposer();
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(bouton.bouton()->isEnabled()) << "a failed resend opens the button at once";
    EXPECT_EQ(bouton.bouton()->text(), u"Renvoyer le code"_s);

    reponse = true;
    bouton.bouton()->click();
    reposer();
    EXPECT_EQ(appels, 2);
    EXPECT_EQ(bouton.bouton()->text(), u"Renvoyer le code dans 60 s"_s);
    // A single timer is left: the new countdown does not run beside an older one.
    EXPECT_EQ(horloge.pendingTimers(), 1);
}

TEST_F(Kit, LaDoubleSaisieDuCodeRecommenceApresUnEcartOuUnRefus)
{
    QStringList valides;
    bool accepter = false;
    QWidget fenetre;
    auto *saisie = new Auth::SaisiePinDouble([&](QString code) -> QCoro::Task<bool> {
        valides << code;
        co_return accepter;
    });
    (new QVBoxLayout(&fenetre))->addWidget(saisie);
    fenetre.resize(420, 600);
    fenetre.show();
    reposer();
    // Types a code digit by digit, then waits for the pad to finish. The pad is asked for again at
    // each use because the widget may have put a new one in its place.
    auto taper = [&](const QString &code) {
        for (const QChar c : code)
            saisie->clavier()->taper(QString(c));
        Testing::waitUntil([&] { return !saisie->clavier()->busy(); });
        reposer();
    };
    EXPECT_EQ(saisie->titre(), u"Choisissez votre code à 4 chiffres"_s);
    taper(u"1234"_s);
    EXPECT_EQ(saisie->titre(), u"Tapez-le encore une fois"_s);
    EXPECT_EQ(saisie->clavier()->code(), QString()) << "a fresh pad for the second entry";
    Testing::capture(fenetre, u"saisie_pin_double"_s);
    // Same digits as 1234 in another order: the entries must match position by position. A
    // mismatch goes back to the first entry and never reaches the callback.
    taper(u"1243"_s);
    EXPECT_EQ(saisie->titre(), u"Choisissez votre code à 4 chiffres"_s);
    EXPECT_EQ(saisie->messageDifferents(), u"Les deux codes sont différents. Choisissez-le de nouveau."_s);
    EXPECT_TRUE(valides.isEmpty());
    taper(u"5678"_s);
    EXPECT_EQ(saisie->messageDifferents(), QString());

    // The second matching entry calls the callback, which answers false. The widget starts over
    // without the message about differing codes, since the two entries did agree.
    taper(u"5678"_s);
    EXPECT_EQ(valides, QStringList{u"5678"_s});
    EXPECT_EQ(saisie->titre(), u"Choisissez votre code à 4 chiffres"_s) << "a refused code starts over";
    EXPECT_EQ(saisie->messageDifferents(), QString());

    // While inactive, the pad drops what is typed.
    saisie->setActif(false);
    saisie->clavier()->taper(u"1"_s);
    EXPECT_EQ(saisie->clavier()->code(), QString());
}

} // namespace
