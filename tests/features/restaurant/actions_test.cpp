// The restaurant's commands over a real database: adding dishes with their merge, price and post,
// line edits that only a waiting line takes, statuses that only go forward, the order's fields
// with what they note for sending, moving and merging tables, and the menu's option texts.
#include "support/caisse_base_fixture.h"
#include "data/local/restaurant_operations.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/suivi_envois.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Restaurant::AjoutLigne;
using Restaurant::CommandeAvecLignes;
using Remote::OptionChoisie;

// The send tracker is reached through a free function and not through the fixture's container, so
// it is emptied before and after each test; otherwise notes from one test could satisfy or break
// another.
class ActionsTest : public CaisseBaseFixture {
protected:
    ActionsTest() { Restaurant::suiviEnvois().vider(); }
    ~ActionsTest() override { Restaurant::suiviEnvois().vider(); }

    std::shared_ptr<Restaurant::ActionsRestaurant> actions()
    {
        return container->read(Restaurant::actionsRestaurantProvider);
    }
    QString ouvrir(const QString &table = u"t1"_s) { return *await(actions()->ouvrir(table)); }
    // Reads the order again from the database at each call. The commands take such a snapshot, and
    // one taken before a write does not show it, so tests call this again after each change. The
    // id must exist, since the result is dereferenced unchecked.
    CommandeAvecLignes commande(const QString &id)
    {
        auto lue = await(db()->lire([id](Local::Requetes &r) { return Local::OperationsRestaurant::getCommandeAvecLignes(r, id); }));
        return CommandeAvecLignes(lue->commande, lue->lignes);
    }
    // The product is only built in memory and handed to the command, never stored, so price,
    // category and stock tracking reach the new line from this object.
    static Local::LocalProduit produit(const QString &id, double prix = 1500, std::optional<QString> categorie = {},
                                       bool suivi = false)
    {
        Local::LocalProduit p{};
        p.id = id;
        p.boutiqueId = u"b1"_s;
        p.nom = id;
        p.prixVenteSuggere = prix;
        p.categorieId = categorie;
        p.suiviStock = suivi;
        return p;
    }
    // A category without a post is stored as such, which leaves the choice to its parent, if it
    // has one.
    void rubrique(const QString &id, std::optional<QString> poste, std::optional<QString> parent = {})
    {
        auto c = Local::LocalCategoriesCompanion::insert(id, u"b1"_s, id);
        c.poste = poste;
        c.parentId = parent;
        await(db()->upsertAllCategories({c}));
    }
    void ajouter(const QString &commandeId, const Local::LocalProduit &p, qint64 service = 0, AjoutLigne ajout = {})
    {
        await(actions()->ajouter(commande(commandeId), p, service, ajout));
    }
    // The rank counts cancelled lines too, since they stay in the order; a rank past the end
    // throws instead of returning a default.
    Local::LocalLigneCommande ligne(const QString &commandeId, size_t rang = 0)
    {
        return commande(commandeId).lignes().at(rang);
    }
    // No value means that nothing was noted for this order since the tracker was last emptied.
    std::optional<QSet<QString>> notes(const QString &commandeId)
    {
        return Restaurant::suiviEnvois().champsChanges(commandeId);
    }
};

// Both choices belong to the same group and differ by name and price, so they test that lines are
// told apart by the choice itself. Together they add 500 + 300 = 800 to a price.
const QList<OptionChoisie> kFrites{{.groupe = u"Accompagnement"_s, .nom = u"Frites"_s, .prix = 500}};
const QList<OptionChoisie> kAlloco{{.groupe = u"Accompagnement"_s, .nom = u"Alloco"_s, .prix = 300}};

