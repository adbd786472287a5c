// The trade question and "Mon activité", driven with clicks over the real activity notifier, the
// contract server's shop routes and a faked secure store: what each answer sends to the server
// (the trade and features, the type of shop), and what an owner and a seller may touch.
#include "core/storage/secure_storage_provider.h"
#include "features/activite/activite.h"
#include "features/auth/auth.h"
#include "features/settings/activite/ecrans_activite.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"

#include "support/captures.h"
#include "support/contract_server.h"
#include "support/contract_server_boutiques.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/reduced_motion.h"
#include "support/test_app.h"
#include "support/session_fixe.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;
using Testing::waitUntil;

namespace {

using Testing::SessionFixe;

// Text of the snackbar on display. With no snackbar, or none holding a label of that name, it is
// an empty string, so a test can poll it in waitUntil before the message appears.
QString texteToast()
{
    QWidget *toast = Shared::AppSnackbar::courant();
    auto *label = toast ? toast->findChild<QLabel *>(u"messageToast"_s) : nullptr;
    return label ? label->text() : QString();
}

// A body that is not a JSON object gives an empty object, so a comparison on one of its values
// fails with a readable difference instead of stopping the run.
QJsonObject corps(const Testing::FakeServer::Request &r)
{
    return QJsonDocument::fromJson(r.body).object();
}

// Keeps the order of the array, so comparing with an expected list checks the order of the
// features as well as their names. A value that is not an array gives an empty list.
QStringList cles(const QJsonValue &liste)
{
    QStringList resultat;
    for (const QJsonValue &v : liste.toArray())
        resultat << v.toString();
    return resultat;
}

// Each call to demarrer builds a new server, store and container and fills the server's shop
// before the container reads it. The tests then act on a real screen through the static helpers,
// which find widgets by object name, and read the outcome in two places: the notifier's state
// (activite) and the requests the server logged (envoisActivite, envoisType).
class EcransActiviteTest : public ::testing::Test {
protected:
    Testing::ReducedMotion motion;
    // One device and one server a start: each case of a table begins afresh.
    std::unique_ptr<Testing::ContractServer> serveur;
    // Not owned here: demarrer takes it again from each new server, so a copy must not be kept
    // from one start to the next.
    Testing::BoutiquesServeur *boutiques = nullptr;
    // Shared with the container through the storage override, so values put here are what the
    // application code reads.
    std::shared_ptr<Testing::FakeSecureStorage> magasin;
    std::unique_ptr<State::ProviderContainer> container;
    // Hold the listened providers alive for the whole start. They belong to the container and are
    // dropped before it.
    std::vector<State::Subscription> abonnements;

    void TearDown() override { arreter(); }
    // Called by TearDown and at the top of every demarrer, so it also has to work when nothing was
    // started: the wait is skipped without a server, and clearing or resetting empty members does
    // nothing.
    void arreter()
    {
        if (serveur)
            attendreLesReponses();
        Shared::AppSnackbar::masquer();
        // The order matters: subscriptions go before the container that issued them, and the
        // container before the server, because its HTTP client was built on that server.
        abonnements.clear();
        container.reset();
        serveur.reset();
    }

