// The team screen and the member form against the contract fake: what the owner and staff see,
// what a creation and an edit send (code, telephone, post, shops), the access sheet and its
// WhatsApp link, a retry after a half-done creation, the removal.
#include "core/liens_externes.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "features/activite/activite.h"
#include "features/users/formulaire_membre.h"
#include "features/users/users.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/dialogue.h"

#include "support/captures.h"
#include "support/contract_server.h"
#include "support/contract_server_boutiques.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/reduced_motion.h"
#include "support/test_app.h"
#include "features/users/users_screen.h"
#include "support/session_fixe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::ContractServer;
using Testing::waitUntil;

namespace {

using Testing::SessionFixe;

TEST(CodeAuHasard, QuatreChiffresZerosEnTeteCompris)
{
    bool zeroEnTete = false;
    QSet<QString> vus;
    // With evenly drawn codes about one in ten starts with 0, so 3000 draws without one is
    // practically impossible. The same draws give roughly 2590 distinct codes out of 10000, which
    // leaves the bound of 2000 a wide margin against chance.
    for (int i = 0; i < 3000; ++i) {
        const QString code = Users::codeAuHasard();
        ASSERT_TRUE(QRegularExpression(u"^\\d{4}$"_s).match(code).hasMatch()) << code.toStdString();
        zeroEnTete = zeroEnTete || code.startsWith(u'0');
        vus.insert(code);
    }
    EXPECT_TRUE(zeroEnTete);
    EXPECT_GT(vus.size(), 2000);
}

TEST(MessageAccesVendeur, ExpliqueLaConnexionSansLeCode)
{
    // The number loses its outer spaces but keeps the inner ones as typed. The function is not
    // given the code at all, so the message can only say that it will be told in person.
    EXPECT_EQ(Users::messageAccesVendeur(u"Fatou"_s, u" 07 01 02 03 04 "_s),
              u"Bonjour Fatou, tu fais maintenant partie de l’équipe sur Kovalu. Installe l’application "
              "(https://kovalu.app/telecharger), choisis « Je travaille dans une boutique », puis tape ton numéro "
              "(07 01 02 03 04). Ton code secret, je te le donne de vive voix."_s);
}

TEST(RepartirBoutiques, LaBoutiquePrincipaleEtLaListe)
{
    using R = Users::RepartitionBoutiques;
    // `avant` is the member's previous list, `courante` the shop being worked in and `cochees` the
    // ticked shops in ticking order. `attendu` is empty when nothing is ticked: there is then no
    // main shop, and the function returns no result rather than an empty list.
    struct Cas {
        const char *nom;
        QStringList avant;
        std::optional<QString> courante;
        QStringList cochees;
        std::optional<R> attendu;
    } cas[] = {
        // A new member while B is current, A ticked after B: the current shop leads.
        {"creation", {}, u"B"_s, {u"B"_s, u"A"_s}, R{u"B"_s, {u"B"_s, u"A"_s}}},
        // Shops A then B, A current: C ticked, A unticked: neither A is ticked, B leads.
        {"mutation", {u"A"_s, u"B"_s}, u"A"_s, {u"B"_s, u"C"_s}, R{u"B"_s, {u"B"_s, u"C"_s}}},
        // The first previous shop wins over the current one.
        {"ancienne", {u"C"_s, u"A"_s}, u"A"_s, {u"A"_s, u"C"_s}, R{u"C"_s, {u"C"_s, u"A"_s}}},
        {"sans courante", {}, std::nullopt, {u"D"_s, u"A"_s}, R{u"D"_s, {u"D"_s, u"A"_s}}},
        {"rien de coche", {u"A"_s}, u"A"_s, {}, std::nullopt},
    };
    for (const auto &c : cas)
        EXPECT_EQ(Users::repartirBoutiques(c.avant, c.courante, c.cochees), c.attendu) << c.nom;
}

// Runs the real screen against the contract fake, with storage, links and session replaced.
// Members, `restaurant` and `profilIndisponible` must be set before ouvrir(), which reads the
// flags once to build its overrides and waits for the first list.
class EquipeTest : public ::testing::Test {
protected:
    ContractServer serveur;
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Testing::Coque::LiensNotes> liens = std::make_shared<Testing::Coque::LiensNotes>();
    Testing::ReducedMotion motion;
    // The screen keeps using the container, so the window must die before it. Declaring `fenetre`
    // after `container` ensures that, and TearDown resets the window earlier still.
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<QWidget> fenetre;
    // Owned by `fenetre` through Qt parenting, so it dangles once the window is reset.
    Users::UsersScreen *ecran = nullptr;
    bool restaurant = false;
    bool profilIndisponible = false;

