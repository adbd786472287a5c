// The transfer screens over the contract server: the list, the sending with its levels, reason
// and operation key, the slip with its QR and stamp, the scan of a slip and its reception.
#include "features/arrivages/arrivages.h"
#include "support/caisse_base_fixture.h"
#include "framework/router/router.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/dialogue.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/scanner/decodeur_codes.h"
#include "support/captures.h"
#include "support/reduced_motion.h"
#include "support/contract_server_transferts.h"
#include "features/arrivages/nouveau_transfert_screen.h"
#include "features/arrivages/transfert_bon_screen.h"
#include "features/arrivages/transferts.h"
#include "features/arrivages/transferts_screen.h"
#include "features/stock/widgets/menu_niveau.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Remote::Transfert;

// Runs the real transfer screens in a router and a window, against the contract server and the
// local database. Only the camera is replaced: a scan returns whatever the test put in scanne. The
// engine is kept offline, so no catalogue pull changes the local stocks behind a test.
class TransfertsScreenTest : public CaisseBaseFixture {
protected:
    Testing::ReducedMotion motion;
    // The base built its container before this class existed: again, with the scripted scanner.
    TransfertsScreenTest()
    {
        // While the base was being built, its call to overrides() could not reach this class's
        // version. From here it does, so the new container has the scripted scanner.
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
        // The new container loads the session again, and the screens need a signed-in user before
        // they open.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
        reseau->emettre({Platform::TypeConnexion::aucune});
        transferts.nommer(u"b1"_s, u"Chez Awa"_s);
        transferts.nommer(u"b2"_s, u"Dépôt Yopougon"_s);
        transferts.nommer(u"b3"_s, u"Boutique Cocody"_s);
    }
    ~TransfertsScreenTest() override
    {
        // A test that stopped on a failed assertion can leave a dialogue open. It is closed while
        // the screens beneath it still exist.
        for (auto *d : dialogues())
            d->reject();
        // The window goes before the router, since it shows the router's view.
        fenetre.reset();
        routeur.reset();
    }

