// The list of open orders: the rank that puts what needs the floor staff first, the age and chips
// of a card, and the screen over a real database, its cards kept by order as they change.
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/reduced_motion.h"
#include "data/local/restaurant_operations.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/suivi_envois.h"
#include "features/restaurant/screens/commande_screen.h"
#include "features/restaurant/screens/commandes_salle_screen.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::CommandeAvecLignes;
using Restaurant::PuceCommande;

// Amounts in the chips use non-breaking spaces, both between thousands and before the currency; an
// ordinary space in an expected text would not compare equal.
const QString nbsp(QChar(0x00A0));

// Builds an order in memory, without the database, with one line per status given. Each line is
// one item at 1000, so a test can work out the total from the number of lines. The date is fixed,
// which leaves the opening time as the only difference in age between two orders.
CommandeAvecLignes commande(const QString &id, const QString &statut, QTime ouverte, const QStringList &lignes,
                            const QString &paiements = {})
{
    Local::LocalCommandeTable c;
    c.id = id;
    c.statut = statut;
    c.ouverteLe = QDateTime(QDate(2024, 3, 15), ouverte);
    c.paiementsJson = paiements;
    std::vector<Local::LocalLigneCommande> rangees;
    for (const QString &statutLigne : lignes) {
        Local::LocalLigneCommande l;
        // The size before the insertion serves as the index: order "a" gets lines "a0", "a1" and
        // so on, distinct within the order.
        l.id = id + QString::number(rangees.size());
        l.commandeId = id;
        l.prixUnitaire = 1000;
        l.quantite = 1;
        l.statut = statutLigne;
        rangees.push_back(l);
    }
    return CommandeAvecLignes(c, rangees);
}

QStringList ids(const std::vector<CommandeAvecLignes> &commandes)
{
    QStringList liste;
    for (const auto &c : commandes)
        liste << c.id();
    return liste;
}

// The expected ranks are: a ready dish, then a bill asked for, then something to send, then the
// rest. Inside a rank the oldest order leads.
TEST(CommandesSalle, LePretPasseAvantLAdditionQuelQueSoitLAge)
{
    // The input order and the ages both contradict the expected result. "rien", opened first at
    // 11:00, must end last, and "pret", opened at 12:10, must pass both bills. "pret" and
    // "addition" also have a line to send, which shows that an order takes the highest rank it
    // qualifies for.
    const std::vector commandes{
        commande(u"rien"_s, u"OUVERTE"_s, QTime(11, 0), {u"EN_CUISINE"_s}),
        commande(u"aEnvoyer"_s, u"OUVERTE"_s, QTime(11, 10), {u"A_ENVOYER"_s, u"EN_CUISINE"_s}),
        commande(u"addition"_s, u"ADDITION"_s, QTime(11, 50), {u"A_ENVOYER"_s}),
        commande(u"pret"_s, u"OUVERTE"_s, QTime(12, 10), {u"PRETE"_s, u"A_ENVOYER"_s}),
        commande(u"additionAncienne"_s, u"ADDITION"_s, QTime(11, 20), {u"SERVIE"_s}),
        commande(u"pretAddition"_s, u"ADDITION"_s, QTime(12, 30), {u"PRETE"_s}),
    };
    // Two pairs share a rank and are settled by age: 12:10 before 12:30 for the ready ones, 11:20
    // before 11:50 for the bills.
    EXPECT_EQ(ids(Restaurant::commandesParUrgence(commandes)),
              (QStringList{u"pret"_s, u"pretAddition"_s, u"additionAncienne"_s, u"addition"_s, u"aEnvoyer"_s, u"rien"_s}));
    EXPECT_TRUE(Restaurant::commandesParUrgence({}).empty());
}

