// One supplier order's page over the contract server: what it offers by state, its warnings, the
// purchase order shown right after a creation only, and the reception sheet from the counts to
// the goods in stock.
#include "features/arrivages/arrivages.h"
#include "support/caisse_base_fixture.h"
#include "framework/router/router.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/dialogue.h"
#include "shared/fondu.h"
#include "support/captures.h"
#include "support/reduced_motion.h"
#include "support/contract_server_commandes.h"
#include "features/arrivages/commande_detail_screen.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Remote::CommandeFournisseur;

// Runs the real order page inside a router and a window, against the contract server and a local
// database. A test first adds its order to the server, then calls ouvrir, then acts on the page
// and on the dialogues it opens.
class CommandeDetailTest : public CaisseBaseFixture {
protected:
    Testing::ReducedMotion motion;
    CommandeDetailTest()
    {
        // Keeps the sync engine offline, so no background pull changes the local stock during a
        // test. Requests made by the page still reach the loopback server.
        reseau->emettre({Platform::TypeConnexion::aucune});
        // The expected texts depend on this date: 1 March is already past, and a credit of 30 days
        // falls on 11 April.
        horloge.setNow(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        // The products are in the local database and on the server with the same stock. The stock
        // checks read the local side, which starts at 10 and 4.
        produitLocal(u"riz"_s, 10);
        produitLocal(u"sel"_s, 4);
        serveur.ajouterProduit(u"b1"_s, {.id = u"riz"_s, .nom = u"Riz"_s, .stockActuel = 10});
        serveur.ajouterProduit(u"b1"_s, {.id = u"sel"_s, .nom = u"Sel"_s, .stockActuel = 4});
        commandes.ajouterFournisseur(u"f1"_s, u"Sodiba"_s);
    }
    ~CommandeDetailTest() override
    {
        // Dialogues are top-level widgets, so they are closed before the page that opened them is
        // destroyed. The window goes next, as its layout holds the router's view, and the router
        // last.
        for (auto *d : dialogues())
            d->reject();
        fenetre.reset();
        routeur.reset();
    }

    // Can be called several times in a test, as the previous window and router are dropped first.
    // The router starts on a blank page and the order is pushed over it, with extra as the object
    // a caller may hand to the page.
    void ouvrir(const QString &id, std::any extra = {}, int largeur = 420)
    {
        fenetre.reset();
        routeur.reset();
        Router::RouterConfig config;
        config.routes.emplace_back(Router::screen<Arrivages::CommandeDetailScreen>(*container, {.path = u"/stock/commandes/:id"_s}));
        config.routes.emplace_back(Router::Route{.path = u"/depart"_s, .builder = [](const Router::RouteState &) { return new QLabel; }});
        config.initialLocation = u"/depart"_s;
        routeur = std::make_unique<Router::Router>(std::move(config));
        fenetre = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(fenetre.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(routeur->view());
        fenetre->resize(largeur, 800);
        fenetre->show();
        routeur->push(u"/stock/commandes/"_s + id, std::move(extra));
        // The page counts as open once its fade has settled on the key "contenu", not on a loading
        // or error state. A failed assertion here only leaves this helper; the test itself goes
        // on.
        ASSERT_TRUE(waitUntil([&] {
            auto *e = qobject_cast<Arrivages::CommandeDetailScreen *>(routeur->currentPage());
            return e && e->fondu()->cle() == u"contenu"_s && !e->fondu()->enTransition();
        }));
        reposer();
    }
    // What the last step sent to the server and the database has come back and been shown; motion is
    // off, so no transition is left to wait for.
    void reposer() { attendreLeServeur(); }
    QWidget *page() const { return routeur->currentPage(); }
    // Finds the first match that is not hidden inside the given widget, or null. A plain search by
    // name would also return controls the page has built but keeps hidden.
    template <typename W = QWidget>
    W *visible(QWidget *dans, const QString &nom) const
    {
        for (auto *w : dans->findChildren<W *>(nom))
            if (w->isVisibleTo(dans))
                return w;
        return nullptr;
    }
    // Only visible dialogues count, so one that is closed but not yet deleted is left out.
    static QList<Shared::Dialogue *> dialogues()
    {
        QList<Shared::Dialogue *> liste;
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible())
                liste.append(d);
        return liste;
    }
    // Searched afresh at each call and null once the sheet's dialogue is closed. The tests use
    // that null to see that a reception went through.
    Arrivages::FeuilleReception *feuille() const
    {
        for (auto *d : dialogues())
            if (auto *f = d->findChild<Arrivages::FeuilleReception *>())
                return f;
        return nullptr;
    }
    // Sends a real mouse click to the centre of the widget, so a disabled button does not react,
    // as for a user. It then waits for the server and the database to settle.
    void cliquer(QWidget *w)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        reposer();
    }
    // The rows share one object name and are told apart by their ligneId property. The sheet must
    // be open, since feuille() is used without a null check.
    QWidget *ligneReception(const QString &ligneId) const
    {
        for (auto *w : feuille()->findChildren<QWidget *>(u"ligneReception"_s))
            if (w->property("ligneId").toString() == ligneId)
                return w;
        return nullptr;
    }
    // Rice has 5 ordered and 2 received, so 3 are left, and its factor of 12 makes 36 units of
    // stock. Salt has 4 ordered and 3 received, so 1 is left, with no factor given.
    QJsonObject commandeOuverte()
    {
        return commandes.ajouter(u"b1"_s, u"f1"_s, {{.produitId = u"riz"_s, .quantite = 5, .facteur = 12, .recue = 2, .prix = 6000},
                                                     {.produitId = u"sel"_s, .quantite = 4, .recue = 3, .prix = 250}});
    }

