// The accountant's accesses against the contract fake: the relative times, the message sent, the
// empty list, giving an access (the name check, the code sheet with copy and WhatsApp), the limit
// of five, a revocation that keeps the card, odd answers and a list that cannot load.
#include "core/liens_externes.h"
#include "core/presse_papiers.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "features/comptable/comptable.h"
#include "features/comptable/feuille_code_comptable.h"
#include "features/comptable/mon_comptable_screen.h"
#include "shared/app_snackbar.h"
#include "shared/dialogue.h"

#include "support/captures.h"
#include "support/contract_server.h"
#include "support/contract_server_boutiques.h"
#include "support/fake_clipboard.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"
#include "support/reduced_motion.h"
#include "support/session_fixe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::ContractServer;
using Testing::waitUntil;
using Testing::toast;

namespace {

// Durations are cut down to whole units, never rounded up: 90 s is 1 min, and 59 min 59 s is still
// 59 min.
TEST(DepuisQuand, EnUnitesEntieres)
{
    // A fixed present makes every row independent of the day the test runs.
    const QDateTime maintenant(QDate(2026, 12, 31), QTime(12, 0));
    struct Cas {
        std::optional<qint64> secondesAvant;
        QString attendu;
    } cas[] = {
        {std::nullopt, u"jamais"_s},
        {-300, u"à l’instant"_s},
        {59, u"à l’instant"_s},
        {90, u"il y a 1 min"_s},
        {59 * 60 + 59, u"il y a 59 min"_s},
        {3 * 3600, u"il y a 3 h"_s},
        {26 * 3600, u"hier"_s},
        {2 * 86400, u"il y a 2 jours"_s},
        {45 * 86400, u"il y a 1 mois"_s},
        {359 * 86400, u"il y a 11 mois"_s},
        {400 * 86400, u"il y a 1 an"_s},
        {800 * 86400, u"il y a 2 ans"_s},
    };
    // A negative offset puts the instant in the future: -300 lands five minutes after the present
    // and still reads "à l’instant". At the long end, 45 days is 1 month, 359 days is still 11
    // months, and 800 days is 2 years.
    for (const auto &c : cas) {
        const auto instant = c.secondesAvant ? std::optional(maintenant.addSecs(-*c.secondesAvant)) : std::nullopt;
        // The -1 only labels the row that has no instant; it is never passed to depuisQuand.
        EXPECT_EQ(Comptable::depuisQuand(instant, maintenant), c.attendu) << c.secondesAvant.value_or(-1);
    }
}

TEST(MessageCodeComptable, MaBoutiqueSansNom)
{
    EXPECT_EQ(Comptable::messageCodeComptable(u"KC-12"_s, u"Chez Awa"_s),
              u"Bonjour, voici le code pour lire la comptabilité de Chez Awa dans Kovalu Compta : KC-12\n"
              "Ce code est personnel : ne le partagez pas."_s);
    // A missing name and a name that is present but empty must both give "ma boutique", or the
    // sentence would have a hole where the name goes.
    for (const auto &nom : {std::optional<QString>(), std::optional(QString())})
        EXPECT_TRUE(Comptable::messageCodeComptable(u"KC-12"_s, nom).contains(u"comptabilité de ma boutique dans"_s));
}

using Testing::SessionFixe;

// Runs the real screen against an in-memory server, with storage, links and clipboard replaced by
// recording fakes. A test adds its accesses first, then calls ouvrir, because the list is fetched
// on opening and later changes come from the screen's own actions.
class ComptableTest : public ::testing::Test {
protected:
    Testing::ReducedMotion motion; // sheets show their end state at once
    ContractServer serveur;
    // This reference is set up from serveur, so it has to stay declared after it.
    Testing::BoutiquesServeur &boutiques = Testing::servirBoutiquesEtEquipe(serveur);
    // These three fakes are shared with the container, so the tests can look at what the screen
    // did to them afterwards.
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Testing::Coque::LiensNotes> liens = std::make_shared<Testing::Coque::LiensNotes>();
    std::shared_ptr<Testing::FakeClipboard> presse = std::make_shared<Testing::FakeClipboard>();
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<QWidget> fenetre;
    // Owned by fenetre through Qt's parent link, so it is never deleted here and is no longer
    // valid once the window is gone.
    Comptable::MonComptableScreen *ecran = nullptr;

