// The reminders of debts: which promised day counts for a customer, who comes first, the line of
// counts, and the page with its calls and WhatsApp reminders, marked only when WhatsApp opened.
// Screenshots at a narrow and a desktop width.
#include "core/liens_externes.h"
#include "features/tiers/relances/promesses.h"
#include "features/tiers/relances/relances_screen.h"
#include "features/tiers/tiers.h"
#include "support/caisse_base_fixture.h"
#include "shared/amount_text.h"
#include "support/captures.h"
#include "support/reduced_motion.h"
#include "support/fake_url_launcher.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Kovalu::Tiers;
using namespace Qt::StringLiterals;

namespace {

// A null `tier` gives a sale with no customer. What a sale leaves unpaid is `total` less
// `acompte`: v2 below, 5000 with 1000 paid down, leaves 4000.
Local::LocalVente credit(const char *id, const char *tier, QDateTime quand, double total, double acompte,
                         std::optional<QDateTime> promesse)
{
    Local::LocalVente v;
    v.idLocal = QString::fromLatin1(id);
    v.boutiqueId = u"b1"_s;
    // Without this test a null pointer would be turned into a null string and assigned, instead of
    // leaving the field as it was constructed.
    if (tier)
        v.tierId = QString::fromLatin1(tier);
    v.modePaiement = u"CREDIT"_s;
    v.dateVente = quand;
    v.montantTotal = total;
    v.montantAcompte = acompte;
    v.datePromesse = promesse;
    return v;
}

// Worked on two customers. a owes 4000 and v2 alone leaves 4000 unpaid, so v1 is not reached and
// its older promise is dropped. b owes 2500: v4 takes 1000, the other 1500 falls on v3, and of the
// two promises, days +4 and +6, the earlier counts.
TEST(Promesses, TheBalanceIsAscribedToTheNewestCreditSales)
{
    const QDateTime j(QDate(2026, 3, 10), QTime(10, 0));
    const std::vector<Local::LocalVente> ventes = {
        credit("v1", "a", j.addDays(-10), 5000, 0, j.addDays(-3)), // covered by the newer sale: forgotten
        credit("v2", "a", j, 5000, 1000, j.addDays(2)),
        credit("v3", "b", j.addDays(-5), 4000, 0, j.addDays(4)),
        credit("v4", "b", j, 1000, 0, j.addDays(6)), // b's 2 500 reach both sales: the earliest promise
        credit("v5", "c", j, 1000, 0, j.addDays(1)), // c owes nothing any more
        credit("v6", nullptr, j, 1000, 0, j),
        credit("v7", "e", j, 1000, 0, std::nullopt),
    };
    const QHash<QString, double> soldes = {{u"a"_s, 4000}, {u"b"_s, 2500}, {u"c"_s, 0}, {u"d"_s, 7000}, {u"e"_s, 500}};
    // The whole hash is compared, so an extra key fails too: c, d and e must be absent, not
    // present with an invalid date.
    const QHash<QString, QDateTime> attendu = {{u"a"_s, j.addDays(2)}, {u"b"_s, j.addDays(4)}};
    EXPECT_EQ(promessesEnCours(ventes, soldes), attendu) << "d's balance has no credit sale, e's sale no promise";

    const QDateTime maintenant(QDate(2026, 3, 10), QTime(9, 0));
    // Lateness goes by calendar day, not by hour. At 9:00 a promise for 23:59 the same day already
    // counts as late, while one for midnight of the next day does not; no promise is never late.
    const std::vector<std::pair<std::optional<QDateTime>, bool>> retards = {
        {QDateTime(QDate(2026, 3, 10), QTime(23, 59)), true}, {QDateTime(QDate(2026, 3, 9), QTime(8, 0)), true},
        {QDateTime(QDate(2026, 3, 11), QTime(0, 0)), false},  {std::nullopt, false},
    };
    for (const auto &[promesse, retard] : retards)
        EXPECT_EQ(enRetard(promesse, maintenant), retard);
}

TEST(Promesses, DebtorsAndTheirLine)
{
    const QDateTime maintenant(QDate(2026, 3, 10), QTime(9, 0));
    const auto client = [](const char *id, double solde) {
        Local::LocalTier t;
        t.id = QString::fromLatin1(id);
        t.typeTiers = u"CLIENT"_s;
        t.soldeDu = solde;
        return t;
    };
    // a's promise falls today, b's two days ago and c's tomorrow; d has none. Only a and b are
    // due, which splits the list in two.
    const QHash<QString, QDateTime> promesses = {{u"a"_s, maintenant}, {u"b"_s, maintenant.addDays(-2)},
                                                 {u"c"_s, maintenant.addDays(1)}};
    // c owes the most, 50000, yet comes after b (3000) and a (1000), whose promises are due.
    // Within the second group c's 50000 precedes d's 9000. z at 0 and n at −10 owe nothing and are
    // left out.
    const auto debiteurs = debiteursARelancer({client("a", 1000), client("b", 3000), client("c", 50000), client("d", 9000),
                                               client("z", 0), client("n", -10)},
                                              promesses, maintenant);
    QStringList ordre;
    for (const auto &t : debiteurs)
        ordre << t.id;
    EXPECT_EQ(ordre, (QStringList{u"b"_s, u"a"_s, u"c"_s, u"d"_s})) << "due promises first, each group by balance";
    // The two words take their plural separately, each from its own count, and 0 takes the
    // singular as French does.
    EXPECT_EQ(ligneRelances(1, 0), u"1 client · 0 rappelé aujourd'hui"_s);
    EXPECT_EQ(ligneRelances(3, 2), u"3 clients · 2 rappelés aujourd'hui"_s);
}


// Runs the real page on the fixture's database, with a launcher that records links instead of
// opening them. Customers and sales are written first, then `ouvrir` builds the page, and the
// tests read it through the object names of its labels, rows and buttons.
class PageRelances : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    // Shared with the container: the test keeps the concrete type to choose whether opening
    // succeeds and to read the links asked for, while the page sees only the interface.
    std::shared_ptr<Kovalu::Testing::FakeUrlLauncher> liens = std::make_shared<Kovalu::Testing::FakeUrlLauncher>();
    std::unique_ptr<QWidget> fenetre;
    // The window owns the page, so this pointer must not delete it; it turns null by itself when
    // the window goes.
    QPointer<RelancesScreen> page;