TEST(CommandesSalle, AgeEtPucesDUneCarte)
{
    const QDateTime ouverte(QDate(2024, 3, 15), QTime(12, 0));
    struct Age {
        qint64 secondes;
        QString texte;
    };
    // The values sit on the edges: 59 s is still "à l'instant" and 60 s is the first minute.
    // Minutes are cut, not rounded, so 1559 s gives 25. An opening time 300 s ahead of the clock
    // reads as just now, and three hours stay in minutes (10800 / 60 = 180).
    for (const Age &k : std::vector<Age>{{0, u"à l'instant"_s}, {59, u"à l'instant"_s}, {60, u"depuis 1 min"_s},
                                         {25 * 60, u"depuis 25 min"_s}, {25 * 60 + 59, u"depuis 25 min"_s},
                                         {-300, u"à l'instant"_s}, {3 * 3600, u"depuis 180 min"_s}})
        EXPECT_EQ(Restaurant::ageCommande(ouverte, ouverte.addSecs(k.secondes)), k.texte) << k.secondes;

    const QString paye = Remote::PaiementPartiel::ecrire({{.id = u"p"_s, .montant = 1000}});
    struct Cas {
        const char *nom;
        CommandeAvecLignes commande;
        QStringList puces;
    };
    // The second case fixes the order of the chips as well as their texts. Its cancelled line has
    // no chip and does not count in the amount due: four lines at 1000 make 4000, less the 1000
    // already paid, leaves 3000.
    const std::vector<Cas> cas{
        {"one ready", commande(u"a"_s, u"OUVERTE"_s, QTime(12, 0), {u"PRETE"_s}), {u"1 prêt"_s}},
        {"everything in order",
         commande(u"b"_s, u"ADDITION"_s, QTime(12, 0), {u"PRETE"_s, u"PRETE"_s, u"EN_CUISINE"_s, u"A_ENVOYER"_s, u"ANNULEE"_s}, paye),
         {u"2 prêts"_s, u"1 en cuisine"_s, u"1 à envoyer"_s, u"Reste 3"_s + nbsp + u"000"_s + nbsp + u"F"_s, u"Addition"_s}},
        {"served only: no chip", commande(u"c"_s, u"OUVERTE"_s, QTime(12, 0), {u"SERVIE"_s}), {}},
    };
    for (const auto &k : cas) {
        QStringList textes;
        for (const PuceCommande &p : Restaurant::pucesCommande(k.commande))
            textes << p.texte;
        EXPECT_EQ(textes, k.puces) << k.nom;
    }
}

// Runs the screen on the fixture's database and clock. The tracker of sendings is reached without
// the container, so it outlives a test and is emptied on both sides of each one.
class CommandesSalleScreenTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    std::unique_ptr<Restaurant::CommandesSalleScreen> ecran;

    CommandesSalleScreenTest() { Restaurant::suiviEnvois().vider(); }
    ~CommandesSalleScreenTest() override
    {
        // Deleting a page deletes the windows it owns, which may come later in the list.
        QList<QPointer<QWidget>> pages;
        // The pages are collected before the first deletion, because deleting one can destroy
        // another in the list. A QPointer turns null when that happens, and deleting null does
        // nothing.
        for (QWidget *page : QApplication::topLevelWidgets())
            if (page->objectName() == u"CommandeScreen"_s)
                pages << page;
        for (const QPointer<QWidget> &page : pages)
            delete page.data();
        ecran.reset();
        Restaurant::suiviEnvois().vider();
    }

    std::shared_ptr<Restaurant::ActionsRestaurant> actions() { return container->read(Restaurant::actionsRestaurantProvider); }
    // Writes the line straight to the database with the status wanted, without going through the
    // restaurant actions. The returned id lets a test change that line's status later.
    QString ligne(const QString &commandeId, const QString &statut)
    {
        const QString id = uuids->next();
        auto l = Local::LocalLignesCommandeCompanion::insert(id, commandeId, u"Alloco"_s, 1500, horloge.now());
        l.statut = statut;
        await(db()->ajouterLigne(l));
        return id;
    }
    // Describes what the user sees, one "title | infos | chips" text per visible card, from top to
    // bottom, so that a single list comparison covers content and order.
    QStringList cartes() const
    {
        QStringList textes;
        auto *liste = ecran->findChild<QWidget *>(u"pageCommandes"_s);
        QList<Restaurant::CarteCommande *> visibles;
        for (auto *c : ecran->findChildren<Restaurant::CarteCommande *>())
            if (c->isVisibleTo(ecran.get()))
                visibles << c;
        // findChildren follows the object tree, which says nothing of the position on screen. The
        // cards are therefore sorted by height, measured in the list they share as ancestor.
        std::sort(visibles.begin(), visibles.end(), [liste](QWidget *a, QWidget *b) {
            return a->mapTo(liste, QPoint()).y() < b->mapTo(liste, QPoint()).y();
        });
        for (auto *c : visibles) {
            QStringList puces;
            for (auto *p : c->findChildren<QWidget *>(u"puce"_s))
                if (p->isVisibleTo(c))
                    puces << p->findChild<QLabel *>()->text();
            textes << c->findChild<QLabel *>(u"titre"_s)->text() + u" | "_s + c->findChild<QLabel *>(u"infos"_s)->text()
                          + u" | "_s + puces.join(u", "_s);
        }
        return textes;
    }
};