    ContractServer::Utilisateur patron{.id = u"patron"_s, .nom = u"Awa Koné"_s, .role = u"OWNER"_s, .jeton = u"jeton-patron"_s,
                                       .boutiques = {u"b1"_s}, .email = u"awa@exemple.ci"_s, .motDePasse = u"secret"_s,
                                       .telephone = u"0700000000"_s, .codePin = u"1111"_s};

    // visible() searches every top-level window of the application, so a dialog left open here
    // could be found by the next test.
    void TearDown() override
    {
        Shared::AppSnackbar::masquer();
        Testing::fermerLesDialogues();
        fenetre.reset();
    }

    // The token is built from the id, so "m1" gets "jeton-m1" and members cannot share one.
    // Without `poste` the member has no post.
    void membre(const QString &id, const QString &nom, const QStringList &boutiques, std::optional<QString> telephone = {},
                std::optional<QString> poste = {})
    {
        serveur.enregistrerUtilisateur({.id = id, .nom = nom, .role = u"MANAGER"_s, .jeton = u"jeton-"_s + id,
                                        .boutiques = boutiques, .telephone = telephone, .codePin = u"4321"_s, .poste = poste});
    }

    // `moi` signs in and works in `courante`; the account's shops are b1 (and b2, b3 when asked).
    void ouvrir(const ContractServer::Utilisateur &moi, const QString &courante, int largeur = 1100, int boutiques = 1)
    {
        // Shop numbers map to letters: b1 is "Boutique A" and b3 is "Boutique C".
        for (int i = 1; i <= boutiques; ++i)
            serveur.ajouterBoutique(u"b%1"_s.arg(i), u"Boutique %1"_s.arg(QChar(u'A' + i - 1)));
        // Works on a copy so that `moi` stays as the test wrote it. The owner already has b1,
        // hence the loop from 2; staff keep just the shops they were given.
        auto compte = moi;
        if (moi.role == u"OWNER")
            for (int i = 2; i <= boutiques; ++i)
                compte.boutiques << u"b%1"_s.arg(i);
        serveur.enregistrerUtilisateur(compte);
        // Storage and the fixed session below must carry the same token, role and shop, and the
        // token must be that of the account registered on the server, or the requests would not
        // match the signed-in user.
        magasin->values[u"kovalu_jwt"_s] = moi.jeton;
        magasin->values[u"kovalu_role"_s] = moi.role;
        magasin->values[u"kovalu_boutique_id"_s] = courante;
        const Models::SessionUser session{.token = moi.jeton, .role = moi.role, .nom = moi.nom, .boutiqueId = courante};
        std::vector<State::Override> overrides{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur.http()),
            Core::urlLauncherProvider.overrideWithValue(std::shared_ptr<Platform::UrlLauncher>(liens)),
            Auth::authStateProvider.overrideWith([session] { return std::make_unique<SessionFixe>(session); }),
        };
        if (restaurant)
            overrides.push_back(Activite::activiteActiveProvider.overrideWith(
                [](State::Ref &) { return Testing::Coque::activite(Models::Activite::Metier::restaurant); }));
        // The profile finishes loading but is empty, which differs from a load that is still
        // running: the wait at the end of ouvrir() can complete.
        if (profilIndisponible)
            overrides.push_back(Users::myProfileProvider.overrideWith(
                [](State::Ref &) -> QCoro::Task<std::optional<Remote::UserProfile>> { co_return std::nullopt; }));
        container = std::make_unique<State::ProviderContainer>(std::move(overrides));
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 800);
        ecran = new Users::UsersScreen(*container, fenetre.get());
        // The window has no layout, so the screen must be given its size by hand. The width
        // matters, since the screen shows its add form differently when narrow.
        ecran->resize(fenetre->size());
        fenetre->show();
        ASSERT_TRUE(waitUntil([&] { return !lignes().isEmpty(); }));
        // The shops and the profile, which the form reads, are known before it opens.
        waitUntil([&] {
            return container->read(Auth::mesBoutiquesProvider).hasValue() && !container->read(Users::myProfileProvider).isLoading();
        });
    }

    // Searched afresh at each call, so it follows the list when rows are rebuilt. Do not keep the
    // pointers across a reload.
    QList<QWidget *> lignes() const { return ecran->findChildren<QWidget *>(u"ligneMembre"_s); }
    QWidget *ligne(const QString &id) const
    {
        // Gives null for an absent member, which lets the waits test for a row that has appeared
        // or gone.
        for (auto *l : lignes())
            if (l->property("membreId").toString() == id)
                return l;
        return nullptr;
    }

    // Dialogs are windows of their own, so searching under `fenetre` would miss them. The text may
    // be a class name, which inherits() wants with its namespace, or an object name such as
    // "confirmer". Only the window's visibility is checked, not the child's, and the first match
    // is returned, or null.
    static QWidget *visible(const char *classe)
    {
        for (auto *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                for (auto *enfant : w->findChildren<QWidget *>())
                    if (enfant->inherits(classe) || enfant->objectName() == QLatin1String(classe))
                        return enfant;
        return nullptr;
    }
    Users::FormulaireMembre *formulaire() const { return static_cast<Users::FormulaireMembre *>(visible("Kovalu::Users::FormulaireMembre")); }
    QWidget *feuilleAcces() const { return visible("FeuilleAcces"); }

    // With an id it clicks the row as a user would, so that row must already be listed; without
    // one it calls the screen directly. The result is null when no form appears in time, hence the
    // ASSERT_TRUE(f) in the tests.
    Users::FormulaireMembre *ouvrirFormulaire(const std::optional<QString> &id = {})
    {
        if (id)
            QTest::mouseClick(ligne(*id), Qt::LeftButton);
        else
            ecran->ouvrirFormulaire();
        waitUntil([&] { return formulaire() != nullptr; });
        return formulaire();
    }
    static Shared::AppTextField *champ(QWidget *f, const char *nom) { return f->findChild<Shared::AppTextField *>(QString::fromLatin1(nom)); }
    static void saisir(QWidget *f, const char *nom, const QString &texte) { champ(f, nom)->champ()->setText(texte); }
    static QString texteDe(QWidget *f, const char *nom) { return f->findChild<QLabel *>(QString::fromLatin1(nom))->text(); }
    static void valider(QWidget *f) { QTest::mouseClick(f->findChild<QPushButton *>(u"valider"_s), Qt::LeftButton); }
    // The shop boxes all share the object name "boutique", so the property tells them apart.
    QCheckBox *caseDe(QWidget *f, const QString &boutique) const
    {
        for (auto *c : f->findChildren<QCheckBox *>(u"boutique"_s))
            if (c->property("boutiqueId").toString() == boutique)
                return c;
        return nullptr;
    }

    // Keeps arrival order, which at() and last() rely on. The path filter leaves out requests to
    // other resources that use the same method.
    QList<Testing::FakeServer::Request> envois(const char *methode) const
    {
        QList<Testing::FakeServer::Request> liste;
        for (const auto &r : serveur.requetes())
            if (r.method == QLatin1String(methode) && r.path.startsWith(ContractServer::api(u"/users/"_s)))
                liste << r;
        return liste;
    }
};