    // The window is destroyed here, before the members are, so the screen goes while the container
    // it was built on still exists.
    void TearDown() override
    {
        Shared::AppSnackbar::masquer();
        Testing::fermerLesDialogues();
        fenetre.reset();
    }

    // Signs in an owner of shop b1 and shows the screen at the given width. It returns void
    // because the fatal gtest assertions it uses need that.
    void ouvrir(int largeur = 1100)
    {
        serveur.ajouterBoutique(u"b1"_s, u"Chez Awa"_s);
        serveur.ajouterUtilisateur({.id = u"patron"_s, .nom = u"Awa"_s, .role = u"OWNER"_s, .jeton = u"jeton-patron"_s,
                                    .boutiques = {u"b1"_s}, .codePin = u"1111"_s});
        // The same token is given to the server's user, the storage and the session, so that
        // requests from the screen are recognised as the owner's.
        magasin->values[u"kovalu_jwt"_s] = u"jeton-patron"_s;
        magasin->values[u"kovalu_role"_s] = u"OWNER"_s;
        magasin->values[u"kovalu_boutique_id"_s] = u"b1"_s;
        const Models::SessionUser session{.token = u"jeton-patron"_s, .role = u"OWNER"_s, .nom = u"Awa"_s, .boutiqueId = u"b1"_s};
        // The session is supplied directly, so no sign-in request takes place and the requests
        // counted later come from the screen.
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur.http()),
            Core::urlLauncherProvider.overrideWithValue(std::shared_ptr<Platform::UrlLauncher>(liens)),
            Core::clipboardProvider.overrideWithValue(std::shared_ptr<Platform::Clipboard>(presse)),
            Auth::authStateProvider.overrideWith([session] { return std::make_unique<SessionFixe>(session); }),
        });
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 800);
        ecran = new Comptable::MonComptableScreen(*container, fenetre.get());
        ecran->resize(fenetre->size());
        fenetre->show();
        // Waits for the end of loading, not for success: a failed load ends the wait as well,
        // which the test without network depends on.
        ASSERT_TRUE(waitUntil([&] { return !container->read(Comptable::accesComptableProvider).isLoading(); }));
        // Lets the events queued by the new state run before a test looks at the widgets.
        QCoreApplication::processEvents();
    }

    void acces(const QJsonObject &objet) { boutiques.ajouterAccesComptable(u"b1"_s, objet); }
    // Builds an active access that was never read. Number 3 gives id a3, label "Cabinet 3" and
    // code ending 003.
    static QJsonObject actif(int n)
    {
        return {{"id", u"a%1"_s.arg(n)}, {"libelle", u"Cabinet %1"_s.arg(n)}, {"code_fin", u"00%1"_s.arg(n)},
                {"cree_le", "2026-03-05T09:00:00Z"}, {"dernier_acces", QJsonValue::Null}, {"actif", true}};
    }

    QList<QWidget *> cartes() const { return ecran->findChildren<QWidget *>(u"carteAcces"_s); }
    // Looks the card up afresh on each call, so a test never holds a card across a change of the
    // list. Returns null when no card has this id.
    QWidget *carte(const QString &id) const
    {
        for (auto *c : cartes())
            if (c->property("accesId").toString() == id)
                return c;
        return nullptr;
    }
    // The label must exist under w: the result of the search is used directly.
    static QString texteDe(QWidget *w, const char *nom) { return w->findChild<QLabel *>(QString::fromLatin1(nom))->text(); }
    QPushButton *donner() const { return ecran->findChild<QPushButton *>(u"donner"_s); }
    // Dialogs are windows of their own, so the search goes through the shown top-level windows
    // rather than under the screen. It is the window that must be visible; the child found is not
    // checked for it.
    static QWidget *visible(const char *nom)
    {
        for (auto *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (auto *trouve = w->findChild<QWidget *>(QString::fromLatin1(nom)))
                    return trouve;
        return nullptr;
    }
    // Answers the firm-name question.
    void repondre(const QString &nom)
    {
        // Filled in by the wait below, so the field that ended the wait is the very one that gets
        // the text.
        QLineEdit *saisie = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (saisie = qobject_cast<QLineEdit *>(visible("saisie"))) != nullptr; }));
        saisie->setText(nom);
        // The button is looked for in the field's own window, which keeps the click on the dialog
        // just answered.
        QTest::mouseClick(saisie->window()->findChild<QPushButton *>(u"valider"_s), Qt::LeftButton);
    }
};

