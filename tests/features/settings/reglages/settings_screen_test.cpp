// The settings hub: which groups and rows show for a role, a post and a trade; the sync row and
// its summary; the incidents and what can be given up; training mode; logout; the desktop side
// pane and its own navigator; the kitchen-slip switch.
#include "core/formation/mode_formation.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database.h"
#include "data/local/app_database_provider.h"
#include "features/activite/activite.h"
#include "features/auth/auth.h"
#include "features/restaurant/restaurant.h"
#include "features/settings/reglages/settings_screen.h"
#include "features/sync/sync.h"
#include "framework/async/stream.h"
#include "framework/state/await_value.h"
#include "shared/app_snackbar.h"

#include "shared/navigation.h"
#include "shared/desktop/fenetre_bureau.h"
#include "support/captures.h"
#include "support/fake_secure_storage.h"
#include "support/fake_server.h"
#include "support/fixtures_coque.h"
#include "support/reduced_motion.h"
#include "support/session_fixe.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;
using Testing::waitUntil;
using Testing::waitUntilIdle;

namespace {

// Checks the settings hub at two levels: plain functions that sum up the sync state, run over
// tables of cases, and the whole screen in a container whose providers are overridden. A screen
// test first sets the fixture's fields (session, shops, trade, incidents), then calls ouvrir(),
// which copies them into the overrides; a later change shows only after TearDown() and a new
// ouvrir(). Rows are found by their title property and clicked, and results are awaited since they
// may come later. In a narrow window an opened page is recorded and deleted; in a wide one it
// lands in the side pane.
Local::IncidentSync incident(const QString &cle, const QString &type, const QString &libelle = {}, const QString &message = {},
                             qint64 tentatives = 1, bool informatif = false)
{
    Local::IncidentSync i;
    i.cle = cle;
    i.boutiqueId = u"b1"_s;
    i.type = type;
    i.libelle = libelle;
    i.message = message;
    i.tentatives = tentatives;
    i.informatif = informatif;
    return i;
}

TEST(SousTitreSync, SaysWhatIsLeft)
{
    // One real failure and one notice; the notice is marked by its last argument, informatif.
    const Local::IncidentSync echec = incident(u"c1"_s, u"vente"_s);
    const Local::IncidentSync avis = incident(u"c2"_s, u"produit"_s, {}, {}, 1, true);
    struct Cas {
        qint64 enAttente;
        std::vector<Local::IncidentSync> incidents;
        QString attendu;
    };
    // A notice does not count as something left to send, but a failure does even with nothing
    // pending. The wording turns plural at two: "1 en attente, gardé" and "2 en attente, gardés".
    const Cas cas[] = {
        {0, {}, u"Tout est envoyé ✓"_s},
        {0, {avis}, u"Tout est envoyé ✓"_s},
        {0, {echec}, u"Envoyer et recevoir les produits à jour"_s},
        {1, {}, u"1 en attente, gardé dans le téléphone"_s},
        {2, {}, u"2 en attente, gardés dans le téléphone"_s},
    };
    // The flag comes from toutEstEnvoye, so one expectation covers both the decision and the
    // sentence made from it.
    for (const Cas &c : cas)
        EXPECT_EQ(Settings::sousTitreSync(c.enAttente, Settings::toutEstEnvoye(c.enAttente, c.incidents)), c.attendu);
}

TEST(BilanSansReste, OnlyACompleteSyncIsASuccess)
{
    const auto echec = incident(u"c1"_s, u"vente"_s);
    const auto avis = incident(u"c2"_s, u"produit"_s, {}, {}, 1, true);
    struct Cas {
        const char *nom;
        bool horsLigne;
        qint64 enAttente;
        std::vector<Local::IncidentSync> incidents;
        bool succes;
    };
    // The three refused cases each have a single cause: one item pending, one failure, or being
    // offline with nothing left at all.
    const Cas cas[] = {
        {"tout envoyé", false, 0, {}, true},
        {"un avis seulement", false, 0, {avis}, true},
        {"il en reste", false, 1, {}, false},
        {"un échec", false, 0, {echec}, false},
        {"hors ligne", true, 0, {}, false},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Settings::bilanSansReste(c.horsLigne, c.enAttente, c.incidents), c.succes) << c.nom;
}

TEST(Abandonnable, OnlyWhatTheDeviceCanUndo)
{
    for (const char *type : {"vente", "mouvement", "unite", "suppression_unite", "produit"})
        EXPECT_TRUE(Settings::abandonnable(QString::fromLatin1(type))) << type;
    // The empty type stands for an unknown one and is refused like the types the device cannot
    // undo.
    for (const char *type : {"client", "session", "depense", ""})
        EXPECT_FALSE(Settings::abandonnable(QString::fromLatin1(type))) << type;
}

// A push that never reaches a server: training starts without waiting for it.
class SyncHorsLigne final : public Sync::SyncService {
public:
    using Sync::SyncService::SyncService;
    QCoro::Task<int> pushPending() override
    {
        // The co_return below is not reached, but it makes this function a coroutine. The
        // exception is therefore kept in the task and reaches the caller at its co_await, not at
        // the call itself.
        throw std::runtime_error("hors ligne");
        co_return 0;
    }
};

// Holds the screen, its window and its container across one or more openings. The container is
// declared before the window so that it is destroyed after it, because the screen uses the
// container by reference.
class ReglagesTest : public ::testing::Test {
protected:
    // Shared with the container, so a test can put values in before opening and read what the
    // screen wrote. It also keeps its content when a test opens the screen several times.
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    Testing::ReducedMotion motion;
    // Given to the sync service, which is built while the overrides of the main container are
    // still being listed and that container does not exist yet.
    State::ProviderContainer autre;
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<QWidget> fenetre;
    // Owned by the window as its child: null before ouvrir() and no longer valid once TearDown()
    // has destroyed the window.
    Settings::SettingsScreen *ecran = nullptr;
    // Object names of the pages handed to the navigation override, in the order they were opened.
    QStringList pagesOuvertes;
    QStringList classesOuvertes; // of the same pages

