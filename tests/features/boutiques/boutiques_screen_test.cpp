// The shops screen and the shop form against the contract fake: what each role sees, the switch,
// the trade chips, what creation and edition send, a retry after a half-done creation, and the
// message of a failed request.
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth.h"
#include "features/boutiques/boutiques.h"
#include "features/boutiques/formulaire_boutique.h"
#include "features/boutiques/suppression_boutique.h"
#include "framework/http/http_error.h"
#include "shared/app_button.h"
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
#include "features/boutiques/boutiques_screen.h"
#include "support/session_fixe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <atomic>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Testing::ContractServer;
using Testing::waitUntil;

namespace {

using Testing::SessionFixe;

// Plays the shops screen and its form against a fake server that keeps the requests it receives.
// ouvrir() creates the shops, the account and the stored session, builds the container and shows
// the screen; the tests then click on widgets found by object name and read back the cards, the
// store or the requests. The form opens in a window of its own, so formulaire() searches the
// top-level windows, and its return to null is how a test knows that the form has closed. Anything
// that changes the container, such as sansCourante or autres, must be set before ouvrir().
Models::SessionUser session(const char *role, const char *boutique)
{
    return {.token = u"jeton-test"_s, .role = QString::fromLatin1(role), .nom = u"Awa Koné"_s,
            .boutiqueId = QString::fromLatin1(boutique)};
}

class BoutiquesTest : public ::testing::Test {
protected:
    // Sheets and cards show their end state at once: nothing to wait for but the work behind them.
    Testing::ReducedMotion motion;
    ContractServer serveur;
    // Bound to the server above, so it must stay declared after it. Tests use it to give a shop
    // more fields than ouvrir() does.
    Testing::BoutiquesServeur &boutiques = Testing::servirBoutiquesEtEquipe(serveur);
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::unique_ptr<State::ProviderContainer> container;
    // Declared after the container, so it goes first: the screen inside was built on a reference
    // to that container.
    std::unique_ptr<QWidget> fenetre;
    // Owned by the window through its Qt parent; deleting it here as well would free it twice.
    Boutiques::BoutiquesScreen *ecran = nullptr;

    // Dialogs are closed while the screen that opened them still exists, and the window goes last.
    // The toast is shared by the whole process, so it would otherwise remain for the next test.
    void TearDown() override
    {
        Shared::AppSnackbar::masquer();
        Testing::fermerLesDialogues();
        fenetre.reset();
    }

    // When set, no shop resolves as the current one.
    bool sansCourante = false;
    // Extra replacements for one test. ouvrir() moves them into the container, so anything added
    // later has no effect.
    std::vector<State::Override> autres;