// Follows one access from the empty list to its card, at a narrow width. The full code may appear
// on the sheet, in the clipboard and in the message, but not on the screen underneath.
TEST_F(ComptableTest, DonnerUnAccesMontreLeCodeUneSeuleFois)
{
    ouvrir(420);
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"aucunAcces"_s) != nullptr; }));
    // With no access yet, the empty state carries its own button, the one clicked further down,
    // and the bottom bar stays hidden.
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"barreBas"_s)->isVisible());
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"comptable_vide_etroit"_s);

    // One character after trimming: no request.
    Async::launch(ecran->donnerAcces());
    repondre(u"  B "_s);
    ASSERT_TRUE(waitUntil([&] { return toast().contains(u"Écrivez le nom du cabinet."_s); }));
    // Read after the toast has appeared, so the refusal is complete and a request would already
    // have been counted.
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/comptable/acces"_s).isEmpty());
    // The question's dialog is gone before the next one opens.
    ASSERT_TRUE(waitUntil([&] { return visible("saisie") == nullptr; }));

    QTest::mouseClick(ecran->findChild<QWidget *>(u"aucunAcces"_s)->findChild<QPushButton *>(), Qt::LeftButton);
    repondre(u" Cabinet Bakélo "_s);
    QWidget *feuille = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (feuille = visible("FeuilleCodeComptable")) != nullptr; }));
    const auto creations = serveur.requetes(u"POST"_s, u"/comptable/acces"_s);
    ASSERT_EQ(creations.size(), 1);
    // The name goes out trimmed, and the shop is the one from the session.
    EXPECT_EQ(creations.at(0).json().toObject(), (QJsonObject{{"boutique_id", "b1"}, {"libelle", "Cabinet Bakélo"}}));
    const QString code = texteDe(feuille, "code");
    EXPECT_EQ(code, u"KC-B1-4007"_s);
    EXPECT_EQ(texteDe(feuille, "titre"), u"Le code de Cabinet Bakélo"_s);
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*feuille->window(), u"comptable_code_etroit"_s);

    QTest::mouseClick(feuille->findChild<QPushButton *>(u"copier"_s), Qt::LeftButton);
    // Comparing the whole list also proves that a single click copies once.
    EXPECT_EQ(presse->textes, QStringList{code});
    EXPECT_TRUE(toast().contains(u"Code copié."_s));

    QTest::mouseClick(feuille->findChild<QPushButton *>(u"whatsapp"_s), Qt::LeftButton);
    // The link is recorded, not opened.
    ASSERT_EQ(liens->ouverts.size(), 1);
    const QUrl lien = liens->ouverts.at(0);
    EXPECT_EQ(lien.scheme(), u"https"_s);
    EXPECT_EQ(lien.host(), u"wa.me"_s);
    EXPECT_EQ(lien.path(), u"/"_s);
    // The value is taken fully encoded and decoded once here, so accents, line break and
    // punctuation must all have survived being put in the link.
    EXPECT_EQ(QUrl::fromPercentEncoding(QUrlQuery(lien).queryItemValue(u"text"_s, QUrl::FullyEncoded).toLatin1()),
              Comptable::messageCodeComptable(code, u"Chez Awa"_s));

    // Neither Escape nor a click outside closes it; "J’ai gardé le code" does.
    QTest::keyClick(feuille->window(), Qt::Key_Escape);
    // Waiting for idle gives a sheet that wrongly reacts to Escape the time to close before the
    // next check.
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_TRUE(visible("FeuilleCodeComptable"));
    QTest::mouseClick(feuille->findChild<QPushButton *>(u"garde"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return visible("FeuilleCodeComptable") == nullptr; }));

    // The list took the new access without a reload, and the code is nowhere else.
    ASSERT_TRUE(waitUntil([&] { return cartes().size() == 1; }));
    // The only GET is the one made on opening: the new card comes from the creation's answer.
    EXPECT_EQ(serveur.requetes(u"GET"_s, u"/comptable/acces"_s).size(), 1);
    EXPECT_TRUE(texteDe(cartes().at(0), "ligneCode").startsWith(u"Code …4007 · créé le "_s));
    EXPECT_EQ(texteDe(cartes().at(0), "derniereLecture"), u"Dernière lecture : jamais"_s);
    // The card shows just the last four characters, 4007, so the complete code must be in none of
    // the window's labels.
    for (auto *l : fenetre->findChildren<QLabel *>())
        EXPECT_FALSE(l->text().contains(code));
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"comptable_liste_etroit"_s);
}

