// The supplier orders' screens over the contract server: the list with its figures, groups and
// cards, and the new-order form from the supplier to the order sent, with the route each leads to.
#include "features/arrivages/arrivages.h"
#include "support/caisse_base_fixture.h"
#include "features/activite/activite.h"
#include "framework/router/router.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/fondu.h"
#include "support/captures.h"
#include "support/reduced_motion.h"
#include "support/contract_server_commandes.h"
#include "features/arrivages/commandes.h"
#include "features/arrivages/commandes_screen.h"
#include "features/arrivages/nouvelle_commande_screen.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Remote::CommandeFournisseur;

// Runs the list and the new-order form in a router whose order page is only a label. The tests can
// then check where a screen leads, and what it hands over, without loading the real order page.
class CommandesEcransTest : public CaisseBaseFixture {
protected:
    Testing::ReducedMotion motion;
    CommandesEcransTest()
    {
        // The engine stays offline (no background pull under the test); requests still reach the
        // loopback server.
        reseau->emettre({Platform::TypeConnexion::aucune});
        horloge.setNow(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        commandes.ajouterFournisseur(u"f1"_s, u"Sodiba"_s);
        // Known to the server only: no test adds this supplier to the local database, from which
        // the form takes its chips.
        commandes.ajouterFournisseur(u"f-absent"_s, u"Solibra"_s);
    }
    ~CommandesEcransTest() override
    {
        fenetre.reset();
        routeur.reset();
    }

    // Rebuilds the window and the router, so a test can move from one screen to another by calling
    // it again. It does not wait for particular content, as the path may lead to the list or to
    // the form; the callers wait for what they need.
    void ouvrir(const QString &chemin, int largeur = 420)
    {
        fenetre.reset();
        routeur.reset();
        Router::RouterConfig config;
        auto &c = *container;
        config.routes.emplace_back(Router::screen<Arrivages::CommandesScreen>(c, {.path = u"/stock/commandes"_s}));
        // The pattern ":id" below would match "nouvelle" too, so the literal path is placed before
        // it.
        config.routes.emplace_back(Router::screen<Arrivages::NouvelleCommandeScreen>(c, {.path = u"/stock/commandes/nouvelle"_s}));
        config.routes.emplace_back(Router::Route{.path = u"/stock/commandes/:id"_s, .builder = [this](const Router::RouteState &s) {
                                                     // Filled only when the route carries an order. It
                                                     // stays empty when the page is opened from the list,
                                                     // and the tests rely on that difference.
                                                     if (const auto *commande = s.extraAs<CommandeFournisseur>())
                                                         passee = *commande;
                                                     auto *page = new QLabel(s.param(u"id"_s));
                                                     page->setObjectName(u"detail"_s);
                                                     return page;
                                                 }});
        config.routes.emplace_back(Router::Route{.path = u"/depart"_s, .builder = [](const Router::RouteState &) { return new QLabel; }});
        config.initialLocation = u"/depart"_s;
        routeur = std::make_unique<Router::Router>(std::move(config));
        fenetre = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(fenetre.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(routeur->view());
        fenetre->resize(largeur, 800);
        fenetre->show();
        routeur->push(chemin);
        reposer();
    }
    // What the last step sent to the server and the database has come back and been shown; motion is
    // off, so no transition is left to wait for.
    void reposer() { attendreLeServeur(); }
    QWidget *page() const { return routeur->currentPage(); }
    // Returns the matches that are not hidden within the current page, in the order findChildren
    // gives them. With a null name it takes widgets of the type W whatever their name.
    template <typename W = QWidget>
    QList<W *> visibles(const QString &nom) const
    {
        QList<W *> liste;
        for (auto *w : page()->findChildren<W *>(nom))
            if (w->isVisibleTo(page()))
                liste.append(w);
        return liste;
    }
    // Called with a null QString, it gathers the texts of the visible labels of the whole page,
    // which serves to look for a message whose label has no known name.
    QStringList textes(const QString &nom) const
    {
        QStringList r;
        for (auto *l : visibles<QLabel>(nom))
            r.append(l->text());
        return r;
    }
    // False as well when another page is current, so it can be polled while the navigation is
    // still under way.
    bool listeAffichee()
    {
        auto *ecran = qobject_cast<Arrivages::CommandesScreen *>(page());
        return ecran && ecran->fondu()->cle() == u"contenu"_s && !ecran->fondu()->enTransition();
    }
    void fournisseurLocal(const QString &id, const QString &nom)
    {
        auto tier = Local::LocalTiersCompanion::insert(id, u"b1"_s, nom, u"FOURNISSEUR"_s);
        tier.synced = false; // kept by any pull of the server's list
        await(db()->upsertTier(tier));
    }
    // Writes straight to the local database and waits for it, so the row is there before a screen
    // opens. The stock and the alert level decide whether the product needs restocking, and cout
    // is the purchase price the form proposes.
    void produit(const QString &id, const QString &nom, qint64 stockActuel, qint64 alerte, double cout)
    {
        auto p = Local::LocalProduitsCompanion::insert(id, u"b1"_s, nom);
        p.stockActuel = stockActuel;
        p.stockAlerte = alerte;
        p.prixAchatMoyen = cout;
        p.synced = true;
        await(db()->upsertProduit(p));
    }
    // Null when the product has no row or its row is hidden, so it also serves to check that a
    // filter leaves a product out.
    QWidget *ligne(const QString &produitId) const
    {
        for (auto *w : visibles(u"ligneACommander"_s))
            if (w->property("produitId").toString() == produitId)
                return w;
        return nullptr;
    }
    // A null widget fails the test but only leaves this helper. A click on a disabled button has
    // no effect, as with a real mouse.
    void cliquer(QWidget *w)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        reposer();
    }

    ServeurCommandes commandes{serveur};
    std::unique_ptr<Router::Router> routeur;
    std::unique_ptr<QWidget> fenetre;
    std::optional<CommandeFournisseur> passee;
};

TEST_F(CommandesEcransTest, TheListCountsOpenOrdersOnlyAndSplitsThemInTwoGroups)
{
    serveur.ajouterProduit(u"b1"_s, {.id = u"riz"_s, .nom = u"Riz"_s});
    // Four orders follow. The cancelled and the received ones are finished; the one without lines
    // and the late one are open, which gives two in each group.
    const auto annulee = commandes.ajouter(u"b1"_s, u"f1"_s, {{.produitId = u"riz"_s, .quantite = 2, .prix = 9000}},
                                           {{"statut", "ANNULEE"}});
    const auto recue = commandes.ajouter(u"b1"_s, u"f1"_s, {{.produitId = u"riz"_s, .quantite = 5, .recue = 3, .prix = 1000}},
                                         {{"statut", "RECUE"}});
    const auto vide = commandes.ajouter(u"b1"_s, u"f1"_s, {}, {{"numero", 1234567}, {"montant_total", 0}});
    const auto enRetard = commandes.ajouter(u"b1"_s, u"f-absent"_s, {{.produitId = u"riz"_s, .quantite = 10, .recue = 4, .prix = 500}},
                                            {{"date_livraison_prevue", "2026-03-10"}});
    ouvrir(u"/stock/commandes"_s);
    ASSERT_TRUE(waitUntil([&] { return listeAffichee(); }));
    reposer();
    auto *ecran = qobject_cast<Arrivages::CommandesScreen *>(page());
    EXPECT_EQ(textes(u"valeur"_s), QStringList{u"2"_s}) << "En attente";
    auto *attendue = page()->findChild<QWidget *>(u"marchandiseAttendue"_s)->findChild<Shared::AmountText *>();
    ASSERT_TRUE(attendue);
    // Only what is still to come counts: (10 - 4) x 500 = 3000. The cancelled 2 x 9000 and the 2
    // units missing from the received order are left out, and the order without lines adds 0.
    EXPECT_DOUBLE_EQ(attendue->montant(), 10 * 500 - 4 * 500) << "what is still to come of the open orders";
    EXPECT_EQ(visibles(u"groupes"_s).value(0)->property("libelles").toStringList(),
              (QStringList{u"En cours (2)"_s, u"Terminées (2)"_s}));
    const auto cartes = visibles(u"carteCommande"_s);
    ASSERT_EQ(cartes.size(), 2);
    // The late order was added last and comes first, and the one without lines follows. The screen
    // keeps this order instead of sorting by lateness or number.
    EXPECT_EQ(cartes[0]->property("commandeId").toString(), enRetard.value(u"id"_s).toString()) << "the server's order";
    // The delivery was planned for 10 March and the clock says 12 March, so an open order shows as
    // late.
    EXPECT_EQ(cartes[0]->findChild<QWidget *>(u"statutCommande"_s)->property("libelle").toString(), u"En retard"_s);
    // The number is padded to six digits, so the fourth order gives BC-000004. A longer one is not
    // cut: 1234567 stays whole on the next card, which also has no delivery part, having no
    // planned date.
    EXPECT_EQ(cartes[0]->findChild<QLabel *>(u"infos"_s)->text(), u"BC-000004 · 9 mars 2026 · livraison 10 mars 2026"_s);
    EXPECT_EQ(cartes[1]->findChild<QLabel *>(u"infos"_s)->text(), u"BC-1234567 · 9 mars 2026"_s);
    EXPECT_EQ(cartes[1]->findChild<QLabel *>(u"recus"_s)->text(), u"0 / 0 reçus"_s);
    capture(*fenetre, u"commandes_etroit"_s);

    ecran->montrerTerminees(true);
    reposer();
    EXPECT_EQ(textes(u"valeur"_s), QStringList{u"2"_s});
    EXPECT_DOUBLE_EQ(page()->findChild<QWidget *>(u"marchandiseAttendue"_s)->findChild<Shared::AmountText *>()->montant(), 3000)
        << "finished orders are not awaited, whichever group is shown";
    QStringList statuts;
    for (auto *carte : visibles(u"carteCommande"_s))
        statuts.append(carte->findChild<QWidget *>(u"statutCommande"_s)->property("libelle").toString());
    // The state says received, but only 3 of the 5 units came, so the label makes the shortfall
    // plain. Its card is first here, and it is the one clicked below.
    EXPECT_EQ(statuts, (QStringList{u"Terminée, reçue en partie"_s, u"Annulée"_s}));
    Q_UNUSED(annulee);
    Q_UNUSED(vide);

    cliquer(visibles(u"carteCommande"_s).value(0));
    EXPECT_EQ(routeur->location(), u"/stock/commandes/"_s + recue.value(u"id"_s).toString());
    EXPECT_FALSE(passee) << "the list does not pass the order along";
}

TEST_F(CommandesEcransTest, EmptyGroupsAndAFailureSayWhatIsGoingOn)
{
    ouvrir(u"/stock/commandes"_s, 1100);
    ASSERT_TRUE(waitUntil([&] { return listeAffichee(); }));
    reposer();
    EXPECT_TRUE(textes(QString()).contains(u"Aucune commande en cours"_s));
    EXPECT_TRUE(textes(QString()).contains(u"« Commander » prépare un bon de commande pour votre fournisseur."_s));
    EXPECT_TRUE(visibles(u"commanderFlottant"_s).isEmpty()) << "the desktop panel holds the action";
    capture(*fenetre, u"commandes_bureau_vide"_s);

    // The failure is armed after the first load and before the invalidation, so it is the reload
    // that meets it.
    serveur.http().failRequest(u"GET"_s, ContractServer::api(u"/commandes-fournisseurs/"_s), 1,
                               FakeServer::json(503, QJsonObject{{"detail", "Serveur en maintenance"}}));
    container->invalidate(Arrivages::commandesProvider);
    ASSERT_TRUE(waitUntil([&] { return textes(QString()).contains(u"Les commandes ne s’affichent pas"_s); }));
}

TEST_F(CommandesEcransTest, ANewOrderGoesToTheSupplierOfTheRouteWithOneKeyAcrossAttempts)
{
    fournisseurLocal(u"f1"_s, u"Sodiba"_s);
    // The numbers are stock, alert level and cost. Oil (1 for 3) and soap (0 for 3) are to be
    // restocked, while sugar (40 for 3) is not, hence the 2 on the filter button.
    produit(u"huile"_s, u"Huile 1 L"_s, 1, 3, 900);
    produit(u"savon"_s, u"Savon"_s, 0, 3, 150);
    produit(u"sucre"_s, u"Sucre"_s, 40, 3, 500);
    // The server gets only the two products that this test orders; soap exists in the local
    // database alone.
    serveur.ajouterProduit(u"b1"_s, {.id = u"huile"_s, .nom = u"Huile 1 L"_s, .stockActuel = 1});
    serveur.ajouterProduit(u"b1"_s, {.id = u"sucre"_s, .nom = u"Sucre"_s, .stockActuel = 40});
    ouvrir(u"/stock/commandes/nouvelle?fournisseur=f-absent"_s);
    auto *ecran = qobject_cast<Arrivages::NouvelleCommandeScreen *>(page());
    ASSERT_TRUE(ecran);
    // The single chip is the local supplier f1. The one named by the route is kept as the choice
    // although the form has no chip to show for it.
    ASSERT_TRUE(waitUntil([&] { return visibles(u"fournisseurChip"_s).size() == 1 && ligne(u"huile"_s); }));
    EXPECT_FALSE(visibles<QPushButton>(u"fournisseurChip"_s)[0]->isChecked()) << "the route's supplier has no chip";
    EXPECT_EQ(ecran->fournisseur(), u"f-absent"_s);
    EXPECT_EQ(visibles<QPushButton>(u"reappro"_s).value(0)->text(), u"À réapprovisionner (2)"_s);
    EXPECT_FALSE(ligne(u"sucre"_s)) << "the restock filter is on";
    EXPECT_EQ(ecran->boutonCommander()->text(), u"Choisissez les produits"_s);
    EXPECT_FALSE(ecran->boutonCommander()->isEnabled());

    auto *recherche = visibles<Shared::ChampRecherche>(u"recherche"_s).value(0);
    // A search reaches beyond the restock filter: sugar, hidden until now, appears as soon as its
    // name is typed.
    QTest::keyClicks(recherche, u"suc"_s);
    reposer();
    ASSERT_TRUE(ligne(u"sucre"_s));
    EXPECT_EQ(ligne(u"sucre"_s)->findChild<QLabel *>(u"stock"_s)->text(), u"40 en stock"_s);
    cliquer(ligne(u"sucre"_s)->findChild<QToolButton *>(u"plus"_s));
    cliquer(ligne(u"sucre"_s)->findChild<QToolButton *>(u"plus"_s));
    // With the search cleared the filter applies again, and sugar would be hidden were it not for
    // the 2 units just ordered.
    recherche->clear();
    reposer();
    ASSERT_TRUE(ligne(u"sucre"_s)) << "an ordered product stays listed";
    EXPECT_TRUE(ligne(u"sucre"_s)->property("soulignee").toBool());
    EXPECT_EQ(ligne(u"sucre"_s)->findChild<QPushButton *>(u"prix"_s)->text(), Shared::AmountText::format(500, true) + u" l'unité ✎"_s);
    cliquer(ligne(u"huile"_s)->findChild<QToolButton *>(u"plus"_s));
    // Two sugars at 500 and one oil at 900 make 1900, from the purchase prices stored locally.
    EXPECT_EQ(ecran->boutonCommander()->text(), u"Commander · "_s + Shared::AmountText::format(2 * 500 + 900));
    capture(*fenetre, u"nouvelle_commande_etroit"_s);

    const QString chemin = ContractServer::api(u"/commandes-fournisseurs/"_s);
    // Refuses one POST only: the first press leaves the form in place with its entries, and the
    // second sends the same order again.
    serveur.http().failRequest(u"POST"_s, chemin, 1, FakeServer::json(503, QJsonObject{{"detail", "Serveur en maintenance"}}));
    cliquer(ecran->boutonCommander());
    ASSERT_TRUE(waitUntil([&] { return ecran->boutonCommander()->isEnabled(); }));
    ASSERT_TRUE(Shared::AppSnackbar::courant());
    EXPECT_EQ(routeur->location(), u"/stock/commandes/nouvelle?fournisseur=f-absent"_s) << "the form stays";
    cliquer(ecran->boutonCommander());
    ASSERT_TRUE(waitUntil([&] { return page()->objectName() == u"detail"_s; }));

    const auto envois = serveur.requetes(u"POST"_s, u"/commandes-fournisseurs/"_s);
    ASSERT_EQ(envois.size(), 2) << "the refused one and the one taken";
    EXPECT_EQ(envois[0].json()[u"id_local_smartphone"_s], envois[1].json()[u"id_local_smartphone"_s]);
    // Two requests were sent but a single order was created, as the refused one was answered
    // before any creation.
    const auto corps = commandes.creations();
    ASSERT_EQ(corps.size(), 1);
    EXPECT_EQ(corps[0].value(u"fournisseur_id"_s).toString(), u"f-absent"_s);
    const QJsonArray lignes = corps[0].value(u"lignes"_s).toArray();
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0].toObject().value(u"produit_id"_s).toString(), u"sucre"_s) << "in the order they were given";
    EXPECT_EQ(lignes[0].toObject().value(u"quantite"_s).toInt(), 2);
    ASSERT_TRUE(passee) << "the new order travels to its page";
    EXPECT_EQ(routeur->location(), u"/stock/commandes/"_s + passee->id);
    // The local database does not know this supplier, so the name comes with the order that the
    // server returned.
    EXPECT_EQ(passee->fournisseurNom, u"Solibra"_s);
}