    Models::SessionUser moi{.token = u"jeton"_s, .role = u"OWNER"_s, .nom = u"Awa Koné"_s, .boutiqueId = u"b1"_s};
    ActiviteBoutique activite = ActiviteBoutique::sansMetier();
    qint64 enAttente = 0;
    std::optional<std::vector<Local::IncidentSync>> incidents; // none: those of the database
    QList<Models::BoutiqueModel> boutiques{{.id = u"b1"_s, .nom = u"Chez Awa"_s, .adresse = u"Cocody"_s}};

    void SetUp() override
    {
        // Both databases are files in the documents folder and outlive a test, so incidents or a
        // training session from the previous one would show up here. They are removed before the
        // container can open them.
        const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        for (const auto *nom : {"kovalu.db", "kovalu_formation.db"})
            QFile::remove(documents.filePath(QString::fromLatin1(nom)));
    }

    // Tests also call this between two openings, and the test framework calls it again at the end,
    // so it must work twice in a row; resetting an empty window pointer does nothing. The window
    // goes while its container is still alive.
    void TearDown() override
    {
        Shared::AppSnackbar::masquer();
        Testing::fermerLesDialogues();
        fenetre.reset();
    }

    void ouvrir(int largeur)
    {
        // Copies taken now, so changing the fields afterwards does not affect a screen that is
        // already open.
        const auto session = moi;
        const auto liste = boutiques;
        // Stays empty when no shop has the session's id, which gives the screen no current shop.
        std::optional<Models::BoutiqueModel> courante;
        for (const auto &b : liste) {
            if (b.id == moi.boutiqueId)
                courante = b;
        }
        std::vector<State::Override> overrides{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Auth::authStateProvider.overrideWith([session] { return std::make_unique<Testing::SessionFixe>(session); }),
            Auth::mesBoutiquesProvider.overrideWithValue(liste),
            Auth::boutiqueInfoProvider.overrideWithValue(courante),
            Activite::activiteActiveProvider.overrideWith([a = activite](State::Ref &) { return a; }),
            Sync::elementsEnAttenteProvider.overrideWith([n = enAttente](State::Ref &) { return Async::Stream<qint64>::just(n); }),
            Sync::syncServiceProvider.overrideWithValue(std::shared_ptr<Sync::SyncService>(std::make_shared<SyncHorsLigne>(autre))),
            Shared::navigationProvider.overrideWithValue(Shared::Navigation{
                .ouvrirPage = [this](QWidget *, QWidget *page) {
                    // Name and class are read first because the page is deleted just below:
                    // nothing displays it here, so the override takes charge of freeing it.
                    pagesOuvertes << page->objectName();
                    classesOuvertes << QString::fromLatin1(page->metaObject()->className());
                    delete page;
                }}),
        };
        // A list set by the test is emitted once and stays fixed. Without one, the incidents come
        // from the database, so those reported after opening turn into rows.
        if (incidents)
            overrides.push_back(Sync::incidentsSyncProvider.overrideWith(
                [i = *incidents](State::Ref &) { return Async::Stream<std::vector<Local::IncidentSync>>::just(i); }));
        else
            overrides.push_back(Sync::incidentsSyncProvider.overrideWith([](State::Ref &ref) {
                // Shop b2 is watched even when it is not among the known shops, which lets a test
                // show an incident from a shop the user cannot reach.
                return ref.watch(Local::appDatabaseProvider)->watchIncidents({u"b1"_s, u"b2"_s});
            }));
        // Replaces the container of an earlier opening, so the window that used it must already be
        // gone.
        container = std::make_unique<State::ProviderContainer>(std::move(overrides));
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 900);
        ecran = new Settings::SettingsScreen(*container, fenetre.get());
        ecran->resize(fenetre->size());
        fenetre->show();
        // The logout row is there for every role tested, so it serves as the sign that the rows
        // are built. A fatal failure here leaves this helper only, and the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return ligne(u"Se déconnecter"_s) != nullptr; }));
    }