TEST_F(EquipeTest, UnNouveauVendeurAvecLeCodeProposeEtSesAccesParWhatsApp)
{
    ouvrir(patron, u"b1"_s);
    auto *f = ouvrirFormulaire();
    ASSERT_TRUE(f);
    EXPECT_EQ(texteDe(f, "titre"), u"Nouveau vendeur"_s);
    // The proposed code is random, so it is read now to compare with the request and the access
    // sheet later.
    const QString code = champ(f, "code")->text();
    ASSERT_TRUE(QRegularExpression(u"^\\d{4}$"_s).match(code).hasMatch());
    // isVisibleTo(f) asks whether the section is hidden inside the form, whatever the state of the
    // window around it. With one shop and no restaurant there is nothing to choose, so both
    // sections stay hidden.
    EXPECT_FALSE(f->findChild<QWidget *>(u"sectionPoste"_s)->isVisibleTo(f));
    EXPECT_FALSE(f->findChild<QWidget *>(u"sectionBoutiques"_s)->isVisibleTo(f));
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*f->window(), u"equipe_formulaire_bureau"_s);

    saisir(f, "nom", u"  Fatou Bamba "_s);
    saisir(f, "telephone", u"07 01 02 03 04"_s);
    valider(f);
    ASSERT_TRUE(waitUntil([&] { return feuilleAcces() != nullptr; }));
    const auto creations = envois("POST");
    ASSERT_EQ(creations.size(), 1);
    const QJsonObject corps = creations.at(0).json().toObject();
    EXPECT_EQ(corps.value("nom").toString(), u"Fatou Bamba"_s);
    EXPECT_EQ(corps.value("code_pin").toString(), code);
    EXPECT_EQ(corps.value("boutique_id").toString(), u"b1"_s);
    // Unset fields are left out of the body instead of being sent empty. No PATCH follows, because
    // boutique_id already covers a member with a single shop.
    EXPECT_FALSE(corps.contains("poste"));
    EXPECT_FALSE(corps.contains("email"));
    EXPECT_TRUE(envois("PATCH").isEmpty());

    auto *acces = feuilleAcces();
    EXPECT_EQ(acces->findChild<QLabel *>(u"titre"_s)->text(), u"Fatou Bamba est ajouté"_s);
    // The sheet spaces the digits for reading aloud: "0042" shows as "0 0 4 2".
    const QStringList chiffres{code.at(0), code.at(1), code.at(2), code.at(3)};
    EXPECT_EQ(acces->findChild<QLabel *>(u"code"_s)->text(), chiffres.join(u' '));
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*acces->window(), u"equipe_acces_bureau"_s);
    QTest::mouseClick(acces->findChild<QPushButton *>(u"whatsapp"_s), Qt::LeftButton);
    ASSERT_EQ(liens->ouverts.size(), 1);
    const QUrl lien = liens->ouverts.at(0);
    EXPECT_EQ(lien.scheme(), u"https"_s);
    EXPECT_EQ(lien.host(), u"wa.me"_s);
    // The link needs the international form: the spaces go and 225 is put in front, with the
    // leading 0 kept, so "07 01 02 03 04" becomes 2250701020304.
    EXPECT_EQ(lien.path(), u"/2250701020304"_s);
    // Looks at the encoded form, because spaces must travel as %20 and the comma as %2C.
    const QString encode = QString::fromLatin1(lien.toEncoded());
    EXPECT_TRUE(encode.contains(u"Bonjour%20Fatou%20Bamba%2C"_s)) << encode.toStdString();
    // The random code cannot appear by coincidence, since the message writes its digits in spaced
    // pairs.
    EXPECT_FALSE(QUrl::fromPercentEncoding(lien.query(QUrl::FullyEncoded).toLatin1()).contains(code));
    // The text quotes the number as it was typed, not in the international form used in the path.
    EXPECT_EQ(QUrl::fromPercentEncoding(QUrlQuery(lien).queryItemValue(u"text"_s, QUrl::FullyEncoded).toLatin1()),
              Users::messageAccesVendeur(u"Fatou Bamba"_s, u"07 01 02 03 04"_s));
    EXPECT_TRUE(waitUntil([&] { return feuilleAcces() == nullptr; }));
    // The list shows the new member.
    EXPECT_TRUE(waitUntil([&] { return lignes().size() == 2; }));
}