    // The base's overrides are kept and the scanner is added to them.
    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        // The lambda reads scanne when the scan happens, not when the container is built, so a
        // test can change the result between two scans. An empty value plays a scanner closed
        // without a reading. The titles are kept to check what the user was shown.
        liste.push_back(Arrivages::lecteurBonProvider.overrideWithValue(
            Arrivages::LecteurBon([this](QWidget *, QString titre) -> QCoro::Task<std::optional<QString>> {
                titresScanner.append(titre);
                co_return scanne;
            })));
        return liste;
    }

    // A product of "b1" here and on the server, in pieces, with a carton of `carton` when given.
    void produit(const QString &id, const QString &nom, qint64 stock, std::optional<int> carton = std::nullopt, bool serie = false)
    {
        // Marked as synchronised, since the server is given the same product with the same stock
        // further down.
        auto p = Local::LocalProduitsCompanion::insert(id, u"b1"_s, nom);
        p.stockActuel = stock;
        p.suiviStock = true;
        p.gereParSerie = serie;
        p.synced = true;
        Models::ProduitModelLite distant{.id = id, .nom = nom, .stockActuel = int(stock), .gereParSerie = serie};
        if (carton) {
            p.unite = std::optional<QString>(u"Pièce"_s);
            distant.unite = u"Pièce"_s;
            distant.conditionnements = {{.id = id + u"-carton"_s, .nom = u"Carton"_s, .facteur = *carton}};
        }
        await(db()->upsertProduit(p));
        if (carton) {
            // The carton has the same id here and on the server, so a sending that names it is
            // understood there.
            auto c = Local::LocalConditionnementsCompanion::insert(id + u"-carton"_s, u"b1"_s, id, u"Carton"_s, *carton);
            await(db()->remplacerConditionnements(id, {c}));
        }
        serveur.ajouterProduit(u"b1"_s, distant);
    }

    // Opens a path in a fresh router and window of the given width, passing extra to the page as
    // navigation would. The earlier window and router are destroyed, so page pointers kept from
    // before must not be used afterwards.
    void ouvrir(const QString &chemin, std::any extra = {}, int largeur = 420)
    {
        fenetre.reset();
        routeur.reset();
        Router::RouterConfig config;
        config.routes.emplace_back(Router::screen<Arrivages::TransfertsScreen>(*container, {.path = u"/stock/transferts"_s}));
        config.routes.emplace_back(Router::screen<Arrivages::NouveauTransfertScreen>(*container, {.path = u"/stock/transferts/nouveau"_s}));
        config.routes.emplace_back(Router::screen<Arrivages::BonScreen>(*container, {.path = u"/bon-transfert"_s}));
        config.routes.emplace_back(Router::screen<Arrivages::ReceptionBonScreen>(*container, {.path = u"/bon-transfert/recevoir"_s}));
        // An empty page under the one being tested, so a screen that closes itself has somewhere
        // to return to.
        config.routes.emplace_back(Router::Route{.path = u"/depart"_s, .builder = [](const Router::RouteState &) { return new QLabel; }});
        config.initialLocation = u"/depart"_s;
        routeur = std::make_unique<Router::Router>(std::move(config));
        fenetre = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(fenetre.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(routeur->view());
        fenetre->resize(largeur, 1100);
        fenetre->show();
        routeur->push(chemin, std::move(extra));
        reposer();
    }
    void ouvrirListe(int largeur = 420)
    {
        // Fetched again, as when the screen is first opened.
        container->invalidate(Arrivages::transfertsProvider);
        container->invalidate(Arrivages::autresBoutiquesProvider);
        ouvrir(u"/stock/transferts"_s, {}, largeur);
        // The screen goes through loading before its content. Both the content key and the end of
        // the fade are awaited, so a test never reads a page half replaced.
        ASSERT_TRUE(waitUntil([&] {
            auto *e = qobject_cast<Arrivages::TransfertsScreen *>(routeur->currentPage());
            return e && e->fondu()->cle() == u"contenu"_s && !e->fondu()->enTransition();
        }));
        reposer();
    }
    // Needs at least one product that can be sent: the screen counts as ready once it shows a
    // line, and without one the wait runs to its limit. The returned pointer lives until the next
    // opening.
    Arrivages::NouveauTransfertScreen *ouvrirEnvoi(int largeur = 420)
    {
        container->invalidate(Arrivages::autresBoutiquesProvider);
        ouvrir(u"/stock/transferts/nouveau"_s, {}, largeur);
        auto *e = qobject_cast<Arrivages::NouveauTransfertScreen *>(routeur->currentPage());
        waitUntil([&] { return e && !e->findChildren<QWidget *>(u"ligneAEnvoyer"_s).isEmpty(); });
        reposer();
        return e;
    }
    // What the last step sent to the server and the database has come back and been shown; motion is
    // off, so no transition is left to wait for.
    void reposer() { attendreLeServeur(); }
    QWidget *page() const { return routeur->currentPage(); }
    // Finds the first widget of that name that is shown within the given parent. Hidden ones can
    // carry the same name, so findChild() alone could return the wrong one. A null parent gives
    // null, which lets calls be chained.
    template <typename W = QWidget>
    W *visible(QWidget *dans, const QString &nom) const
    {
        if (!dans)
            return nullptr;
        for (auto *w : dans->findChildren<W *>(nom))
            if (w->isVisibleTo(dans))
                return w;
        return nullptr;
    }
    // Dialogues are windows of their own, not children of the page, so they are looked for among
    // the application's top-level widgets.
    static QList<Shared::Dialogue *> dialogues()
    {
        QList<Shared::Dialogue *> liste;
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible())
                liste.append(d);
        return liste;
    }
    // A real mouse click at the centre, so a disabled button stays without effect as it would for
    // a user. The assertion leaves this helper only: the test itself goes on after a null widget.
    void cliquer(QWidget *w)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        reposer();
    }
    // Dialogues without a confirm button, such as the choice of a reason, are passed over.
    static QPushButton *boutonConfirmer()
    {
        for (auto *d : dialogues())
            if (auto *b = d->findChild<QPushButton *>(u"confirmer"_s))
                return b;
        return nullptr;
    }
    // Waits for the button first, because the confirmation can open a moment after the step that
    // leads to it.
    void confirmer()
    {
        ASSERT_TRUE(waitUntil([&] { return boutonConfirmer() != nullptr; }));
        cliquer(boutonConfirmer());
    }
    // A null result means the product is not offered for sending, and tests rely on that.
    QWidget *ligne(const QString &produitId) const
    {
        for (auto *w : page()->findChildren<QWidget *>(u"ligneAEnvoyer"_s))
            if (w->property("produitId").toString() == produitId)
                return w;
        return nullptr;
    }
    // The texts a user could read: hidden labels are left out, and a null widget gives an empty
    // list.
    static QStringList textes(QWidget *dans)
    {
        QStringList t;
        if (dans)
            for (auto *l : dans->findChildren<QLabel *>())
                if (l->isVisibleTo(dans))
                    t.append(l->text());
        return t;
    }
    // The sendings as the server received them, failed ones included.
    QList<QJsonObject> envois() const
    {
        QList<QJsonObject> corps;
        for (const auto &r : serveur.requetes(u"POST"_s, u"/transferts/"_s))
            corps.append(r.json().toObject());
        return corps;
    }
    // Gives b1 a shop to send to. As a warehouse, it turns the sending into a return, which needs
    // a reason.
    void destination(bool entrepot = false) { transferts.ajouterDestination(u"b1"_s, {u"b2"_s, u"Dépôt Yopougon"_s, entrepot}); }
    // The slip is either the page itself or, after a reception, a part of the page that received
    // it.
    Arrivages::BonScreen *bon() const
    {
        if (auto *b = qobject_cast<Arrivages::BonScreen *>(page()))
            return b;
        return page() ? page()->findChild<Arrivages::BonScreen *>() : nullptr;
    }
    void envoyerDeuxCartons(Arrivages::NouveauTransfertScreen *e)
    {
        e->changer(u"savon"_s, +1);
        e->changer(u"savon"_s, +1);
        reposer();
        cliquer(e->boutonEnvoyer());
        confirmer();
    }

    ServeurTransferts transferts{serveur};
    // What the next scan returns.
    std::optional<QString> scanne;
    QStringList titresScanner;
    // The window is declared after the router, so it is destroyed first even without the
    // destructor's explicit order.
    std::unique_ptr<Router::Router> routeur;
    std::unique_ptr<QWidget> fenetre;
};

