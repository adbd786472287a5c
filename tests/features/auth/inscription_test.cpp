// Registration by telephone (with and without the SMS step) and by e-mail, on the real screens
// against the contract fake.
#include "ecrans_fixture.h"

#include "features/auth/saisie_codes.h"
#include "shared/clavier_pin.h"

#include <QPushButton>

namespace {

using namespace Kovalu;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Testing::Ecrans;

// Drives the registration wizard one step at a time. The helpers act on the step being shown, so a
// test first checks or waits for that step; a field that is not visible comes back as null.
class Inscription : public Ecrans {
protected:
    // Null as soon as the current page is another screen, so the end of a registration is awaited
    // through location() instead.
    Auth::RegisterScreen *assistant() const { return qobject_cast<Auth::RegisterScreen *>(page()); }
    // The text the user reads, as opposed to assistant()->etape(), which is the wizard's internal
    // step. Its total tells whether the SMS step is counted: 3 without, 4 with.
    QString etape() const
    {
        auto *e = trouver<QLabel>(u"etape"_s);
        return e ? e->text() : QString();
    }
    // Returns before the step changes, since the wizard first has to learn from the server whether
    // a code is needed; callers wait for the next step themselves.
    void numero(const QString &texte)
    {
        saisie(u"numero"_s)->setText(texte);
        bouton(u"Continuer"_s)->click();
    }
    // The spaces around the name are deliberate: the field keeps them, while the request must
    // carry "Awa Koné". It does not press "Continuer".
    void boutique()
    {
        saisie(u"nom"_s)->setText(u" Awa Koné "_s);
        saisie(u"nomBoutique"_s)->setText(u"Chez Awa"_s);
    }
    // Enters the code twice, as choice and confirmation. The widget is looked up again on each
    // round, and the helper stops if it is no longer shown.
    void codeSecret(const QString &code)
    {
        for (int fois = 0; fois < 2; ++fois) {
            auto *double_ = trouver<Auth::SaisiePinDouble>(u"SaisiePinDouble"_s);
            if (!double_)
                return;
            // Completing the second entry can end the registration and replace the page while
            // waitUntil runs; the QPointer then turns null instead of dangling, and the wait ends.
            QPointer<Shared::ClavierPin> clavier = double_->clavier();
            for (const QChar c : code)
                clavier->taper(QString(c));
            Testing::waitUntil([&] { return !clavier || !clavier->busy(); });
            reposer();
        }
    }
    QPushButton *puce(const QString &nom) const { return trouver<QPushButton>(nom); }
    // An empty object stands for "no request", so a check that a key is absent would also pass
    // when nothing was sent; pair it with a check on a value.
    QJsonObject dernierCorps(const QString &chemin) const
    {
        const auto requetes = serveur.requetes(u"POST"_s, chemin);
        return requetes.isEmpty() ? QJsonObject() : requetes.last().json().toObject();
    }
};

// Failed options count as "no verification": the wizard goes from the number straight to the shop,
// and the registration carries no SMS code.
TEST_F(Inscription, SansLesOptionsDuServeurTroisEtapesEtAucunSms)
{
    optionsStatut = 500;
    demarrer(u"/register"_s, {}, 420);
    EXPECT_EQ(etape(), u"Étape 1 sur 3"_s);
    capture(u"inscription_numero_etroit"_s);
    numero(u"+225 07 01 02 03 04"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return assistant()->etape() == Auth::RegisterScreen::Etape::boutique; }));
    EXPECT_EQ(etape(), u"Étape 2 sur 3"_s);
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/auth/telephone/demander-code"_s).isEmpty());

    // The names are required; the trade, the source and the referral code are not.
    bouton(u"Continuer"_s)->click();
    // Both fields report at once, so the user does not discover the second one only after
    // correcting the first.
    EXPECT_EQ(trouver<Shared::AppTextField>(u"nom"_s)->erreur(), u"Indiquez votre nom"_s);
    EXPECT_EQ(trouver<Shared::AppTextField>(u"nomBoutique"_s)->erreur(), u"Indiquez le nom de la boutique"_s);
    boutique();
    puce(u"metier-Cosmétique"_s)->click();
    puce(u"metier-Cosmétique"_s)->click(); // unselected: no trade
    EXPECT_EQ(bouton(u"J’ai un code de parrainage"_s) != nullptr, true);
    puce(u"source-ambassadeur"_s)->click();
    reposer();
    ASSERT_NE(saisie(u"parrainage"_s), nullptr) << "an ambassador brings the referral field";
    puce(u"source-whatsapp"_s)->click();
    reposer();
    ASSERT_NE(saisie(u"parrainage"_s), nullptr) << "and it stays";
    // Real key events, unlike setText: the capitals must appear in the field while typing, not
    // only in the request.
    QTest::keyClicks(saisie(u"parrainage"_s), u"abc123"_s);
    EXPECT_EQ(saisie(u"parrainage"_s)->text(), u"ABC123"_s);
    capture(u"inscription_boutique_etroit"_s);
    // Leaving the shop step needs no server answer, so processing events is enough here, where the
    // number step needed waitUntil.
    bouton(u"Continuer"_s)->click();
    reposer();
    ASSERT_EQ(assistant()->etape(), Auth::RegisterScreen::Etape::codePin);
    EXPECT_EQ(etape(), u"Étape 3 sur 3"_s);
    capture(u"inscription_code_secret_etroit"_s);

    codeSecret(u"1357"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return location() == u"/dashboard"; }));
    const auto corps = dernierCorps(u"/auth/register-telephone"_s);
    // Typed as "+225 07 01 02 03 04": the country prefix and the spaces are gone from what is
    // sent.
    EXPECT_EQ(corps.value("telephone").toString(), u"0701020304"_s);
    EXPECT_EQ(corps.value("nom").toString(), u"Awa Koné"_s);
    // The trade was selected and then unselected, so its key is left out altogether, not sent
    // empty.
    EXPECT_FALSE(corps.contains("type_commerce"));
    EXPECT_FALSE(corps.contains("code_otp"));
    EXPECT_EQ(corps.value("code_parrainage").toString(), u"ABC123"_s);
    // Only the last source chosen is sent, although the referral field opened by "ambassadeur" has
    // kept its code.
    EXPECT_EQ(corps.value("connu_par").toString(), u"whatsapp"_s);
    EXPECT_EQ(comptes.codePin(u"0701020304"_s), u"1357"_s);
}