    // The owner (or another user) of "b1", whose record says the type of shop typed at sign-up,
    // the features its data uses and, when given, its profile.
    void demarrer(std::optional<QString> type, QStringList utilisees = {}, const char *role = "OWNER",
                  std::optional<ActiviteBoutique> profil = std::nullopt, QString nom = u"Awa Koné"_s)
    {
        // Ending the previous start here lets a table test call demarrer in a loop, with no
        // request, snackbar or stored value passing from one case to the next.
        arreter();
        serveur = std::make_unique<Testing::ContractServer>();
        boutiques = &Testing::servirBoutiquesEtEquipe(*serveur);
        magasin = std::make_shared<Testing::FakeSecureStorage>();
        serveur->ajouterBoutique(u"b1"_s, u"Chez Awa"_s);
        // Without a type the record is left without "type_commerce", which is a different case
        // from a type that matches no chip.
        if (type)
            boutiques->completerBoutique(u"b1"_s, {{"type_commerce", *type}});
        // Without a profile the shop has no trade yet: activite() is then known but its metier()
        // is empty, the state in which the question is asked.
        if (profil)
            boutiques->completerBoutique(u"b1"_s, profil->toJson());
        if (!utilisees.isEmpty())
            boutiques->utiliserFonctions(u"b1"_s, utilisees);
        auto utilisateur = Testing::Coque::patron();
        // Role and name are replaced on a copy of the fixture's owner before it is used, so the
        // stored role and the session below agree.
        utilisateur.role = QString::fromLatin1(role);
        utilisateur.nom = nom;
        serveur->ajouterCompte(utilisateur.token, {u"b1"_s});
        // The same token, role and shop as in the fixed session, so code that reads the store and
        // code that reads the auth state see one user.
        magasin->values[u"kovalu_jwt"_s] = utilisateur.token;
        magasin->values[u"kovalu_role"_s] = utilisateur.role;
        magasin->values[u"kovalu_boutique_id"_s] = u"b1"_s;
        // Only the store, the HTTP client and the session are replaced; the activity notifier
        // stays the real one. The session is captured by value because the provider may build it
        // after this function has returned.
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur->http()),
            Auth::authStateProvider.overrideWith([utilisateur] { return std::make_unique<SessionFixe>(utilisateur); }),
        });
        // Kept alive as the application root keeps it.
        abonnements.push_back(container->listen(Activite::activiteSuitLaBoutiqueProvider, [](const auto &) {}));
        // The screens open on a loaded profile and shop record, as they do once the shell shows.
        abonnements.push_back(container->listen(Auth::boutiqueInfoProvider, [](const auto &) {}));
        // Both are needed before a screen opens: the profile says whether a trade exists, and the
        // shop record carries the declared type from which a card is preselected.
        ASSERT_TRUE(waitUntil([&] {
            return container->read(Activite::activiteActiveProvider).connue() && container->read(Auth::boutiqueInfoProvider).hasValue();
        }));
    }

    // What was sent has been answered and what the answers started has run (a type sent after
    // the trade included).
    void attendreLesReponses()
    {
        // Equal counts mean that no request is in flight at this moment, not that none will
        // follow.
        const auto repondu = [&] { return serveur->http().answered() == int(serveur->http().requests().size()); };
        // An answer can start another request, so one wait is not enough. With a trade and a type:
        // the first round sees the PUT answered and lets its follow-up run, which sends the PATCH;
        // the second round waits for that one; the third leaves room for one more step.
        for (int tour = 0; tour < 3; ++tour) {
            ASSERT_TRUE(waitUntil(repondu));
            ASSERT_TRUE(Testing::waitUntilIdle());
        }
    }

    ActiviteBoutique activite() const { return container->read(Activite::activiteActiveProvider); }
    // Paths are given here without the "/api/v1" prefix, whereas failRequest on the underlying
    // fake server is given the full path.
    QList<Testing::FakeServer::Request> envoisActivite() const { return serveur->requetes(u"PUT"_s, u"/boutiques/b1/activite"_s); }
    // The type of shop goes to the shop record itself, apart from the trade and features, so the
    // two kinds of request are counted separately.
    QList<Testing::FakeServer::Request> envoisType() const { return serveur->requetes(u"PATCH"_s, u"/boutiques/b1"_s); }

    // Sends a real mouse press and release at the centre of the button, so a disabled button
    // ignores it as it would for a user. A missing button fails with its name.
    static void cliquer(QWidget *ecran, const QString &nom)
    {
        auto *cible = ecran->findChild<QAbstractButton *>(nom);
        ASSERT_TRUE(cible) << nom.toStdString();
        QTest::mouseClick(cible, Qt::LeftButton, {}, cible->rect().center());
    }
    // A button that does not exist counts as not chosen, which lets waitUntil poll this while the
    // screen is still filling.
    static bool choisie(QWidget *ecran, const QString &nom)
    {
        auto *cible = ecran->findChild<QAbstractButton *>(nom);
        return cible && cible->isChecked();
    }
    static QString texte(QWidget *ecran, const QString &nom)
    {
        auto *label = ecran->findChild<QLabel *>(nom);
        return label ? label->text() : QString();
    }
    // The switches all have the object name "interrupteur", so the row named after the feature's
    // key is found first and the box is searched inside it. Null means that the feature has no
    // row, which is how a test checks that a trade does not propose it.
    static QCheckBox *interrupteur(QWidget *ecran, const Fonction f)
    {
        auto *rangee = ecran->findChild<QWidget *>(u"fonction_"_s + f.cle());
        return rangee ? rangee->findChild<QCheckBox *>(u"interrupteur"_s) : nullptr;
    }
    // Goes through the feature's row like interrupteur, since the subtitles share one object name
    // too.
    static QString sousTitre(QWidget *ecran, const Fonction f)
    {
        auto *rangee = ecran->findChild<QWidget *>(u"fonction_"_s + f.cle());
        auto *label = rangee ? rangee->findChild<QLabel *>(u"sousTitre"_s) : nullptr;
        return label ? label->text() : QString();
    }
    // Null when the screen has no such button; the read-only test relies on that.
    static Shared::AppButton *bouton(QWidget *ecran, const QString &nom) { return ecran->findChild<Shared::AppButton *>(nom); }
};