TEST_F(TransfertsScreenTest, TheListShowsEachTransferFromThisShopsSideAndItsEmptyStates)
{
    // No other shop exists yet, so the empty list explains that instead of offering to send.
    ouvrirListe();
    auto *vide = visible<Shared::EtatVide>(page(), u"vide"_s);
    ASSERT_TRUE(vide);
    EXPECT_TRUE(textes(vide).contains(u"Une seule boutique pour l’instant"_s));
    EXPECT_FALSE(visible(page(), u"envoyerFlottant"_s)) << "nowhere to send to";
    EXPECT_TRUE(visible(page(), u"scannerUnBon"_s)) << "receiving needs no other shop";

    // Now there is a shop to send to but still no transfer, and the empty list says something
    // else.
    destination();
    ouvrirListe();
    vide = visible<Shared::EtatVide>(page(), u"vide"_s);
    ASSERT_TRUE(vide);
    EXPECT_TRUE(textes(vide).contains(u"Rien envoyé pour l’instant"_s));

    produit(u"savon"_s, u"Savon"_s, 40, 12);
    // Three transfers that differ as seen from b1: one sent with two levels, one received with a
    // shortage and a note, one sent without a reference.
    transferts.ajouter(u"b1"_s, u"b2"_s, {{u"savon"_s, 2, u"Carton"_s, 12}, {u"savon"_s, 3}});
    transferts.ajouter(u"b3"_s, u"b1"_s, {{u"savon"_s, 4}}, {{"statut", "ECART"}, {"note", "Un carton ouvert"}});
    transferts.ajouter(u"b1"_s, u"b2"_s, {{u"savon"_s, 1}}, {{"reference", QJsonValue::Null}});
    ouvrirListe();
    EXPECT_FALSE(visible(page(), u"vide"_s));
    EXPECT_TRUE(visible(page(), u"envoyerFlottant"_s));
    const auto cartes = page()->findChildren<QWidget *>(u"carteTransfert"_s);
    ASSERT_EQ(cartes.size(), 3);
    // The server's order: newest first.
    const QStringList entrant = textes(cartes[1]);
    EXPECT_TRUE(entrant.contains(u"Depuis Boutique Cocody"_s)) << entrant.join(u" | "_s).toStdString();
    EXPECT_TRUE(entrant.contains(u"+4"_s));
    EXPECT_TRUE(entrant.contains(u"Reçu, il manque un article"_s));
    EXPECT_TRUE(entrant.contains(u"Un carton ouvert"_s));
    const QStringList sortant = textes(cartes[2]);
    EXPECT_TRUE(sortant.contains(u"Vers Dépôt Yopougon"_s)) << sortant.join(u" | "_s).toStdString();
    // The sign is a true minus, U+2212, not a hyphen. The 5 counts 2 cartons and 3 pieces as they
    // were sent, not the 27 pieces they hold.
    EXPECT_TRUE(sortant.contains(u"\u22125"_s));
    EXPECT_TRUE(sortant.contains(u"En route"_s));
    EXPECT_TRUE(sortant.contains(u"2 cartons × Savon"_s));
    EXPECT_TRUE(sortant.contains(u"3 × Savon"_s));
    // The server's 9:30 is in UTC and the screen shows local time. Converting the expected hour
    // the same way lets the test pass in any time zone.
    EXPECT_TRUE(sortant.contains(u"TR-000001 · 12 mars 2026, "_s + QDateTime(QDate(2026, 3, 12), QTime(9, 30), QTimeZone::utc()).toLocalTime().toString(u"HH:mm"_s) + u" · Awa"_s));
    capture(*fenetre, u"transferts_liste_etroit"_s);

    cliquer(cartes[0]);
    EXPECT_TRUE(qobject_cast<Arrivages::TransfertsScreen *>(page())) << "a transfer without reference opens nothing";
    // The cards are searched again, so the test does not depend on the earlier ones having
    // survived the click.
    cliquer(page()->findChildren<QWidget *>(u"carteTransfert"_s)[2]);
    ASSERT_TRUE(waitUntil([&] { return bon() != nullptr; }));
    EXPECT_EQ(bon()->transfert()->id, u"tr-1"_s);

    // At desktop width the action moves from the floating button to the window's own button.
    ouvrirListe(1280);
    EXPECT_FALSE(visible(page(), u"envoyerFlottant"_s));
    EXPECT_TRUE(visible<Shared::Desktop::BoutonFenetre>(page(), u"envoyer"_s)) << "the desktop's window button";
}