TEST_F(EquipeTest, SansNumeroUtilisableLaFeuilleNOffrePasWhatsApp)
{
    ouvrir(patron, u"b1"_s, 420);
    // Four digits, then eight once the space is removed: neither makes a usable number, unlike the
    // ten digits of the creation test.
    for (const QString &telephone : {u"1234"_s, u"2021 2223"_s}) {
        auto *feuille = Users::creerFeuilleAcces(fenetre.get(), liens, u"0042"_s, u"Yao"_s, telephone);
        feuille->show();
        ASSERT_TRUE(Testing::waitUntilIdle());
        // The button is not created at all, so looking for it gives null rather than a hidden
        // widget. The code still shows its leading zeros because it is handled as text.
        EXPECT_FALSE(feuille->findChild<QWidget *>(u"whatsapp"_s)) << telephone.toStdString();
        EXPECT_EQ(feuille->findChild<QLabel *>(u"code"_s)->text(), u"0 0 4 2"_s);
        if (telephone == u"1234")
            Testing::capture(*feuille, u"equipe_acces_etroit"_s);
        // The window owns the sheet and would keep it until TearDown; deleting it lets the next
        // round start with no sheet open.
        delete feuille;
    }
}

TEST_F(EquipeTest, LEditionGardeLeCodeEtLeNumeroQuandOnLesLaisseVides)
{
    membre(u"m1"_s, u"Yao"_s, {u"b1"_s}, u"0501020304"_s);
    ouvrir(patron, u"b1"_s);
    auto *f = ouvrirFormulaire(u"m1"_s);
    ASSERT_TRUE(f);
    EXPECT_EQ(texteDe(f, "titre"), u"Modifier Yao"_s);
    EXPECT_TRUE(champ(f, "code")->isVisibleTo(f));
    // The code field opens empty and masked: empty stands for "keep the present code", not for "no
    // code".
    EXPECT_EQ(champ(f, "code")->text(), QString());
    EXPECT_TRUE(champ(f, "code")->champ()->echoMode() == QLineEdit::Password);

    saisir(f, "code", u"123"_s);
    valider(f);
    EXPECT_EQ(champ(f, "code")->erreur(), u"Le code doit avoir 4 chiffres"_s);
    // Waiting for idle comes before the check, since a request sent late would otherwise go
    // unnoticed.
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_TRUE(envois("PATCH").isEmpty());

    saisir(f, "code", QString());
    saisir(f, "telephone", u"  "_s);
    saisir(f, "nom", u"Yao Kouassi "_s);
    valider(f);
    ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
    ASSERT_EQ(envois("PATCH").size(), 1);
    // Compares the whole body, which proves that the empty code and the blank telephone were left
    // out. A telephone of two spaces counts as blank, and the name loses its final space.
    EXPECT_EQ(envois("PATCH").at(0).json().toObject(), (QJsonObject{{"nom", "Yao Kouassi"}}));
    EXPECT_TRUE(waitUntil([&] { return Shared::AppSnackbar::courant() != nullptr; }));
}

