// The forgotten password and the forgotten code, on the real screens against the contract fake.
#include "ecrans_fixture.h"

#include "features/auth/saisie_codes.h"
#include "shared/clavier_pin.h"

#include <QUrlQuery>

namespace {

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::Ecrans;
using Testing::toast;

class MotDePasseOublie : public Ecrans {
protected:
    // Null as soon as another page is shown, so call it only while this screen is the current one.
    Auth::MotDePasseOublieScreen *ecran() const { return qobject_cast<Auth::MotDePasseOublieScreen *>(page()); }
};

TEST_F(MotDePasseOublie, UnEmailPrerempliNePrendPasLeFocusSansEmailIlLePrend)
{
    // The second argument becomes the field's starting text. With an address already there the
    // focus stays away from the field; without one, the same route focuses it.
    demarrer(u"/mot-de-passe-oublie"_s, u"awa@exemple.ci"_s);
    EXPECT_EQ(saisie(u"email"_s)->text(), u"awa@exemple.ci"_s);
    EXPECT_FALSE(saisie(u"email"_s)->hasFocus());
    capture(u"mot_de_passe_oublie_bureau"_s);
    routeur->go(u"/mot-de-passe-oublie"_s);
    reposer();
    EXPECT_TRUE(saisie(u"email"_s)->hasFocus());
    // The error is read right after the click, with no wait: the check runs on the spot, before
    // anything is sent.
    bouton(u"Recevoir le code"_s)->click();
    EXPECT_EQ(trouver<Shared::AppTextField>(u"email"_s)->erreur(), u"Indiquez votre e-mail"_s);
    saisie(u"email"_s)->setText(u"awa@exemple"_s);
    bouton(u"Recevoir le code"_s)->click();
    EXPECT_EQ(trouver<Shared::AppTextField>(u"email"_s)->erreur(), u"Cet e-mail n’est pas complet"_s);
    // Covers both refused attempts above, the empty address and the incomplete one.
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/auth/mot-de-passe-oublie"_s).isEmpty());
}

TEST_F(MotDePasseOublie, LeCodeRecuChangeLeMotDePasseEtConnecte)
{
    // The account must exist in the fake before the code is asked for, since the end of the test
    // signs in to it.
    comptes.ajouterCompteEmail(u"awa@exemple.ci"_s, u"ancien1"_s, u"Awa"_s);
    // The outer spaces are there on purpose: the address comes back without them in the subtitle
    // and in the request body.
    demarrer(u"/mot-de-passe-oublie"_s, u" awa@exemple.ci "_s, 420);
    bouton(u"Recevoir le code"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return ecran()->codeEnvoye(); }));
    EXPECT_EQ(toast(), u"Code envoyé. Regardez vos e-mails."_s);
    EXPECT_EQ(titre(), u"Choisissez un nouveau mot de passe"_s);
    EXPECT_EQ(sousTitre(), u"Entrez le code reçu à awa@exemple.ci. Il est valable 15 minutes."_s);
    capture(u"mot_de_passe_nouveau_etroit"_s);

    // Typed key by key because the filter acts on typing. The a is dropped, which leaves four
    // digits, too few for the length check below.
    QTest::keyClicks(saisie(u"code"_s), u"12a45"_s);
    EXPECT_EQ(saisie(u"code"_s)->text(), u"1245"_s) << "letters cannot be typed";
    // Five characters, one short of the minimum. With the four-digit code this makes two faulty
    // fields, and a single click must mark both.
    saisie(u"motDePasse"_s)->setText(u"12345"_s);
    bouton(u"Changer et me connecter"_s)->click();
    EXPECT_EQ(trouver<Shared::AppTextField>(u"code"_s)->erreur(), u"Le code a 6 chiffres"_s);
    EXPECT_EQ(trouver<Shared::AppTextField>(u"motDePasse"_s)->erreur(), u"Au moins 6 caractères"_s);

    // A resend asks again for the same address.
    Shared::AppSnackbar::masquer();
    // The earlier toast was hidden just above, so the one awaited below can only come from this
    // resend.
    bouton(u"Renvoyer un code"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return serveur.requetes(u"POST"_s, u"/auth/mot-de-passe-oublie"_s).size() == 2; }));
    ASSERT_TRUE(Testing::waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/auth/mot-de-passe-oublie"_s).last().json().toObject().value("email").toString(),
              u"awa@exemple.ci"_s);

    // Read after the resend, so that the code belongs to the latest request; one read earlier
    // might have been replaced.
    const QString code = comptes.dernierCodeEmail(u"awa@exemple.ci"_s).value();
    // The wrong code is picked against the real one: 111111, or 222222 if the real one happens to
    // be 111111. It can therefore never be right by chance.
    saisie(u"code"_s)->setText(code == u"111111" ? u"222222"_s : u"111111"_s);
    saisie(u"motDePasse"_s)->setText(u"nouveau1"_s);
    // A click while the resend is still running is ignored, as it would be for the user.
    ASSERT_TRUE(Testing::waitUntil([&] { return bouton(u"Changer et me connecter"_s)->isEnabled(); }));
    bouton(u"Changer et me connecter"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return !erreur().isEmpty(); }));
    EXPECT_EQ(erreur(), u"Code incorrect ou expiré."_s);
    EXPECT_EQ(saisie(u"motDePasse"_s)->text(), u"nouveau1"_s) << "the fields keep their values";

    // Only the code is typed again. The password kept from the refused attempt is the one that
    // gets sent.
    saisie(u"code"_s)->setText(code);
    // The refusal shows its message a moment before the button is given back.
    ASSERT_TRUE(Testing::waitUntil([&] { return bouton(u"Changer et me connecter"_s)->isEnabled(); }));
    bouton(u"Changer et me connecter"_s)->click();
    // The whole sign-in runs behind it (profile, shops, first synchronisation): slow under a
    // loaded sanitizer run.
    ASSERT_TRUE(Testing::waitUntil([&] { return location() == u"/dashboard"; }, std::chrono::seconds(20)));
}