TEST_F(TransfertsScreenTest, AProductStartsAtTheLevelItsStockFillsAndLeavesInThatLevel)
{
    destination();
    // Each product is one case: 25 pieces fill 2 cartons of 12, 10 fill none, sel has no levels,
    // tel is tracked by serial number and vide has no stock.
    produit(u"savon"_s, u"Savon"_s, 25, 12);
    produit(u"eau"_s, u"Eau"_s, 10, 12);
    produit(u"sel"_s, u"Sel"_s, 7);
    produit(u"tel"_s, u"Téléphone"_s, 3, std::nullopt, true);
    produit(u"vide"_s, u"Vide"_s, 0);
    auto *e = ouvrirEnvoi();
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->destination()) << "the one other shop is chosen on opening";
    EXPECT_EQ(e->destination()->id, u"b2"_s);
    EXPECT_EQ(e->boutonEnvoyer()->text(), u"Choisissez les produits"_s);
    EXPECT_FALSE(e->boutonEnvoyer()->isEnabled());
    EXPECT_FALSE(ligne(u"tel"_s)) << "serial-tracked";
    EXPECT_FALSE(ligne(u"vide"_s)) << "nothing to send";

    auto *menuSavon = ligne(u"savon"_s)->findChild<Stock::MenuNiveau *>();
    ASSERT_TRUE(menuSavon);
    EXPECT_TRUE(menuSavon->text().contains(u"carton"_s)) << menuSavon->text().toStdString();
    const QString eau = ligne(u"eau"_s)->findChild<Stock::MenuNiveau *>()->text();
    EXPECT_FALSE(eau.contains(u"carton"_s)) << "10 pieces fill no carton: " << eau.toStdString();
    EXPECT_FALSE(ligne(u"sel"_s)->findChild<Stock::MenuNiveau *>()) << "no levels, no chooser";

    // The third click is one too many: 25 / 12 gives 2 full cartons, with 1 piece left over.
    for (int i = 0; i < 3; ++i)
        cliquer(ligne(u"savon"_s)->findChild<QToolButton *>(u"plus"_s));
    EXPECT_EQ(e->formulaire().quantite(u"savon"_s), 2);
    EXPECT_FALSE(ligne(u"savon"_s)->findChild<QToolButton *>(u"plus"_s)->isEnabled()) << "2 cartons is all the stock fills";
    // The number is kept, not converted: 2 cartons become 2 pieces, and the limit rises to the 25
    // pieces in stock.
    e->changerNiveau(u"savon"_s, 1);
    reposer();
    EXPECT_EQ(e->formulaire().quantite(u"savon"_s), 2) << "the piece level keeps 2";
    // More steps than there are pieces, to run into the limit.
    for (int i = 0; i < 30; ++i)
        e->changer(u"savon"_s, +1);
    reposer();
    EXPECT_EQ(e->formulaire().quantite(u"savon"_s), 25);
    // Back in cartons, the 25 is too many and is cut down to the 2 cartons the stock fills.
    e->changerNiveau(u"savon"_s, 12);
    reposer();
    EXPECT_EQ(e->formulaire().quantite(u"savon"_s), 2);
    // Nine steps up stop at the stock of 7, then four down leave 3. Had the extra steps been
    // counted, 9 - 4 would leave 5.
    for (int i = 0; i < 9; ++i)
        e->changer(u"sel"_s, +1);
    e->changer(u"sel"_s, -4);
    reposer();
    EXPECT_EQ(e->formulaire().quantite(u"sel"_s), 3) << "without levels the stock bounds it";
    // 2 cartons of savon and 3 sel: articles are counted in the level chosen for each.
    EXPECT_EQ(e->boutonEnvoyer()->text(), u"Envoyer 5 articles vers Dépôt Yopougon"_s);
    EXPECT_TRUE(ligne(u"savon"_s)->property("soulignee").toBool());
    capture(*fenetre, u"transfert_nouveau_etroit"_s);

    cliquer(e->boutonEnvoyer());
    ASSERT_TRUE(waitUntil([&] { return !dialogues().isEmpty(); }));
    EXPECT_EQ(dialogues().first()->findChild<QLabel *>(u"titre"_s)->text(), u"Envoyer 5 articles ?"_s);
    EXPECT_EQ(dialogues().first()->findChild<QLabel *>(u"message"_s)->text(),
              u"Ils sortent du stock de cette boutique et entrent dans celui de « Dépôt Yopougon »."_s);
    confirmer();
    ASSERT_TRUE(waitUntil([&] { return bon() != nullptr; }));
    ASSERT_EQ(transferts.envois().size(), 1);
    const QJsonObject envoi = transferts.envois().first();
    EXPECT_EQ(envoi.value(u"source_boutique_id"_s).toString(), u"b1"_s);
    EXPECT_EQ(envoi.value(u"destination_boutique_id"_s).toString(), u"b2"_s);
    // An ordinary sending leaves the reason out altogether instead of sending it empty.
    EXPECT_FALSE(envoi.contains(u"motif"_s));
    const QJsonArray lignes = envoi.value(u"lignes"_s).toArray();
    ASSERT_EQ(lignes.size(), 2);
    // Whole objects are compared, so an extra field would fail too. The savon line names its
    // carton and counts cartons; the sel line, in base units, has no level id at all.
    EXPECT_EQ(lignes[0].toObject(), (QJsonObject{{"produit_id", "savon"}, {"conditionnement_id", "savon-carton"}, {"quantite", 2}}));
    EXPECT_EQ(lignes[1].toObject(), (QJsonObject{{"produit_id", "sel"}, {"quantite", 3}}));
    // Locally the cartons are turned into pieces: 2 × 12 = 24, which leaves 1.
    EXPECT_EQ(stock(u"savon"_s), 25 - 24);
    EXPECT_EQ(stock(u"sel"_s), 7 - 3);
    EXPECT_EQ(bon()->transfert()->reference, u"TR-000001"_s);
}