TEST_F(EquipeTest, LePosteDUnRestaurant)
{
    // Must come before ouvrir(), which decides there whether to override the activity.
    restaurant = true;
    membre(u"m1"_s, u"Yao"_s, {u"b1"_s}, u"0501020304"_s, u"SERVEUR"_s);
    ouvrir(patron, u"b1"_s);
    // Unchanged: no post sent.
    auto *f = ouvrirFormulaire(u"m1"_s);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->findChild<QWidget *>(u"sectionPoste"_s)->isVisibleTo(f));
    EXPECT_EQ(texteDe(f, "descriptionPoste"), u"Prend les commandes des tables sur son téléphone. N’encaisse pas."_s);
    valider(f);
    ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
    // Saving without a change still sends a PATCH, but the post is not in it. A missing key
    // therefore means "unchanged".
    EXPECT_FALSE(envois("PATCH").last().json().toObject().contains("poste"));

    // Back to "Vendeur": the empty post.
    f = ouvrirFormulaire(u"m1"_s);
    ASSERT_TRUE(f);
    auto *selecteur = f->findChild<Shared::SelecteurPilule *>(u"poste"_s);
    // Ten pixels from the left edge falls in the first segment of the selector, and half the
    // height keeps the click inside it.
    QTest::mouseClick(selecteur, Qt::LeftButton, {}, QPoint(10, selecteur->height() / 2));
    EXPECT_EQ(texteDe(f, "descriptionPoste"), u"Encaisse, prend les commandes et gère la boutique."_s);
    valider(f);
    ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
    const QJsonObject corps = envois("PATCH").last().json().toObject();
    ASSERT_TRUE(corps.contains("poste"));
    // The fallback "absent" is returned for null or a non-string, so this passes only when the
    // post was sent as an empty string. That is how a post is cleared, as opposed to left alone.
    EXPECT_EQ(corps.value("poste").toString(u"absent"_s), QString());
}