    QList<QWidget *> lignes() const
    {
        QList<QWidget *> liste;
        // Rows are recognised by a dynamic property, not by their class. isVisibleTo(ecran) leaves
        // out rows hidden inside the screen but keeps those that are merely scrolled out of view.
        for (auto *w : ecran->findChildren<QWidget *>())
            if (w->property("ligneReglage").toBool() && w->isVisibleTo(ecran))
                liste << w;
        return liste;
    }
    QStringList titres() const
    {
        QStringList liste;
        for (auto *l : lignes())
            liste << l->property("titre").toString();
        return liste;
    }
    // Gives the first row with this title, or null. Tests look a row up again after a change
    // instead of keeping the pointer, since its title may have changed or the row may be gone.
    QWidget *ligne(const QString &titre) const
    {
        for (auto *l : lignes())
            if (l->property("titre").toString() == titre)
                return l;
        return nullptr;
    }
    QStringList groupes() const
    {
        QStringList liste;
        for (auto *w : ecran->findChildren<QWidget *>(u"groupe"_s))
            if (w->isVisibleTo(ecran))
                liste << w->property("titre").toString();
        return liste;
    }
    void cliquer(const QString &titre) const
    {
        QWidget *l = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // Also waits for a size: the click aims at the centre of the row, which means nothing
            // before the layout has run.
            l = ligne(titre);
            return l && !l->size().isEmpty();
        })) << titre.toStdString();
        QTest::mouseClick(l, Qt::LeftButton);
    }
    static QPushButton *boutonDialogue(const char *nom)
    {
        // Dialogues are windows of their own, so the search covers the visible top-level widgets
        // and not the screen's children.
        for (auto *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                if (auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nom)); b && b->isVisible())
                    return b;
        return nullptr;
    }
    // Returns false when the button does not show in time, so the caller's ASSERT_TRUE stops the
    // test itself and not just this helper.
    bool repondre(const char *bouton)
    {
        if (!waitUntil([&] { return boutonDialogue(bouton) != nullptr; }))
            return false;
        QTest::mouseClick(boutonDialogue(bouton), Qt::LeftButton);
        return true;
    }
    // The same database the screen uses. It is read from the container, so ouvrir() must have run
    // first.
    std::shared_ptr<Local::AppDatabase> base() { return container->read(Local::appDatabaseProvider); }
    // Clicks the row's button once the row and its button are both shown.
    void cliquerSur(const QString &titre, const QString &bouton)
    {
        QToolButton *cible = nullptr;
        // Row and button are searched for again at each try, because an incident's row appears
        // some time after it is reported. The last condition wants a row taller than half its
        // button: with a button 40 pixels high, the row must exceed 20.
        ASSERT_TRUE(waitUntil([&] {
            QWidget *l = ligne(titre);
            cible = l ? l->findChild<QToolButton *>(bouton) : nullptr;
            // Laid out too: a button still without its size takes no click.
            return cible && cible->isVisible() && !cible->size().isEmpty() && l->size().height() > cible->size().height() / 2;
        })) << titre.toStdString();
        QTest::mouseClick(cible, Qt::LeftButton);
    }
};