// Only active accesses count towards the limit, and revoking one updates the screen without
// fetching the list again.
TEST_F(ComptableTest, CinqAccesActifsAuPlusEtUnRetraitGardeLaCarte)
{
    for (int i = 1; i <= 5; ++i)
        acces(actif(i));
    // The sixth access is already revoked. It adds a card, for six in all, but the limit is
    // reached by the five active ones.
    QJsonObject ancien = actif(6);
    ancien.insert("actif", false);
    acces(ancien);
    ouvrir(1280);
    ASSERT_TRUE(waitUntil([&] { return cartes().size() == 6; }));
    EXPECT_TRUE(ecran->findChild<QLabel *>(u"limite"_s)->isVisible());
    EXPECT_FALSE(donner()->isEnabled());
    EXPECT_EQ(texteDe(carte(u"a6"_s), "pastille"), u"Retiré"_s);
    // A revoked card has no button to revoke it a second time.
    EXPECT_FALSE(carte(u"a6"_s)->findChild<QPushButton *>(u"retirer"_s));
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"comptable_liste_bureau"_s);

    QTest::mouseClick(carte(u"a3"_s)->findChild<QPushButton *>(u"retirer"_s), Qt::LeftButton);
    QPushButton *confirmer = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirmer = qobject_cast<QPushButton *>(visible("confirmer"))) != nullptr; }));
    QTest::mouseClick(confirmer, Qt::LeftButton);
    // The card is looked up again on each try and tested for null first, since it may be replaced
    // while the list is updated.
    ASSERT_TRUE(waitUntil([&] { return carte(u"a3"_s) && texteDe(carte(u"a3"_s), "pastille") == u"Retiré"_s; }));
    EXPECT_EQ(serveur.requetes(u"DELETE"_s, u"/comptable/acces/a3"_s).size(), 1);
    EXPECT_FALSE(carte(u"a3"_s)->findChild<QPushButton *>(u"retirer"_s));
    EXPECT_EQ(cartes().size(), 6);
    EXPECT_EQ(serveur.requetes(u"GET"_s, u"/comptable/acces"_s).size(), 1);
    EXPECT_TRUE(toast().contains(u"Accès retiré."_s));
    // Four active accesses remain, below five, so the notice goes and giving is possible again,
    // although six cards are still shown.
    EXPECT_FALSE(ecran->findChild<QLabel *>(u"limite"_s)->isVisible());
    EXPECT_TRUE(donner()->isEnabled());
}

// Partial data must still give a usable card: without the "actif" key the access counts as active,
// and an unreadable creation date removes that part of the line instead of showing a wrong date.
TEST_F(ComptableTest, LesReponsesIncompletes)
{
    // The last reading is counted back from the real present, because ouvrir sets no clock of its
    // own; 26 hours earlier reads as "hier".
    acces({{"id", "sans-actif"}, {"libelle", "Cabinet Yao"}, {"code_fin", "9A2F"}, {"cree_le", "pas une date"},
           {"dernier_acces", QDateTime::currentDateTimeUtc().addSecs(-26 * 3600).toString(Qt::ISODate)}});
    ouvrir();
    ASSERT_TRUE(waitUntil([&] { return cartes().size() == 1; }));
    auto *c = cartes().at(0);
    EXPECT_EQ(texteDe(c, "pastille"), u"Actif"_s);
    EXPECT_TRUE(c->findChild<QPushButton *>(u"retirer"_s));
    EXPECT_EQ(texteDe(c, "ligneCode"), u"Code …9A2F"_s);
    EXPECT_EQ(texteDe(c, "derniereLecture"), u"Dernière lecture : hier"_s);
}