TEST_F(EquipeTest, UnNouveauVendeurDansDeuxBoutiquesCommenceParLaCourante)
{
    // The current shop is b2 and not the first one, so a form that simply ticked the first shop
    // would fail.
    ouvrir(patron, u"b2"_s, 420, 2);
    auto *f = ouvrirFormulaire();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->findChild<QWidget *>(u"sectionBoutiques"_s)->isVisibleTo(f));
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*f->window(), u"equipe_formulaire_etroit"_s);
    EXPECT_EQ(f->cochees(), QStringList{u"b2"_s});
    // The only ticked shop cannot be unticked.
    EXPECT_FALSE(caseDe(f, u"b2"_s)->isEnabled());
    EXPECT_EQ(texteDe(f, "aideBoutiques"), u"Pour le muter, cochez sa nouvelle boutique puis décochez l’ancienne."_s);
    // With a second shop ticked, b2 is no longer the last one and its box can be used again.
    QTest::mouseClick(caseDe(f, u"b1"_s), Qt::LeftButton);
    EXPECT_TRUE(caseDe(f, u"b2"_s)->isEnabled());
    EXPECT_EQ(texteDe(f, "aideBoutiques"), u"Il travaille dans 2 boutiques et choisit la sienne, comme vous."_s);
    saisir(f, "nom", u"Fatou"_s);
    saisir(f, "telephone", u"0701020304"_s);
    valider(f);
    ASSERT_TRUE(waitUntil([&] { return feuilleAcces() != nullptr; }));
    // The creation names one shop, the main one, and a PATCH then sends the full list. b2 leads it
    // because it is the current shop, although b1 comes first in the account.
    EXPECT_EQ(envois("POST").at(0).json().toObject().value("boutique_id").toString(), u"b2"_s);
    ASSERT_EQ(envois("PATCH").size(), 1);
    EXPECT_EQ(envois("PATCH").at(0).json().toObject(), (QJsonObject{{"boutiques", QJsonArray{"b2", "b1"}}}));
}

TEST_F(EquipeTest, MuterUnVendeurEnvoieSaNouvelleListe)
{
    membre(u"m1"_s, u"Yao"_s, {u"b1"_s, u"b2"_s}, u"0501020304"_s);
    ouvrir(patron, u"b1"_s, 1100, 3);
    // Rows can appear before the shop names are known, so the label is waited for separately.
    ASSERT_TRUE(waitUntil([&] { return ligne(u"m1"_s) && ligne(u"m1"_s)->findChild<QLabel *>(u"boutiquesMembre"_s); }));
    EXPECT_EQ(ligne(u"m1"_s)->findChild<QLabel *>(u"boutiquesMembre"_s)->text(), u"Boutique A, Boutique B"_s);
    auto *f = ouvrirFormulaire(u"m1"_s);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->cochees(), (QStringList{u"b1"_s, u"b2"_s}));
    // b3 is ticked before b1 is unticked, the order the form's help text asks for. b1 was both the
    // current shop and the first previous one; once it is gone, b2 leads and the list sent is b2,
    // b3.
    QTest::mouseClick(caseDe(f, u"b3"_s), Qt::LeftButton);
    QTest::mouseClick(caseDe(f, u"b1"_s), Qt::LeftButton);
    valider(f);
    ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
    const QJsonObject corps = envois("PATCH").last().json().toObject();
    EXPECT_EQ(corps.value("boutiques").toArray(), (QJsonArray{"b2", "b3"}));
    ASSERT_TRUE(waitUntil([&] { return Shared::AppSnackbar::courant() != nullptr; }));
    EXPECT_TRUE(Shared::AppSnackbar::courant()->findChild<QLabel *>(QString(), Qt::FindChildrenRecursively)); // shown
    bool message = false;
    // The text is looked for among all the labels of the snackbar, so the test does not depend on
    // how it is laid out.
    for (auto *l : Shared::AppSnackbar::courant()->findChildren<QLabel *>())
        message = message || l->text() == u"C’est noté. Sur son téléphone, il se reconnecte avec son code."_s;
    EXPECT_TRUE(message);
}