// Each case opens the question on a new shop without a trade, plays its clicks, then compares the
// one PUT and the possible PATCH with what is expected. The notifier's state is used only to know
// when to look.
TEST_F(EcransActiviteTest, LaQuestionEnregistreLeMetierEtLesFonctionsDeLaReponse)
{
    struct Cas {
        const char *nom;
        // Empty when the shop record carries no type at all.
        std::optional<QString> type;
        QStringList utilisees;
        QString carteOuverte;   // selected at opening
        QStringList clics;      // in order; "continuer" included
        QString metier;
        QStringList fonctions;
        // Empty means that no PATCH may leave, not that an empty type is sent.
        std::optional<QString> typeEnvoye;
    };
    // The expected features are the trade's own, then what the type adds, then the used ones that
    // the trade proposes. For "Téléphonie" with "fidelite" and "tables" in use: "credits" and
    // "arrivages" come from the shop trade, "imei" from the type, "fidelite" from use, and
    // "tables" is dropped because a shop does not propose it. A restaurant starts from nothing, so
    // without data its list is empty. Only the shop trade has a second step, hence its two
    // "continuer".
    const QList<Cas> cas{
        {"un maquis ne reprend que les fonctions utilisées qu'un restaurant propose", u"Maquis du carrefour"_s,
         {u"devis"_s, u"tables"_s, u"inventaire"_s}, u"carteMetier_RESTAURANT"_s, {u"continuer"_s}, u"RESTAURANT"_s,
         {u"tables"_s, u"inventaire"_s}, std::nullopt},
        {"un maquis sans données n'a aucune fonction", u"Maquis du carrefour"_s, {}, u"carteMetier_RESTAURANT"_s,
         {u"continuer"_s}, u"RESTAURANT"_s, {}, std::nullopt},
        {"la téléphonie passe par le type, garde son type et ajoute l'IMEI", u"Téléphonie"_s, {u"fidelite"_s, u"tables"_s},
         u"carteMetier_BOUTIQUE"_s, {u"continuer"_s, u"continuer"_s}, u"BOUTIQUE"_s,
         {u"credits"_s, u"arrivages"_s, u"imei"_s, u"fidelite"_s}, std::nullopt},
        {"« Autre chose » donne les fonctions de base et n'envoie jamais « Autre »", u"Téléphonie"_s, {},
         u"carteMetier_BOUTIQUE"_s, {u"continuer"_s, u"type_Autre chose"_s, u"continuer"_s}, u"BOUTIQUE"_s,
         {u"credits"_s, u"arrivages"_s}, std::nullopt},
        {"une puce retirée vaut un type absent", u"Téléphonie"_s, {}, u"carteMetier_BOUTIQUE"_s,
         {u"continuer"_s, u"type_Téléphonie"_s, u"continuer"_s}, u"BOUTIQUE"_s, {u"credits"_s, u"arrivages"_s}, std::nullopt},
        {"un autre type est enregistré sur la boutique", u"Alimentation"_s, {}, u"carteMetier_BOUTIQUE"_s,
         {u"continuer"_s, u"type_Mode"_s, u"continuer"_s}, u"BOUTIQUE"_s, {u"credits"_s, u"arrivages"_s, u"tailles_couleurs"_s},
         u"Mode"_s},
        {"un type absent de la boutique choisi ensuite", std::nullopt, {}, u"carteMetier_BOUTIQUE"_s,
         {u"continuer"_s, u"type_Téléphonie"_s, u"continuer"_s}, u"BOUTIQUE"_s, {u"credits"_s, u"arrivages"_s, u"imei"_s},
         u"Téléphonie"_s},
        {"une carte choisie l'emporte sur le type déclaré", u"Téléphonie"_s, {}, u"carteMetier_BOUTIQUE"_s,
         {u"carteMetier_DEPOT"_s, u"continuer"_s}, u"DEPOT"_s,
         {u"devis"_s, u"credits"_s, u"arrivages"_s, u"inventaire"_s, u"transferts"_s}, std::nullopt},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        demarrer(c.type, c.utilisees);
        // demarrer has waited for the profile to be known, so an empty trade here means that the
        // shop has none, not that it is still loading.
        ASSERT_FALSE(activite().metier());
        // Made inside the loop and gone before the next demarrer, which destroys the container
        // that the screen was given.
        auto ecran = std::make_unique<Settings::QuestionMetierScreen>(*container);
        ecran->resize(420, 860);
        ecran->show();
        // The clicks must not start before the card is preselected, as some cases only press
        // "continuer" and count on that choice.
        EXPECT_TRUE(waitUntil([&] { return choisie(ecran.get(), c.carteOuverte); }));
        // There is no wait between clicks: pressing "continuer" on the trade step has to show the
        // type step before the call returns.
        for (const QString &clic : c.clics)
            cliquer(ecran.get(), clic);
        // The state and the request are two separate effects, so both are awaited before the
        // request is read.
        ASSERT_TRUE(waitUntil([&] { return activite().metier().has_value() && !envoisActivite().isEmpty(); }));
        attendreLesReponses();
        const auto envois = envoisActivite();
        // One answer gives one PUT, even when the user went through both steps.
        ASSERT_EQ(envois.size(), 1);
        EXPECT_EQ(corps(envois.front()).value(u"metier"_s).toString(), c.metier);
        EXPECT_EQ(cles(corps(envois.front()).value(u"fonctions"_s)), c.fonctions);
        // The type leaves once the trade is answered: on a loaded machine, after the rounds above.
        if (c.typeEnvoye)
            ASSERT_TRUE(waitUntil([&] { return !envoisType().isEmpty(); }));
        // Waits for the answer to the PATCH when there is one. When none is expected, this gives a
        // stray one time to show up before the list is checked.
        attendreLesReponses();
        const auto types = envoisType();
        if (c.typeEnvoye) {
            ASSERT_EQ(types.size(), 1);
            // The whole body is compared, so the PATCH may carry nothing but the type.
            EXPECT_EQ(corps(types.front()), (QJsonObject{{"type_commerce", *c.typeEnvoye}}));
        } else {
            EXPECT_TRUE(types.isEmpty());
        }
        ecran.reset();
    }
}

