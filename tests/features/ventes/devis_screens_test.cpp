// The quote pages against the contract server: the pending quotes and what they could bring in,
// the filter, the phone cards and the desktop table, the empty list and its note, the error
// states; one quote with its lines, its expiry, turning it into a sale and cancelling it.
// Screenshots of both pages at a narrow and a desktop width.
#include "features/ventes/devis.h"
#include "features/ventes/devis_screens.h"
#include "features/ventes/ventes.h"

#include "support/caisse_base_fixture.h"
#include "framework/router/router.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/elements_liste.h"
#include "shared/desktop/tableau_bureau.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using namespace Kovalu::Ventes;
namespace Desktop = Kovalu::Shared::Desktop;

// Drives the quote list and the page of one quote with real clicks, against a contract server that
// holds the quotes. A test seeds the server first, then calls ouvrir, which puts the pages in a
// router and a window and waits for the loaded content. Clicks are followed by waitUntil, because
// requests, dialogs and page changes finish in the event loop. Tests that expect a load to fail
// build the screen by hand instead. The checkout is a bare widget, so a sale is checked through
// the cart providers and the recorded routes.
QJsonObject ligneJson(const char *produit, const char *nom, int quantite, double prix)
{
    // The price travels as text with two decimals, so 2500 is sent as "2500.00".
    QJsonObject l{{"produit_nom", QString::fromUtf8(nom)}, {"quantite", quantite},
                  {"prix_unitaire", QString::number(prix, 'f', 2)}};
    // A null product leaves the key out altogether, which makes a free line such as "Transport".
    if (produit)
        l.insert("produit_id", QString::fromUtf8(produit));
    return l;
}

// A quote of the shop made on 5 December at noon, valid to 20 December.
ContractServer::Devis devisServeur(const char *id, int numero, QJsonArray lignes, std::optional<QString> client)
{
    // The status is left at the server type's default, which the pages show as "En attente"; tests
    // that need another state set statut or expire on the returned value.
    return {.id = QString::fromLatin1(id),
            .boutiqueId = u"b1"_s,
            .numero = numero,
            .dateDevis = QDateTime(QDate(2026, 12, 5), QTime(12, 0), Qt::UTC),
            .dateValidite = QDateTime(QDate(2026, 12, 20), QTime(12, 0), Qt::UTC),
            .auteurNom = u"Moussa"_s,
            .lignes = std::move(lignes),
            .clientNom = std::move(client)};
}

// Fixture shared by the page tests: a container whose checkout navigation is recorded, plus the
// window and router that ouvrir creates. Both pointers stay null until then, so a test may also
// fill fenetre itself and leave the router out.
class DevisEcranTest : public CaisseBaseFixture {
protected:
    Testing::ReducedMotion motion; // fades and slides show their end state at once
    std::unique_ptr<QWidget> fenetre;
    std::unique_ptr<Router::Router> routeur;
    QStringList allees; // where the checkout's navigation was sent