    // A virtual call made in a base constructor does not reach this class's `overrides`, and
    // `liens` does not exist yet at that point. The container is therefore built here, once the
    // members are ready.
    PageRelances()
    {
        // Emptied first so that the old container is gone before the new one is built; a plain
        // assignment would have both alive for a moment.
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }
    // The destructor's body runs before the members are destroyed, so dialogs are closed while the
    // window, the page and the launcher still exist.
    ~PageRelances() override { fermerLesDialogues(); }
    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        liste.push_back(Core::urlLauncherProvider.overrideWithValue(std::shared_ptr<Platform::UrlLauncher>(liens)));
        return liste;
    }
    // The whole amount is unpaid, and the sale is marked as sent so that it does not wait for
    // upload. The customer's balance is not changed here: the test gives it to `clientLocal`, and
    // the two should agree.
    void venteACredit(const QString &id, const QString &tier, double impaye, std::optional<QDateTime> promesse)
    {
        auto v = Local::LocalVentesCompanion::insert(id, u"b1"_s, u"CREDIT"_s);
        v.tierId = std::optional<QString>(tier);
        v.montantTotal = impaye;
        v.montantAcompte = 0.0;
        v.dateVente = horloge.now();
        v.datePromesse = promesse;
        v.synced = true;
        await(db()->executer([v](Local::Requetes &r) { r.insertVente(v); }));
    }
    void ouvrir(int largeur)
    {
        reseau->emettre({Platform::TypeConnexion::aucune}); // no pull replaces the rows written here
        fenetre = std::make_unique<QWidget>();
        auto *pile = new QVBoxLayout(fenetre.get());
        pile->setContentsMargins(0, 0, 0, 0);
        page = new RelancesScreen(*container);
        // The layout belongs to the window, so adding the page makes the window its parent and
        // owner.
        pile->addWidget(page);
        fenetre->resize(largeur, 860);
        fenetre->show();
        ASSERT_TRUE(waitUntil([this] { return container->read(promessesProvider).hasValue() && !texte(u"ligne"_s).isEmpty(); }));
    }
    // Hidden labels are skipped, so an empty answer means missing, hidden or without text. The
    // check that "grand" shows no promise relies on this.
    QString texte(const QString &nom) const
    {
        for (auto *l : page->findChildren<QLabel *>(nom))
            if (l->isVisibleTo(page))
                return l->text();
        return {};
    }
    // Null when the customer has no row, which is how the test sees that somebody has left the
    // list.
    QWidget *rangee(const QString &id) const { return page->findChild<QWidget *>(u"relance_"_s + id); }
    QStringList ordre() const
    {
        QStringList l;
        // The order is that of the object tree, not of positions on the screen. The prefix
        // "relance_" has eight characters, so "relance_jour" gives "jour".
        for (auto *w : page->findChildren<QFrame *>())
            if (w->objectName().startsWith(u"relance_"_s))
                l << w->objectName().mid(8);
        return l;
    }
};