TEST_F(ActionsTest, AddingMergesOnlyIntoTheSameWaitingLine)
{
    struct Cas {
        const char *nom;
        AjoutLigne premier;
        qint64 servicePremier;
        AjoutLigne second;
        qint64 serviceSecond;
        std::vector<qint64> quantites;
    };
    // A merge needs the same dish, course and options, and no note. The limit does not clip a
    // merge: 996 + 5 would be 1001, so the second add becomes a line of its own and no quantity is
    // lost, while 996 + 3 fits exactly.
    const std::vector<Cas> cas{
        {"same dish, course, no note, same options", {.options = kFrites}, 2, {.options = kFrites}, 2, {2}},
        {"a note on the second", {}, 0, {.note = u"Sans piment"_s}, 0, {1, 1}},
        {"other options", {.options = kFrites}, 0, {.options = kAlloco}, 0, {1, 1}},
        {"options against none", {.options = kFrites}, 0, {}, 0, {1, 1}},
        {"another course", {}, 1, {}, 2, {1, 1}},
        {"999 is never passed by merging", {.quantite = 996}, 0, {.quantite = 5}, 0, {996, 5}},
        {"996 + 3 makes 999", {.quantite = 996}, 0, {.quantite = 3}, 0, {999}},
    };
    for (const Cas &c : cas) {
        // Opening the same table again gives a new, empty order, so the cases do not add to one
        // another.
        const QString id = ouvrir();
        ajouter(id, produit(u"garba"_s), c.servicePremier, c.premier);
        ajouter(id, produit(u"garba"_s), c.serviceSecond, c.second);
        const auto lignes = commande(id).lignes();
        std::vector<qint64> quantites;
        for (const auto &l : lignes)
            quantites.push_back(l.quantite);
        EXPECT_EQ(quantites, c.quantites) << c.nom;
        // A line starts at revision 1 and a merge counts as one change, hence 2. When the second
        // add makes its own line, the first must stay untouched.
        EXPECT_EQ(lignes.front().rev, c.quantites.size() == 1 ? 2 : 1) << c.nom;
        EXPECT_FALSE(lignes.front().synced) << c.nom;
    }
}

TEST_F(ActionsTest, AddsStartedTogetherEachCount)
{
    // Both taps start from the order as it was before either wrote.
    const QString id = ouvrir();
    // Both adds receive this same empty snapshot, and both are started before either is awaited. A
    // merge decided from the snapshot would create two lines; a single line of 1 + 2 = 3 shows
    // that the stored lines are what counts.
    const CommandeAvecLignes vide = commande(id);
    auto premier = actions()->ajouter(vide, produit(u"garba"_s), 0, {});
    auto second = actions()->ajouter(vide, produit(u"garba"_s), 0, {.quantite = 2});
    await(std::move(premier));
    await(std::move(second));
    const auto lignes = commande(id).lignes();
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes.front().quantite, 3);

    // The same race on a line that already exists: both snapshots say 3, so writing "snapshot plus
    // one" twice would end at 4. Each add must build on the stored quantity: 3 + 1 + 1 = 5.
    const CommandeAvecLignes avecUne = commande(id);
    auto troisieme = actions()->ajouter(avecUne, produit(u"garba"_s), 0, {});
    auto quatrieme = actions()->ajouter(avecUne, produit(u"garba"_s), 0, {});
    await(std::move(troisieme));
    await(std::move(quatrieme));
    EXPECT_EQ(ligne(id).quantite, 5);
}