    // The base built its container before this class existed: again, with the navigation.
    DevisEcranTest()
    {
        // The old container is destroyed before the new one is built; a plain assignment would
        // keep both alive for a moment. The wait then lets the sign-in state settle before a test
        // opens a page.
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }

    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        // The hook looks at routeur when it is called, not when it is installed: overrides() runs
        // in the constructor, long before ouvrir makes the router. A route is recorded even when
        // there is no router to follow it.
        liste.push_back(Kovalu::Caisse::navigationCaisseProvider.overrideWith([this](State::Ref &) {
            return std::function<void(const QString &)>([this](const QString &route) {
                allees << route;
                if (routeur)
                    routeur->go(route);
            });
        }));
        return liste;
    }

    void TearDown() override
    {
        // Messages and dialogs are closed while the window still exists, then the router goes
        // before the window that holds its view.
        Shared::AppSnackbar::masquer();
        Testing::fermerLesDialogues();
        routeur.reset();
        fenetre.reset();
    }

    // The two pages and a stand-in checkout in a router, in a window of that width.
    void ouvrir(int largeur, const QString &ou = u"/devis"_s)
    {
        Router::RouterConfig config;
        config.routes.emplace_back(Router::screen<DevisListeScreen>(*container, {.path = u"/devis"_s, .keepAlive = true}));
        config.routes.emplace_back(Router::screen<DevisDetailScreen>(*container, {.path = u"/devis/:id"_s}));
        // The object name is what a test compares to know that the checkout was reached.
        config.routes.emplace_back(Router::Route{.path = u"/caisse"_s, .builder = [](const Router::RouteState &) {
                                                     auto *caisse = new QWidget;
                                                     caisse->setObjectName(u"CaisseScreen"_s);
                                                     return caisse;
                                                 }});
        config.initialLocation = ou;
        routeur = std::make_unique<Router::Router>(std::move(config));
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 860);
        auto *disposition = new QVBoxLayout(fenetre.get());
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->addWidget(routeur->view());
        fenetre->show();
        routeur->go(ou);
        // Both pages name their loaded body contenuDevis, so one wait serves either route. A page
        // stuck on its error state fails here, which is why the error tests do not come through
        // this helper.
        ASSERT_TRUE(waitUntil([&] { return page() && page()->findChild<QWidget *>(u"contenuDevis"_s) != nullptr; }))
            << "the page did not load";
        ASSERT_TRUE(Testing::waitUntilIdle());
    }
    QWidget *page() const { return routeur ? routeur->currentPage() : nullptr; }
    // These casts give null when the other page is in front, so the tests also use them to ask
    // which page is showing.
    DevisListeScreen *liste() const { return qobject_cast<DevisListeScreen *>(page()); }
    DevisDetailScreen *detail() const { return qobject_cast<DevisDetailScreen *>(page()); }

    // Texts of the labels with that object name, as a list to compare in one go. isVisibleTo(page)
    // leaves out labels hidden inside the page, whether or not the page itself is on screen at
    // that moment.
    QStringList textes(const QString &nom) const
    {
        QStringList t;
        if (page())
            for (auto *l : page()->findChildren<QLabel *>(nom))
                if (l->isVisibleTo(page()))
                    t << l->text();
        return t;
    }
    // Same filter as textes, for the state badges. It uses page() unchecked, so call it only once
    // ouvrir has put up a page.
    QStringList etats() const
    {
        QStringList t;
        for (auto *e : page()->findChildren<Desktop::Etiquette *>(u"etatDevis"_s))
            if (e->isVisibleTo(page()))
                t << e->texte();
        return t;
    }
    // Answers the question on screen; gives its title and message.
    QStringList repondre(bool oui)
    {
        // The lambda stores the button while it waits, so the code after it works on the very
        // widget that was found. If no question appears the expectation fails and the list comes
        // back empty, which is why callers read it with value(0) or compare the whole list.
        QPushButton *bouton = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (bouton = visible<QPushButton>(oui ? u"confirmer"_s : u"annuler"_s)); }));
        if (!bouton)
            return {};
        QStringList question;
        // The texts are read before the click, since the dialog may be gone right after it.
        for (const char *nom : {"titre", "message"})
            if (auto *l = bouton->window()->findChild<QLabel *>(QString::fromLatin1(nom)))
                question << l->text();
        // The click can delete the button along with its dialog; the QPointer then turns null and
        // the wait ends on either outcome. Without this wait, a second call could find the button
        // of the question just answered.
        QPointer<QPushButton> garde(bouton);
        QTest::mouseClick(bouton, Qt::LeftButton);
        waitUntil([&] { return !garde || !garde->isVisible(); });
        return question;
    }
    // The four states of a quote: pending, pending but expired, accepted, cancelled.
    void quatreDevis()
    {
        // Only d1 counts as a possible sale: 2 × 2500 = 5000. The expired d2 is worth 3000, has no
        // customer name and keeps its pending status, because expiry is a separate flag. The
        // amounts differ from quote to quote, so a wrong one in the sum would show.
        serveur.ajouterDevis(devisServeur("d1", 42, {ligneJson("riz", "Riz 5 kg", 2, 2500)}, u"Awa"_s));
        auto expire = devisServeur("d2", 43, {ligneJson(nullptr, "Transport", 1, 3000)}, std::nullopt);
        expire.expire = true;
        serveur.ajouterDevis(expire);
        auto accepte = devisServeur("d3", 44, {ligneJson("riz", "Riz 5 kg", 1, 2000)}, u"Yao"_s);
        accepte.statut = u"CONVERTI"_s;
        serveur.ajouterDevis(accepte);
        auto annule = devisServeur("d4", 45, {ligneJson("riz", "Riz 5 kg", 1, 1000)}, u"Koffi"_s);
        annule.statut = u"ANNULE"_s;
        serveur.ajouterDevis(annule);
    }
};