TEST_F(ReglagesTest, RowsFollowTheRoleThePostAndTheTrade)
{
    const QStringList toujours{u"Imprimante"_s, u"Mon activité"_s, u"Ticket de caisse"_s, u"Couleurs des documents"_s,
                               u"Envoyer mes ventes maintenant"_s, u"Se former"_s, u"Code secret"_s, u"Se déconnecter"_s};
    // Rows that depend on the case. They are checked for absence as well as presence, so a row
    // shown to the wrong role fails the test too.
    const QStringList possibles{u"Équipe"_s, u"Mon comptable"_s, u"Importer mes données"_s, u"Tables de la salle"_s,
                                u"Options et suppléments"_s, u"Bons cuisine sur ce téléphone"_s, u"Imprimante du bar"_s,
                                u"Fidélité des clients"_s};
    // One restaurant has tables without loyalty and the other the reverse, which separates the two
    // rows tied to these functions.
    const auto resto = Testing::Coque::activite(Metier::restaurant, {Fonction::tables});
    const auto restoSansTables = Testing::Coque::activite(Metier::restaurant, {Fonction::fidelite});
    struct Cas {
        const char *nom;
        QString role;
        std::optional<QString> poste;
        ActiviteBoutique activite;
        bool bonsCuisine;
        QStringList attendues;
        QString carte;
    };
    // The accountant and import rows are the owner's alone. The tables row needs the tables
    // function and goes away for the waiter and kitchen posts, as do the options. Loyalty shows
    // without a trade or when its function is on, and the bar printer needs the slip switch on.
    const Cas cas[] = {
        {"patron", u"OWNER"_s, {}, ActiviteBoutique::sansMetier(), false,
         {u"Équipe"_s, u"Mon comptable"_s, u"Importer mes données"_s, u"Fidélité des clients"_s}, u"Patron"_s},
        {"gérant", u"MANAGER"_s, {}, ActiviteBoutique::sansMetier(), false, {u"Équipe"_s, u"Fidélité des clients"_s}, u"Vendeur"_s},
        {"caissier", u"CAISSIER"_s, {}, ActiviteBoutique::sansMetier(), false, {u"Fidélité des clients"_s}, u"Vendeur"_s},
        {"resto sans poste", u"MANAGER"_s, {}, resto, false,
         {u"Équipe"_s, u"Tables de la salle"_s, u"Options et suppléments"_s, u"Bons cuisine sur ce téléphone"_s}, u"Vendeur"_s},
        {"resto sans tables", u"MANAGER"_s, {}, restoSansTables, false,
         {u"Équipe"_s, u"Options et suppléments"_s, u"Bons cuisine sur ce téléphone"_s, u"Fidélité des clients"_s}, u"Vendeur"_s},
        {"serveur", u"MANAGER"_s, u"SERVEUR"_s, resto, false, {u"Équipe"_s, u"Bons cuisine sur ce téléphone"_s}, u"Vendeur"_s},
        {"cuisine, bons allumés", u"MANAGER"_s, u"CUISINE"_s, resto, true,
         {u"Équipe"_s, u"Bons cuisine sur ce téléphone"_s, u"Imprimante du bar"_s}, u"Vendeur"_s},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        moi.role = c.role;
        moi.poste = c.poste;
        activite = c.activite;
        // Written before opening, so the screen finds the switch already in this state: "1" is on
        // and "0" is off.
        magasin->values[u"kovalu_bons_cuisine"_s] = c.bonsCuisine ? u"1"_s : u"0"_s;
        ouvrir(420);
        if (c.bonsCuisine) {
            // This row depends on the stored switch and may come after the logout row that
            // ouvrir() waits for, so it needs a wait of its own before the titles are collected.
            ASSERT_TRUE(waitUntil([&] { return ligne(u"Imprimante du bar"_s) != nullptr; }));
        }
        const QStringList vus = titres();
        for (const QString &t : toujours)
            EXPECT_TRUE(vus.contains(t)) << t.toStdString();
        // Compares two booleans, so a missing row and an unexpected one both fail.
        for (const QString &t : possibles)
            EXPECT_EQ(vus.contains(t), c.attendues.contains(t)) << t.toStdString();
        EXPECT_EQ(groupes().contains(u"Restaurant"_s), c.activite.metier() == Metier::restaurant);
        // The card tells the owner from everyone else: manager, cashier and waiter all read
        // "Vendeur".
        EXPECT_EQ(ecran->findChild<QLabel *>(u"roleProfil"_s)->text(), c.carte);
        // Closes this case's window before the next ouvrir() replaces the container under it.
        TearDown();
    }
}

TEST_F(ReglagesTest, TheShopRowAndTheTradeSubtitle)
{
    ouvrir(420);
    EXPECT_EQ(ligne(u"Chez Awa"_s)->property("sousTitre").toString(), u"Cocody"_s);
    EXPECT_EQ(ligne(u"Mon activité"_s)->property("sousTitre").toString(), u"Choisir les outils de votre métier"_s);
    EXPECT_EQ(ligne(u"Envoyer mes ventes maintenant"_s)->property("sousTitre").toString(), u"Tout est envoyé ✓"_s);
    Testing::capture(*fenetre, u"reglages-etroit"_s);
    TearDown();

    // No address this time, so the shop row falls back to an invitation to edit the shop.
    boutiques = {{.id = u"b1"_s, .nom = u"Chez Awa"_s}};
    moi.role = u"MANAGER"_s;
    activite = Testing::Coque::activite(Metier::restaurant, {Fonction::tables});
    ouvrir(420);
    EXPECT_EQ(ligne(u"Chez Awa"_s)->property("sousTitre").toString(), u"Modifier ma boutique"_s);
    // Once a trade is chosen, its own label replaces the invitation to choose one.
    EXPECT_EQ(ligne(u"Mon activité"_s)->property("sousTitre").toString(), Metier(Metier::restaurant).libelle());
}