TEST_F(ActionsTest, ANewLineTakesItsPriceQuantityNoteAndAuthor)
{
    const QString id = ouvrir();
    // A new line is clipped where a merge is not: 1500 becomes 999. The unit price includes the
    // options, 3000 + 500 + 300 = 3800, and the note loses its outer spaces.
    ajouter(id, produit(u"poulet"_s, 3000), 2,
            {.note = u"  bien cuit  "_s, .quantite = 1500, .options = kFrites + kAlloco});
    ajouter(id, produit(u"eau"_s, 500), 0, {.quantite = 0});
    // Longer than the note limit: 250 characters are cut to 200, not refused.
    ajouter(id, produit(u"jus"_s, 800), 0, {.note = QString(250, u'a')});

    const auto poulet = ligne(id, 0);
    EXPECT_EQ(poulet.quantite, 999);
    EXPECT_DOUBLE_EQ(poulet.prixUnitaire, 3800) << "price and options";
    EXPECT_EQ(poulet.note, u"bien cuit"_s);
    EXPECT_EQ(poulet.service, 2);
    EXPECT_EQ(poulet.statut, u"A_ENVOYER"_s);
    EXPECT_EQ(poulet.auteurNom, u"Awa"_s);
    EXPECT_EQ(poulet.creeeLe, horloge.now());
    EXPECT_EQ(poulet.optionsJson, OptionChoisie::ecrire(kFrites + kAlloco));
    EXPECT_EQ(poulet.rev, 1);
    EXPECT_EQ(ligne(id, 1).quantite, 1) << "0 adds one";
    EXPECT_EQ(ligne(id, 2).note.size(), 200);
}

TEST_F(ActionsTest, ThePostComesFromTheNearestCategoryThatNamesOne)
{
    rubrique(u"boissons"_s, u"BAR"_s);
    rubrique(u"sodas"_s, std::nullopt, u"boissons"_s);
    rubrique(u"grillades"_s, u"CUISINE"_s);
    // These two name each other as parent, so the climb towards a post must notice the loop or it
    // would not end.
    rubrique(u"a"_s, std::nullopt, u"b"_s);
    rubrique(u"b"_s, std::nullopt, u"a"_s);
    rubrique(u"autre"_s, u"TERRASSE"_s);
    struct Cas {
        const char *nom;
        std::optional<QString> categorie;
        bool suivi;
        QString poste;
    };
    // The climb stops at the first category that names a post. When it yields neither BAR nor
    // CUISINE, stock tracking decides: tracked goes to BAR, untracked to CUISINE. So "autre", with
    // its unlisted post and no tracking, ends at CUISINE, and "partie", which is not stored, at
    // BAR because it is tracked.
    const std::vector<Cas> cas{
        {"own post over stock tracking", u"grillades"_s, true, u"CUISINE"_s},
        {"the parent's post", u"sodas"_s, false, u"BAR"_s},
        {"no category, stock tracked", std::nullopt, true, u"BAR"_s},
        {"no category, no stock", std::nullopt, false, u"CUISINE"_s},
        {"a loop of categories ends without post", u"a"_s, false, u"CUISINE"_s},
        {"a missing category", u"partie"_s, true, u"BAR"_s},
        {"a post of neither kind", u"autre"_s, false, u"CUISINE"_s},
    };
    const QString id = ouvrir();
    for (size_t i = 0; i < cas.size(); ++i) {
        // A different product id per case prevents merging, so case i is also line i.
        ajouter(id, produit(u"p%1"_s.arg(i), 1000, cas[i].categorie, cas[i].suivi));
        EXPECT_EQ(ligne(id, i).poste, cas[i].poste) << cas[i].nom;
    }
}

TEST_F(ActionsTest, OnlyAWaitingLineChangesAndZeroCancelsInAnyStatus)
{
    const QString id = ouvrir();
    ajouter(id, produit(u"garba"_s));
    ajouter(id, produit(u"alloco"_s));
    // Takes the second line out of waiting, so that the same three edits can be tried on both
    // kinds of line.
    await(actions()->statut({ligne(id, 1).id}, u"EN_CUISINE"_s));

    // Editing clips the quantity and trims the note just as adding does. Each accepted edit raises
    // the revision by one: 1 at creation, then three edits, gives 4.
    await(actions()->quantite(ligne(id, 0), 1500));
    await(actions()->note(ligne(id, 0), u" sans oignon "_s));
    await(actions()->moment(ligne(id, 0), 3));
    const auto attente = ligne(id, 0);
    EXPECT_EQ(attente.quantite, 999);
    EXPECT_EQ(attente.note, u"sans oignon"_s);
    EXPECT_EQ(attente.service, 3);
    EXPECT_EQ(attente.rev, 4);

    // Kept whole for comparison: a refused edit must not touch the revision or the sync flag
    // either, or an unchanged line would look changed.
    const auto envoyee = ligne(id, 1);
    await(actions()->quantite(envoyee, 3));
    await(actions()->note(envoyee, u"vite"_s));
    await(actions()->moment(envoyee, 2));
    EXPECT_EQ(ligne(id, 1), envoyee) << "in the kitchen: unchanged, rev included";

    // Zero is handled as a cancellation and not as an edit, which is why it passes on a line
    // already in the kitchen. It counts as a change, so the revision rises and the line is marked
    // unsynced.
    await(actions()->quantite(envoyee, 0));
    EXPECT_EQ(ligne(id, 1).statut, u"ANNULEE"_s);
    EXPECT_EQ(ligne(id, 1).rev, envoyee.rev + 1);
    EXPECT_FALSE(ligne(id, 1).synced);
}