TEST(DevisTextes, DaysAndSubtitles)
{
    EXPECT_EQ(jourDevis(QDate(2026, 12, 5)), u"5 déc. 2026"_s);
    EXPECT_EQ(jourDevis(QDate(2026, 3, 15)), u"15 mars 2026"_s);
    // The validity is midnight UTC on purpose of the check below: converted to a zone behind UTC
    // it would read 19 December. The quote's own date is at noon, which such a conversion leaves
    // on the same day in nearly all zones.
    Remote::Devis d{.id = u"d1"_s, .numero = 42, .statut = u"EN_ATTENTE"_s,
                    .dateDevis = QDateTime(QDate(2026, 12, 5), QTime(12, 0), Qt::UTC),
                    .dateValidite = QDateTime(QDate(2026, 12, 20), QTime(0, 0), Qt::UTC)};
    EXPECT_EQ(sousTitreDevis(d), u"DV-000042 · 5 déc. 2026 · valable au 20 déc. 2026"_s)
        << "the validity day as received";
    d.statut = u"ANNULE"_s;
    EXPECT_EQ(sousTitreDevis(d), u"DV-000042 · 5 déc. 2026"_s) << "no validity once it no longer waits";

    // d is cancelled by now, so the copy must be set back to pending before the expiry flag means
    // anything.
    Remote::Devis expire = d;
    expire.statut = u"EN_ATTENTE"_s;
    expire.expire = true;
    expire.montantTotal = 3000;
    Remote::Devis attente = expire;
    attente.expire = false;
    attente.montantTotal = 5000;
    // Three quotes go in: one pending at 5000, one expired at 3000 and one cancelled. The total
    // counts the three, but the possible sales stop at 5000 instead of 8000.
    const ResumeDevis r = resumerDevis({attente, expire, d});
    EXPECT_EQ(r.enAttente, 1);
    EXPECT_EQ(r.tous, 3);
    EXPECT_DOUBLE_EQ(r.ventesPossibles, 5000) << "an expired quote brings nothing in";
}