// One screen goes through both widths. Each pass ends back on the trade step, which is what lets
// the second pass begin with the same checks.
TEST_F(EcransActiviteTest, LaQuestionDemandeLeTypeEtNeSeQuitteJamais)
{
    demarrer(u"Pagnes et wax"_s);
    auto ecran = std::make_unique<Settings::QuestionMetierScreen>(*container);
    for (const int largeur : {420, 1100}) {
        ecran->resize(largeur, 860);
        ecran->show();
        EXPECT_TRUE(waitUntil([&] { return choisie(ecran.get(), u"carteMetier_BOUTIQUE"_s); }));
        // Only the first word of "Awa Koné" is used in the greeting.
        EXPECT_EQ(texte(ecran.get(), u"bienvenue"_s), u"Bienvenue Awa"_s);
        EXPECT_EQ(texte(ecran.get(), u"titre"_s), u"Que faites-vous ?"_s);
        Testing::capture(*ecran, u"question_metier_%1"_s.arg(largeur));
        cliquer(ecran.get(), u"continuer"_s);
        EXPECT_EQ(texte(ecran.get(), u"titre"_s), u"Vous vendez quoi ?"_s);
        // A declared type that is none of the chips is "Autre chose".
        EXPECT_TRUE(choisie(ecran.get(), u"type_Autre chose"_s));
        EXPECT_FALSE(choisie(ecran.get(), u"type_Mode"_s));
        Testing::capture(*ecran, u"question_type_%1"_s.arg(largeur));
        // True means that the screen has handled the back key. On the type step it returns to the
        // trade; on the trade step it is handled too, but nothing moves.
        EXPECT_TRUE(ecran->retour());
        EXPECT_FALSE(ecran->etapeType());
        EXPECT_EQ(texte(ecran.get(), u"titre"_s), u"Que faites-vous ?"_s);
        EXPECT_TRUE(ecran->retour()); // the back key never leaves the question
        EXPECT_FALSE(ecran->etapeType());
    }
    // Going forward to the type step and back sends nothing: the PUT leaves only with the final
    // "continuer".
    EXPECT_TRUE(envoisActivite().isEmpty());
}