TEST_F(ActionsTest, StatusesOnlyGoForward)
{
    struct Cas {
        const char *nom;
        QStringList avant;
        QString nouveau;
        QString attendu;
        bool envoyee;
    };
    // The sending time is set when a line leaves waiting for a real step, even when it jumps
    // straight to SERVIE. Cancelling does not set it, but does not erase it either: cancelled from
    // EN_CUISINE it is kept, cancelled from waiting it stays empty. Unknown statuses and moves out
    // of ANNULEE are ignored.
    const std::vector<Cas> cas{
        {"ready on served", {u"SERVIE"_s}, u"PRETE"_s, u"SERVIE"_s, true},
        {"served straight from waiting", {}, u"SERVIE"_s, u"SERVIE"_s, true},
        {"cancelled while waiting", {}, u"ANNULEE"_s, u"ANNULEE"_s, false},
        {"cancelled in the kitchen", {u"EN_CUISINE"_s}, u"ANNULEE"_s, u"ANNULEE"_s, true},
        {"nothing leaves a cancellation", {u"ANNULEE"_s}, u"EN_CUISINE"_s, u"ANNULEE"_s, false},
        {"a status outside the list", {}, u"EN_ROUTE"_s, u"A_ENVOYER"_s, false},
        {"the same status again", {u"PRETE"_s}, u"PRETE"_s, u"PRETE"_s, true},
    };
    for (const Cas &c : cas) {
        const QString id = ouvrir();
        ajouter(id, produit(u"garba"_s));
        // The starting status is reached through the command itself, so the sending time is
        // already set as it would be in use.
        for (const QString &s : c.avant)
            await(actions()->statut({ligne(id).id}, s));
        const auto avant = ligne(id);
        await(actions()->statut({ligne(id).id}, c.nouveau));
        const auto apres = ligne(id);
        EXPECT_EQ(apres.statut, c.attendu) << c.nom;
        EXPECT_EQ(apres.envoyeeLe.has_value(), c.envoyee) << c.nom;
        // The revision follows the result and not the call: a refused or repeated status leaves it
        // alone.
        EXPECT_EQ(apres.rev, avant.rev + (apres.statut != avant.statut ? 1 : 0)) << c.nom;
    }
}

TEST_F(ActionsTest, SendingTakesTheNextSendOnly)
{
    const QString id = ouvrir();
    ajouter(id, produit(u"eau"_s), 0);
    ajouter(id, produit(u"salade"_s), 1);
    ajouter(id, produit(u"poulet"_s), 2);
    // Course 0 goes out with the lowest numbered course still waiting, here 1, so two lines leave
    // and course 2 stays. The call returns how many lines it sent; the second call then finds only
    // course 2 and returns 1.
    EXPECT_EQ(await(actions()->envoyerEnCuisine(commande(id))), 2);
    const auto lignes = commande(id).lignes();
    EXPECT_EQ(lignes[0].statut, u"EN_CUISINE"_s);
    EXPECT_EQ(lignes[1].statut, u"EN_CUISINE"_s);
    EXPECT_EQ(lignes[2].statut, u"A_ENVOYER"_s);
    EXPECT_EQ(lignes[0].envoyeeLe, horloge.now());
    EXPECT_EQ(await(actions()->envoyerEnCuisine(commande(id))), 1);
}