    ServeurCommandes commandes{serveur};
    std::unique_ptr<Router::Router> routeur;
    std::unique_ptr<QWidget> fenetre;
};

TEST_F(CommandeDetailTest, WhatAnOrderOffersFollowsItsState)
{
    struct Cas {
        const char *statut;
        bool recevoir;
        const char *fin;
        bool echeanceAlerte;
    };
    for (const Cas &k : std::vector<Cas>{{"EN_COURS", true, "Annuler la commande", true},
                                         {"PARTIELLE", true, "Terminer la commande", true},
                                         {"RECUE", false, nullptr, false}}) {
        // The due date is 11 days before the fixture's clock, so it is past in the three cases and
        // only the state decides whether it warns.
        const auto c = commandes.ajouter(u"b1"_s, u"f1"_s, {{.produitId = u"riz"_s, .quantite = 2}},
                                         {{"statut", k.statut}, {"date_echeance", "2026-03-01"}});
        ouvrir(c.value(u"id"_s).toString());
        EXPECT_TRUE(visible(page(), u"envoyerBon"_s)) << k.statut;
        EXPECT_EQ(bool(visible(page(), u"receptionner"_s)), k.recevoir) << k.statut;
        // The same button carries both wordings: an order with nothing received is cancelled, a
        // partly received one is ended. A missing button is compared as an empty text, which is
        // what a received order must give.
        auto *fin = visible<QPushButton>(page(), u"annuler"_s);
        EXPECT_EQ(fin ? fin->text() : QString(), QString::fromLatin1(k.fin ? k.fin : "")) << k.statut;
        auto *echeance = visible<QLabel>(page(), u"echeance"_s);
        ASSERT_TRUE(echeance);
        EXPECT_EQ(echeance->text(), u"À payer avant le 1 mars 2026"_s);
        EXPECT_EQ(echeance->property("alerte").toBool(), k.echeanceAlerte) << "a past due day warns only while open";
        EXPECT_TRUE(dialogues().isEmpty()) << "opened from the list: no purchase order";
    }
}