// Walks the phone layout in one go: default filter, refresh, "Tous" filter, then a tap on a card.
// The steps build on each other, since the quote added halfway changes the counts and sums that
// follow.
TEST_F(DevisEcranTest, PhoneListShowsThePendingQuotesThenAllOfThem)
{
    quatreDevis();
    ouvrir(420);
    auto *enAttente = page()->findChild<QWidget *>(u"tuileEnAttente"_s);
    ASSERT_TRUE(enAttente);
    EXPECT_EQ(enAttente->findChild<QLabel *>(u"valeur"_s)->text(), u"1"_s);
    // The tile is compared by its amount, not its text, so the format of the money plays no part
    // here.
    EXPECT_DOUBLE_EQ(page()->findChild<QWidget *>(u"tuileVentesPossibles"_s)
                         ->findChild<Shared::AmountText *>(u"valeur"_s)->montant(),
                     5000);
    EXPECT_EQ(page()->findChild<QPushButton *>(u"filtreEnAttente"_s)->text(), u"En attente (1)"_s);
    EXPECT_EQ(page()->findChild<QPushButton *>(u"filtreTous"_s)->text(), u"Tous (4)"_s);
    EXPECT_EQ(textes(u"client"_s), (QStringList{u"Awa"_s}));
    EXPECT_EQ(textes(u"sousTitre"_s), (QStringList{u"DV-000042 · 5 déc. 2026 · valable au 20 déc. 2026"_s}));
    EXPECT_EQ(textes(u"montant"_s), (QStringList{Shared::AmountText::format(5000)}));
    EXPECT_EQ(etats(), (QStringList{u"En attente"_s}));
    capture(*fenetre, u"devis_etroit"_s);

    // A quote made on another device shows once the list is fetched again.
    serveur.ajouterDevis(devisServeur("d5", 46, {ligneJson("riz", "Riz 5 kg", 1, 1500)}, u"Moussa"_s));
    // Counted before the click, so the check below proves that one refresh makes exactly one
    // request.
    const auto lectures = serveur.requetes(u"GET"_s, u"/devis/"_s).size();
    QTest::mouseClick(page()->findChild<QPushButton *>(u"actualiserDevis"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return textes(u"client"_s).size() == 2; }));
    EXPECT_EQ(serveur.requetes(u"GET"_s, u"/devis/"_s).size(), lectures + 1);
    EXPECT_EQ(textes(u"client"_s), (QStringList{u"Awa"_s, u"Moussa"_s}));

    QTest::mouseClick(page()->findChild<QPushButton *>(u"filtreTous"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return textes(u"client"_s).size() == 5; }));
    // The quote without a customer name is shown as "Client".
    EXPECT_EQ(textes(u"client"_s), (QStringList{u"Awa"_s, u"Client"_s, u"Yao"_s, u"Koffi"_s, u"Moussa"_s}))
        << "the server's order";
    EXPECT_EQ(etats(), (QStringList{u"En attente"_s, u"Expiré"_s, u"Accepté"_s, u"Annulé"_s, u"En attente"_s}));
    EXPECT_EQ(textes(u"sousTitre"_s).at(1), u"DV-000043 · 5 déc. 2026 · valable au 20 déc. 2026"_s)
        << "an expired quote still waits";
    EXPECT_EQ(textes(u"sousTitre"_s).at(2), u"DV-000044 · 5 déc. 2026"_s);
    // 5000 from d1 plus 1500 from the new d5; the expired, accepted and cancelled quotes are now
    // listed but still add nothing.
    EXPECT_DOUBLE_EQ(page()->findChild<QWidget *>(u"tuileVentesPossibles"_s)
                         ->findChild<Shared::AmountText *>(u"valeur"_s)->montant(),
                     6500)
        << "whatever the filter";
    ASSERT_TRUE(Testing::waitUntilIdle());
    capture(*fenetre, u"devis_etroit_tous"_s);

    // Tapping a card pushes its page over the list.
    QWidget *carte = nullptr;
    // The cards share one object name, so the right one is picked by the customer written on it.
    for (auto *c : page()->findChildren<QWidget *>(u"carteDevis"_s))
        if (c->isVisibleTo(page()) && c->findChild<QLabel *>(u"client"_s)->text() == u"Yao")
            carte = c;
    ASSERT_TRUE(carte);
    QTest::mouseClick(carte, Qt::LeftButton);
    // The list has a contenuDevis of its own, so waiting for that name alone would succeed at once
    // on the old page; detail() makes sure the new page is in front.
    ASSERT_TRUE(waitUntil([&] { return detail() && page()->findChild<QWidget *>(u"contenuDevis"_s); }));
    EXPECT_EQ(detail()->id(), u"d3"_s);
    // Something to pop means the list is still underneath and the user can go back to it.
    EXPECT_TRUE(routeur->canPop());
    EXPECT_EQ(etats(), (QStringList{u"Accepté"_s}));
    EXPECT_FALSE(visible(u"transformerDevis"_s)) << "an accepted quote cannot be sold again";
    EXPECT_FALSE(visible(u"annulerDevis"_s));
    EXPECT_TRUE(visible(u"envoyerDevis"_s));
}