TEST_F(ReglagesTest, TheShopsLogoComesOnlyFromTheWeb)
{
    // A local server delivers the picture, so the accepted case goes through a real fetch.
    Testing::FakeServer images;
    QImage carre(64, 64, QImage::Format_ARGB32);
    carre.fill(Qt::red);
    QByteArray png;
    // The PNG is encoded into memory; the handler below keeps its own copy of the bytes.
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    carre.save(&tampon, "PNG");
    images.on(u"GET"_s, u"/logo.png"_s, [png](const Testing::FakeServer::Request &) { return Testing::FakeServer::text(200, png, "image/png"); });
    struct Cas {
        QString adresse;
        bool logo;
    };
    // The same setup with two addresses: the local server's web address must end in a logo, the
    // file address must not.
    for (const Cas &c : {Cas{images.url(u"/logo.png"_s).toString(), true}, Cas{u"file:///etc/logo.png"_s, false}}) {
        boutiques = {{.id = u"b1"_s, .nom = u"Chez Awa"_s, .logoUrl = c.adresse}};
        ouvrir(420);
        // Anything but a web address is refused before any fetch, so nothing can come later.
        if (c.logo) {
            EXPECT_TRUE(waitUntil([&] { return ecran->findChild<QLabel *>(u"logoBoutique"_s) != nullptr; }));
        } else {
            EXPECT_FALSE(ecran->findChild<QLabel *>(u"logoBoutique"_s));
        }
        TearDown();
    }
}

TEST_F(ReglagesTest, IncidentsOfferWhatCanBeDone)
{
    // A failure that can be given up, a failure that cannot, and a notice. They are fixed values,
    // so the database plays no part in these rows.
    incidents = std::vector<Local::IncidentSync>{
        incident(u"i1"_s, u"vente"_s, u"Vente 12"_s, u"Stock"_s, 3),
        incident(u"i2"_s, u"client"_s, u"Client Awa"_s, u"Refusé"_s),
        incident(u"i3"_s, u"produit"_s, u"Prix changé"_s, u"Par le serveur"_s, 1, true),
    };
    enAttente = 2;
    ouvrir(420);
    auto *vente = ligne(u"Pas pu envoyer : Vente 12"_s);
    ASSERT_TRUE(vente);
    // Built from the message and the count of attempts: "Stock" and 3 give "Stock · essayé 3
    // fois".
    EXPECT_EQ(vente->property("sousTitre").toString(), u"Stock · essayé 3 fois, Kovalu réessaie tout seul"_s);
    EXPECT_TRUE(vente->findChild<QToolButton *>(u"abandonner"_s));
    // The row is there, but without the button, because abandonnable refuses the type "client".
    EXPECT_FALSE(ligne(u"Pas pu envoyer : Client Awa"_s)->findChild<QToolButton *>(u"abandonner"_s));
    // A notice is titled with its label alone, without the "Pas pu envoyer" prefix, and is hidden
    // instead of given up.
    auto *avis = ligne(u"Prix changé"_s);
    ASSERT_TRUE(avis);
    EXPECT_EQ(avis->findChild<QToolButton *>(u"masquer"_s)->toolTip(), u"Masquer"_s);
    // The two pending items decide the sentence even though failures are listed as well.
    EXPECT_EQ(ligne(u"Envoyer mes ventes maintenant"_s)->property("sousTitre").toString(), u"2 en attente, gardés dans le téléphone"_s);
}

TEST_F(ReglagesTest, AbandonUsesTheLoyaltyThresholdOfTheIncidentsShop)
{
    // The session is on b1 and the incident belongs to b2. Since b2 is among the known shops, with
    // its own threshold of 7, giving up goes ahead after the question.
    boutiques << Models::BoutiqueModel{.id = u"b2"_s, .nom = u"Dépôt"_s, .fideliteCarteSeuil = 7};
    ouvrir(420);
    // Reported once the screen is open, so the row must arrive through the watched incidents.
    Testing::await(base()->signalerIncident(u"b2"_s, u"m1"_s, u"Mouvement riz"_s, u"Refusé"_s, u"mouvement"_s));
    cliquerSur(u"Pas pu envoyer : Mouvement riz"_s, u"abandonner"_s);
    ASSERT_TRUE(repondre("confirmer"));
    ASSERT_TRUE(waitUntil([&] { return ligne(u"Pas pu envoyer : Mouvement riz"_s) == nullptr; }));
    EXPECT_TRUE(waitUntil([] { return Testing::toast() == u"Envoi abandonné."_s; }));
}