// A name made only of spaces counts as missing, and the greeting then ends without a trailing
// space. The screen need not be shown, since the label is already filled when it is built.
TEST_F(EcransActiviteTest, LaQuestionSaluePersonneQuandLeNomManque)
{
    demarrer(u"Maquis"_s, {}, "OWNER", std::nullopt, u"  "_s);
    Settings::QuestionMetierScreen ecran(*container);
    EXPECT_EQ(texte(&ecran, u"bienvenue"_s), u"Bienvenue"_s);
}

TEST_F(EcransActiviteTest, UnRefusDuServeurResteSurLaQuestion)
{
    demarrer(u"Maquis"_s);
    // Set before the click, so the PUT meets the refusal and not the contract route.
    serveur->http().failRequest(u"PUT"_s, u"/api/v1/boutiques/b1/activite"_s, 1,
                                Testing::FakeServer::json(403, QJsonObject{{"detail", "Abonnement expiré"}}));
    auto ecran = std::make_unique<Settings::QuestionMetierScreen>(*container);
    ecran->resize(420, 860);
    ecran->show();
    cliquer(ecran.get(), u"continuer"_s);
    // The snackbar shows the "detail" text of the server's answer as it is.
    ASSERT_TRUE(waitUntil([&] { return texteToast() == u"Abonnement expiré"_s; }));
    // The button has to leave its loading state, otherwise the owner could not answer again.
    EXPECT_TRUE(waitUntil([&] { return !bouton(ecran.get(), u"continuer"_s)->loading(); }));
    // A refused trade leaves no trace: the notifier goes on without one, and no type is sent after
    // it.
    EXPECT_FALSE(activite().metier());
    EXPECT_TRUE(envoisType().isEmpty());
}

// With no trade saved, the card comes from the declared type: "Maquis du carrefour" selects the
// restaurant. Saving then closes the screen through its fermer callback.
TEST_F(EcransActiviteTest, MonActiviteSansMetierPartDuTypeDeclareEtSEnregistre)
{
    demarrer(u"Maquis du carrefour"_s, {u"tables"_s, u"devis"_s});
    auto ecran = std::make_unique<Settings::MonActiviteScreen>(*container);
    // A count rather than a flag, so a second call to fermer can be told from the first.
    int fermetures = 0;
    ecran->fermer = [&] { ++fermetures; };
    ecran->resize(420, 860);
    ecran->show();
    ASSERT_TRUE(waitUntil([&] { return choisie(ecran.get(), u"carteMetier_RESTAURANT"_s); }));
    // The working trade differs from none: the owner may save at once.
    EXPECT_TRUE(bouton(ecran.get(), u"enregistrer"_s)->isEnabled());
    // "tables" is in use and a restaurant proposes it, yet no switch is on at opening. The used
    // features are added when a card is chosen, as the next test shows.
    EXPECT_EQ(ecran->fonctions(), QList<Fonction>());
    cliquer(ecran.get(), u"enregistrer"_s);
    ASSERT_TRUE(waitUntil([&] { return fermetures == 1; }));
    EXPECT_EQ(texteToast(), u"Activité enregistrée : Restaurant et maquis"_s);
    EXPECT_EQ(activite(), ActiviteBoutique(true, Metier::restaurant, {}));
    ASSERT_EQ(envoisActivite().size(), 1);
}