TEST_F(CommandesEcransTest, AtDesktopWidthTheButtonsKeepToTheRight)
{
    serveur.ajouterProduit(u"b1"_s, {.id = u"riz"_s, .nom = u"Riz"_s});
    commandes.ajouter(u"b1"_s, u"f1"_s, {{.produitId = u"riz"_s, .quantite = 10, .recue = 4, .prix = 500}});
    ouvrir(u"/stock/commandes"_s, 1100);
    ASSERT_TRUE(waitUntil([&] { return listeAffichee() && !visibles(u"carteCommande"_s).isEmpty(); }));
    reposer();
    capture(*fenetre, u"commandes_bureau"_s);

    fournisseurLocal(u"f1"_s, u"Sodiba"_s);
    produit(u"huile"_s, u"Huile 1 L"_s, 1, 3, 900);
    // Here the route names a supplier that is also in the local database, so its chip exists and
    // must be checked, unlike in the test with f-absent.
    ouvrir(u"/stock/commandes/nouvelle?fournisseur=f1"_s, 1100);
    ASSERT_TRUE(waitUntil([&] { return ligne(u"huile"_s) != nullptr; }));
    cliquer(ligne(u"huile"_s)->findChild<QToolButton *>(u"plus"_s));
    auto *ecran = qobject_cast<Arrivages::NouvelleCommandeScreen *>(page());
    EXPECT_TRUE(visibles<QPushButton>(u"fournisseurChip"_s).value(0)->isChecked());
    // The window is 1100 wide, so a button stretched over the page would go well beyond 600.
    EXPECT_LT(ecran->boutonCommander()->width(), 600) << "not across the page";
    capture(*fenetre, u"nouvelle_commande_bureau"_s);
}