// The limit runs on the application's clock, so the test moves eight seconds forward without
// waiting for them.
TEST_F(Inscription, DesOptionsQuiTardentPlusDeHuitSecondesSautentLeSms)
{
    optionsMuettes = true;
    // Had the answer arrived it would have asked for the SMS step; skipping that step therefore
    // shows that the limit decided.
    verification = true;
    demarrer(u"/register"_s);
    numero(u"0701020304"_s);
    // Lets the page start waiting before the clock moves, and shows that it does not skip ahead on
    // its own.
    reposer();
    EXPECT_EQ(assistant()->etape(), Auth::RegisterScreen::Etape::numero);
    horloge.advance(8s);
    ASSERT_TRUE(Testing::waitUntil([&] { return assistant()->etape() == Auth::RegisterScreen::Etape::boutique; }));
    reposer();
    EXPECT_EQ(etape(), u"Étape 2 sur 3"_s);
}

// The SMS code is not checked when it is typed but by the registration request at the end. A
// refusal therefore comes back from the last step to the code step, and what was entered about the
// shop must survive the trip.
TEST_F(Inscription, AvecVerificationUnCodeRefuseRameneAuCodeEtLesNomsRestent)
{
    verification = true;
    // Set apart from the flag above, which only shapes the options answer the screen reads.
    comptes.exigerVerification(true);
    demarrer(u"/register"_s);
    numero(u"07 01 02 03 04"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return assistant()->etape() == Auth::RegisterScreen::Etape::code; }));
    EXPECT_EQ(etape(), u"Étape 2 sur 4"_s);
    EXPECT_EQ(sousTitre(), u"Envoyé au 07 01 02 03 04. Il est valable 10 minutes."_s);
    EXPECT_EQ(dernierCorps(u"/auth/telephone/demander-code"_s).value("but").toString(), u"inscription"_s);
    auto *renvoyer = page()->findChild<Auth::BoutonRenvoyer *>();
    EXPECT_EQ(renvoyer->bouton()->text(), u"Renvoyer le code dans 60 s"_s);
    capture(u"inscription_sms_bureau"_s);

    const QString bon = comptes.dernierCodeSms(u"0701020304"_s).value();
    // Keeps the wrong code wrong whatever the fake generated: if the real one is 111111, then
    // 222222 is used.
    const QString mauvais = bon == u"111111" ? u"222222"_s : u"111111"_s;
    // Inserting the sixth digit moves on by itself, with no button to press, and even a wrong code
    // reaches the shop step.
    trouver<Auth::ChampCodeOtp>(u"ChampCodeOtp"_s)->saisie()->insert(mauvais);
    reposer();
    ASSERT_EQ(assistant()->etape(), Auth::RegisterScreen::Etape::boutique);
    EXPECT_EQ(etape(), u"Étape 3 sur 4"_s);
    // Back lands on the code step with an empty field and a fresh countdown.
    horloge.advance(30s);
    page()->findChild<Auth::EcranAuth *>()->retour();
    reposer();
    ASSERT_EQ(assistant()->etape(), Auth::RegisterScreen::Etape::code);
    EXPECT_EQ(trouver<Auth::ChampCodeOtp>(u"ChampCodeOtp"_s)->code(), QString());
    // Thirty seconds have passed since the first countdown began, so a full 60 can only come from
    // a new one.
    EXPECT_EQ(trouver<Auth::BoutonRenvoyer>(u"BoutonRenvoyer"_s)->bouton()->text(), u"Renvoyer le code dans 60 s"_s);
    trouver<Auth::ChampCodeOtp>(u"ChampCodeOtp"_s)->saisie()->insert(mauvais);
    reposer();
    boutique();
    bouton(u"Continuer"_s)->click();
    reposer();
    codeSecret(u"1357"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return assistant()->etape() == Auth::RegisterScreen::Etape::code; }));
    EXPECT_EQ(erreur(), u"Code incorrect ou expiré."_s);
    // The refused code is cleared, so the next one can be inserted without deleting anything.
    EXPECT_EQ(trouver<Auth::ChampCodeOtp>(u"ChampCodeOtp"_s)->code(), QString());
    capture(u"inscription_sms_refuse_bureau"_s);

    // The code from the first SMS is still accepted after the refusal; the test asks for no other.
    trouver<Auth::ChampCodeOtp>(u"ChampCodeOtp"_s)->saisie()->insert(bon);
    reposer();
    ASSERT_EQ(assistant()->etape(), Auth::RegisterScreen::Etape::boutique);
    // Spaces included: the trimming applies to the request, not to the field.
    EXPECT_EQ(saisie(u"nom"_s)->text(), u" Awa Koné "_s);
    bouton(u"Continuer"_s)->click();
    reposer();
    // Unlike the names, the secret code has to be entered again after the refusal.
    codeSecret(u"1357"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return location() == u"/dashboard"; }));
    EXPECT_EQ(dernierCorps(u"/auth/register-telephone"_s).value("code_otp").toString(), bon);
}