// The saved set is "credits" and "arrivages", with "fidelite" and "tables" in use. The steps build
// on one another: each one starts from the switches left by the one before.
TEST_F(EcransActiviteTest, MonActiviteSuitLesCartesEtLesInterrupteursDuPatron)
{
    demarrer(u"Téléphonie"_s, {u"fidelite"_s, u"tables"_s}, "OWNER",
             ActiviteBoutique(true, Metier::boutique, {Fonction::credits, Fonction::arrivages}));
    ASSERT_TRUE(waitUntil([&] { return activite().metier() == Metier(Metier::boutique); }));
    auto ecran = std::make_unique<Settings::MonActiviteScreen>(*container);
    ecran->resize(420, 1100);
    ecran->show();
    ASSERT_TRUE(waitUntil([&] { return choisie(ecran.get(), u"carteMetier_BOUTIQUE"_s); }));
    // "fidelite" is used but switched off, so its subtitle adds that the data is kept. It is
    // polled because the sentence depends on the shop's used features being loaded.
    ASSERT_TRUE(waitUntil([&] { return sousTitre(ecran.get(), Fonction::fidelite).endsWith(u". Vos données restent gardées."_s); }));
    EXPECT_EQ(texte(ecran.get(), u"explication"_s), u"Seuls les outils de votre métier s’affichent. Changer ne supprime rien."_s);
    // "credits" is on, so it shows its plain description.
    EXPECT_EQ(sousTitre(ecran.get(), Fonction::credits), Fonction(Fonction::credits).description());
    auto *enregistrer = bouton(ecran.get(), u"enregistrer"_s);
    // The screen shows exactly what is saved, so there is nothing to save yet.
    EXPECT_FALSE(enregistrer->isEnabled());
    Testing::capture(*ecran, u"mon_activite_patron_420"_s);

    // click() acts on the box directly, wherever its row lies on the screen, while cliquer aims at
    // a position.
    interrupteur(ecran.get(), Fonction::fidelite)->click();
    EXPECT_TRUE(enregistrer->isEnabled());
    // Once the feature is on, the sentence about kept data goes away.
    EXPECT_EQ(sousTitre(ecran.get(), Fonction::fidelite), Fonction(Fonction::fidelite).description());
    interrupteur(ecran.get(), Fonction::fidelite)->click();
    EXPECT_FALSE(enregistrer->isEnabled());
    // Off and on again: the same set in another order is no change.
    interrupteur(ecran.get(), Fonction::credits)->click();
    interrupteur(ecran.get(), Fonction::credits)->click();
    // "credits" left the first place and came back in the last, which gives "arrivages" then
    // "credits". The save button compares sets, so it stays disabled.
    EXPECT_EQ(ecran->fonctions(), (QList<Fonction>{Fonction::arrivages, Fonction::credits}));
    EXPECT_FALSE(enregistrer->isEnabled());

    // Another trade and back: the switches restart from the trade's defaults plus what is used.
    interrupteur(ecran.get(), Fonction::devis)->click();
    cliquer(ecran.get(), u"carteMetier_RESTAURANT"_s);
    EXPECT_TRUE(choisie(ecran.get(), u"carteMetier_RESTAURANT"_s));
    // A restaurant has no default features, so only the used ones that it proposes are on.
    // "credits" and "arrivages" are gone with the shop trade.
    EXPECT_EQ(ecran->fonctions(), (QList<Fonction>{Fonction::fidelite, Fonction::tables}));
    EXPECT_TRUE(interrupteur(ecran.get(), Fonction::tables)->isChecked());
    EXPECT_FALSE(interrupteur(ecran.get(), Fonction::devis)); // not proposed to a restaurant
    cliquer(ecran.get(), u"carteMetier_BOUTIQUE"_s);
    // Coming back does not restore the saved pair: "imei" is added by the type "Téléphonie" and
    // "fidelite" by its use. That differs from what is saved, so saving becomes possible.
    EXPECT_EQ(ecran->fonctions(),
              (QList<Fonction>{Fonction::credits, Fonction::arrivages, Fonction::imei, Fonction::fidelite}));
    // The switch turned on by hand before the change of trade is lost.
    EXPECT_FALSE(interrupteur(ecran.get(), Fonction::devis)->isChecked());
    EXPECT_TRUE(bouton(ecran.get(), u"enregistrer"_s)->isEnabled());
    ecran->resize(1100, 900);
    Testing::capture(*ecran, u"mon_activite_patron_1100"_s);
}

