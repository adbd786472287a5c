// The floor plan, the option groups and the kitchen lines to print over a real database: live per
// shop and in plan order, a group's stored row read back as it was written (and a damaged one
// reported), and the print mark that stays on this device.
#include "support/caisse_base_fixture.h"
#include "core/utils/texte.h"
#include "data/local/restaurant_operations_bons.h"
#include "features/restaurant/menu.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/commandes.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

// Orders and lines are written straight to the database, without the restaurant's actions, and
// read back through the menu functions. The shop, state and time of a line are thus exactly what
// the test chose.
class MenuTest : public CaisseBaseFixture {
protected:
    void commande(const QString &id, const QString &boutique)
    {
        auto c = Local::LocalCommandesTableCompanion::insert(id, boutique, horloge.now());
        await(db()->ouvrirCommande(c));
    }
    void ligne(const QString &id, const QString &commandeId, const QString &statut, int minute)
    {
        // The minute shifts the time given to the line, so lines can be added in one order and be
        // due in another: "tard" goes in first at minute 5, yet "tot" at minute 1 must come out
        // before it.
        auto l = Local::LocalLignesCommandeCompanion::insert(id, commandeId, u"Garba"_s, 1500,
                                                             horloge.now().addSecs(60 * minute));
        l.statut = statut;
        await(db()->ajouterLigne(l));
    }
    QStringList ids(const std::vector<Local::LocalLigneCommande> &lignes)
    {
        // Keeps the order of the rows, so comparing two lists of ids checks the sorting as well as
        // the content.
        QStringList t;
        for (const auto &l : lignes)
            t << l.id;
        return t;
    }
};

TEST_F(MenuTest, TablesFollowTheShopInPlanOrder)
{
    // Stays empty until the watch delivers, which tells "nothing received yet" from "received an
    // empty plan".
    std::optional<std::vector<Local::LocalTableResto>> tables;
    auto suivi = Restaurant::watchTablesResto(*db(), u"b1"_s).listen([&](const auto &v) { tables = v; }, {});
    ASSERT_TRUE(waitUntil([&] { return tables && tables->empty(); })) << "a shop without tables";
    await(db()->remplacerTablesResto(u"b2"_s, {{.id = u"x"_s, .boutiqueId = u"b2"_s, .nom = u"Autre"_s}}, true));
    // t2 is given first but carries ordre 1, and t1 carries 0: the plan must follow ordre and not
    // the order of writing. The final false comes back as the rows' synced value.
    await(db()->remplacerTablesResto(u"b1"_s,
                                     {{.id = u"t2"_s, .boutiqueId = u"b1"_s, .nom = u"2"_s, .ordre = 1},
                                      {.id = u"t1"_s, .boutiqueId = u"b1"_s, .nom = u"1"_s, .ordre = 0}},
                                     false));
    ASSERT_TRUE(waitUntil([&] { return tables && tables->size() == 2; })) << "another shop's tables never appear";
    EXPECT_EQ(tables->at(0).id, u"t1"_s);
    EXPECT_EQ(tables->at(1).id, u"t2"_s);
    EXPECT_FALSE(tables->at(0).synced);
}