TEST_F(TransfertsScreenTest, AReturnToAWarehouseAsksItsReasonFirst)
{
    // The destination is a warehouse, and that alone makes the screen ask for a reason.
    destination(true);
    produit(u"savon"_s, u"Savon"_s, 25, 12);
    auto *e = ouvrirEnvoi();
    ASSERT_TRUE(e);
    e->changer(u"savon"_s, +1);
    reposer();
    cliquer(e->boutonEnvoyer());
    ASSERT_TRUE(waitUntil([&] { return !dialogues().isEmpty(); }));
    auto *feuille = dialogues().first();
    EXPECT_EQ(feuille->findChild<QLabel *>(u"titre"_s)->text(), u"Pourquoi ça revient ?"_s);
    QStringList motifs;
    for (auto *b : feuille->findChildren<Shared::AppButton *>(u"motif"_s))
        motifs.append(b->text());
    EXPECT_EQ(motifs, (QStringList{u"Abîmé"_s, u"Invendu"_s, u"Erreur de livraison"_s, u"Trop de stock"_s}));
    // Closing the sheet gives up the sending, not the form: the button must work again with the
    // same quantities.
    feuille->reject();
    ASSERT_TRUE(waitUntil([&] { return dialogues().isEmpty(); }));
    reposer();
    EXPECT_TRUE(transferts.envois().isEmpty()) << "a dismissed reason sends nothing";
    EXPECT_TRUE(e->boutonEnvoyer()->isEnabled());

    cliquer(e->boutonEnvoyer());
    ASSERT_TRUE(waitUntil([&] { return !dialogues().isEmpty(); }));
    // The second reason, Invendu. The usual confirmation still follows the choice.
    cliquer(dialogues().first()->findChildren<Shared::AppButton *>(u"motif"_s).at(1));
    confirmer();
    ASSERT_TRUE(waitUntil([&] { return bon() != nullptr; }));
    ASSERT_EQ(transferts.envois().size(), 1);
    EXPECT_EQ(transferts.envois().first().value(u"motif"_s).toString(), u"Invendu"_s);
    // The reason also changes the title of the slip, from an exit to a return.
    EXPECT_TRUE(textes(bon()).contains(u"Bon de retour"_s));
}

TEST_F(TransfertsScreenTest, ASendingKeepsItsKeyAcrossFailuresAndTheNextOneDrawsANewKey)
{
    destination();
    produit(u"savon"_s, u"Savon"_s, 40, 12);
    const QString chemin = ContractServer::api(u"/transferts/"_s);
    // The first two posts are refused with different errors, and the third goes through.
    serveur.http().failRequest(u"POST"_s, chemin, 1, FakeServer::json(500, QJsonObject{{"detail", "Panne"}}));
    serveur.http().failRequest(u"POST"_s, chemin, 2, FakeServer::json(503, QJsonObject{{"detail", "Panne"}}));
    auto *e = ouvrirEnvoi();
    ASSERT_TRUE(e);
    e->changer(u"savon"_s, +1);
    reposer();
    for (int essai = 1; essai <= 2; ++essai) {
        cliquer(e->boutonEnvoyer());
        confirmer();
        // All three are awaited: the post has reached the server, the screen has taken the error
        // in (its button works again), and the user has been told.
        ASSERT_TRUE(waitUntil([&] { return envois().size() == essai && e->boutonEnvoyer()->isEnabled() && !toast().isEmpty(); }))
            << essai;
        EXPECT_EQ(stock(u"savon"_s), 40) << "nothing changes before the server has it";
        EXPECT_EQ(e->formulaire().quantite(u"savon"_s), 1) << "the quantities stay";
    }
    cliquer(e->boutonEnvoyer());
    confirmer();
    ASSERT_TRUE(waitUntil([&] { return bon() != nullptr; }));
    // Only the accepted post moves the stock, by one carton of 12, though the button was pressed
    // three times.
    EXPECT_EQ(stock(u"savon"_s), 40 - 12);

    // A new screen in the same container: the keys outlive the screen, so only the earlier success
    // can explain a new one.
    auto *suivant = ouvrirEnvoi();
    ASSERT_TRUE(suivant);
    suivant->changer(u"savon"_s, +1);
    reposer();
    cliquer(suivant->boutonEnvoyer());
    confirmer();
    // The fourth post overall: two refused, one accepted, and this one.
    ASSERT_TRUE(waitUntil([&] { return envois().size() == 4 && bon() != nullptr; }));
    const auto corps = envois();
    // Reads the operation key of the post at that position, in the order the server received them.
    const auto cle = [&](int i) { return corps[i].value(u"id_local_smartphone"_s).toString(); };
    EXPECT_FALSE(cle(0).isEmpty());
    EXPECT_EQ(cle(1), cle(0));
    EXPECT_EQ(cle(2), cle(0));
    EXPECT_NE(cle(3), cle(0)) << "a new sending, a new key";
    EXPECT_EQ(stock(u"savon"_s), 40 - 24);
}

TEST_F(TransfertsScreenTest, AChangedRetryAfterALostAnswerFollowsWhatTheServerRecordedAndSaysSo)
{
    destination();
    produit(u"savon"_s, u"Savon"_s, 40, 12);
    const QString chemin = ContractServer::api(u"/transferts/"_s);
    // Recorded, then the answer lost, twice (the network layer's own resend included).
    serveur.http().failRequest(u"POST"_s, chemin, 1, FakeServer::dropped(), FakeServer::Handling::Applied);
    serveur.http().failRequest(u"POST"_s, chemin, 2, FakeServer::dropped(), FakeServer::Handling::Applied);
    auto *e = ouvrirEnvoi();
    ASSERT_TRUE(e);
    e->changer(u"savon"_s, +1);
    reposer();
    cliquer(e->boutonEnvoyer());
    confirmer();
    // At least two posts, because the network layer may resend by itself after a dropped answer.
    // That resend takes time, hence the longer limit.
    ASSERT_TRUE(waitUntil([&] { return envois().size() >= 2 && e->boutonEnvoyer()->isEnabled() && !toast().isEmpty(); }, 10s));
    // The two sides differ here on purpose: the server is at 28, while this device has had no
    // answer and still shows 40.
    EXPECT_EQ(stock(u"savon"_s), 40);
    EXPECT_EQ(serveur.produit(u"savon"_s)->stockActuel, 40 - 12) << "the server has the first sending";

    // The user now asks for 3 cartons: the server answers with the 1 it recorded.
    e->changer(u"savon"_s, +2);
    reposer();
    cliquer(e->boutonEnvoyer());
    confirmer();
    ASSERT_TRUE(waitUntil([&] { return bon() != nullptr; }));
    // The stock follows the lines of the answer, not those of the form: 1 carton, so 40 - 12 = 28.
    EXPECT_EQ(stock(u"savon"_s), 40 - 12) << "the stock follows what was recorded, not the 36 asked";
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_TRUE(toast().contains(u"Le serveur avait déjà enregistré un envoi précédent de cette boutique : 1 carton × Savon"_s))
        << toast().toStdString();
    // Two lost posts and the retry make at least three. The last carries the key of the first, and
    // that is how the server recognises the sending it already has.
    const auto corps = envois();
    ASSERT_GE(corps.size(), 3);
    EXPECT_EQ(corps.last().value(u"id_local_smartphone"_s), corps.first().value(u"id_local_smartphone"_s));
}