TEST_F(ReglagesTest, AbandonOfAShopNotKnownAsksToSwitchFirst)
{
    ouvrir(420);
    // Only b1 is in the list of shops here, while the incident is reported for b2.
    Testing::await(base()->signalerIncident(u"b2"_s, u"m1"_s, u"Mouvement riz"_s, u"Refusé"_s, u"mouvement"_s));
    cliquerSur(u"Pas pu envoyer : Mouvement riz"_s, u"abandonner"_s);
    ASSERT_TRUE(waitUntil([] { return Testing::toast() == u"Passez d’abord sur la boutique de cet envoi pour l’abandonner."_s; }));
    // The refusal leaves the incident stored; without this check a toast shown after a deletion
    // would pass.
    EXPECT_EQ(Testing::await(base()->getIncidents()).size(), 1u);
}

TEST_F(ReglagesTest, ANoticeIsHiddenWithoutQuestion)
{
    ouvrir(420);
    // The last argument makes it a notice.
    Testing::await(base()->signalerIncident(u"b1"_s, u"p1"_s, u"Prix changé"_s, u"Par le serveur"_s, u"produit"_s, true));
    cliquerSur(u"Prix changé"_s, u"masquer"_s);
    ASSERT_TRUE(waitUntil([&] { return ligne(u"Prix changé"_s) == nullptr; }));
    // Hiding removes the notice from the database, so it does not come back at the next opening.
    EXPECT_TRUE(Testing::await(base()->getIncidents()).empty());
}

TEST_F(ReglagesTest, AFailedSyncKeepsTheSalesAndSaysSo)
{
    ouvrir(420);
    cliquer(u"Envoyer mes ventes maintenant"_s);
    // The service in place is SyncHorsLigne, whose push throws, so no network state of the machine
    // running the test matters.
    ASSERT_TRUE(waitUntil([] { return Testing::toast() == u"Pas d’internet. Vos ventes restent gardées dans le téléphone."_s; }));
    // The row takes taps again.
    ASSERT_TRUE(waitUntil([&] { return ligne(u"Envoyer mes ventes maintenant"_s) != nullptr; }));
    EXPECT_FALSE(ligne(u"Envoyer mes ventes maintenant"_s)->findChild<QWidget *>(u"attente"_s));
}

TEST_F(ReglagesTest, TrainingStartsAndEndsFromItsRow)
{
    ouvrir(420);
    cliquer(u"Se former"_s);
    ASSERT_TRUE(repondre("confirmer"));
    ASSERT_TRUE(waitUntil([&] { return container->read(Core::modeFormationProvider); }));
    // The same place in the list now carries another title, so the row that ends training is
    // looked up under its new name.
    ASSERT_TRUE(waitUntil([&] { return ligne(u"Terminer la formation"_s) != nullptr; }));
    EXPECT_TRUE(waitUntil([] { return Testing::toast() == u"Formation commencée."_s; }));

    cliquer(u"Terminer la formation"_s);
    ASSERT_TRUE(repondre("confirmer"));
    // The mode itself is checked before the toast and the row, which only report it.
    ASSERT_TRUE(waitUntil([&] { return !container->read(Core::modeFormationProvider); }));
    EXPECT_TRUE(waitUntil([] { return Testing::toast() == u"Formation terminée : retour aux vraies ventes."_s; }));
    EXPECT_TRUE(waitUntil([&] { return ligne(u"Se former"_s) != nullptr; }));
}

TEST_F(ReglagesTest, LogoutAsksFirst)
{
    ouvrir(420);
    cliquer(u"Se déconnecter"_s);
    ASSERT_TRUE(repondre("annuler"));
    // Still signed in, still here.
    EXPECT_TRUE(ligne(u"Se déconnecter"_s));
    // The value is an optional session inside an optional that is empty while nothing is loaded.
    // Falling back to nullopt flattens the two, so has_value() is true only for a signed-in user.
    EXPECT_TRUE(container->read(Auth::authStateProvider).valueOrNull().value_or(std::nullopt).has_value());
}

TEST_F(ReglagesTest, NarrowRowsPushTheirScreen)
{
    ouvrir(420);
    // At 420 pixels the side pane is hidden, so pages go through the navigation override, which
    // records them.
    EXPECT_FALSE(ecran->panneau()->isVisibleTo(ecran));
    cliquer(u"Ticket de caisse"_s);
    cliquer(u"Équipe"_s);
    EXPECT_EQ(pagesOuvertes, (QStringList{u"ReceiptConfigScreen"_s, u"UsersScreen"_s}));
}