// Tells two failures apart. A 403 is a decision of the server: its message is shown, the screen
// stays and the old trade returns. A 503 only means that the server cannot answer now: the choice
// is kept on the device and the screen closes as after a success.
TEST_F(EcransActiviteTest, MonActiviteFermeSurUnChoixGardeEtResteSurUnRefus)
{
    struct Cas {
        const char *nom;
        Testing::FakeServer::Response reponse;
        QString message;
        bool fermee;
    };
    const QList<Cas> cas{
        {"refus avec son message", Testing::FakeServer::json(403, QJsonObject{{"detail", "Réservé au patron."}}),
         u"Réservé au patron."_s, false},
        {"serveur en panne : gardé et envoyé plus tard", Testing::FakeServer::json(503, QJsonObject{}),
         u"Activité enregistrée : Dépôt et grossiste"_s, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // No declared type here, so the selected card can only come from the saved profile.
        demarrer(std::nullopt, {}, "OWNER", ActiviteBoutique(true, Metier::boutique, {Fonction::credits}));
        ASSERT_TRUE(waitUntil([&] { return activite().metier() == Metier(Metier::boutique); }));
        serveur->http().failRequest(u"PUT"_s, u"/api/v1/boutiques/b1/activite"_s, 1, c.reponse);
        auto ecran = std::make_unique<Settings::MonActiviteScreen>(*container);
        int fermetures = 0;
        ecran->fermer = [&] { ++fermetures; };
        ecran->resize(420, 900);
        ecran->show();
        ASSERT_TRUE(waitUntil([&] { return choisie(ecran.get(), u"carteMetier_BOUTIQUE"_s); }));
        cliquer(ecran.get(), u"carteMetier_DEPOT"_s);
        cliquer(ecran.get(), u"enregistrer"_s);
        // The snackbar of the previous case was hidden by arreter, so a match belongs to this
        // case.
        ASSERT_TRUE(waitUntil([&] { return texteToast() == c.message; }));
        // The closing is counted only after everything has settled, so a late close after a
        // refusal would be seen.
        attendreLesReponses();
        EXPECT_EQ(fermetures, c.fermee ? 1 : 0);
        // After the 503 the notifier already holds the new trade; after the 403 it is back on the
        // saved one.
        EXPECT_EQ(activite().metier(), c.fermee ? Metier(Metier::depot) : Metier(Metier::boutique));
        if (!c.fermee) {
            // Still the owner's working choice, to try again.
            EXPECT_TRUE(choisie(ecran.get(), u"carteMetier_DEPOT"_s));
            EXPECT_TRUE(bouton(ecran.get(), u"enregistrer"_s)->isEnabled());
        }
    }
}

// A manager sees the same cards and switches as the owner, with their saved state, but can change
// none of them.
TEST_F(EcransActiviteTest, MonActiviteEstEnLectureSeulePourLesAutres)
{
    demarrer(u"Téléphonie"_s, {}, "MANAGER", ActiviteBoutique(true, Metier::boutique, {Fonction::credits}));
    ASSERT_TRUE(waitUntil([&] { return activite().metier() == Metier(Metier::boutique); }));
    auto ecran = std::make_unique<Settings::MonActiviteScreen>(*container);
    for (const int largeur : {420, 1100}) {
        ecran->resize(largeur, 900);
        ecran->show();
        ASSERT_TRUE(waitUntil([&] { return choisie(ecran.get(), u"carteMetier_BOUTIQUE"_s); }));
        EXPECT_EQ(texte(ecran.get(), u"explication"_s), u"Seul le patron peut changer le métier de la boutique."_s);
        // The card takes a real click and must ignore it: the selection stays where the saved
        // profile puts it.
        cliquer(ecran.get(), u"carteMetier_DEPOT"_s);
        EXPECT_TRUE(choisie(ecran.get(), u"carteMetier_BOUTIQUE"_s));
        EXPECT_FALSE(choisie(ecran.get(), u"carteMetier_DEPOT"_s));
        // The switch is disabled but still checked, so the user can read which features the shop
        // has.
        EXPECT_FALSE(interrupteur(ecran.get(), Fonction::credits)->isEnabled());
        EXPECT_TRUE(interrupteur(ecran.get(), Fonction::credits)->isChecked());
        // The button does not exist, rather than being hidden or disabled: findChild would return
        // it in those cases too.
        EXPECT_FALSE(bouton(ecran.get(), u"enregistrer"_s));
        Testing::capture(*ecran, u"mon_activite_vendeur_%1"_s.arg(largeur));
    }
    EXPECT_TRUE(envoisActivite().isEmpty());
}

} // namespace