TEST_F(CommandeDetailTest, RightAfterItsCreationThePurchaseOrderIsShown)
{
    const auto json = commandeOuverte();
    // Handing over the order as extra is what marks a fresh creation. The other tests open the
    // same page without it and get no purchase order.
    ouvrir(json.value(u"id"_s).toString(), CommandeFournisseur::fromJson(json));
    ASSERT_TRUE(waitUntil([&] { return !dialogues().isEmpty(); }));
    auto *titre = dialogues().first()->findChild<QLabel *>(u"titre"_s);
    ASSERT_TRUE(titre);
    EXPECT_EQ(titre->text(), u"Bon de commande "_s + CommandeFournisseur::fromJson(json).reference().value());
}

TEST_F(CommandeDetailTest, TheReceptionSheetCountsToTheRemainderAndPutsTheGoodsInStock)
{
    const auto json = commandeOuverte();
    const auto commande = CommandeFournisseur::fromJson(json);
    ouvrir(commande.id);
    cliquer(visible(page(), u"receptionner"_s));
    ASSERT_TRUE(waitUntil([&] { return feuille() != nullptr; }));
    reposer();
    auto *f = feuille();
    const QString riz = commande.lignes[0].id;
    const QString sel = commande.lignes[1].id;
    // The sheet opens with the remainder already filled in, 5 - 2 = 3, which is also the upper
    // limit of the count.
    EXPECT_EQ(f->saisie().recue(riz), 3);
    EXPECT_EQ(ligneReception(riz)->findChild<QLabel *>(u"attendu"_s)->text(), u"3 attendus"_s);
    EXPECT_EQ(ligneReception(sel)->findChild<QLabel *>(u"attendu"_s)->text(), u"1 attendu"_s);
    EXPECT_FALSE(ligneReception(riz)->findChild<QToolButton *>(u"plus"_s)->isEnabled()) << "never above what is left";
    EXPECT_TRUE(f->boutonValider()->text().startsWith(u"Mettre en stock · "_s));
    EXPECT_FALSE(f->boutonValider()->isEnabled()) << "no payment chosen yet";
    EXPECT_TRUE(visible<QLabel>(f, u"indicePaiement"_s));

    // Brings both lines to 0 (rice from 3, salt from 1). With nothing to receive, the button asks
    // for quantities instead of showing an amount.
    for (int i = 0; i < 3; ++i)
        f->changer(riz, -1);
    f->changer(sel, -1);
    reposer();
    EXPECT_EQ(f->boutonValider()->text(), u"Indiquez les quantités reçues"_s);
    f->changer(riz, +3);
    f->choisirMode(u"ESPECES"_s);
    reposer();
    EXPECT_TRUE(f->boutonValider()->isEnabled());
    // The price applies to the unit ordered, not to the stock unit: 3 x 6000 = 18000, without the
    // factor of 12. Salt stays at 0 and adds nothing.
    EXPECT_EQ(f->boutonValider()->text(), u"Mettre en stock · "_s + Shared::AmountText::format(3 * 6000));
    capture(*f->window(), u"reception_etroit"_s);

    cliquer(f->boutonValider());
    ASSERT_TRUE(waitUntil([&] { return !feuille(); }));
    ASSERT_TRUE(waitUntil([&] { return Shared::AppSnackbar::courant() != nullptr; }));
    // The stock does use the factor: 3 received x 12 = 36 units on top of the 10 already there.
    EXPECT_EQ(stock(u"riz"_s), 10 + 36);
    EXPECT_EQ(stock(u"sel"_s), 4) << "a line received 0 adds nothing";
    const auto toast = Shared::AppSnackbar::courant()->findChildren<QLabel *>();
    QStringList textes;
    for (auto *l : toast)
        textes.append(l->text());
    EXPECT_TRUE(textes.contains(u"Livraison enregistrée : stock mis à jour."_s)) << textes.join(u" | "_s).toStdString();
}