    // The user must have a shop id, as it is dereferenced, but that id need not be in ids. At
    // least one id is needed, because the screen counts as ready when a first card appears. The id
    // b1 gives a shop named "Boutique B1".
    void ouvrir(Models::SessionUser utilisateur, const QStringList &ids, int largeur = 1100)
    {
        for (const QString &id : ids)
            serveur.ajouterBoutique(id, u"Boutique "_s + id.toUpper());
        serveur.ajouterCompte(utilisateur.token, ids);
        // The same user goes into the store and into the session provider, so code that reads
        // either one finds the same session.
        magasin->values[u"kovalu_jwt"_s] = utilisateur.token;
        magasin->values[u"kovalu_role"_s] = utilisateur.role;
        magasin->values[u"kovalu_boutique_id"_s] = *utilisateur.boutiqueId;
        std::vector<State::Override> overrides{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur.http()),
            Auth::authStateProvider.overrideWith([utilisateur] { return std::make_unique<SessionFixe>(utilisateur); }),
        };
        for (auto &o : autres)
            overrides.push_back(std::move(o));
        // The elements have been moved from and are empty shells, so they are dropped.
        autres.clear();
        if (sansCourante)
            overrides.push_back(Auth::currentBoutiqueIdProvider.overrideWith(
                [](State::Ref &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }));
        container = std::make_unique<State::ProviderContainer>(std::move(overrides));
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 760);
        ecran = new Boutiques::BoutiquesScreen(*container, fenetre.get());
        // The window has no layout, so the screen does not follow its size. A test that resizes
        // the window must resize the screen too.
        ecran->resize(fenetre->size());
        fenetre->show();
        const bool pret = waitUntil([&] { return !ecran->findChildren<QWidget *>(u"carteBoutique"_s).isEmpty(); });
        // On a timeout, the visible texts and the requests received show whether the screen
        // stopped on an error or never asked for the shops.
        if (!pret) {
            for (auto *l : ecran->findChildren<QLabel *>()) qWarning() << l->text();
            for (const auto &r : serveur.requetes()) qWarning() << r.method << r.path;
        }
        ASSERT_TRUE(pret);
    }

    // Looked up again at each call, since the tests use it in waits while the list is being
    // refreshed.
    QList<QWidget *> cartes() const { return ecran->findChildren<QWidget *>(u"carteBoutique"_s); }
    QString titre() const
    {
        auto *label = ecran->findChild<QLabel *>(u"titre"_s);
        return label ? label->text() : QString();
    }
    // The current shop has no such button, so two shops give 1 when one of them is current and 2
    // when none is.
    int boutonsChanger() const { return int(ecran->findChildren<QPushButton *>(u"yTravailler"_s).size()); }

    // A form in a hidden window does not count, so null means closed even if the widget has not
    // been deleted yet.
    Boutiques::FormulaireBoutique *formulaire() const
    {
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *f = w->findChild<Boutiques::FormulaireBoutique *>(); f && w->isVisible())
                return f;
        return nullptr;
    }
    // Without a shop the form is blank and creates one. The result of the wait is not returned: a
    // form that never came gives null, which the tests assert against.
    Boutiques::FormulaireBoutique *ouvrirFormulaire(std::optional<Models::BoutiqueModel> boutique = std::nullopt)
    {
        ecran->ouvrirFormulaire(std::move(boutique));
        waitUntil([&] { return formulaire() != nullptr; });
        return formulaire();
    }
    // Replaces the whole text through the inner line edit, as if typed at once. The name must be
    // that of an existing field, since the pointer is used directly.
    static void saisir(QWidget *f, const char *champ, const QString &texte)
    {
        auto *c = f->findChild<Shared::AppTextField *>(QString::fromLatin1(champ));
        c->champ()->setText(texte);
    }
    // Keeps only the requests that write, in the order received. Reads such as list refreshes are
    // left out, so a test can rely on exact positions and counts.
    QList<Testing::FakeServer::Request> envois() const
    {
        QList<Testing::FakeServer::Request> liste;
        for (const auto &r : serveur.requetes())
            if (r.method != u"GET")
                liste << r;
        return liste;
    }
};

// The detail is shown when it is a text, or an object with a message. A list of field errors, a
// timeout without any body and an exception that is not an HTTP error all give the generic
// sentence, so nothing technical reaches the person.
TEST(MessageErreurBoutique, LitLeDetailDuServeurSinonUnMessageGenerique)
{
    const auto echec = [](Http::Error e) { return std::make_exception_ptr(e); };
    struct Cas {
        std::exception_ptr erreur;
        QString attendu;
    } cas[] = {
        {echec(Http::Error(Http::ErrorKind::BadResponse, u"x"_s, u"/boutiques/"_s, 400, R"({"detail":"Nom déjà pris"})")), u"Nom déjà pris"_s},
        {echec(Http::Error(Http::ErrorKind::BadResponse, u"x"_s, u"/boutiques/"_s, 422, R"({"detail":{"message":"Trop de boutiques"}})")),
         u"Trop de boutiques"_s},
        {echec(Http::Error(Http::ErrorKind::BadResponse, u"x"_s, u"/boutiques/"_s, 422, R"({"detail":[{"msg":"?"}]})")),
         u"Une erreur est survenue."_s},
        {echec(Http::TimeoutError(u"délai"_s, u"/boutiques/"_s)), u"Une erreur est survenue."_s},
        {std::make_exception_ptr(std::runtime_error("autre")), u"Une erreur est survenue."_s},
    };
    for (const auto &c : cas)
        EXPECT_EQ(Boutiques::messageErreurBoutique(c.erreur), c.attendu);
}