TEST_F(ActionsTest, CancellingOffersAndReasons)
{
    const QString paye = ouvrir();
    Local::LocalCommandesTableCompanion paiement;
    // The payment is written straight to the database, as the setup needs only its presence on the
    // order.
    paiement.paiementsJson = Remote::PaiementPartiel::ecrire({{.id = u"p1"_s, .montant = 1000}});
    await(db()->modifierCommande(paye, paiement));
    // Read after the payment is stored, so that any later difference can come only from the
    // cancellation.
    const qint64 rev = commande(paye).commande().rev;
    // Emptied here so that the check below sees only what the refused cancellation would note,
    // which must be nothing.
    Restaurant::suiviEnvois().vider();
    await(actions()->annuler(commande(paye)));
    EXPECT_EQ(commande(paye).commande().statut, u"OUVERTE"_s) << "a payment forbids it";
    EXPECT_EQ(commande(paye).commande().rev, rev);
    EXPECT_FALSE(notes(paye).has_value());

    // Without a payment the same command goes through: it closes the order, stamps the closing
    // time and notes the status for sending.
    const QString id = ouvrir();
    await(actions()->annuler(commande(id)));
    EXPECT_EQ(commande(id).commande().statut, u"ANNULEE"_s);
    EXPECT_EQ(commande(id).commande().fermeeLe, horloge.now());
    EXPECT_TRUE(notes(id)->contains(u"statut"_s));

    const QString table = ouvrir(u"t2"_s);
    ajouter(table, produit(u"garba"_s));
    ajouter(table, produit(u"biere"_s));
    await(actions()->statut({ligne(table, 1).id}, u"EN_CUISINE"_s));
    // One line is waiting and the other is in the kitchen; with a reason, both can be cancelled in
    // one call. The reason is trimmed before it is tested, so three spaces count as none.
    await(actions()->annulerAvecMotif({ligne(table, 0), ligne(table, 1)}, u"   "_s));
    EXPECT_EQ(ligne(table, 0).statut, u"A_ENVOYER"_s) << "a blank reason cancels nothing";
    await(actions()->annulerAvecMotif({ligne(table, 0), ligne(table, 1)}, u" Client parti "_s));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ligne(table, i).statut, u"ANNULEE"_s);
        EXPECT_EQ(ligne(table, i).motif, u"Client parti"_s);
        EXPECT_EQ(ligne(table, i).modifiePar, u"Awa"_s);
        EXPECT_FALSE(ligne(table, i).synced);
    }

    ajouter(table, produit(u"dessert"_s));
    // The new dish has rank 2 because the two cancelled lines keep their places.
    await(actions()->offrir(ligne(table, 2), true, u" Anniversaire "_s));
    EXPECT_TRUE(ligne(table, 2).offert);
    EXPECT_EQ(ligne(table, 2).motif, u"Anniversaire"_s);
    // The reason passed when withdrawing an offer is dropped, and the old one is cleared with it.
    await(actions()->offrir(ligne(table, 2), false, u"ignoré"_s));
    EXPECT_FALSE(ligne(table, 2).offert);
    EXPECT_EQ(ligne(table, 2).motif, QString()) << "withdrawing empties the reason";
    // One for the creation, one for the offer and one for its withdrawal.
    EXPECT_EQ(ligne(table, 2).rev, 3);
}