TEST_F(MotDePasseOublie, AuSecondPasLeRetourQuitteLaPage)
{
    // No account was added for this address, yet the screen moves on to the second step just as it
    // does for a known one.
    demarrer(u"/mot-de-passe-oublie"_s, u"inconnu@exemple.ci"_s);
    bouton(u"Recevoir le code"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return ecran()->codeEnvoye(); }));
    // Back from the second step goes straight to /depart and not to the e-mail step, unlike the
    // forgotten-code screen, which climbs its steps one by one.
    page()->findChild<Auth::EcranAuth *>()->boutonRetour()->click();
    reposer();
    EXPECT_EQ(location(), u"/depart"_s);
}

class CodeOublie : public Ecrans {
protected:
    Auth::CodeOublieScreen *ecran() const { return qobject_cast<Auth::CodeOublieScreen *>(page()); }
    // The text the customer-service sheet prepares for WhatsApp.
    QString messagePrepare()
    {
        // Without a sheet, or if the button opened no link, the result is an empty string, so the
        // caller's comparison fails instead of the test crashing.
        auto *feuille = dialogue();
        if (!feuille)
            return {};
        feuille->findChild<QAbstractButton *>(u"whatsapp"_s)->click();
        reposer();
        if (liens->ouverts.isEmpty())
            return {};
        // queryItemValue may leave some characters percent-encoded in its default form; decoding
        // the rest makes the text comparable with plain French.
        return QUrl::fromPercentEncoding(QUrlQuery(liens->ouverts.last()).queryItemValue(u"text"_s).toUtf8());
    }
    // Enters the same code twice, as the double entry asks. The second matching pass is the one
    // that submits it.
    void codeSecret(const QString &code)
    {
        for (int fois = 0; fois < 2; ++fois) {
            // Looked up again on each pass, since the page may have changed in between. If the
            // widget is gone the helper simply returns, and the caller's next check reports it.
            auto *double_ = trouver<Auth::SaisiePinDouble>(u"SaisiePinDouble"_s);
            if (!double_)
                return;
            // The pad may be deleted while the wait runs, when a new one replaces it or the page
            // moves on. The QPointer then turns null and ends the wait, where a raw pointer would
            // dangle.
            QPointer<Shared::ClavierPin> clavier = double_->clavier();
            for (const QChar c : code)
                clavier->taper(QString(c));
            Testing::waitUntil([&] { return !clavier || !clavier->busy(); });
            reposer();
        }
    }
};

TEST_F(CodeOublie, SansLeParcoursParSmsLeServiceClientPrepareLeMessage)
{
    // Set before the screen starts, so the link finds the SMS path switched off and opens the
    // customer-service sheet.
    codeOublie = false;
    demarrer(u"/login-pin"_s);
    bouton(u"Code oublié ?"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return dialogue() != nullptr; }));
    EXPECT_EQ(dialogue()->findChild<QLabel *>(u"titre"_s)->text(), u"Code oublié ?"_s);
    EXPECT_TRUE(dialogue()->findChild<QLabel *>(u"note"_s)->text().startsWith(u"Vous êtes vendeur ?"_s));
    Testing::capture(*dialogue(), u"code_oublie_service_client"_s);
    EXPECT_EQ(messagePrepare(), u"Bonjour Kovalu, j’ai oublié mon code de connexion."_s);

    // With a valid number, and with the options call failing altogether.
    optionsStatut = 500;
    // Switched back on so that only the failing options call can explain why the sheet opens
    // again.
    codeOublie = true;
    // The first sheet must be gone before the next click; otherwise the wait that follows would
    // find the old one and its message without a number.
    ASSERT_TRUE(Testing::waitUntil([&] { return dialogue() == nullptr; }));
    // A valid number is added to the message in pairs, 0701020304 as 07 01 02 03 04. One that
    // fails the check, such as 123, is left out.
    saisie(u"telephone"_s)->setText(u"0701020304"_s);
    bouton(u"Code oublié ?"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return dialogue() != nullptr; }));
    EXPECT_EQ(messagePrepare(), u"Bonjour Kovalu, j’ai oublié mon code de connexion. Mon numéro : 07 01 02 03 04."_s);
    EXPECT_EQ(Auth::messageCodeOublie(u"123"_s), u"Bonjour Kovalu, j’ai oublié mon code de connexion."_s);
}