TEST_F(MenuTest, AGroupReadsBackAsWrittenAndADamagedOneIsReported)
{
    const Remote::GroupeOptions groupe{.id = u"g1"_s,
                                       .nom = u"Cuisson"_s,
                                       .choixMin = 1,
                                       .choixMax = 2,
                                       .options = {{u"o1"_s, u"Saignant"_s, 0}, {u"o2"_s, u"Bien cuit"_s, 250}},
                                       .produitIds = {u"steak"_s}};
    // The position 3 and the false are not part of the group itself; they exist in the stored row
    // alone, so the way back must give a group equal to the one written.
    const Local::LocalGroupeOptions ligne = Restaurant::groupeVersLocal(groupe, u"b1"_s, 3, false);
    EXPECT_EQ(ligne.ordre, 3);
    EXPECT_FALSE(ligne.synced);
    EXPECT_EQ(Restaurant::groupeDepuisLocal(ligne), groupe);

    Local::LocalGroupeOptions nombre = ligne;
    // The price is the text "150" and must read as the number 150, and the absent name must read
    // as an empty one.
    nombre.optionsJson = u"[{\"id\":7,\"prix\":\"150\"}]"_s;
    EXPECT_EQ(Restaurant::groupeDepuisLocal(nombre).options, (QList<Remote::OptionMenu>{{u"7"_s, {}, 150}}))
        << "an id stored as a number reads as its text";

    std::optional<QList<Remote::GroupeOptions>> groupes;
    bool erreur = false;
    auto suivi = Restaurant::watchGroupesOptions(*db(), u"b1"_s)
                     .listen([&](const auto &v) { groupes = v; }, [&](std::exception_ptr) { erreur = true; });
    await(db()->remplacerGroupesOptions(u"b1"_s, {ligne}, false));
    ASSERT_TRUE(waitUntil([&] { return groupes && groupes->size() == 1; }));
    EXPECT_EQ(groupes->front(), groupe);

    Local::LocalGroupeOptions abime = ligne;
    // This is valid JSON but an object where a list is expected. It must reach the error callback
    // rather than pass for a group without options.
    abime.optionsJson = u"{\"pas\":\"une liste\"}"_s;
    await(db()->remplacerGroupesOptions(u"b1"_s, {abime}, false));
    EXPECT_TRUE(waitUntil([&] { return erreur; })) << "the watch reports the damaged text";
}

TEST_F(MenuTest, KitchenLinesToPrintStayOnThisDevice)
{
    commande(u"c1"_s, u"b1"_s);
    // The second shop's order gives b1's query a kitchen line it must leave out.
    commande(u"c2"_s, u"b2"_s);
    ligne(u"tard"_s, u"c1"_s, u"EN_CUISINE"_s, 5);
    ligne(u"tot"_s, u"c1"_s, u"EN_CUISINE"_s, 1);
    ligne(u"attend"_s, u"c1"_s, u"A_ENVOYER"_s, 2);
    ligne(u"prete"_s, u"c1"_s, u"PRETE"_s, 3);
    ligne(u"ailleurs"_s, u"c2"_s, u"EN_CUISINE"_s, 0);
    EXPECT_EQ(ids(await(Restaurant::lignesAImprimer(db(), u"b1"_s))), (QStringList{u"tot"_s, u"tard"_s}));

    await(Restaurant::marquerImprimees(db(), {u"tot"_s}));
    EXPECT_EQ(ids(await(Restaurant::lignesAImprimer(db(), u"b1"_s))), QStringList{u"tard"_s});

    // Called without a shop, it also marks the line of b2, which the marking of "tot" above had
    // left alone.
    await(db()->transaction([](Local::Requetes &r) { Local::OperationsRestaurant::toutMarquerImprime(r); }));
    EXPECT_TRUE(await(Restaurant::lignesAImprimer(db(), u"b2"_s)).empty()) << "every shop's lines";
    // The rows were added unsent at revision 1; had the mark counted as a change, the revision
    // would have risen.
    for (const auto &l : await(db()->getLignesCommande(u"c1"_s))) {
        EXPECT_EQ(l.rev, 1) << "the print mark is no change to send";
        EXPECT_FALSE(l.synced);
        EXPECT_TRUE(l.imprimee);
    }
}

TEST(CouperTexte, NeverHalfACharacter)
{
    // Lengths are counted in UTF-16 units and this character takes two. "ab" plus the emoji is 4
    // units: a limit of 3 falls between its halves and gives "ab", a limit of 4 keeps it whole.
    const QString emoji = u"😀"_s;
    struct Cas {
        QString texte;
        qsizetype max;
        QString attendu;
    };
    const std::vector<Cas> cas{
        {u"Awa"_s, 5, u"Awa"_s},
        {QString(75, u'k'), 60, QString(60, u'k')},
        {u"ab"_s + emoji, 3, u"ab"_s},
        {u"ab"_s + emoji, 4, u"ab"_s + emoji},
        {emoji + emoji, 1, QString()},
        {u"abc"_s, 0, QString()},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Core::couperTexte(c.texte, c.max), c.attendu) << c.texte.toStdString() << " " << c.max;
}

} // namespace
} // namespace Kovalu::Testing