TEST_F(BoutiquesTest, LeVendeurDUneSeuleBoutiqueNePeutNiChangerNiAjouter)
{
    ouvrir(session("MANAGER", "b1"), {u"b1"_s}, 420);
    EXPECT_EQ(titre(), u"Ma boutique"_s);
    EXPECT_EQ(boutonsChanger(), 0);
    // The add button exists but is hidden, whereas the TitreNouveau widget must not be there at
    // all; the two checks differ for that reason.
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"ajouterBoutique"_s)->isVisible());
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"TitreNouveau"_s));
    // The card still opens the form for a seller; what the role takes away is the delete button.
    QTest::mouseClick(cartes().at(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return formulaire() != nullptr; }));
    EXPECT_FALSE(formulaire()->findChild<QWidget *>(u"supprimer"_s));
}

TEST_F(BoutiquesTest, DeuxBoutiquesSansBoutiqueCouranteDemandentUnChoix)
{
    // Must come before ouvrir(), which reads it while building the container.
    sansCourante = true;
    ouvrir(session("OWNER", "b1"), {u"b1"_s, u"b2"_s}, 420);
    // The banner depends on the current shop, which is resolved asynchronously, so it may come
    // after the cards.
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"bandeauChoix"_s) != nullptr; }));
    EXPECT_EQ(titre(), u"Mes boutiques"_s);
    // No shop is current, so both cards offer the switch.
    EXPECT_EQ(boutonsChanger(), 2);
    EXPECT_TRUE(ecran->findChild<QWidget *>(u"ajouterBoutique"_s)->isVisible());
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"boutiques_liste_etroite"_s);
}

TEST_F(BoutiquesTest, YTravaillerChangeDeBoutiqueEtLanceLaSynchronisation)
{
    ouvrir(session("OWNER", "b1"), {u"b1"_s, u"b2"_s});
    // The first card is marked once the current shop is known. Counting the buttons before that
    // could give 2 instead of 1.
    ASSERT_TRUE(waitUntil([&] { return cartes().size() == 2 && cartes().at(0)->property("courante").toBool(); }));
    ASSERT_EQ(boutonsChanger(), 1);
    // Only the card of b2 has this button, so the first match is the right one.
    QTest::mouseClick(ecran->findChild<QPushButton *>(u"yTravailler"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        const auto c = cartes();
        return c.size() == 2 && c.at(1)->property("courante").toBool();
    }));
    // The choice is also written to the store, which is what a later start would read.
    EXPECT_EQ(magasin->values.value(u"kovalu_boutique_id"_s), u"b2"_s);
    EXPECT_TRUE(waitUntil([&] { return Shared::AppSnackbar::courant() != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return !serveur.requetes(u"GET"_s, u"/sync/pull"_s).isEmpty(); }));
}

TEST_F(BoutiquesTest, LePatronDUneBoutiqueNonCouranteSansBandeau)
{
    sansCourante = true;
    // The session names a shop that is not in the list, and the single shop there is not current.
    ouvrir(session("OWNER", "ailleurs"), {u"b1"_s});
    EXPECT_EQ(titre(), u"Mes boutiques"_s);
    EXPECT_TRUE(ecran->findChild<QWidget *>(u"TitreNouveau"_s));
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"ajouterBoutique"_s)->isVisible());
    // The one shop can still be chosen through its button; with nothing to choose between, the
    // banner stays away.
    EXPECT_EQ(boutonsChanger(), 1);
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"bandeauChoix"_s));
}

TEST_F(BoutiquesTest, LesPucesSuiventLeTexteExact)
{
    ouvrir(session("OWNER", "b1"), {u"b1"_s});
    auto *f = ouvrirFormulaire();
    ASSERT_TRUE(f);
    // Gives the text of the checked chip, or an empty text when none is checked.
    const auto cochee = [&]() -> QString {
        for (auto *p : f->findChildren<QPushButton *>(u"puce"_s))
            if (p->isChecked())
                return p->text();
        return {};
    };
    // The comparison respects case: "mode" checks nothing and "Mode" checks its chip.
    saisir(f, "typeCommerce", u"mode"_s);
    EXPECT_EQ(cochee(), QString());
    saisir(f, "typeCommerce", u"Mode"_s);
    EXPECT_EQ(cochee(), u"Mode"_s);
    // The link works the other way as well: clicking the first chip writes its text into the
    // field, replacing "Mode".
    QTest::mouseClick(f->findChildren<QPushButton *>(u"puce"_s).at(0), Qt::LeftButton);
    EXPECT_EQ(f->findChild<Shared::AppTextField *>(u"typeCommerce"_s)->text(), u"Alimentation"_s);
    EXPECT_EQ(cochee(), u"Alimentation"_s);
}