// Each row opens the screen of the feature it leads to, never a stand-in in its place.
TEST_F(ReglagesTest, EachRowOpensItsFeaturesOwnScreen)
{
    // Both functions are switched on so that the tables and loyalty rows exist together; the
    // default owner session brings the accountant and import rows.
    activite = Testing::Coque::activite(Metier::restaurant, {Fonction::tables, Fonction::fidelite});
    ouvrir(420);
    const std::pair<QString, QString> lignes[] = {
        {u"Chez Awa"_s, u"BoutiquesScreen"_s},
        {u"Équipe"_s, u"UsersScreen"_s},
        {u"Mon comptable"_s, u"MonComptableScreen"_s},
        {u"Importer mes données"_s, u"ImportScreen"_s},
        {u"Tables de la salle"_s, u"PlanSalleScreen"_s},
        {u"Options et suppléments"_s, u"OptionsMenuScreen"_s},
        {u"Mon activité"_s, u"MonActiviteScreen"_s},
        {u"Ticket de caisse"_s, u"ReceiptConfigScreen"_s},
        {u"Couleurs des documents"_s, u"CouleursDocumentsScreen"_s},
        {u"Fidélité des clients"_s, u"FideliteScreen"_s},
    };
    for (const auto &[titre, ecranAttendu] : lignes) {
        SCOPED_TRACE(titre.toStdString());
        // Cleared at each turn so that the comparison sees only the page opened by this click.
        pagesOuvertes.clear();
        classesOuvertes.clear();
        cliquer(titre);
        EXPECT_EQ(pagesOuvertes, QStringList{ecranAttendu});
        ASSERT_EQ(classesOuvertes.size(), 1);
        // The object name could be set on another widget, so the class is checked too. The leading
        // "::" demands the exact class name: "X::UsersScreen" passes, "X::OtherUsersScreen" does
        // not.
        EXPECT_TRUE(classesOuvertes.front().endsWith(u"::"_s + ecranAttendu)) << classesOuvertes.front().toStdString();
    }
}

TEST_F(ReglagesTest, TheDesktopPaneHasItsOwnNavigator)
{
    ouvrir(1280);
    ASSERT_TRUE(ecran->panneau()->isVisibleTo(ecran));
    // With room for the pane, the shops page is there from the start without a click, its row is
    // marked open and there is nothing to go back to.
    EXPECT_EQ(ecran->contenuPanneau(), u"BoutiquesScreen"_s);
    EXPECT_TRUE(ligne(u"Chez Awa"_s)->property("ouvert").toBool());
    EXPECT_FALSE(ecran->findChild<QToolButton *>(u"retourPanneau"_s)->isVisibleTo(ecran));
    Testing::capture(*fenetre, u"reglages-bureau-boutiques"_s);

    cliquer(u"Couleurs des documents"_s);
    ASSERT_TRUE(waitUntil([&] { return ligne(u"Couleurs des documents"_s) && ligne(u"Couleurs des documents"_s)->property("ouvert").toBool(); }));
    EXPECT_EQ(ecran->contenuPanneau(), u"CouleursDocumentsScreen"_s);
    EXPECT_EQ(ecran->panneau()->currentWidget()->objectName(), u"CouleursDocumentsScreen"_s);
    EXPECT_FALSE(ligne(u"Chez Awa"_s)->property("ouvert").toBool());
    // Nothing reached the navigation override: in a wide window the rows fill the pane instead.
    EXPECT_TRUE(pagesOuvertes.isEmpty());
    Testing::capture(*fenetre, u"reglages-bureau-couleurs"_s);

    // A page opened inside the pane stacks there; popping the first page brings the shops back.
    ecran->panneau()->pousser(new QLabel(u"Détail"_s));
    // Two pages: the colours and the label just pushed. Choosing a row therefore replaced the
    // shops page and did not stack on top of it.
    EXPECT_EQ(ecran->panneau()->count(), 2);
    ecran->panneau()->retirer();
    EXPECT_EQ(ecran->contenuPanneau(), u"CouleursDocumentsScreen"_s);
    // The pane's back button pops its first page.
    auto *retour = ecran->findChild<QToolButton *>(u"retourPanneau"_s);
    // The arrow has just been shown and needs its size before it can take a click.
    ASSERT_TRUE(waitUntil([&] { return retour->isVisible() && !retour->size().isEmpty(); }));
    QTest::mouseClick(retour, Qt::LeftButton);
    // The count of 1 shows that the colours page is gone and not just covered by the shops.
    ASSERT_TRUE(waitUntil([&] { return ecran->contenuPanneau() == u"BoutiquesScreen"_s && ecran->panneau()->count() == 1; }));
    EXPECT_TRUE(waitUntil([&] { return !retour->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return ligne(u"Chez Awa"_s) && ligne(u"Chez Awa"_s)->property("ouvert").toBool(); }));
}