// At 1280 wide the list is a table. It is filtered, sorted and narrowed in turn, and a touched row
// must open the quote's page.
TEST_F(DevisEcranTest, DesktopTableWithItsHeaderAndColumnsByWidth)
{
    quatreDevis();
    ouvrir(1280);
    EXPECT_EQ(textes(u"resume"_s), (QStringList{u"1 en attente · ventes possibles"_s}));
    EXPECT_EQ(textes(u"ventesPossibles"_s), (QStringList{Shared::AmountText::format(5000)}));
    auto *tableau = liste()->tableau();
    ASSERT_TRUE(tableau);
    EXPECT_EQ(tableau->idsAffiches(), (QVariantList{u"d1"_s}));
    EXPECT_EQ(tableau->colonnesVisibles(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QTest::mouseClick(page()->findChild<QPushButton *>(u"filtreTous"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return liste()->tableau() && liste()->tableau()->lignesAffichees() == 4; }));
    // Fetched again after the filter change, so the test does not rely on the earlier table having
    // survived it.
    tableau = liste()->tableau();
    // Column 6 is the state, and its labels sort as Accepté, Annulé, En attente, Expiré, hence d3,
    // d4, d1, d2. Sorting on the raw status could not tell d1 from d2, which are both pending.
    tableau->trier(6);
    EXPECT_EQ(tableau->idsAffiches(), (QVariantList{u"d3"_s, u"d4"_s, u"d1"_s, u"d2"_s})) << "sorted by the state's label";
    ASSERT_TRUE(Testing::waitUntilIdle());
    capture(*fenetre, u"devis_bureau"_s);

    fenetre->resize(1100, 860);
    // Waits for column 4 to go, because the new width may take effect only after the resize call
    // has returned.
    ASSERT_TRUE(waitUntil([&] { return liste()->tableau() && !liste()->tableau()->colonnesVisibles().contains(4); }));
    EXPECT_EQ(liste()->tableau()->colonnesVisibles(), (QList<int>{0, 1, 2, 3, 5, 6})) << "no seller below 1200";

    // The signal is sent directly in place of a mouse click on a row, so this checks what the page
    // does with the id and not the table's own hit testing.
    emit liste()->tableau()->ligneTouchee(u"d1"_s, 0);
    ASSERT_TRUE(waitUntil([&] { return detail() && page()->findChild<QWidget *>(u"contenuDevis"_s); }));
    EXPECT_EQ(detail()->id(), u"d1"_s);
}

TEST_F(DevisEcranTest, EmptyListNoteAndTheErrorStateWithItsRetry)
{
    // The refusal must be set before the screen exists, since the screen loads its quotes by
    // itself. It applies to one request, so the retry gets a normal answer.
    serveur.programmer(u"GET"_s, u"/devis/"_s, ContractServer::Panne::refus(500));
    {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(420, 860);
        auto *disposition = new QVBoxLayout(fenetre.get());
        disposition->setContentsMargins(0, 0, 0, 0);
        auto *ecran = new DevisListeScreen(*container);
        disposition->addWidget(ecran);
        fenetre->show();
        QPushButton *reessayer = nullptr;
        // The button is found by its label and must be visible. The lambda keeps the pointer for
        // the click further down.
        ASSERT_TRUE(waitUntil([&] {
            for (auto *b : ecran->findChildren<QPushButton *>())
                if (b->isVisibleTo(ecran) && b->text() == u"Réessayer")
                    reessayer = b;
            return reessayer != nullptr;
        }));
        QStringList titres;
        for (auto *l : ecran->findChildren<QLabel *>())
            if (l->isVisibleTo(ecran))
                titres << l->text();
        EXPECT_TRUE(titres.contains(u"Impossible d’afficher les devis"_s)) << titres.join(u'|').toStdString();
        QTest::mouseClick(reessayer, Qt::LeftButton);
        // No quote was put on the server, so a successful retry ends on the empty list. The note
        // is therefore the sign that the error state has been left.
        ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"noteDevis"_s) != nullptr; }));
        ASSERT_TRUE(Testing::waitUntilIdle());
        auto *note = ecran->findChild<QWidget *>(u"noteDevis"_s);
        EXPECT_TRUE(note->isVisibleTo(ecran));
        EXPECT_EQ(note->findChild<QLabel *>(u"texte"_s)->text(),
                  u"Pour faire un devis : remplissez le panier à la caisse, appuyez sur « Encaisser » puis « Faire un devis »."_s);
        EXPECT_EQ(ecran->findChild<QPushButton *>(u"filtreTous"_s)->text(), u"Tous (0)"_s);
        capture(*fenetre, u"devis_etroit_vide"_s);
    }
}

