// Every public screen and step at a narrow and a desktop width, for a person to look at
// (KOVALU_SCREENSHOTS); each must at least open and show its title.
#include "ecrans_fixture.h"

#include "features/auth/saisie_codes.h"

namespace {

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::Ecrans;

// Opens the public screens one after the other at the width given as parameter, checks titles and
// captures each step. The simple screens are reached by their path alone; registration and the two
// recovery flows are then played against the fake accounts, since their later steps open only
// after the earlier ones. The accounts are prepared before the application starts.
class Visite : public Ecrans, public ::testing::WithParamInterface<int> {};

TEST_P(Visite, ChaqueEcranEtChaqueEtape)
{
    const int largeur = GetParam();
    // The limit is 900: a width of 400 gives names ending in _etroit and 1100 in _bureau, so the
    // two runs do not overwrite each other's captures.
    const QString suffixe = largeur < 900 ? u"_etroit"_s : u"_bureau"_s;
    verification = true;
    codeOublie = true;
    comptes.exigerVerification(true);
    // The telephone account serves the forgotten code below, and the email account the forgotten
    // password.
    comptes.ajouterCompteTelephone(u"0701020304"_s, u"2468"_s, u"Yao"_s);
    comptes.ajouterCompteEmail(u"awa@exemple.ci"_s, u"secret1"_s, u"Awa"_s);
    demarrer(u"/bienvenue"_s, {}, largeur);
    capture(u"visite_bienvenue"_s + suffixe);

    const std::pair<const char *, const char *> simples[] = {
        {"/login", "Content de vous revoir"}, {"/login-pin", "Entrer dans la boutique"},
        {"/register/email", "Créer ma boutique"}, {"/mot-de-passe-oublie", "Mot de passe oublié"}, {"/code-oublie", "Code oublié"}};
    for (const auto &[chemin, attendu] : simples) {
        routeur->go(QString::fromLatin1(chemin));
        reposer();
        EXPECT_EQ(titre(), QString::fromUtf8(attendu)) << chemin;
        // Slashes cannot stay in a file name: /register/email becomes
        // visite_register_email_bureau.
        capture(u"visite"_s + QString::fromLatin1(chemin).replace(u'/', u'_') + suffixe);
    }

    // The telephone registration, step by step.
    routeur->go(u"/register"_s);
    reposer();
    capture(u"visite_register_numero"_s + suffixe);
    saisie(u"numero"_s)->setText(u"0707070707"_s);
    bouton(u"Continuer"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return titre() == u"Le code reçu par SMS"; }));
    reposer();
    capture(u"visite_register_code"_s + suffixe);
    // The code is read back from the fake accounts, where the request just made has put it.
    // Entering it whole moves to the next step without a button.
    trouver<Auth::ChampCodeOtp>(u"ChampCodeOtp"_s)->saisie()->insert(comptes.dernierCodeSms(u"0707070707"_s).value());
    reposer();
    EXPECT_EQ(titre(), u"Votre boutique"_s);
    capture(u"visite_register_boutique"_s + suffixe);
    saisie(u"nom"_s)->setText(u"Awa"_s);
    saisie(u"nomBoutique"_s)->setText(u"Chez Awa"_s);
    bouton(u"Continuer"_s)->click();
    reposer();
    EXPECT_EQ(titre(), u"Votre code secret"_s);
    capture(u"visite_register_code_secret"_s + suffixe);

    // The forgotten code and password past their first step.
    routeur->go(u"/code-oublie"_s, u"0701020304"_s);
    // The number travels with the navigation, so the first step can be sent without typing it.
    reposer();
    bouton(u"Recevoir le code par SMS"_s)->click();
    ASSERT_TRUE(Testing::waitUntil([&] { return titre() == u"Le code reçu par SMS"; }));
    reposer();
    capture(u"visite_code_oublie_sms"_s + suffixe);
    trouver<Auth::ChampCodeOtp>(u"ChampCodeOtp"_s)->saisie()->insert(u"123456"_s);
    reposer();
    EXPECT_EQ(titre(), u"Votre nouveau code"_s);
    capture(u"visite_code_oublie_nouveau"_s + suffixe);
    routeur->go(u"/mot-de-passe-oublie"_s, u"awa@exemple.ci"_s);
    reposer();
    bouton(u"Recevoir le code"_s)->click();
    // This step opens only after the server's answer, so it is awaited, unlike the steps that
    // change on the spot.
    ASSERT_TRUE(Testing::waitUntil([&] { return titre() == u"Choisissez un nouveau mot de passe"; }));
    reposer();
    capture(u"visite_mot_de_passe_nouveau"_s + suffixe);
}

// Each width is a test of its own, starting from a new fixture.
INSTANTIATE_TEST_SUITE_P(Largeurs, Visite, ::testing::Values(400, 1100));

} // namespace