TEST_F(TransfertsScreenTest, AnAnswerNotOnItsWayClosesWithTheSuccessMessage)
{
    destination();
    produit(u"savon"_s, u"Savon"_s, 40, 12);
    // A transfer already received, used as the body of the prepared answer below.
    QJsonObject recu = transferts.ajouter(u"b1"_s, u"b2"_s, {{u"savon"_s, 1, u"Carton"_s, 12}}, {{"statut", "RECU"}});
    // The post gets this body directly, so the screen sees a successful sending whose transfer is
    // no longer on its way.
    serveur.http().failRequest(u"POST"_s, ContractServer::api(u"/transferts/"_s), 1, FakeServer::json(201, recu));
    // The list is opened first and the sending pushed over it, so that closing the sending has the
    // list to come back to.
    ouvrir(u"/stock/transferts"_s);
    routeur->push(u"/stock/transferts/nouveau"_s);
    auto *e = qobject_cast<Arrivages::NouveauTransfertScreen *>(page());
    ASSERT_TRUE(waitUntil([&] { return e && ligne(u"savon"_s); }));
    e->changer(u"savon"_s, +1);
    reposer();
    cliquer(e->boutonEnvoyer());
    confirmer();
    // There is no slip to show for goods already received, so the screen closes and the message
    // alone confirms the sending.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<Arrivages::TransfertsScreen *>(page()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_TRUE(toast().contains(u"Marchandise envoyée vers Dépôt Yopougon."_s)) << toast().toStdString();
    // The stock still goes down by the one carton in the answer, whatever the transfer's status.
    EXPECT_EQ(stock(u"savon"_s), 40 - 12);
}

TEST_F(TransfertsScreenTest, AProductTheServerDoesNotKnowIsNamed)
{
    destination();
    produit(u"savon"_s, u"Savon"_s, 40);
    // Still in the local catalogue, so the screen offers it, but gone from the server, which
    // refuses the sending.
    serveur.retirerProduit(u"savon"_s);
    auto *e = ouvrirEnvoi();
    ASSERT_TRUE(e);
    e->changer(u"savon"_s, +1);
    reposer();
    cliquer(e->boutonEnvoyer());
    confirmer();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    // The message uses the product's name, the only thing the user can find on the screen.
    EXPECT_TRUE(toast().contains(u"« Savon » n'existe pas (ou plus) sur le serveur"_s)) << toast().toStdString();
    EXPECT_TRUE(e->boutonEnvoyer()->isEnabled());
    EXPECT_EQ(stock(u"savon"_s), 40);
}