// With no current shop the page must settle on the empty list by itself. The API provider holds a
// null pointer, so there is nothing a request could go through; reaching the note shows that the
// page did without one.
TEST(DevisSansBoutique, NoShopIsAnEmptyListWithoutAsking)
{
    State::ProviderContainer container({
        Auth::currentBoutiqueIdProvider.overrideWithValue(std::optional<QString>()),
        Remote::devisApiProvider.overrideWithValue(std::shared_ptr<Remote::DevisApi>()),
    });
    QWidget fenetre;
    fenetre.resize(1280, 800);
    auto *disposition = new QVBoxLayout(&fenetre);
    auto *ecran = new DevisListeScreen(container);
    disposition->addWidget(ecran);
    fenetre.show();
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"noteDevis"_s) != nullptr; }));
    EXPECT_EQ(ecran->findChild<QPushButton *>(u"filtreEnAttente"_s)->text(), u"En attente (0)"_s);
    // At this width the table is there even with nothing in it; only its row count is zero.
    ASSERT_TRUE(ecran->tableau());
    EXPECT_EQ(ecran->tableau()->lignesAffichees(), 0);
}

TEST_F(DevisEcranTest, AnExpiredQuoteAsksBeforeItFillsTheCheckout)
{
    // The product and the customer have to be on the device, because the cart lines and the
    // selected customer are expected to carry their ids after loading.
    produitLocal(u"riz"_s, 50);
    clientLocal(u"t1"_s, u"Awa Koné"_s);
    auto d = devisServeur("d2", 43, {ligneJson("riz", "Riz (sac)", 2, 25000), ligneJson(nullptr, "Transport", 1, 3000)},
                          u"Awa"_s);
    d.expire = true;
    d.tierId = u"t1"_s;
    d.note = u"Livraison comprise"_s;
    serveur.ajouterDevis(d);
    // One unrelated item makes the cart non-empty, which is what brings up the second question.
    // Its id, "sel", also tells later whether the cart was left alone or replaced.
    panier({Caisse::simple("sel", 200, 3)});
    ouvrir(420, u"/devis/d2"_s);

    EXPECT_EQ(etats(), (QStringList{u"Expiré"_s}));
    EXPECT_EQ(textes(u"client"_s), (QStringList{u"Awa"_s}));
    EXPECT_EQ(textes(u"references"_s), (QStringList{u"DV-000043 · du 5 déc. 2026 · valable au 20 déc. 2026"_s}));
    EXPECT_EQ(textes(u"produit"_s), (QStringList{u"Riz (sac)"_s, u"Transport"_s}));
    // The digits are grouped with plain spaces here, so these literals must not be changed to
    // non-breaking ones. The sums are 2 × 25 000 = 50 000 and 1 × 3 000, for a total of 53 000.
    EXPECT_EQ(textes(u"detail"_s), (QStringList{u"2 × 25 000 F"_s, u"1 × 3 000 F"_s})) << "ordinary spaces";
    EXPECT_EQ(textes(u"montantLigne"_s), (QStringList{u"50 000 F"_s, u"3 000 F"_s}));
    EXPECT_EQ(textes(u"total"_s), (QStringList{Shared::AmountText::format(53000)}));
    EXPECT_EQ(page()->findChild<QWidget *>(u"noteDevis"_s)->findChild<QLabel *>(u"texte"_s)->text(),
              u"Livraison comprise"_s);
    EXPECT_EQ(textes(u"noteExpire"_s), (QStringList{u"Ce devis a expiré : vérifiez les prix avant d'encaisser."_s}));
    capture(*fenetre, u"devis_detail_etroit"_s);

    // Declining the expiry question leaves everything as it was.
    QTest::mouseClick(visible(u"transformerDevis"_s), Qt::LeftButton);
    const QStringList question = repondre(false);
    ASSERT_EQ(question.size(), 2);
    EXPECT_EQ(question.at(0), u"Devis expiré"_s);
    EXPECT_EQ(question.at(1), messageDevisExpire(d.dateValidite));
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_EQ(container->read(Kovalu::Caisse::panierProvider).size(), 1);
    EXPECT_TRUE(allees.isEmpty());

    // Then the filled cart is asked about; refusing it leaves the cart too.
    QTest::mouseClick(visible(u"transformerDevis"_s), Qt::LeftButton);
    // The two questions come one after the other from a single click: yes to the expiry, then no
    // to replacing the cart. The order matters, as each call answers whichever question is on
    // screen.
    repondre(true);
    EXPECT_EQ(repondre(false), (QStringList{u"Remplacer le panier ?"_s, u"Le panier en cours sera vidé pour charger le devis."_s}));
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_EQ(container->read(Kovalu::Caisse::panierProvider).at(0).produitId, u"sel"_s);
    EXPECT_FALSE(container->read(Kovalu::Caisse::devisEnCaisseProvider).has_value());

    QTest::mouseClick(visible(u"transformerDevis"_s), Qt::LeftButton);
    EXPECT_EQ(repondre(true).value(0), u"Devis expiré"_s);
    EXPECT_EQ(repondre(true).value(0), u"Remplacer le panier ?"_s);
    // The navigation is the signal that loading is over: the cart, the customer and the marker are
    // read right after it without another wait, so they must be filled before the route is sent.
    ASSERT_TRUE(waitUntil([&] { return !allees.isEmpty(); }));
    EXPECT_EQ(allees, (QStringList{u"/caisse"_s}));
    const auto lignes = container->read(Kovalu::Caisse::panierProvider);
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes.at(0).produitId, u"riz"_s);
    EXPECT_EQ(lignes.at(0).facteur, 1);
    EXPECT_DOUBLE_EQ(lignes.at(0).prixUnitaire, 25000);
    // "Transport" had no product on the quote and stays a free line in the cart.
    EXPECT_FALSE(lignes.at(1).produitId.has_value());
    EXPECT_EQ(container->read(Kovalu::Caisse::clientSelectionneProvider)->id, u"t1"_s);
    EXPECT_EQ(container->read(Kovalu::Caisse::devisEnCaisseProvider),
              (Kovalu::Caisse::DevisEnCaisse{.id = u"d2"_s, .reference = u"DV-000043"_s}));
    EXPECT_EQ(page()->objectName(), u"CaisseScreen"_s);
}