TEST_F(CommandesSalleScreenTest, LesCartesSuiventLesCommandes)
{
    ecran = std::make_unique<Restaurant::CommandesSalleScreen>(*container);
    ecran->resize(420, 860);
    ecran->show();
    attendreLaBase();
    ASSERT_TRUE(waitUntil([&] { return ecran->findChild<QWidget *>(u"videCommandes"_s)->isVisibleTo(ecran.get()); }));

    await(actions()->enregistrerTables({{.id = u"t1"_s, .nom = u"5"_s}}));
    const QString table = *await(actions()->ouvrir(u"t1"_s, 2));
    ligne(table, u"A_ENVOYER"_s);
    horloge.setNow(horloge.now().addSecs(10 * 60));
    const QString emporter = *await(actions()->ouvrir(std::nullopt, 0, u"Awa"_s));
    ligne(emporter, u"EN_CUISINE"_s);
    // The table's order is now 25 min 30 s old and the take-out one 15 min 30 s; the cards must
    // show 25 and 15.
    horloge.setNow(horloge.now().addSecs(15 * 60 + 30));
    // The ages are those of the list's last change.
    const QString enCuisine = ligne(emporter, u"EN_CUISINE"_s);
    // The table leads because it has a line to send, while the other order has dishes in the
    // kitchen and nothing more.
    const QStringList attendues{u"Table 5 | Awa · depuis 25 min | 1 à envoyer"_s,
                                u"À emporter · Awa | Awa · depuis 15 min | 2 en cuisine"_s};
    EXPECT_TRUE(waitUntil([&] { return cartes() == attendues; })) << cartes().join(u"\n"_s).toStdString();

    // A dish gets ready: the take-out order goes first, on the card it already had.
    const int crees = ecran->cartesCreees();
    await(actions()->statut({enCuisine}, u"PRETE"_s));
    // value(0) gives an empty string while no card is visible, so polling does not read outside
    // the list.
    EXPECT_TRUE(waitUntil([&] { return cartes().value(0) == u"À emporter · Awa | Awa · depuis 15 min | 1 prêt, 1 en cuisine"_s; }))
        << cartes().join(u"\n"_s).toStdString();
    // An unchanged count proves that the cards were moved and updated, not built again.
    EXPECT_EQ(ecran->cartesCreees(), crees);
    capture(*ecran, u"commandes_salle"_s);

    // This is the first card in the object tree, not necessarily the top one, so the page opened
    // is checked against the card's own order id.
    auto *carte = ecran->findChildren<Restaurant::CarteCommande *>().value(0);
    ASSERT_NE(carte, nullptr);
    QTest::mouseClick(carte, Qt::LeftButton, {}, carte->rect().center());
    ASSERT_TRUE(waitUntil([&] {
        // The order opens as a separate top-level window. The search stops at the first visible
        // one, so a page left by an earlier test would spoil the answer; the fixture's destructor
        // deletes them.
        for (QWidget *page : QApplication::topLevelWidgets())
            if (auto *c = dynamic_cast<Restaurant::CommandeScreen *>(page); c && c->isVisible())
                return c->commandeId() == carte->property("commandeId").toString();
        return false;
    }));
}

} // namespace
} // namespace Kovalu::Testing