TEST_F(TransfertsScreenTest, TheSlipShowsItsQrAndCancellationToTheSenderOnlyWhileOnItsWay)
{
    produit(u"savon"_s, u"Savon"_s, 40, 12);
    destination();
    // Sent by b1, the current shop, so this slip is seen from the sender's side.
    const auto envoye = Transfert::fromJson(transferts.ajouter(
        u"b1"_s, u"b2"_s, {{u"savon"_s, 2, u"Carton"_s, 12}, {u"savon"_s, 3}}, {{"valeur", 12500}}));
    // Coming to b1: also on its way, but seen from the receiving side.
    const auto recu = Transfert::fromJson(transferts.ajouter(u"b3"_s, u"b1"_s, {{u"savon"_s, 4}}));

    // Both layouts have to show the same slip with the same QR.
    for (const int largeur : {420, 1280}) {
        ouvrir(u"/bon-transfert"_s, envoye, largeur);
        ASSERT_TRUE(bon());
        EXPECT_TRUE(textes(bon()).contains(u"Bon de sortie"_s));
        EXPECT_TRUE(textes(bon()).contains(u"TR-000001"_s));
        auto *qr = visible<Arrivages::QrBon>(bon(), u"qrBon"_s);
        ASSERT_TRUE(qr);
        // The scanner tells a slip by the prefix, and the transfer's code follows it with its
        // space kept.
        EXPECT_EQ(qr->texte(), u"kovalu:bon:K7 X1"_s);
        EXPECT_EQ(qr->size(), QSize(200, 200));
        EXPECT_TRUE(visible(bon(), u"annulerBon"_s));
        EXPECT_EQ(visible<Arrivages::TamponBon>(bon(), u"tampon"_s)->texte(), u"EN ROUTE"_s);
        EXPECT_EQ(visible(bon(), u"articles"_s)->findChild<QLabel *>(u"valeur"_s)->text(), u"5"_s) << "2 cartons and 3 pieces";
        EXPECT_TRUE(textes(bon()).contains(u"À scanner par Dépôt Yopougon"_s));
        EXPECT_EQ(visible(bon(), u"recuPar"_s)->findChild<QLabel *>(u"nom"_s)->text(), u"En attente"_s);
        // Scanned back from what the screen shows.
        const QPixmap image = capture(*fenetre, largeur < 900 ? u"bon_transfert_etroit"_s : u"bon_transfert_bureau"_s);
        // Reading the code from the captured window proves more than its text: it must be large
        // and clear enough to be decoded in each layout.
        EXPECT_EQ(Shared::Scanner::lireCodes(image.toImage()), QStringList{u"kovalu:bon:K7 X1"_s}) << largeur;
    }

    ouvrir(u"/bon-transfert"_s, recu);
    ASSERT_TRUE(bon());
    EXPECT_FALSE(visible(bon(), u"qrBon"_s)) << "the receiving shop";
    EXPECT_FALSE(visible(bon(), u"annulerBon"_s));

    ouvrir(u"/bon-transfert"_s, envoye);
    cliquer(visible(bon(), u"annulerBon"_s));
    ASSERT_TRUE(waitUntil([&] { return !dialogues().isEmpty(); }));
    auto *question = dialogues().first();
    EXPECT_EQ(question->findChild<QLabel *>(u"titre"_s)->text(), u"Annuler TR-000001 ?"_s);
    EXPECT_EQ(question->findChild<QLabel *>(u"message"_s)->text(),
              u"La marchandise revient dans le stock de « Chez Awa ». Le QR ne marchera plus."_s);
    // In this dialogue the button named annuler keeps the transfer. The one named confirmer is the
    // one that cancels it.
    EXPECT_EQ(question->findChild<QPushButton *>(u"annuler"_s)->text(), u"Garder"_s);
    cliquer(question->findChild<QPushButton *>(u"confirmer"_s));
    // The same slip is updated in place with the server's answer; no other page is opened.
    ASSERT_TRUE(waitUntil([&] { return bon() && bon()->transfert()->statut == u"ANNULE"_s; }));
    reposer();
    EXPECT_EQ(visible<Arrivages::TamponBon>(bon(), u"tampon"_s)->texte(), u"ANNULÉ"_s);
    EXPECT_EQ(visible(bon(), u"recuPar"_s)->findChild<QLabel *>(u"nom"_s)->text(), u"Annulé"_s);
    EXPECT_FALSE(visible(bon(), u"annulerBon"_s));
    EXPECT_FALSE(visible(bon(), u"qrBon"_s));
    // These transfers were added straight to the server, so the local stock never left 40, and the
    // cancellation must not add anything to it by itself.
    EXPECT_EQ(stock(u"savon"_s), 40) << "only the catalogue pull brings a cancellation back";
}

TEST_F(TransfertsScreenTest, AScannedSlipOpensItsReceptionWhileOnItsWayElseTheSlip)
{
    produit(u"savon"_s, u"Savon"_s, 40, 12);
    // The first transfer is still on its way to b1 and opens its reception. The second has already
    // been received, so all it can show is its slip.
    transferts.ajouter(u"b2"_s, u"b1"_s, {{u"savon"_s, 3, u"Carton"_s, 12}});
    transferts.ajouter(u"b2"_s, u"b1"_s, {{u"savon"_s, 1}}, {{"statut", "RECU"}});
    struct Cas {
        QString scanne;
        const char *ecran;
    };
    for (const Cas &c : std::vector<Cas>{{u"kovalu:bon:K7 X1"_s, "ReceptionBonScreen"},
                                         {u"K7 X1"_s, "ReceptionBonScreen"},
                                         {u"kovalu:bon:K7 X2"_s, "BonScreen"}}) {
        ouvrirListe();
        scanne = c.scanne;
        cliquer(visible(page(), u"scannerUnBon"_s));
        // Each screen carries its class name as object name, so the table can name the one it
        // expects.
        ASSERT_TRUE(waitUntil([&] { return page()->objectName() == QLatin1String(c.ecran); })) << c.scanne.toStdString();
    }
    EXPECT_EQ(titresScanner.first(), u"Scanner le bon"_s);
    // The code holds a space, which travels encoded in the path, so each path is decoded before it
    // is compared. Of the three scans two ask for this code; the third asks for the other slip.
    int premier = 0;
    for (const auto &r : serveur.requetes())
        if (r.method == u"GET"_s && QUrl::fromPercentEncoding(r.path.toUtf8()) == ContractServer::api(u"/transferts/bons/K7 X1"_s))
            ++premier;
    EXPECT_EQ(premier, 2) << "with or without the prefix, the code alone";

    ouvrirListe();
    // A code the server does not know leaves the user on the list, with a message.
    scanne = u"INCONNU"_s;
    cliquer(visible(page(), u"scannerUnBon"_s));
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_TRUE(toast().contains(u"Introuvable"_s)) << toast().toStdString();
    EXPECT_TRUE(qobject_cast<Arrivages::TransfertsScreen *>(page()));

    // An empty result plays a scanner closed without a reading: no request, no message, no change
    // of page.
    scanne.reset();
    cliquer(visible(page(), u"scannerUnBon"_s));
    reposer();
    EXPECT_TRUE(qobject_cast<Arrivages::TransfertsScreen *>(page())) << "nothing scanned, nothing opened";
}