TEST_F(DevisEcranTest, CancellingAsksThenShowsTheCancelledQuoteAndAFailureKeepsItAsItWas)
{
    serveur.ajouterDevis(devisServeur("d1", 42, {ligneJson("riz", "Riz 5 kg", 2, 2500)}, u"Awa"_s));
    ouvrir(1280, u"/devis/d1"_s);
    capture(*fenetre, u"devis_detail_bureau"_s);
    // Counts the cancel requests that reached the server, refused ones included, so it can be
    // compared after each of the three attempts.
    const auto annulations = [&] { return serveur.requetes(u"POST"_s, u"/devis/d1/annuler"_s).size(); };

    QTest::mouseClick(visible(u"annulerDevis"_s), Qt::LeftButton);
    EXPECT_EQ(repondre(false), (QStringList{u"Annuler le devis DV-000042 ?"_s, u"Il ne pourra plus être transformé en vente."_s}));
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_EQ(annulations(), 0) << "kept";
    EXPECT_FALSE(detail()->occupe());

    // The refusal covers one request and carries its own message, which the page must show to the
    // user. The third attempt below then goes through.
    serveur.programmer(u"POST"_s, u"/devis/d1/annuler"_s, ContractServer::Panne::refus(409, u"Ce devis est verrouillé."_s));
    QTest::mouseClick(visible(u"annulerDevis"_s), Qt::LeftButton);
    repondre(true);
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_TRUE(toast().contains(u"Ce devis est verrouillé."_s)) << toast().toStdString();
    // The page stays busy while the request runs, so the buttons are checked once it is free
    // again.
    ASSERT_TRUE(waitUntil([&] { return !detail()->occupe(); }));
    EXPECT_EQ(etats(), (QStringList{u"En attente"_s})) << "shown as before";
    EXPECT_TRUE(visible<QPushButton>(u"annulerDevis"_s)->isEnabled());
    EXPECT_TRUE(visible<QPushButton>(u"transformerDevis"_s)->isEnabled());
    // Clears the refusal's message; otherwise the last check, that a successful cancellation shows
    // none, would see the old one.
    Shared::AppSnackbar::masquer();

    QTest::mouseClick(visible(u"annulerDevis"_s), Qt::LeftButton);
    repondre(true);
    ASSERT_TRUE(waitUntil([&] { return etats() == QStringList{u"Annulé"_s}; }));
    // Two requests for three clicks: the declined question sent nothing, the refused attempt sent
    // one and the successful one another.
    EXPECT_EQ(annulations(), 2);
    EXPECT_EQ(serveur.devis(u"d1"_s)->statut, u"ANNULE"_s);
    EXPECT_FALSE(visible(u"annulerDevis"_s));
    EXPECT_FALSE(visible(u"transformerDevis"_s));
    EXPECT_TRUE(toast().isEmpty());
}