TEST_F(ActionsTest, OrderFieldsAreCutAndNotedForSending)
{
    const QString id = ouvrir();
    const qint64 rev = commande(id).commande().rev;
    Restaurant::suiviEnvois().vider();
    // The address is cut to 255. The name shows the order of the steps: it is trimmed first and
    // then cut, giving 60 letters; cutting first would spend two places on the spaces and leave
    // 58.
    await(actions()->client(commande(id), QString(300, u'r'), u"  "_s + QString(70, u'n'), u""_s));
    auto c = commande(id).commande();
    EXPECT_EQ(c.adresseLivraison->size(), 255);
    EXPECT_EQ(c.nomClient, QString(60, u'n'));
    EXPECT_EQ(c.telephoneClient, QString()) << "an empty text, not none";
    // The three customer fields travel under a single note, so changing one or all of them adds
    // the same name.
    EXPECT_EQ(*notes(id), QSet<QString>{u"nom_client"_s});

    await(actions()->couverts(commande(id), 4));
    await(actions()->changerTable(commande(id), u"t9"_s));
    await(actions()->pourboire(commande(id), 500));
    await(actions()->remise(commande(id), u" fidèle "_s, u"POURCENT"_s, 10));
    await(actions()->demanderAddition(commande(id)));
    c = commande(id).commande();
    EXPECT_EQ(c.couverts, 4);
    EXPECT_EQ(c.tableId, u"t9"_s);
    EXPECT_DOUBLE_EQ(c.pourboire, 500);
    EXPECT_EQ(c.remiseType, u"POURCENT"_s);
    EXPECT_DOUBLE_EQ(c.remiseValeur, 10);
    EXPECT_EQ(c.remiseMotif, u"fidèle"_s);
    // Asking for the bill changes the status without closing the order, so unlike a cancellation
    // it sets no closing time.
    EXPECT_EQ(c.statut, u"ADDITION"_s);
    EXPECT_FALSE(c.fermeeLe.has_value());
    // One revision for each command since the start: customer, guests, table, tip, discount and
    // bill make six. The customer call writes three fields but counts once.
    EXPECT_EQ(c.rev, rev + 6);
    EXPECT_FALSE(c.synced);
    // Notes add up from command to command until the tracker is emptied, so the customer note from
    // the first call is still there.
    EXPECT_EQ(*notes(id), (QSet<QString>{u"nom_client"_s, u"couverts"_s, u"table"_s, u"pourboire"_s, u"remise"_s,
                                          u"statut"_s}));

    // Without a type there is no discount: the value 10 and the reason passed along are both
    // discarded, so no leftover amount can be applied.
    await(actions()->remise(commande(id), u"fidèle"_s, std::nullopt, 10));
    await(actions()->rouvrir(commande(id)));
    c = commande(id).commande();
    EXPECT_FALSE(c.remiseType.has_value());
    EXPECT_DOUBLE_EQ(c.remiseValeur, 0);
    EXPECT_EQ(c.remiseMotif, QString());
    EXPECT_EQ(c.statut, u"OUVERTE"_s);
}

TEST_F(ActionsTest, MovedLinesJoinTheTablesOpenOrder)
{
    const QString source = ouvrir(u"t1"_s);
    ajouter(source, produit(u"garba"_s));
    ajouter(source, produit(u"biere"_s));
    await(actions()->statut({ligne(source, 1).id}, u"EN_CUISINE"_s));

    // A free table: an order is opened there, without guests.
    await(actions()->deplacer({ligne(source, 0), ligne(source, 1)}, u"t2"_s));
    // The new order is found through the list of running orders. Two are expected because the
    // source stays open even after losing all its lines.
    const auto enCours = await(db()->lire([](Local::Requetes &r) {
        return Local::OperationsRestaurant::getCommandesAvecLignes(r, Local::OperationsRestaurant::FiltreCommandes::EnCours,
                                                                   u"b1"_s);
    }));
    ASSERT_EQ(enCours.size(), 2u);
    const auto &ouverte = enCours.back();
    EXPECT_EQ(ouverte.commande.tableId, u"t2"_s);
    EXPECT_EQ(ouverte.commande.couverts, 0);
    ASSERT_EQ(ouverte.lignes.size(), 2u);
    EXPECT_EQ(ouverte.lignes[1].statut, u"EN_CUISINE"_s) << "status kept";
    EXPECT_TRUE(commande(source).lignes().empty());
    // The tracker remembers which lines changed order, and preparing the destination's sending
    // must list both of them.
    const auto envoi = Restaurant::suiviEnvois().preparer(commande(ouverte.commande.id), true);
    EXPECT_EQ(envoi.lignesDeplacees.size(), 2);

    // A table with an order waiting for its bill and a newer open one: the open one.
    horloge.advance(std::chrono::minutes(1));
    // The clock moves before each opening so that the two orders on t3 have distinct times and
    // their ages are not in doubt.
    const QString addition = ouvrir(u"t3"_s);
    await(actions()->demanderAddition(commande(addition)));
    horloge.advance(std::chrono::minutes(1));
    const QString recente = ouvrir(u"t3"_s);
    // Read before the move, since receiving a line must raise the receiving order's own revision
    // by one.
    const qint64 rev = commande(recente).commande().rev;
    await(actions()->deplacer({commande(ouverte.commande.id).lignes().front()}, u"t3"_s));
    EXPECT_EQ(commande(recente).lignes().size(), 1u);
    EXPECT_TRUE(commande(addition).lignes().empty());
    EXPECT_EQ(commande(recente).commande().rev, rev + 1);
}