TEST_F(CommandesEcransTest, WithoutSupplierTheNoteSaysWhereToAddOne)
{
    using Models::Activite::ActiviteBoutique;
    using Models::Activite::Fonction;
    struct Cas {
        ActiviteBoutique activite;
        const char *note;
    };
    // The advice follows the functions the shop has switched on: with credits, suppliers are added
    // under "Crédits"; without them, under "Clients et fournisseurs".
    const std::vector<Cas> cas{
        {ActiviteBoutique(true, std::nullopt, {Fonction::arrivages, Fonction::credits}),
         "Ajoutez d'abord votre fournisseur dans « Crédits », onglet Fournisseurs."},
        {ActiviteBoutique(true, std::nullopt, {Fonction::arrivages}), "Ajoutez d'abord votre fournisseur dans « Clients et fournisseurs »."},
    };
    for (const Cas &k : cas) {
        // The activity is set before the screen is opened, and ouvrir builds a new one for each
        // case, so no note is left over from the previous case.
        container->read(Activite::activiteChargeeProvider.notifier()).set(k.activite);
        ouvrir(u"/stock/commandes/nouvelle"_s);
        ASSERT_TRUE(waitUntil([&] { return !textes(u"noteFournisseur"_s).isEmpty(); }));
        EXPECT_EQ(textes(u"noteFournisseur"_s), QStringList{QString::fromUtf8(k.note)});
        // The fixture's suppliers exist on the server only, and the engine is offline, so the form
        // finds none locally.
        EXPECT_TRUE(visibles(u"fournisseurChip"_s).isEmpty());
        // The supplier is asked for before the products. The test with a supplier in the route
        // gets "Choisissez les produits" at the same point.
        EXPECT_EQ(qobject_cast<Arrivages::NouvelleCommandeScreen *>(page())->boutonCommander()->text(), u"Choisissez le fournisseur"_s);
    }
}

} // namespace
} // namespace Kovalu::Testing