TEST_F(CodeOublie, UnTexteInvalideArriveTelQuelDansLaPageQuiLeRefuse)
{
    codeOublie = true;
    demarrer(u"/login"_s);
    // Only the outer spaces are removed on the way to the next page. The login screen does not
    // judge the number; the page that receives it does, once its button is pressed.
    saisie(u"telephone"_s)->setText(u" 12345 "_s);
    bouton(u"Code oublié ?"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return location() == u"/code-oublie"; }));
    EXPECT_EQ(saisie(u"numero"_s)->text(), u"12345"_s);
    EXPECT_FALSE(saisie(u"numero"_s)->hasFocus());
    bouton(u"Recevoir le code par SMS"_s)->click();
    // The expected text comes from the checker itself, so this tests that the screen shows its
    // verdict, not how the verdict is worded.
    EXPECT_EQ(trouver<Shared::AppTextField>(u"numero"_s)->erreur(), Core::verifierTelephoneCi(u"12345"_s).value());
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/auth/telephone/demander-code"_s).isEmpty());
}

TEST_F(CodeOublie, UnCodeSmsRefuseRameneAuCodeEtLeBonChoisitLeNouveauCode)
{
    comptes.ajouterCompteTelephone(u"0701020304"_s, u"2468"_s, u"Yao"_s);
    demarrer(u"/code-oublie"_s, {}, 420);
    EXPECT_TRUE(saisie(u"numero"_s)->hasFocus());
    capture(u"code_oublie_numero_etroit"_s);
    saisie(u"numero"_s)->setText(u"07 01 02 03 04"_s);
    bouton(u"Recevoir le code par SMS"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return ecran()->etape() == Auth::CodeOublieScreen::Etape::code; }));
    // The request states its purpose, which has to be recovery here.
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/auth/telephone/demander-code"_s).last().json().toObject().value("but").toString(),
              u"recuperation"_s);
    EXPECT_EQ(sousTitre(), u"Si ce numéro a un compte Kovalu, un code vient de partir au 07 01 02 03 04. Il est valable 10 minutes."_s);
    capture(u"code_oublie_sms_etroit"_s);

    const QString bon = comptes.dernierCodeSms(u"0701020304"_s).value();
    // Six digits are handed over without any button. Even a wrong code leads to the next step,
    // because the screen checks nothing with the server yet.
    trouver<Auth::ChampCodeOtp>(u"ChampCodeOtp"_s)->saisie()->insert(bon == u"111111" ? u"222222"_s : u"111111"_s);
    reposer();
    ASSERT_EQ(ecran()->etape(), Auth::CodeOublieScreen::Etape::codePin);
    EXPECT_EQ(titre(), u"Votre nouveau code"_s);
    capture(u"code_oublie_nouveau_code_etroit"_s);
    // The refusal of the SMS code shows only now, after the new code was entered twice. The screen
    // returns to the SMS step with the message and an emptied field.
    codeSecret(u"9753"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return ecran()->etape() == Auth::CodeOublieScreen::Etape::code; }));
    EXPECT_EQ(erreur(), u"Code incorrect ou expiré."_s);
    EXPECT_EQ(trouver<Auth::ChampCodeOtp>(u"ChampCodeOtp"_s)->code(), QString());

    trouver<Auth::ChampCodeOtp>(u"ChampCodeOtp"_s)->saisie()->insert(bon);
    reposer();
    ASSERT_EQ(ecran()->etape(), Auth::CodeOublieScreen::Etape::codePin);
    EXPECT_EQ(trouver<Auth::SaisiePinDouble>(u"SaisiePinDouble"_s)->titre(), u"Choisissez votre code à 4 chiffres"_s)
        << "chosen twice again";
    codeSecret(u"9753"_s);
    ASSERT_TRUE(Testing::waitUntil([&] { return location() == u"/dashboard"; }));
    // The account began with 2468, so this proves the new code was stored and not merely that a
    // sign-in took place.
    EXPECT_EQ(comptes.codePin(u"0701020304"_s), u"9753"_s);
}

TEST_F(CodeOublie, LeRetourRemonteLesEtapesPuisQuitte)
{
    comptes.ajouterCompteTelephone(u"0701020304"_s, u"2468"_s, u"Yao"_s);
    demarrer(u"/code-oublie"_s, u"0701020304"_s);
    bouton(u"Recevoir le code par SMS"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return ecran()->etape() == Auth::CodeOublieScreen::Etape::code; }));
    // True means that the page used the event itself: it goes back one step and keeps the number
    // typed. The second back, from the first step, leaves for /depart.
    EXPECT_TRUE(routeur->handleBack());
    reposer();
    EXPECT_EQ(ecran()->etape(), Auth::CodeOublieScreen::Etape::numero);
    EXPECT_EQ(saisie(u"numero"_s)->text(), u"0701020304"_s);
    routeur->handleBack();
    reposer();
    EXPECT_EQ(location(), u"/depart"_s);
}

} // namespace