TEST_F(BoutiquesTest, UnEntrepotAvecLogoCouteEnvoiCreationPuisLogo)
{
    ouvrir(session("OWNER", "b1"), {u"b1"_s});
    auto *f = ouvrirFormulaire();
    ASSERT_TRUE(f);
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*f->window(), u"boutiques_formulaire_bureau"_s);
    // The spaces around the name are there to be trimmed; the creation request below must carry
    // "Dépôt Yopougon".
    saisir(f, "nom", u"  Dépôt Yopougon "_s);
    saisir(f, "typeCommerce", u"Mode"_s);
    // The trade has already been typed when the box is ticked. The field hides, and "Entrepôt"
    // must be sent in place of the "Mode" it held.
    f->findChild<QCheckBox *>(u"entrepot"_s)->setChecked(true);
    // Visibility is asked relative to the form, so the answer does not depend on the windows
    // around it.
    EXPECT_FALSE(f->findChild<QWidget *>(u"typeCommerce"_s)->isVisibleTo(f));
    f->logoChoisi(QByteArray("jpeg"));
    QTest::mouseClick(f->findChild<QPushButton *>(u"valider"_s), Qt::LeftButton);
    // The form closes only when its last request has succeeded, so the list of requests is
    // complete from here.
    ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));

    const auto liste = envois();
    // The order matters: the upload gives the address of the image, the creation gives the shop's
    // id, and the last request needs both.
    ASSERT_EQ(liste.size(), 3);
    EXPECT_EQ(liste.at(0).path, ContractServer::api(u"/uploads/image"_s));
    EXPECT_EQ(liste.at(1).path, ContractServer::api(u"/boutiques/"_s));
    const QJsonObject corps = liste.at(1).json().toObject();
    EXPECT_EQ(corps.value("nom").toString(), u"Dépôt Yopougon"_s);
    EXPECT_EQ(corps.value("type_commerce").toString(), u"Entrepôt"_s);
    EXPECT_EQ(corps.value("metier").toString(), u"ENTREPOT"_s);
    // On creation an empty field is left out. An edition does the opposite and sends it empty, as
    // that is how a value is erased.
    EXPECT_FALSE(corps.contains("adresse"));
    EXPECT_FALSE(corps.contains("telephone"));
    EXPECT_EQ(liste.at(2).method, u"PATCH"_s);
    EXPECT_EQ(liste.at(2).json().toObject(), (QJsonObject{{"logo_url", "/media/logos/image-1.jpg"}}));
    // The new shop is listed, not current.
    EXPECT_TRUE(waitUntil([&] { return cartes().size() == 2; }));
    EXPECT_TRUE(cartes().at(0)->property("courante").toBool());
}