// With no SMS step, the existing account is discovered only when the creation is refused. The
// wizard stays on the secret code and offers the way to sign in.
TEST_F(Inscription, UnNumeroDejaInscritProposeDeSeConnecter)
{
    comptes.ajouterCompteTelephone(u"0701020304"_s, u"2468"_s, u"Awa"_s);
    // Another failing status than the 500 used above, with the same outcome: no SMS step.
    optionsStatut = 404;
    demarrer(u"/register"_s);
    numero(u"0701020304"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return assistant()->etape() == Auth::RegisterScreen::Etape::boutique; }));
    boutique();
    bouton(u"Continuer"_s)->click();
    reposer();
    codeSecret(u"1357"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return bouton(u"Me connecter avec ce numéro"_s) != nullptr; }));
    EXPECT_TRUE(erreur().contains(u"déjà un compte"_s));
    EXPECT_EQ(assistant()->etape(), Auth::RegisterScreen::Etape::codePin);
    capture(u"inscription_deja_un_compte_bureau"_s);
    bouton(u"Me connecter avec ce numéro"_s)->click();
    reposer();
    EXPECT_EQ(location(), u"/login"_s);
}

TEST_F(Inscription, UnSmsQuiNePartPasLaisseSurLeNumeroAvecLaPhraseHorsLigne)
{
    verification = true;
    demarrer(u"/register"_s);
    // Lost twice: Qt sends a request again once when its connection closes unanswered.
    for (int rang : {1, 2})
        serveur.http().failRequest(u"POST"_s, Testing::ContractServer::api(u"/auth/telephone/demander-code"_s), rang,
                                   Testing::FakeServer::dropped());
    numero(u"0701020304"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return !erreur().isEmpty(); }));
    EXPECT_EQ(assistant()->etape(), Auth::RegisterScreen::Etape::numero);
    // Only the start is compared, which leaves room for text after these sentences.
    EXPECT_TRUE(erreur().startsWith(u"Pas de connexion internet. Pour créer votre boutique, il faut internet."_s)) << erreur().toStdString();
}