// On the desktop the import and the printer open in the side pane, under its one back arrow.
TEST_F(ReglagesTest, ImportEtImprimanteDansLePanneauSousSaSeuleFlecheRetour)
{
    ouvrir(1280);
    auto *retour = ecran->findChild<QToolButton *>(u"retourPanneau"_s);
    // Counts the arrows from three places: the pane's own button, widgets named "retour" inside
    // the pages, and application bars whose leading button is a back button. A page that kept its
    // own arrow would bring the total to 2.
    const auto flechesVisibles = [&] {
        int n = retour->isVisibleTo(ecran) ? 1 : 0;
        for (auto *w : ecran->panneau()->findChildren<QWidget *>(u"retour"_s))
            n += w->isVisibleTo(ecran) ? 1 : 0;
        for (auto *b : ecran->panneau()->findChildren<Shared::Desktop::BarreApp *>())
            n += b->isVisibleTo(ecran) && b->boutonDeTete() == Shared::Desktop::BarreApp::Bouton::retour ? 1 : 0;
        return n;
    };
    const std::pair<QString, QString> cas[] = {{u"Importer mes données"_s, u"ImportScreen"_s},
                                               {u"Imprimante"_s, u"printerConfigScreen"_s}};
    for (const auto &[titre, page] : cas) {
        SCOPED_TRACE(titre.toStdString());
        cliquer(titre);
        ASSERT_TRUE(waitUntil([&] { return ecran->panneau()->currentWidget() && ecran->panneau()->currentWidget()->objectName() == page; }));
        // Checked for both pages: the override would have recorded them had they opened over the
        // window.
        EXPECT_TRUE(pagesOuvertes.isEmpty()) << "not over the whole window";
        EXPECT_TRUE(ecran->panneau()->currentWidget()->isVisible());
        EXPECT_TRUE(waitUntil([&] { return ligne(titre) && ligne(titre)->property("ouvert").toBool(); }));
        EXPECT_EQ(flechesVisibles(), 1);
        // Lets pending work settle so that the picture shows the finished page.
        ASSERT_TRUE(waitUntilIdle());
        Testing::capture(*fenetre, u"reglages-bureau-"_s + page);
        // Going back to the shops gives the next case the same starting point.
        QTest::mouseClick(retour, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return ecran->contenuPanneau() == u"BoutiquesScreen"_s; }));
    }
}

TEST_F(ReglagesTest, TheKitchenSlipSwitchShowsTheBarPrinter)
{
    activite = Testing::Coque::activite(Metier::restaurant, {Fonction::tables});
    ouvrir(420);
    // Nothing is stored yet, and a missing value counts as switched off.
    EXPECT_FALSE(ligne(u"Imprimante du bar"_s));
    ecran->findChild<QCheckBox *>(u"bonsCuisine"_s)->setChecked(true);
    ASSERT_TRUE(waitUntil([&] { return ligne(u"Imprimante du bar"_s) != nullptr; }));
    // The switch is also written to storage, as "1", so it is found again at the next opening.
    EXPECT_EQ(magasin->values.value(u"kovalu_bons_cuisine"_s), u"1"_s);
    EXPECT_EQ(ligne(u"Imprimante du bar"_s)->property("sousTitre").toString(), u"En option : les boissons sortent au bar"_s);
}

// The switch is the restaurant's own: the loop that prints the slips sees it at once, and switching
// it on first marks what was already sent as printed, so that it does not all come out at once.
TEST_F(ReglagesTest, TheKitchenSlipSwitchIsTheOneTheRestaurantLoopReads)
{
    activite = Testing::Coque::activite(Metier::restaurant, {Fonction::tables});
    ouvrir(420);
    // Waits for the provider's first value, so the test knows it has loaded as off before the
    // switch is touched.
    ASSERT_FALSE(Testing::await(State::awaitValue(*container, Restaurant::imprimeBonsCuisineProvider)));
    ecran->findChild<QCheckBox *>(u"bonsCuisine"_s)->setChecked(true);
    // Reads the restaurant's provider in the same container instead of the check box, so a switch
    // that kept its state to itself would fail here.
    ASSERT_TRUE(waitUntil([&] {
        const auto etat = container->read(Restaurant::imprimeBonsCuisineProvider);
        return etat.hasValue() && *etat.valueOrNull();
    }));
    EXPECT_EQ(magasin->values.value(u"kovalu_bons_cuisine"_s), u"1"_s);
}

} // namespace