TEST_F(ActionsTest, MergingTables)
{
    const QString source = ouvrir(u"t1"_s);
    const QString destination = ouvrir(u"t2"_s);
    ajouter(source, produit(u"garba"_s));
    ajouter(source, produit(u"biere"_s));
    // A cancelled line on the source, to check that merging carries over only the lines still
    // alive.
    await(actions()->statut({ligne(source, 1).id}, u"ANNULEE"_s));
    ajouter(destination, produit(u"alloco"_s));
    await(actions()->pourboire(commande(source), 500));
    await(actions()->pourboire(commande(destination), 1000));
    // One companion serves both writes; only its payment text is replaced between them, giving p1
    // to the source and p2 to the destination.
    Local::LocalCommandesTableCompanion paiements;
    paiements.paiementsJson = Remote::PaiementPartiel::ecrire({{.id = u"p1"_s, .montant = 1000}});
    await(db()->modifierCommande(source, paiements));
    paiements.paiementsJson = Remote::PaiementPartiel::ecrire({{.id = u"p2"_s, .montant = 700}});
    await(db()->modifierCommande(destination, paiements));

    // A discount on the source stops everything.
    await(actions()->remise(commande(source), u"fidèle"_s, u"MONTANT"_s, 200));
    // Both orders are captured with the discount in place, so the comparison after the refusal
    // covers each stored field, revision included.
    const auto avantSource = commande(source);
    const auto avantDestination = commande(destination);
    // The result is the message to show when the merge is refused, and no value when it succeeds.
    EXPECT_EQ(await(actions()->fusionner(commande(source), destination)),
              u"Cette table a une remise : retirez-la (ou encaissez la table) avant de la réunir avec une autre."_s);
    EXPECT_EQ(commande(source).commande(), avantSource.commande());
    EXPECT_EQ(commande(destination).commande(), avantDestination.commande());
    EXPECT_EQ(commande(source).lignes().size(), 2u);

    await(actions()->remise(commande(source), QString(), std::nullopt, 0));
    // The setup has already noted tips and a discount, so the tracker is emptied for the later
    // checks to see only what the merge notes.
    Restaurant::suiviEnvois().vider();
    EXPECT_EQ(await(actions()->fusionner(commande(source), destination)), std::nullopt);
    const auto apres = commande(destination);
    // Tips are added together, 1000 + 500 = 1500, and payments are joined, the destination's first
    // and the source's after.
    EXPECT_DOUBLE_EQ(apres.commande().pourboire, 1500);
    QStringList ids;
    for (const auto &p : apres.paiements())
        ids << p.id;
    EXPECT_EQ(ids, (QStringList{u"p2"_s, u"p1"_s}));
    ASSERT_EQ(apres.lignes().size(), 2u) << "the cancelled line stays with the source";
    // What remains on the source is the cancelled "biere"; "garba" has joined "alloco" on the
    // destination.
    EXPECT_EQ(commande(source).lignes().size(), 1u);
    EXPECT_EQ(commande(source).commande().statut, u"ANNULEE"_s);
    EXPECT_DOUBLE_EQ(commande(source).commande().pourboire, 500) << "kept on the source";
    EXPECT_TRUE(notes(source)->contains(u"statut"_s));
    EXPECT_TRUE(notes(destination)->contains(u"pourboire"_s));
    EXPECT_FALSE(apres.commande().synced);
    // Only the line that really moved is listed: "alloco" was already there and the cancelled one
    // stayed behind.
    EXPECT_EQ(Restaurant::suiviEnvois().preparer(apres, true).lignesDeplacees.size(), 1);
}