TEST_F(BoutiquesTest, UnNouvelEssaiApresUneCreationReussieNEnvoieQueLeLogo)
{
    ouvrir(session("OWNER", "b1"), {u"b1"_s});
    auto *f = ouvrirFormulaire();
    ASSERT_TRUE(f);
    saisir(f, "nom", u"Boutique Cocody"_s);
    f->logoChoisi(QByteArray("jpeg"));
    // The logo update fails once, after the creation went through.
    auto essais = std::make_shared<std::atomic<int>>(0);
    // bq-1 is the id the fake server gives to the first shop created, so this handler catches the
    // logo update of the new shop and nothing else.
    serveur.http().on(u"PATCH"_s, ContractServer::api(u"/boutiques/bq-1"_s), [essais](const Testing::FakeServer::Request &r) {
        // The first call fails with a 500 and the next ones succeed, returning the logo address
        // they were sent.
        if (++*essais == 1)
            return Testing::FakeServer::json(500, QJsonObject{{"detail", "Panne du stockage"}});
        QJsonObject b{{"id", "bq-1"}, {"nom", "Boutique Cocody"}, {"proprietaire_id", "p"}, {"date_creation", "2024-01-02T08:00:00Z"}};
        b.insert("logo_url", r.json().toObject().value("logo_url"));
        return Testing::FakeServer::json(200, b);
    });
    QTest::mouseClick(f->findChild<QPushButton *>(u"valider"_s), Qt::LeftButton);
    auto *erreur = f->findChild<QLabel *>(u"erreur"_s);
    // The form stays open after the failure. The label exists from the start, so its visibility is
    // what tells that an error is shown.
    ASSERT_TRUE(waitUntil([&] { return erreur->isVisibleTo(f); }));
    EXPECT_EQ(erreur->text(), u"Panne du stockage"_s);

    QTest::mouseClick(f->findChild<QPushButton *>(u"valider"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
    const auto liste = envois();
    ASSERT_EQ(liste.size(), 4); // upload, creation, failed logo, logo again
    // The form remembers what already went through: a second creation would leave the owner with
    // two shops of the same name.
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/boutiques/"_s).size(), 1);
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/uploads/image"_s).size(), 1);
    EXPECT_EQ(liste.at(3).json().toObject(), (QJsonObject{{"logo_url", "/media/logos/image-1.jpg"}}));
}

TEST_F(BoutiquesTest, LEditionEnvoieLesChampsVidesEtLeLogoSeulementSIlChange)
{
    // Set before the screen opens, so the first list received already holds the address and the
    // logo.
    boutiques.completerBoutique(u"b1"_s, {{"adresse", "Adjamé"}, {"logo_url", "/media/logos/ancien.jpg"}});
    ouvrir(session("OWNER", "b1"), {u"b1"_s});
    // Unchanged logo, emptied address.
    QTest::mouseClick(cartes().at(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return formulaire() != nullptr; }));
    auto *f = formulaire();
    EXPECT_TRUE(f->findChild<QWidget *>(u"supprimer"_s));
    EXPECT_EQ(f->findChild<Shared::AppTextField *>(u"adresse"_s)->text(), u"Adjamé"_s);
    // Spaces alone must count as an emptied field and be sent as an empty text.
    saisir(f, "adresse", u"   "_s);
    QTest::mouseClick(f->findChild<QPushButton *>(u"valider"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
    auto corps = envois().last().json().toObject();
    // toString() returns its argument when the key is missing or is not a text. Getting an empty
    // text instead of "absente" proves that the key was really sent, and sent empty.
    EXPECT_EQ(corps.value("adresse").toString(u"absente"_s), QString());
    // An unchanged logo is not sent at all, so an edition of the address cannot touch it.
    EXPECT_FALSE(corps.contains("logo_url"));

    // The logo removed.
    ASSERT_TRUE(waitUntil([&] { return cartes().size() == 1; }));
    QTest::mouseClick(cartes().at(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return formulaire() != nullptr; }));
    // Removing the logo is a change, so this time the key is sent, with an empty text that erases
    // the old one.
    formulaire()->logoRetire();
    QTest::mouseClick(formulaire()->findChild<QPushButton *>(u"valider"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
    corps = envois().last().json().toObject();
    EXPECT_TRUE(corps.contains("logo_url"));
    EXPECT_EQ(corps.value("logo_url").toString(u"absente"_s), QString());
}

// The sheet takes the form's height, up to the window behind it: on a tall window the whole form
// shows without scrolling, on a short one it fills the window and scrolls.
TEST_F(BoutiquesTest, LaFeuilleDuFormulairePrendSaHauteurDeLaFenetre)
{
    ouvrir(session("OWNER", "b1"), {u"b1"_s});
    // Both widths are tried with both heights, since the sheet must follow the window's height in
    // the narrow and in the desktop layout.
    for (const int largeur : {420, 1100}) {
        for (const int hauteur : {1000, 520}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2").arg(largeur).arg(hauteur).toStdString());
            fenetre->resize(largeur, hauteur);
            ecran->resize(fenetre->size());
            // Lets the resize take effect before the sheet opens, as the sheet takes its limit
            // from the window.
            QCoreApplication::processEvents();
            auto *f = ouvrirFormulaire();
            ASSERT_TRUE(f);
            auto *feuille = qobject_cast<Shared::Dialogue *>(f->window());
            ASSERT_TRUE(feuille);
            ASSERT_TRUE(Testing::waitUntilIdle());
            const QRect carte = feuille->carte()->geometry();
            // A maximum of 0 means that the content fits entirely and there is nothing to scroll.
            auto *barre = f->findChild<QScrollArea *>()->verticalScrollBar();
            if (hauteur == 1000) {
                EXPECT_EQ(barre->maximum(), 0);
                // The button is mapped to the sheet's coordinates so that it can be compared with
                // the card's rectangle.
                const QRect bouton(f->findChild<QWidget *>(u"valider"_s)->mapTo(feuille, QPoint(0, 0)),
                                   f->findChild<QWidget *>(u"valider"_s)->size());
                EXPECT_TRUE(carte.contains(bouton));
            } else {
                EXPECT_GT(barre->maximum(), 0);
                // For a height of 520 the card must be at least 442 high: it takes nearly the
                // whole window before the form scrolls.
                EXPECT_GE(carte.height(), int(hauteur * 0.85));
            }
            feuille->reject();
            // Without this wait the next turn could find the old form and measure it in place of
            // the new one.
            ASSERT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
        }
    }
}

TEST_F(BoutiquesTest, SupprimerMaBoutiqueOuvreLaPageDeSuppression)
{
    // Guarded pointers, so a page deleted by someone else would read as null rather than dangle.
    auto pages = std::make_shared<QList<QPointer<QWidget>>>();
    // The replacement records the page instead of showing it, which lets the test examine it
    // without any navigation.
    autres.push_back(Boutiques::navigationBoutiquesProvider.overrideWithValue(Boutiques::NavigationBoutiques{
        .ouvrirPage = [pages](QWidget *, QWidget *page) { *pages << QPointer<QWidget>(page); },
        .allerA = {},
    }));
    ouvrir(session("OWNER", "b1"), {u"b1"_s});
    QTest::mouseClick(cartes().at(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return formulaire() != nullptr; }));
    QTest::mouseClick(formulaire()->findChild<QPushButton *>(u"supprimer"_s), Qt::LeftButton);
    // Checked without a wait: the page is handed over during the click itself.
    ASSERT_EQ(pages->size(), 1);
    // The test takes ownership of the recorded page, so it is deleted at the end of the body,
    // before the container goes.
    std::unique_ptr<QWidget> page(pages->at(0).data());
    ASSERT_TRUE(qobject_cast<Boutiques::SuppressionBoutiqueScreen *>(page.get()));
    // The only shop: it is emptied.
    EXPECT_EQ(page->findChild<QPushButton *>(u"supprimer"_s)->text(), u"Tout effacer définitivement"_s);
    // The form must not stay open behind the deletion page, where it could still edit a shop about
    // to be erased.
    EXPECT_TRUE(waitUntil([&] { return formulaire() == nullptr; }));
}

TEST_F(BoutiquesTest, CaptureBureau)
{
    boutiques.completerBoutique(u"b1"_s, {{"adresse", "Adjamé, près du marché"}, {"telephone", "07 01 02 03 04"},
                                          {"type_commerce", "Alimentation"}});
    ouvrir(session("OWNER", "b1"), {u"b1"_s, u"b2"_s}, 1280);
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*fenetre, u"boutiques_liste_bureau"_s);
    // The same session is reused at a narrow width for the second capture, so both sizes are
    // resized by hand.
    fenetre->resize(420, 800);
    ecran->resize(fenetre->size());
    QCoreApplication::processEvents();
    auto *f = ouvrirFormulaire(std::nullopt);
    ASSERT_TRUE(f);
    ASSERT_TRUE(Testing::waitUntilIdle());
    Testing::capture(*f->window(), u"boutiques_formulaire_etroit"_s);
}

} // namespace