// The detail page's counterpart of the list's error test. The screen gets its id directly, without
// a route, and the first load is refused; the retry must bring up the quote.
TEST_F(DevisEcranTest, AQuoteThatCannotBeLoadedShowsItsErrorAndRetries)
{
    serveur.ajouterDevis(devisServeur("d1", 42, {ligneJson("riz", "Riz 5 kg", 2, 2500)}, u"Awa"_s));
    serveur.programmer(u"GET"_s, u"/devis/d1"_s, ContractServer::Panne::refus(500));
    fenetre = std::make_unique<QWidget>();
    fenetre->resize(420, 860);
    auto *disposition = new QVBoxLayout(fenetre.get());
    auto *ecran = new DevisDetailScreen(*container, u"d1"_s);
    disposition->addWidget(ecran);
    fenetre->show();
    QPushButton *reessayer = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *b : ecran->findChildren<QPushButton *>())
            if (b->isVisibleTo(ecran) && b->text() == u"Réessayer")
                reessayer = b;
        return reessayer != nullptr;
    }));
    bool titre = false;
    // Gathers the result over the visible labels, so the title may stand anywhere on the page.
    for (auto *l : ecran->findChildren<QLabel *>())
        titre = titre || (l->isVisibleTo(ecran) && l->text() == u"Impossible d’afficher ce devis");
    EXPECT_TRUE(titre);
    QTest::mouseClick(reessayer, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"contenuDevis"_s) != nullptr; }));
}

} // namespace
} // namespace Kovalu::Testing