// Going back while the request is under way would leave the step whose result is still to come, so
// both ways back must do nothing until the answer arrives.
TEST_F(Inscription, PendantLaCreationLeClavierEstBloqueEtLeRetourNeFaitRien)
{
    optionsStatut = 500;
    demarrer(u"/register"_s);
    numero(u"0701020304"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return assistant()->etape() == Auth::RegisterScreen::Etape::boutique; }));
    boutique();
    bouton(u"Continuer"_s)->click();
    reposer();
    // The server takes its time, then refuses.
    serveur.http().failRequest(u"POST"_s, Testing::ContractServer::api(u"/auth/register-telephone"_s), 1,
                               Testing::FakeServer::delayed(std::chrono::milliseconds(400),
                                                            Testing::FakeServer::json(500, QJsonObject{{"detail", "Panne"}})));
    auto *double_ = trouver<Auth::SaisiePinDouble>(u"SaisiePinDouble"_s);
    // codeSecret() is not used because it waits until the keypad is no longer busy, and the state
    // to observe here is precisely the one during the creation.
    for (int fois = 0; fois < 2; ++fois)
        for (const QChar c : u"1357"_s)
            double_->clavier()->taper(QString(c));
    ASSERT_TRUE(Testing::waitUntil([&] { return container->read(Auth::authStateProvider).isLoading(); }));
    reposer();
    EXPECT_TRUE(trouver<QLabel>(u"creation"_s) != nullptr);
    EXPECT_EQ(trouver<QLabel>(u"creation"_s)->text(), u"Création de votre boutique…"_s);
    EXPECT_TRUE(double_->clavier()->bloque());
    capture(u"inscription_creation_en_cours_bureau"_s);
    page()->findChild<Auth::EcranAuth *>()->boutonRetour()->click();
    // True means the wizard has consumed the back request: the router must not pop the page, and
    // the step must not change either.
    EXPECT_TRUE(routeur->handleBack());
    reposer();
    EXPECT_EQ(assistant()->etape(), Auth::RegisterScreen::Etape::codePin);
    ASSERT_TRUE(Testing::waitUntil([&] { return !erreur().isEmpty(); }));
    EXPECT_EQ(assistant()->etape(), Auth::RegisterScreen::Etape::codePin);
    // Afterwards back works again.
    page()->findChild<Auth::EcranAuth *>()->boutonRetour()->click();
    reposer();
    EXPECT_EQ(assistant()->etape(), Auth::RegisterScreen::Etape::boutique);
}

// The e-mail form is a single page, so the common lookups suffice without the wizard's helpers.
class InscriptionEmail : public Ecrans {};