// The creation went through, the shop list did not: saving again sends only the list, once.
TEST_F(EquipeTest, UnNouvelEssaiApresUneCreationReussieNeRecreePasLeVendeur)
{
    ouvrir(patron, u"b1"_s, 1100, 2);
    auto *f = ouvrirFormulaire();
    ASSERT_TRUE(f);
    QTest::mouseClick(caseDe(f, u"b2"_s), Qt::LeftButton);
    saisir(f, "nom", u"Fatou"_s);
    saisir(f, "telephone", u"0701020304"_s);
    const QString code = champ(f, "code")->text();
    // "membre-1" is the id the fake gives to the first member it creates, so the failure can be
    // set up before that member exists. It applies once: the POST succeeds, the first PATCH gets
    // 503 and the second goes through.
    serveur.http().failRequest(u"PATCH"_s, ContractServer::api(u"/users/membre-1"_s), 1,
                               Testing::FakeServer::json(503, QJsonObject{{"detail", "Maintenance"}}));
    valider(f);
    auto *erreur = f->findChild<QLabel *>(u"erreur"_s);
    ASSERT_TRUE(waitUntil([&] { return erreur->isVisibleTo(f); }));
    // The form stays open and shows the server's own detail text. The title has already changed to
    // the editing one, because the member now exists.
    EXPECT_EQ(erreur->text(), u"Maintenance"_s);
    EXPECT_EQ(texteDe(f, "titre"), u"Modifier Fatou"_s);

    valider(f);
    ASSERT_TRUE(waitUntil([&] { return feuilleAcces() != nullptr; }));
    EXPECT_EQ(envois("POST").size(), 1);
    ASSERT_EQ(envois("PATCH").size(), 2);
    EXPECT_EQ(envois("PATCH").at(1).json().toObject(), (QJsonObject{{"boutiques", QJsonArray{"b1", "b2"}}}));
    // The code is still the one sent with the creation, even though the sheet opens only after the
    // second save.
    EXPECT_EQ(feuilleAcces()->findChild<QLabel *>(u"code"_s)->text().remove(u' '), code);
    // Counts on the server's side too, so a duplicate would be seen however it was created.
    int fatou = 0;
    for (const auto &u : serveur.utilisateurs())
        fatou += u.nom == u"Fatou";
    EXPECT_EQ(fatou, 1);
}

TEST_F(EquipeTest, LePersonnelVoitLaListeSansRienPouvoirChanger)
{
    membre(u"m1"_s, u"Yao"_s, {u"b1"_s}, u"0501020304"_s);
    // ouvrir() registers only the account that signs in, here a staff member, so the owner has to
    // be added by hand to be listed.
    serveur.enregistrerUtilisateur(patron);
    ContractServer::Utilisateur moi{.id = u"m2"_s, .nom = u"Bintou"_s, .role = u"MANAGER"_s, .jeton = u"jeton-m2"_s,
                                    .boutiques = {u"b1"_s}, .telephone = u"0102030405"_s, .codePin = u"2222"_s};
    ouvrir(moi, u"b1"_s, 420);
    ASSERT_TRUE(waitUntil([&] { return lignes().size() == 3; }));
    // The narrow layout's add button exists but is hidden from staff, while the title of the wide
    // layout's form is never built.
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"ajouterVendeur"_s)->isVisible());
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"TitreNouveau"_s));
    EXPECT_TRUE(ecran->findChildren<QWidget *>(u"chevron"_s).isEmpty());
    // Owners first, then by name.
    EXPECT_EQ(lignes().at(0)->property("membreId").toString(), u"patron"_s);
    EXPECT_EQ(lignes().at(1)->property("membreId").toString(), u"m2"_s);
    EXPECT_EQ(lignes().at(0)->findChild<QLabel *>(u"badge"_s)->text(), u"Patron"_s);
    EXPECT_EQ(lignes().at(2)->findChild<QLabel *>(u"badge"_s)->text(), u"Vendeur"_s);
    QTest::mouseClick(ligne(u"m1"_s), Qt::LeftButton);
    // The click must have had time to act before the absence of a form means anything.
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_FALSE(formulaire());
    const auto listes = serveur.requetes(u"GET"_s, u"/users/"_s);
    ASSERT_FALSE(listes.isEmpty());
    // Staff ask for the list without naming a shop, whereas the owner's request carries
    // boutique_id.
    EXPECT_FALSE(listes.last().query.hasQueryItem(u"boutique_id"_s));
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"equipe_liste_etroite"_s);
}