TEST_F(ActionsTest, SoldOutMarkOfTheMenuDay)
{
    await(actions()->epuise(u"garba"_s, true));
    // Reading through the list of unsynced marks means that a mark stored as already synced would
    // be missing here.
    const auto marques = await(db()->getEpuisesNonSync(u"b1"_s));
    ASSERT_EQ(marques.size(), 1u);
    EXPECT_EQ(marques.front().jour, u"2000-01-01"_s);
    EXPECT_TRUE(marques.front().epuise);
    EXPECT_FALSE(marques.front().synced);
}

TEST_F(ActionsTest, OptionTextsAndTheGroupsOfEachProduct)
{
    EXPECT_EQ(OptionChoisie::ecrire({}), QString());
    // Writing the same choices twice must give the same text, and their order is part of it: the
    // reversed list gives another text.
    EXPECT_EQ(OptionChoisie::ecrire(kFrites + kAlloco), OptionChoisie::ecrire(kFrites + kAlloco));
    EXPECT_NE(OptionChoisie::ecrire(kFrites + kAlloco), OptionChoisie::ecrire(kAlloco + kFrites));
    EXPECT_EQ(Restaurant::texteOptions(OptionChoisie::ecrire(kFrites + kAlloco)), u"Frites, Alloco"_s);
    EXPECT_EQ(Restaurant::texteOptions(QString()), QString());
    // Text cut off in the middle of the JSON gives an empty string, so a damaged value shows no
    // options instead of failing.
    EXPECT_EQ(Restaurant::texteOptions(u"[{\"nom\":"_s), QString());

    auto groupe = [](const QString &id, QStringList produits) {
        Remote::GroupeOptions g;
        g.id = id;
        g.nom = id;
        g.choixMax = 1;
        g.produitIds = std::move(produits);
        return g;
    };
    // The subscription is held in a local so that it lasts until the end of the test; its callback
    // does nothing, because the test reads the value itself.
    auto suivi = container->listen(Restaurant::groupesParProduitProvider, [](const auto &) {});
    EXPECT_TRUE(container->read(Restaurant::groupesParProduitProvider).isEmpty());
    await(actions()->enregistrerGroupes({groupe(u"sauce"_s, {u"poulet"_s, u"poisson"_s}), groupe(u"cuisson"_s, {u"poulet"_s})}));
    // The map follows the stored groups with a delay, so the test waits for it. The 2 counts
    // products, "poulet" and "poisson", not groups: "poulet" appears in both groups and has one
    // entry holding two.
    ASSERT_TRUE(waitUntil([this] { return container->read(Restaurant::groupesParProduitProvider).size() == 2; }));
    const auto parProduit = container->read(Restaurant::groupesParProduitProvider);
    ASSERT_EQ(parProduit.value(u"poulet"_s).size(), 2);
    EXPECT_EQ(parProduit.value(u"poulet"_s)[0].id, u"sauce"_s) << "in the group list's order";
    EXPECT_EQ(parProduit.value(u"poulet"_s)[1].id, u"cuisson"_s);
    EXPECT_EQ(parProduit.value(u"poisson"_s).size(), 1);
}

} // namespace
} // namespace Kovalu::Testing