TEST_F(InscriptionEmail, LesReglesDuFormulaireEtLaCreation)
{
    demarrer(u"/register/email"_s);
    capture(u"inscription_email_bureau"_s);
    saisie(u"nom"_s)->setText(u"Awa"_s);
    // Refused for want of a dot. The address accepted further down has its only dot before the @,
    // so the form does not insist on one in the domain.
    saisie(u"email"_s)->setText(u"awa@exemple"_s);
    saisie(u"motDePasse"_s)->setText(u"12345"_s);
    bouton(u"Créer ma boutique"_s)->click();
    EXPECT_EQ(trouver<Shared::AppTextField>(u"email"_s)->erreur(), u"Cet e-mail n’est pas complet"_s);
    EXPECT_EQ(trouver<Shared::AppTextField>(u"motDePasse"_s)->erreur(), u"Au moins 6 caractères"_s);
    saisie(u"motDePasse"_s)->clear();
    bouton(u"Créer ma boutique"_s)->click();
    // An empty password has its own message, distinct from the one for a short password such as
    // the five characters above.
    EXPECT_EQ(trouver<Shared::AppTextField>(u"motDePasse"_s)->erreur(), u"Choisissez un mot de passe"_s);
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/auth/register"_s).isEmpty());

    saisie(u"email"_s)->setText(u" awa.kone@exemple "_s);
    saisie(u"motDePasse"_s)->setText(u"      "_s); // six spaces: not trimmed, accepted
    bouton(u"J’ai un code de parrainage"_s)->click();
    // Trimmed and put in capitals on the way out: " xyz9 " is sent as "XYZ9".
    saisie(u"parrainage"_s)->setText(u" xyz9 "_s);
    bouton(u"Créer ma boutique"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return location() == u"/dashboard"; }));
    const auto corps = serveur.requetes(u"POST"_s, u"/auth/register"_s).last().json().toObject();
    EXPECT_EQ(corps.value("email").toString(), u"awa.kone@exemple"_s);
    EXPECT_EQ(corps.value("mot_de_passe").toString(), u"      "_s);
    // The key must be present with a null value: for a missing key QJsonObject gives an undefined
    // value, and isNull() would be false.
    EXPECT_TRUE(corps.value("telephone").isNull());
    EXPECT_EQ(corps.value("code_parrainage").toString(), u"XYZ9"_s);
}

// Two ways out of the same form: a refused creation leaves the page usable, then the Google button
// signs in from it with the referral code typed there.
TEST_F(InscriptionEmail, UnEmailDejaPrisDonneLeMessageDuServeurEtGooglePorteLeParrainage)
{
    comptes.ajouterCompteEmail(u"awa@exemple.ci"_s, u"secret1"_s, u"Awa"_s);
    demarrer(u"/register/email"_s, {}, 420);
    saisie(u"nom"_s)->setText(u"Awa"_s);
    saisie(u"telephone"_s)->setText(u" 07 01 02 03 04 "_s);
    saisie(u"email"_s)->setText(u"awa@exemple.ci"_s);
    saisie(u"motDePasse"_s)->setText(u"secret2"_s);
    bouton(u"Créer ma boutique"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return !erreur().isEmpty(); }));
    EXPECT_EQ(erreur(), u"Cet e-mail a déjà un compte. Connectez-vous."_s);
    // Only the outer spaces are removed here, whereas the registration by telephone sends the
    // digits alone.
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/auth/register"_s).last().json().toObject().value("telephone").toString(),
              u"07 01 02 03 04"_s);
    capture(u"inscription_email_etroit"_s);

    // Choosing the ambassador is what opens the referral field used on the next line; the button
    // for it is not pressed.
    trouver<QPushButton>(u"source-ambassadeur"_s)->click();
    saisie(u"parrainage"_s)->setText(u"abc"_s);
    google->compte = Platform::GoogleAccount{.email = u"awa.google@exemple.ci"_s, .idToken = u"google-awa.google@exemple.ci"_s};
    trouver<QPushButton>(u"boutonGoogle"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return location() == u"/dashboard"; }));
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/auth/oauth/google"_s).last().json().toObject().value("code_parrainage").toString(),
              u"ABC"_s);
}

// An unchanged stack size is what tells a replacement from a push: going back from the telephone
// form must not lead to the e-mail one.
TEST_F(InscriptionEmail, LeChoixDuNumeroRemplaceLaPage)
{
    demarrer(u"/register/email"_s);
    const auto avant = routeur->stack().size();
    // Emits the selector's signal directly, so the test covers the page's reaction and not the
    // click on the selector; false leads to the telephone form.
    emit page()->findChild<Auth::ChoixNumeroEmail *>()->selecteur()->change(false);
    reposer();
    EXPECT_EQ(location(), u"/register"_s);
    EXPECT_EQ(routeur->stack().size(), avant);
}

} // namespace