TEST_F(TransfertsScreenTest, ReceivingSendsOnlyTheShortCountsAndTurnsIntoTheSlip)
{
    produit(u"savon"_s, u"Savon"_s, 40, 12);
    // Two lines of one product, 3 cartons and 2 pieces: 5 articles expected.
    const auto complet = Transfert::fromJson(transferts.ajouter(u"b2"_s, u"b1"_s, {{u"savon"_s, 3, u"Carton"_s, 12}, {u"savon"_s, 2}}));
    ouvrir(u"/bon-transfert/recevoir"_s, complet);
    auto *r = qobject_cast<Arrivages::ReceptionBonScreen *>(page());
    ASSERT_TRUE(r);
    EXPECT_TRUE(textes(r).contains(u"Recevoir TR-000001"_s));
    // The counts open at what was sent, so a complete delivery takes a single click.
    EXPECT_EQ(r->boutonRecevoir()->text(), u"Tout est là : recevoir"_s);
    EXPECT_EQ(r->findChild<QLabel *>(u"totalAttendu"_s)->text(), u"5"_s);
    cliquer(r->boutonRecevoir());
    // The page is not replaced: the reception screen stays and holds the slip inside it, so r
    // remains valid.
    ASSERT_TRUE(waitUntil([&] { return r->findChild<Arrivages::BonScreen *>() != nullptr; }));
    ASSERT_EQ(transferts.receptions().size(), 1);
    // An empty body is enough for a complete delivery, because a line that is not mentioned counts
    // as fully received.
    EXPECT_EQ(transferts.receptions().first(), QJsonObject{}) << "everything arrived: nothing to tell";
    auto *slip = r->findChild<Arrivages::BonScreen *>();
    reposer();
    EXPECT_EQ(visible<Arrivages::TamponBon>(slip, u"tampon"_s)->texte(), u"REÇU"_s);
    EXPECT_EQ(visible(slip, u"recuPar"_s)->findChild<QLabel *>(u"nom"_s)->text(), u"Koffi"_s);
    EXPECT_TRUE(visible(slip, u"recuPar"_s)->property("signe").toBool());

    // The same goods again, this time with some missing.
    const auto court = Transfert::fromJson(transferts.ajouter(u"b2"_s, u"b1"_s, {{u"savon"_s, 3, u"Carton"_s, 12}, {u"savon"_s, 2}}));
    ouvrir(u"/bon-transfert/recevoir"_s, court, 420);
    r = qobject_cast<Arrivages::ReceptionBonScreen *>(page());
    ASSERT_TRUE(r);
    // Both lines are the same product, so only their line ids can tell them apart.
    const QString cartons = *court.lignes[0].ligneId;
    const QString pieces = *court.lignes[1].ligneId;
    QWidget *rangee = nullptr;
    for (auto *w : r->findChildren<QWidget *>(u"ligneACompter"_s))
        if (w->property("ligneId").toString() == cartons)
            rangee = w;
    ASSERT_TRUE(rangee);
    EXPECT_FALSE(rangee->findChild<QToolButton *>(u"plus"_s)->isEnabled()) << "never more than what left";
    // Two cartons fewer: from 3 to 1.
    cliquer(rangee->findChild<QToolButton *>(u"moins"_s));
    cliquer(rangee->findChild<QToolButton *>(u"moins"_s));
    EXPECT_EQ(r->compte(cartons), 1);
    EXPECT_EQ(rangee->findChild<QLabel *>(u"parti"_s)->property("texte").toString(), u"Parti : 3 cartons · 2 manquants"_s);
    EXPECT_TRUE(rangee->property("court").toBool());
    // The button counts the lines that are short, not what they lack: one line, though 2 cartons
    // are missing. With one piece fewer as well it says 2, not 3.
    EXPECT_EQ(r->boutonRecevoir()->text(), u"Recevoir (il manque 1 article)"_s);
    r->changer(pieces, -1);
    EXPECT_EQ(r->boutonRecevoir()->text(), u"Recevoir (il manque 2 articles)"_s);
    // The pieces are complete again, so that line must not be sent.
    r->changer(pieces, +1);
    // 1 carton and 2 pieces counted, out of the 5 expected.
    EXPECT_EQ(r->findChild<QLabel *>(u"totalCompte"_s)->text(), u"3"_s);
    capture(*fenetre, u"reception_bon_etroit"_s);
    cliquer(r->boutonRecevoir());
    ASSERT_TRUE(waitUntil([&] { return r->findChild<Arrivages::BonScreen *>() != nullptr; }));
    ASSERT_EQ(transferts.receptions().size(), 2);
    // Only the short line goes out, with what was received rather than what is missing, and
    // counted in cartons.
    EXPECT_EQ(transferts.receptions().last(),
              (QJsonObject{{"lignes", QJsonArray{QJsonObject{{"ligne_id", cartons}, {"quantite_recue", 1}}}}}));
    slip = r->findChild<Arrivages::BonScreen *>();
    reposer();
    EXPECT_EQ(visible<Arrivages::TamponBon>(slip, u"tampon"_s)->texte(), u"REÇU · MANQUANT"_s);
    // The slip marks the short line and no other: one label, in the level the goods were sent in.
    QStringList manquants;
    for (auto *l : slip->findChildren<QLabel *>(u"manquant"_s))
        manquants.append(l->text());
    EXPECT_EQ(manquants, QStringList{u"2 cartons manquants"_s});
    // The received goods are not added locally. The engine is offline here, so the stock stays
    // where it was even though 1 carton and 2 pieces came in.
    EXPECT_EQ(stock(u"savon"_s), 40) << "the receiving stock comes with the catalogue pull";
    capture(*fenetre, u"bon_recu_manquant_etroit"_s);
}

} // namespace
} // namespace Kovalu::Testing