TEST_F(PageRelances, DuePromisesFirstAndRemindersMarkedOnlyWhenWhatsAppOpened)
{
    clientLocal(u"grand"_s, u"Grand Compte"_s, 0, 0, u"0101010101"_s, true, 50000);
    clientLocal(u"jour"_s, u"Awa"_s, 0, 0, u"0701020304"_s, true, 5000);
    clientLocal(u"demain"_s, u"Bakary"_s, 0, 0, u"0505050505"_s, true, 3000);
    clientLocal(u"fixe"_s, u"Cabine"_s, 0, 0, u"21020304"_s, true, 2000);
    clientLocal(u"sans"_s, u"Dramane"_s, 0, 0, std::nullopt, true, 1000);
    clientLocal(u"ajour"_s, u"Eric"_s, 0, 0, u"0707070707"_s, true, 0);
    // Promised for today, hence already due: jour with 5000 goes before grand with 50000. demain's
    // promise is not due and only its balance places it, between grand and fixe.
    venteACredit(u"v1"_s, u"jour"_s, 5000, horloge.now());
    venteACredit(u"v2"_s, u"demain"_s, 3000, horloge.now().addDays(1));
    ouvrir(420);
    ASSERT_TRUE(waitUntil([this] { return !texte(u"promesse_jour"_s).isEmpty(); }));

    EXPECT_EQ(ordre(), (QStringList{u"jour"_s, u"grand"_s, u"demain"_s, u"fixe"_s, u"sans"_s}));
    // 50000 + 5000 + 3000 + 2000 + 1000; the customer who owes nothing adds neither to the total
    // nor to the count.
    EXPECT_EQ(texte(u"total"_s), Shared::AmountText::format(61000));
    EXPECT_EQ(texte(u"ligne"_s), u"5 clients · 0 rappelé aujourd'hui"_s);
    EXPECT_TRUE(texte(u"promesse_jour"_s).startsWith(u"⏰ Avait promis de payer le "_s));
    EXPECT_TRUE(texte(u"promesse_demain"_s).startsWith(u"Promis pour le "_s));
    EXPECT_TRUE(texte(u"promesse_grand"_s).isEmpty());
    EXPECT_EQ(rangee(u"sans"_s)->findChild<QLabel *>(u"sansNumero"_s)->text(), u"Pas de numéro"_s);
    EXPECT_FALSE(rangee(u"sans"_s)->findChild<QToolButton *>(u"appeler"_s)->isEnabled());
    EXPECT_FALSE(rangee(u"sans"_s)->findChild<QToolButton *>(u"whatsapp"_s)->isEnabled());
    EXPECT_TRUE(rangee(u"fixe"_s)->findChild<QToolButton *>(u"appeler"_s)->isEnabled()) << "a landline can be called";
    EXPECT_FALSE(rangee(u"fixe"_s)->findChild<QToolButton *>(u"whatsapp"_s)->isEnabled());
    capture(*fenetre, u"relances_etroit"_s);

    // WhatsApp does not open: nothing is marked.
    liens->reussit = false;
    rangee(u"jour"_s)->findChild<QToolButton *>(u"whatsapp"_s)->click();
    EXPECT_EQ(toast(), u"WhatsApp n'a pas pu s'ouvrir."_s);
    EXPECT_TRUE(page->rappeles().isEmpty());

    liens->reussit = true;
    rangee(u"jour"_s)->findChild<QToolButton *>(u"whatsapp"_s)->click();
    ASSERT_TRUE(waitUntil([this] { return texte(u"ligne"_s) == u"5 clients · 1 rappelé aujourd'hui"_s; }));
    // The attempt that failed was recorded as well, so there are two links and the last is the one
    // that opened.
    ASSERT_EQ(liens->ouverts.size(), 2u);
    const QUrl lien = liens->ouverts.back();
    EXPECT_EQ(lien.scheme(), u"https"_s);
    EXPECT_EQ(lien.path(), u"/2250701020304"_s);
    EXPECT_EQ(QUrlQuery(lien).queryItemValue(u"text"_s, QUrl::FullyDecoded),
              u"Bonjour Awa, petit rappel : il reste "_s + Shared::AmountText::format(5000) + u" à régler. Merci !"_s);
    // The row is looked up again on each try and tested for null first, since the page may replace
    // its rows when it refreshes.
    ASSERT_TRUE(waitUntil([this] { return rangee(u"jour"_s) && rangee(u"jour"_s)->findChild<QLabel *>(u"rappele"_s); }));
    EXPECT_EQ(rangee(u"jour"_s)->findChild<QLabel *>(u"rappele"_s)->text(), u"Rappelé ✓"_s);

    rangee(u"fixe"_s)->findChild<QToolButton *>(u"appeler"_s)->click();
    EXPECT_EQ(liens->ouverts.back(), QUrl(u"tel:21020304"_s));
    // A local ten-digit number is called with the country's code, as everywhere a call is made.
    rangee(u"jour"_s)->findChild<QToolButton *>(u"appeler"_s)->click();
    EXPECT_EQ(liens->ouverts.back(), QUrl(u"tel:+2250701020304"_s));

    // A payment elsewhere takes the customer off the list; a new visit forgets the reminders.
    clientLocal(u"jour"_s, u"Awa"_s, 0, 0, u"0701020304"_s, true, 0);
    ASSERT_TRUE(waitUntil([this] { return !rangee(u"jour"_s); }));
    // The container stays the same and only the page is new, so the empty set shows that reminders
    // live as long as the page.
    ouvrir(1280);
    EXPECT_TRUE(page->rappeles().isEmpty());
    EXPECT_EQ(texte(u"ligne"_s), u"4 clients · 0 rappelé aujourd'hui"_s);
    capture(*fenetre, u"relances_bureau"_s);
}

TEST_F(PageRelances, NobodyOwes)
{
    clientLocal(u"ajour"_s, u"Eric"_s, 0, 0, u"0707070707"_s, true, 0);
    ouvrir(420);
    EXPECT_EQ(texte(u"aucuneDette"_s), u"Aucun client ne vous doit d'argent."_s);
    EXPECT_EQ(texte(u"ligne"_s), u"0 client · 0 rappelé aujourd'hui"_s);
}

} // namespace