TEST_F(EquipeTest, LePatronSuitLaBoutiqueCourante)
{
    // Each member works in a different shop, so the rows alone show which shop the list was loaded
    // for. The owner is listed as well, hence two rows.
    membre(u"m1"_s, u"Yao"_s, {u"b1"_s}, u"0501020304"_s);
    membre(u"m2"_s, u"Bintou"_s, {u"b2"_s}, u"0102030405"_s);
    ouvrir(patron, u"b1"_s, 1280, 2);
    EXPECT_TRUE(ecran->findChild<QWidget *>(u"TitreNouveau"_s));
    // At this width the add form sits beside the list, so the button used on narrow screens stays
    // hidden even for the owner.
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"ajouterVendeur"_s)->isVisible());
    ASSERT_TRUE(waitUntil([&] { return lignes().size() == 2 && ligne(u"m1"_s); }));
    EXPECT_EQ(serveur.requetes(u"GET"_s, u"/users/"_s).last().query.queryItemValue(u"boutique_id"_s), u"b1"_s);
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"equipe_liste_bureau"_s);
    Testing::await(Auth::choisirBoutiqueActive(*container, u"b2"_s));
    // Waits for the new row and for the old one to leave, since rows of the previous shop may
    // remain while the list reloads.
    ASSERT_TRUE(waitUntil([&] { return ligne(u"m2"_s) && !ligne(u"m1"_s); }));
    EXPECT_EQ(serveur.requetes(u"GET"_s, u"/users/"_s).last().query.queryItemValue(u"boutique_id"_s), u"b2"_s);
}

TEST_F(EquipeTest, LaFicheDuPatronLuiMeme)
{
    ouvrir(patron, u"b1"_s, 1100, 2);
    auto *f = ouvrirFormulaire(u"patron"_s);
    ASSERT_TRUE(f);
    EXPECT_EQ(texteDe(f, "titre"), u"Ma fiche"_s);
    EXPECT_EQ(texteDe(f, "sousTitre"), u"Votre code se change dans Réglages → Code secret."_s);
    // The owner's own form keeps these fields but hides them, while the removal button is not
    // created at all.
    EXPECT_FALSE(champ(f, "code")->isVisibleTo(f));
    EXPECT_FALSE(f->findChild<QWidget *>(u"sectionPoste"_s)->isVisibleTo(f));
    EXPECT_FALSE(f->findChild<QWidget *>(u"sectionBoutiques"_s)->isVisibleTo(f));
    EXPECT_FALSE(f->findChild<QWidget *>(u"retirer"_s));
    saisir(f, "nom", u"Awa Koné Traoré"_s);
    valider(f);
    ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
    EXPECT_EQ(envois("PATCH").last().path, ContractServer::api(u"/users/patron"_s));
    // The telephone goes along although it was not touched, because the field is filled in; the
    // blank one in the staff edit was left out.
    EXPECT_EQ(envois("PATCH").last().json().toObject(), (QJsonObject{{"nom", "Awa Koné Traoré"}, {"telephone", "0700000000"}}));
}

TEST_F(EquipeTest, SansProfilLaFicheDuPatronSOuvreCommeUneAutre)
{
    // The form recognises the owner's own row by the profile. Without one it falls back to the
    // ordinary edit form, with the code field shown.
    profilIndisponible = true;
    ouvrir(patron, u"b1"_s);
    auto *f = ouvrirFormulaire(u"patron"_s);
    ASSERT_TRUE(f);
    EXPECT_EQ(texteDe(f, "titre"), u"Modifier Awa Koné"_s);
    EXPECT_TRUE(champ(f, "code")->isVisibleTo(f));
}

TEST_F(EquipeTest, RetirerUnVendeurApresConfirmation)
{
    membre(u"m1"_s, u"Yao"_s, {u"b1"_s}, u"0501020304"_s);
    ouvrir(patron, u"b1"_s);
    auto *f = ouvrirFormulaire(u"m1"_s);
    ASSERT_TRUE(f);
    QTest::mouseClick(f->findChild<QPushButton *>(u"retirer"_s), Qt::LeftButton);
    QPushButton *confirmer = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The confirmation opens in a window of its own, so its button is found by object name
        // among all visible windows and then cast to check its type.
        confirmer = qobject_cast<QPushButton *>(visible("confirmer"));
        return confirmer != nullptr;
    }));
    QTest::mouseClick(confirmer, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
    ASSERT_EQ(envois("DELETE").size(), 1);
    EXPECT_EQ(envois("DELETE").at(0).path, ContractServer::api(u"/users/m1"_s));
    // The row leaves the list without any action from the test, and only the owner remains.
    EXPECT_TRUE(waitUntil([&] { return lignes().size() == 1; }));
}

} // namespace