TEST_F(ComptableTest, UneBoutiqueSansNomEtWhatsAppIndisponible)
{
    ouvrir();
    // Refuses every link, to reach the message shown when WhatsApp cannot be opened.
    struct LiensFermes final : Platform::UrlLauncher {
        bool open(const QUrl &) override { return false; }
    };
    // The shop name comes from the argument alone: the session's shop is called "Chez Awa", yet
    // passing none gives "ma boutique".
    auto *feuille = Comptable::creerFeuilleCodeComptable(*container, fenetre.get(), std::nullopt, u"Cabinet Yao"_s, u"KC-1"_s);
    feuille->show();
    QTest::mouseClick(feuille->findChild<QPushButton *>(u"whatsapp"_s), Qt::LeftButton);
    ASSERT_EQ(liens->ouverts.size(), 1);
    EXPECT_TRUE(QUrl::fromPercentEncoding(liens->ouverts.at(0).toEncoded()).contains(u"comptabilité de ma boutique dans"_s));
    delete feuille;

    auto fermes = std::make_shared<LiensFermes>();
    // Holds nothing but the refusing launcher, so the copy button has no working clipboard behind
    // it either.
    State::ProviderContainer autre(std::vector<State::Override>{
        Core::urlLauncherProvider.overrideWithValue(std::shared_ptr<Platform::UrlLauncher>(fermes))});
    feuille = Comptable::creerFeuilleCodeComptable(autre, fenetre.get(), std::nullopt, u"Cabinet Yao"_s, u"KC-1"_s);
    feuille->show();
    QTest::mouseClick(feuille->findChild<QPushButton *>(u"whatsapp"_s), Qt::LeftButton);
    EXPECT_TRUE(toast().contains(u"WhatsApp n’a pas pu s’ouvrir. Copiez le code et envoyez-le."_s));
    // No clipboard here: copying says so.
    QTest::mouseClick(feuille->findChild<QPushButton *>(u"copier"_s), Qt::LeftButton);
    EXPECT_TRUE(toast().contains(u"Le code n’a pas pu être copié."_s));
    // Deleted by hand because its parent is the window, which outlives this function, whereas the
    // container it uses ends with it.
    delete feuille;
}

TEST_F(ComptableTest, SansReseauLaListeLeDit)
{
    // Must be set before ouvrir, which sends the request straight away.
    serveur.http().on(u"GET"_s, ContractServer::api(u"/comptable/acces"_s),
                      [](const Testing::FakeServer::Request &) { return Testing::FakeServer::dropped(); });
    ouvrir();
    QWidget *erreur = nullptr;
    // The text alone is not enough: the label must also be visible, as a hidden error label could
    // already hold it.
    ASSERT_TRUE(waitUntil([&] {
        for (auto *l : ecran->findChildren<QLabel *>())
            if (l->text() == u"Impossible d’afficher vos accès"_s && l->isVisible())
                erreur = l;
        return erreur != nullptr;
    })) << [&] {
        // Lists every label on the screen for the failure message; gtest evaluates it only when
        // the assertion fails.
        QStringList t;
        for (auto *l : ecran->findChildren<QLabel *>())
            t << l->text();
        return t.join(u" | "_s).toStdString();
    }();
    bool message = false;
    for (auto *l : ecran->findChildren<QLabel *>())
        message = message || l->text().startsWith(u"Pas d’internet. Vos ventes restent gardées dans le téléphone"_s);
    EXPECT_TRUE(message);
    // A list that could not be loaded offers no button for giving an access.
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"barreBas"_s)->isVisible());
}

} // namespace