TEST_F(CommandeDetailTest, AFailedReceptionKeepsTheSheetOpenWithItsCounts)
{
    const auto commande = CommandeFournisseur::fromJson(commandeOuverte());
    // Only the first POST is refused, so the second press of the same button goes through to the
    // contract server.
    serveur.http().failRequest(u"POST"_s, ContractServer::api(u"/commandes-fournisseurs/"_s + commande.id + u"/reception"_s), 1,
                               FakeServer::json(503, QJsonObject{{"detail", "Serveur en maintenance"}}));
    ouvrir(commande.id, {}, 1100);
    cliquer(visible(page(), u"receptionner"_s));
    ASSERT_TRUE(waitUntil([&] { return feuille() != nullptr; }));
    feuille()->choisirMode(u"CREDIT"_s);
    reposer();
    // The proposed due date is 30 days after the clock: 19 days to the end of March, then 11 in
    // April.
    EXPECT_EQ(visible<Shared::AppButton>(feuille(), u"echeance"_s)->text(), u"À payer avant le 11 avril 2026"_s);
    capture(*feuille()->window(), u"reception_bureau"_s);
    cliquer(feuille()->boutonValider());
    // The sheet still being there with its button enabled again shows that the failed attempt is
    // over and can be repeated.
    ASSERT_TRUE(waitUntil([&] { return feuille() && feuille()->boutonValider()->isEnabled(); }));
    EXPECT_EQ(feuille()->saisie().recue(commande.lignes[0].id), 3);
    EXPECT_EQ(stock(u"riz"_s), 10);
    cliquer(feuille()->boutonValider());
    ASSERT_TRUE(waitUntil([&] { return !feuille(); }));
    const auto envois = serveur.requetes(u"POST"_s, u"/commandes-fournisseurs/"_s + commande.id + u"/reception"_s);
    ASSERT_EQ(envois.size(), 2) << "the refused one and the one taken";
    // The key stays the same from one attempt to the next, so a repeated reception can be
    // recognised as the same one.
    EXPECT_EQ(envois[0].json()[u"id_local_smartphone"_s], envois[1].json()[u"id_local_smartphone"_s]);
    EXPECT_EQ(envois[1].json()[u"date_echeance"_s].toString(), u"2026-04-11"_s);
    ASSERT_TRUE(waitUntil([&] { return stock(u"riz"_s) == 46; }));
}

TEST_F(CommandeDetailTest, CancellingAnOpenOrderAsksFirstAndLeavesOnlyThePurchaseOrder)
{
    const auto c = commandes.ajouter(u"b1"_s, u"f1"_s, {{.produitId = u"riz"_s, .quantite = 2}});
    const QString id = c.value(u"id"_s).toString();
    ouvrir(id);
    cliquer(visible(page(), u"annuler"_s));
    ASSERT_TRUE(waitUntil([&] { return !dialogues().isEmpty(); }));
    auto *question = dialogues().first();
    EXPECT_EQ(question->findChild<QLabel *>(u"titre"_s)->text(), u"Annuler la commande ?"_s);
    EXPECT_EQ(question->findChild<QLabel *>(u"message"_s)->text(), u"Le fournisseur ne livrera pas cette commande."_s);
    // Inside this dialogue the button named "annuler" keeps the order, while on the page the same
    // name cancels it. That is why the search starts from the dialogue.
    EXPECT_EQ(question->findChild<QPushButton *>(u"annuler"_s)->text(), u"Garder la commande"_s);
    cliquer(question->findChild<QPushButton *>(u"confirmer"_s));
    ASSERT_TRUE(waitUntil([&] { return commandes.commande(id)->value(u"statut"_s).toString() == u"ANNULEE"_s; }));
    // The server changes state before the page has reloaded, so the page gets its own wait.
    // Sending the purchase order remains possible after the cancellation.
    ASSERT_TRUE(waitUntil([&] { return page() && !visible(page(), u"receptionner"_s) && visible(page(), u"envoyerBon"_s); }));
    EXPECT_FALSE(visible(page(), u"annuler"_s));
    EXPECT_EQ(stock(u"riz"_s), 10) << "nothing local changes";
}

} // namespace
} // namespace Kovalu::Testing
