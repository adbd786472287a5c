// The quick sale on screen, inside the till: codes and the Enter rule (a restaurant's among
// them), availability and shelves with the narrow row's scrolling, the product tiles' buttons, the basket's emptying with its undo, the display preference, the
// keyboard capture of the desktop layout, and the screenshots of both displays at both widths.
#include "../caisse_screen_fixture.h"

#include "features/caisse/caisse.h"
#include "features/caisse/noyau/tarif.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/caisse/panier/ticket_bureau.h"
#include "features/caisse/vente_rapide/panier_vente_rapide.h"
#include "features/caisse/vente_rapide/vente_en_liste.h"
#include "features/caisse/vente_rapide/vente_rapide_catalogue.h"
#include "features/caisse/vente_rapide/vente_rapide_screen.h"
#include "features/caisse/catalogue/puces_categories.h"
#include "support/captures.h"
#include "support/glisser_rangee.h"
#include "support/reduced_motion.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <tuple>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Kovalu::Caisse::Article;
using Kovalu::Caisse::DelegueArticle;
using Kovalu::Caisse::VenteRapideScreen;
using Models::Activite::ActiviteBoutique;
using Models::Activite::Metier;

// Each test seeds the database first, opens the screen through ouvrirVente() or ouvrir(), acts
// through valider(), cliquer() or the widgets themselves, then reads the result back from the
// basket, the product list and the toast. The helpers run turns of the event loop after acting,
// because the providers and the view update later than the call that changed them.
class VenteRapideScreenTest : public CaisseScreenFixture {
protected:
    // The shop of the till's tests, and codes of every length a scanner gives.
    void boutique()
    {
        boutiqueType();
        // The two codes differ in length and in their last digits: 0123456789012 has 13 digits
        // with a leading 0, 123456789099 has 12. Searching for the first without its 0, or for the
        // second with one added, therefore leads to just one product.
        produit({.id = u"zero"_s, .nom = u"Lait en poudre"_s, .prixVenteSuggere = 2500, .stockActuel = 6,
                 .categorieId = u"boissons"_s, .codeBarre = u"0123456789012"_s});
        produit({.id = u"douze"_s, .nom = u"Savon de Marseille"_s, .prixVenteSuggere = 400, .stockActuel = 9,
                 .categorieId = u"habits"_s, .codeBarre = u"123456789099"_s});
        // Managed by serial number, and no unit is seeded for it here: its barcode identifies the
        // product but not the phone being sold.
        produit({.id = u"itel"_s, .nom = u"Itel A70"_s, .prixVenteSuggere = 55000, .stockActuel = 1,
                 .categorieId = u"tel"_s, .codeBarre = u"8806094000001"_s, .gereParSerie = true});
    }

    VenteRapideScreen *ouvrirVente(int largeur = 1280, Metier metier = Metier::boutique)
    {
        // The activity is set before the screen opens, so the first view built is already the one
        // for this trade.
        container->read(Activite::activiteChargeeProvider.notifier()).set(ActiviteBoutique(true, metier, {}));
        ouvrir(largeur);
        auto *vente = qobject_cast<VenteRapideScreen *>(ecran->vueActive());
        EXPECT_TRUE(vente);
        // Products arrive asynchronously, so the screen is handed over once at least one is shown.
        // A test with an empty catalogue can't use this helper, as the wait would run out.
        // EXPECT_TRUE doesn't stop the function, hence the null check inside the wait.
        waitUntil([&] { tourner(); return vente && !vente->affiches().empty(); });
        return vente;
    }

    void valider(VenteRapideScreen *vente, const QString &texte)
    {
        // The text is in the field and one turn has run before validation starts, which gives the
        // search time to react. UnCodeTrouveNeFiltrePasLeCatalogue leaves that turn out on purpose
        // and sends a real Enter key.
        vente->champRecherche()->setText(texte);
        tourner();
        auto fini = std::make_shared<bool>(false);
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies its parameters into its frame while captures would die with the temporary closure
        // at the first suspension. The shared flag can still be written if the wait below gives up
        // first, and the QPointer covers a screen destroyed before the call.
        Async::launch([](QPointer<VenteRapideScreen> v, QString t, std::shared_ptr<bool> f) -> QCoro::Task<void> {
            if (v)
                co_await v->valider(t);
            *f = true;
        }(vente, texte, fini));
        waitUntil([&] { return *fini; });
        tourner(5);
    }

    // Describes the basket in line order, one text per line: a single Coca-Cola gives "coca", two
    // on the same line give "cocax2", and a line without a product id gives "libre".
    QStringList panier()
    {
        QStringList ids;
        for (const auto &l : lignes())
            ids << l.produitId.value_or(u"libre"_s) + (l.quantite > 1 ? u"x"_s + QString::number(l.quantite) : QString());
        return ids;
    }

    // The ids in display order, so that comparisons check the sorting as well as the filtering.
    QStringList affiches(VenteRapideScreen *vente)
    {
        QStringList ids;
        for (const auto &p : vente->affiches())
            ids << p.id;
        return ids;
    }

    // The row of the product in the view, and a point of it: its card, or one of its buttons.
    QPoint point(VenteRapideScreen *vente, const QString &id, DelegueArticle::Partie partie)
    {
        // Looks the product up in the model's current rows, so it must pass the present filter. An
        // id that isn't there marks the test as failed and yields the point (0, 0), since
        // ADD_FAILURE doesn't stop the caller.
        for (int i = 0; i < vente->modele()->size(); ++i) {
            const Article &a = vente->modele()->row(i);
            if (a.produit.id != id)
                continue;
            // visualRect() answers in viewport coordinates, which is why the clicks and help
            // events below are sent to the viewport and not to the view.
            const QRect rect = vente->vue()->visualRect(vente->modele()->index(i));
            switch (partie) {
            case DelegueArticle::Partie::moins: return vente->delegue()->boutonMoins(rect, a).center().toPoint();
            case DelegueArticle::Partie::plus: return vente->delegue()->boutonPlus(rect, a).center().toPoint();
            // Halfway across and 30 pixels below the top of the item, a point meant to hit the
            // card itself and not one of its two buttons.
            case DelegueArticle::Partie::carte: return rect.topLeft() + QPoint(rect.width() / 2, 30);
            }
        }
        ADD_FAILURE() << "no row for " << id.toStdString();
        return {};
    }

    void cliquer(VenteRapideScreen *vente, const QString &id, DelegueArticle::Partie partie)
    {
        // The point is worked out again for each click, because the previous one may have changed
        // the quantity shown and with it the buttons of the tile.
        QTest::mouseClick(vente->vue()->viewport(), Qt::LeftButton, {}, point(vente, id, partie));
        tourner(5);
    }

    QString infoBulle(VenteRapideScreen *vente, const QString &id, DelegueArticle::Partie partie)
    {
        // Sends the tooltip event directly, without waiting for a hover delay. sendEvent() returns
        // once the event is handled, so the text can be read at once; hiding it afterwards keeps
        // it from being taken for the answer to the next call.
        const QPoint p = point(vente, id, partie);
        QHelpEvent aide(QEvent::ToolTip, p, vente->vue()->viewport()->mapToGlobal(p));
        QApplication::sendEvent(vente->vue()->viewport(), &aide);
        const QString texte = QToolTip::text();
        QToolTip::hideText();
        return texte;
    }

    // A member, so that it is in force from the construction of the fixture to the end of the
    // test.
    ReducedMotion _calme;
};

// One Enter and what it must leave behind, starting from an empty basket. The two flags are
// separate because a refusal can keep the text without the error haptic, as a sold-out product
// does; an empty toast means that no message is shown.
struct CasValider {
    const char *nom;
    QString texte;
    QStringList panier;
    QString toast;
    bool erreur = false;    // the heavy haptic, the search kept and selected
    bool recherche = false; // the search still holds the text
};

TEST_F(VenteRapideScreenTest, ValiderUnCodeUnNomOuRien)
{
    boutique();
    auto *vente = ouvrirVente();
    // The text is trimmed, then tried as a code. 123456789012 isn't a barcode here, but
    // 0123456789012 is; 0123456789099 is found once its 0 is dropped. 4123456789099 doesn't start
    // with 0, so its last 12 digits aren't tried, although they are the soap's code. 98765 has
    // five digits and stays a plain search: no error and no toast. A name adds a product when it
    // leaves a single available one.
    const std::vector<CasValider> cas{
        {"13 chiffres trouvés tels quels", u"5449000000996"_s, {u"coca"_s}, u"Coca-Cola 33 cl ajouté"_s},
        {"12 chiffres, puis 0 devant", u" 123456789012 "_s, {u"zero"_s}, u"Lait en poudre ajouté"_s},
        {"0 et 12 chiffres, puis sans le 0", u"0123456789099"_s, {u"douze"_s}, u"Savon de Marseille ajouté"_s},
        {"13 chiffres sans 0 devant : une fois", u"4123456789099"_s, {}, u"Aucun article n’a le code 4123456789099."_s, true, true},
        {"un seul article disponible", u"bissap"_s, {u"bissap"_s}, {}},
        {"un seul article épuisé", u"GINGEMBRE"_s, {}, u"Jus de gingembre n’est plus en stock."_s, false, true},
        {"deux articles : rien", u"jus de"_s, {}, {}, false, true},
        {"moins de 6 chiffres : une recherche", u"98765"_s, {}, {}, false, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // The same screen serves all the cases, so the basket and the toast are emptied before
        // each one. The haptic counter keeps growing, hence the difference taken from its value
        // before the Enter.
        notifier().clear();
        Shared::AppSnackbar::masquer();
        const int impacts = audio->impacts;
        valider(vente, c.texte);
        EXPECT_EQ(panier(), c.panier);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(audio->impacts - impacts, c.erreur ? 1 : 0);
        // A sale empties the field for the next article; a refusal or an undecided search leaves
        // the text as it was typed.
        EXPECT_EQ(vente->champRecherche()->text(), c.recherche ? c.texte : QString());
        // With the unknown code selected, the next scan replaces it instead of being appended to
        // it.
        if (c.erreur)
            EXPECT_EQ(vente->champRecherche()->selectedText(), c.texte);
        // The focus stays in the field whatever the outcome, so that a scanner can go on without a
        // click.
        EXPECT_TRUE(vente->champRecherche()->hasFocus());
    }
}

// The barcode finds the product but no particular unit, so no line is added: the screen switches
// to the full checkout, where the unit has to be chosen.
TEST_F(VenteRapideScreenTest, UnCodeDeTelephoneMeneALaCaisseComplete)
{
    boutique();
    auto *vente = ouvrirVente();
    valider(vente, u"8806094000001"_s);
    EXPECT_TRUE(container->read(Restaurant::caisseCompleteProvider));
    EXPECT_TRUE(lignes().isEmpty()) << "the IMEI is chosen in the full checkout";
    EXPECT_EQ(toast(), u"Itel A70 ajouté"_s) << "the IMEI message, then the success";
    EXPECT_EQ(ecran->vueActive()->objectName(), u"caisseComplete"_s);
}

// A code only the full checkout sells (a serial unit, a packaging barcode) goes over to it with
// the code, which it then resolves as if typed there; a restaurant, without a full checkout, only
// sells product barcodes.
TEST_F(VenteRapideScreenTest, UnCodeQueSeuleLaCaisseCompleteVendLuiEstRemis)
{
    boutique();
    // Two units of the same phone, one for sale and one already sold, so that a known serial
    // number can lead either to a sale or to a refusal.
    unite(u"u1"_s, u"tecno"_s, u"356938035643809"_s);
    unite(u"u2"_s, u"tecno"_s, u"356938035643810"_s, "VENDU");
    struct Cas {
        const char *nom;
        QString code;
        QString niveau; // the level the full checkout asks for, chosen here
        QStringList panier;
        QString toast;
    };
    // The basket isn't emptied between these cases, so their order matters: the sold unit leaves
    // the Tecno of the first case alone, and the crate adds the beer after it.
    const std::vector<Cas> cas{
        {"numéro de série", u"356938035643809"_s, {}, {u"tecno"_s}, u"Tecno Spark 20 • 356938035643809 ajouté"_s},
        {"numéro de série vendu : le refus de la caisse complète", u"356938035643810"_s, {}, {u"tecno"_s},
         u"Ce téléphone (356938035643810) est déjà vendu"_s},
        {"code d'un casier", u"222222"_s, u"niveau-Casier"_s, {u"tecno"_s, u"biere"_s}, {}},
    };
    auto *vente = ouvrirVente();
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Shared::AppSnackbar::masquer();
        // Each case starts again from the quick sale. The wait compares pointers: it is the same
        // screen that comes back, so vente stays valid across the switches.
        container->read(Restaurant::caisseCompleteProvider.notifier()).set(false);
        waitUntil([&] { tourner(); return ecran->vueActive() == vente; });
        valider(vente, c.code);
        EXPECT_TRUE(container->read(Restaurant::caisseCompleteProvider));
        // The flag is set by the time valider() returns, but the view may follow a few turns
        // later; the dialog below belongs to the full checkout and is looked for once that view is
        // active.
        waitUntil([&] { tourner(); return ecran->vueActive()->objectName() == u"caisseComplete"_s; });
        // The crate's code makes the full checkout ask for a level, and nothing is added until one
        // is clicked. The serial numbers need no such choice.
        if (!c.niveau.isEmpty()) {
            auto *niveau = dansDialogue<QAbstractButton>(c.niveau);
            ASSERT_TRUE(niveau);
            niveau->click();
        }
        // The full checkout resolves the code on its own time, so both the basket and the toast
        // are awaited. The checks that follow repeat the condition to show which of the two
        // differs if the wait runs out.
        waitUntil([&] { tourner(); return panier() == c.panier && toast() == c.toast; });
        EXPECT_EQ(panier(), c.panier);
        EXPECT_EQ(toast(), c.toast);
        // The handed-over code must be gone once it is resolved, or it would still be waiting
        // there at the next switch.
        EXPECT_FALSE(container->read(Kovalu::Caisse::codeRemisProvider)) << "taken once";
    }
    // An assertion, since the next two lines index the basket. They check that the lines kept the
    // serial number and the packaging, which the ids in panier() don't show.
    ASSERT_EQ(lignes().size(), 2);
    EXPECT_EQ(lignes()[0].numeroSerie, std::optional(u"356938035643809"_s));
    EXPECT_EQ(lignes()[1].conditionnementNom, std::optional(u"Casier"_s));

    // A restaurant stays on its quick sale: the packaging code is unknown there.
    notifier().clear();
    Shared::AppSnackbar::masquer();
    container->read(Restaurant::caisseCompleteProvider.notifier()).set(false);
    // The trade changes while the screen is open, and the same screen must follow it. The code
    // that led to the beer crate a moment ago is now refused on the spot.
    container->read(Activite::activiteChargeeProvider.notifier()).set(ActiviteBoutique(true, Metier::restaurant, {}));
    waitUntil([&] { tourner(); return ecran->vueActive() == vente; });
    valider(vente, u"222222"_s);
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_EQ(toast(), u"Aucun article n’a le code 222222."_s);
    EXPECT_FALSE(container->read(Kovalu::Caisse::codeRemisProvider));
}

// A restaurant reads a code as a product's own barcode, whatever else carries it: the barcode a
// packaging shares with its product, a serial number that is also a product's barcode, each of
// the code's candidates; a packaging's code alone is unknown there.
TEST_F(VenteRapideScreenTest, DansUnRestaurantUnCodeEstLeCodeBarreDUnProduit)
{
    boutique();
    unite(u"u9"_s, u"tecno"_s, u"5449000000996"_s); // a phone's serial number, and the Coca-Cola's barcode
    auto *vente = ouvrirVente(1280, Metier::restaurant);
    // 111111 belongs to both the beer and its pack, and 5449000000996 to both a phone unit and the
    // Coca-Cola: the product's own barcode wins in both cases. The retry with a leading 0 works
    // here too, while 222222, carried by the crate alone, is an unknown code with the text kept.
    const std::vector<CasValider> cas{
        {"le code d'un produit et de son pack", u"111111"_s, {u"biere"_s}, u"Bière Flag 65 cl ajouté"_s},
        {"un numéro de série qui est aussi le code d'un produit", u"5449000000996"_s, {u"coca"_s},
         u"Coca-Cola 33 cl ajouté"_s},
        {"12 chiffres, puis 0 devant", u"123456789012"_s, {u"zero"_s}, u"Lait en poudre ajouté"_s},
        {"le code d'un casier seul", u"222222"_s, {}, u"Aucun article n’a le code 222222."_s, true, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        notifier().clear();
        Shared::AppSnackbar::masquer();
        valider(vente, c.texte);
        EXPECT_EQ(panier(), c.panier);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(vente->champRecherche()->text(), c.recherche ? c.texte : QString());
        // Checked for the unknown code as well as for those found: none of them may open the full
        // checkout from a restaurant.
        EXPECT_FALSE(container->read(Restaurant::caisseCompleteProvider));
    }
}

TEST_F(VenteRapideScreenTest, EntreeSurUneRechercheVidePaieSeulementUnPanier)
{
    boutique();
    auto *vente = ouvrirVente();
    int paiements = 0;
    QObject::connect(vente, &VenteRapideScreen::paiementOuvert, vente, [&] { ++paiements; });
    // Blanks count as an empty search, and with an empty basket Enter does nothing.
    valider(vente, u"  "_s);
    EXPECT_EQ(paiements, 0);
    // This Enter adds a product and must not open the payment; the next one, on an empty field,
    // does. The final count of 1 covers both.
    valider(vente, u"bissap"_s);
    valider(vente, QString());
    EXPECT_EQ(paiements, 1);
}

TEST_F(VenteRapideScreenTest, DisponibiliteEtOrdreDansUnRestaurant)
{
    boutique();
    // Bissap is marked as sold out by hand, whereas ginger is out through its stock, so both ways
    // of being unavailable are present.
    await(db()->marquerEpuise(u"b1"_s, u"bissap"_s, true));
    auto *vente = ouvrirVente(1280, Metier::restaurant);
    const QStringList derniers{u"bissap"_s, u"gingembre"_s};
    // The products can show before their availability is known, so the wait is for the final order
    // and not just for a filled list.
    waitUntil([&] { tourner(); return affiches(vente).mid(affiches(vente).size() - 2) == derniers; });
    // Sold out in a restaurant, and a tracked stock at 0: last, by name.
    EXPECT_EQ(affiches(vente).mid(affiches(vente).size() - 2), derniers);
    EXPECT_EQ(vente->champRecherche()->placeholderText(), u"Chercher un plat"_s);
    EXPECT_FALSE(vente->findChild<QToolButton *>(u"scanner"_s)->isVisible());
    EXPECT_FALSE(vente->findChild<QToolButton *>(u"plus"_s)->isVisible());

    // Enter and a tap refuse the same product with different words: Enter says it is out of stock,
    // the tap below also says where to make it available again.
    valider(vente, u"bissap"_s);
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_EQ(toast(), u"Jus de bissap n’est plus en stock."_s);

    // The refused search is still in the field; clearing it brings the whole menu back, and the
    // turns let the grid settle before the position of the card is read.
    vente->champRecherche()->clear();
    tourner(5);
    cliquer(vente, u"bissap"_s, DelegueArticle::Partie::carte);
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_EQ(toast(), u"Jus de bissap n’est pas disponible. Remettez-le dans Menu."_s);
}

TEST_F(VenteRapideScreenTest, RayonsRechercheEtEtatsVides)
{
    boutique();
    auto *vente = ouvrirVente();
    // "ancien-rayon" is no shelf of the shop: no chip for it.
    EXPECT_EQ(vente->rayons(), (QStringList{u"Tout ✓"_s, u"Boissons"_s, u"Jus"_s, u"Habits"_s, u"Téléphones"_s}));

    // Bissap and ginger belong to the Jus shelf, under Boissons. The order is by name (Bière,
    // Coca-Cola, Jus de bissap, Lait en poudre), except for ginger, which goes last because it is
    // sold out.
    vente->choisirRayon(u"boissons"_s);
    EXPECT_EQ(affiches(vente), (QStringList{u"biere"_s, u"coca"_s, u"bissap"_s, u"zero"_s, u"gingembre"_s}))
        << "sub-shelves included, the sold-out last";
    EXPECT_EQ(vente->rayons().at(1), u"Boissons ✓"_s);

    QTest::keyClicks(vente->champRecherche(), u"coca"_s);
    tourner();
    EXPECT_EQ(affiches(vente), QStringList{u"coca"_s}) << "lower case finds capitals";
    // The Boissons shelf is still chosen, so the Tecno phone, which is on another shelf, isn't
    // found: the search and the shelf apply together.
    vente->champRecherche()->setText(u"tecno"_s);
    tourner();
    EXPECT_TRUE(affiches(vente).isEmpty());
    EXPECT_EQ(vente->titreVide(), u"Rien ne correspond"_s);
    EXPECT_EQ(vente->texteVide(), u"Aucun article ne contient « tecno »."_s);
    vente->champRecherche()->clear();
    vente->choisirRayon(u"tel"_s);
    // These digits are part of the Coca-Cola's barcode, 5449000000996. Nothing matches while the
    // phones' shelf is chosen, and the product appears once the choice is lifted.
    vente->champRecherche()->setText(u"9000000"_s);
    tourner();
    EXPECT_EQ(vente->texteVide(), u"Aucun article ne contient « 9000000 »."_s);
    vente->choisirRayon(std::nullopt);
    EXPECT_EQ(affiches(vente), (QStringList{u"coca"_s})) << "digits match a barcode";

    // The chosen shelf loses its last products: every product shows again.
    vente->champRecherche()->clear();
    // Both phones are deleted while their shelf is chosen. Keeping that choice would show nothing;
    // falling back to "Tout" shows the 10 products that remain, and the chip of the emptied shelf
    // disappears.
    vente->choisirRayon(u"tel"_s);
    await(db()->supprimerProduit(u"tecno"_s));
    await(db()->supprimerProduit(u"itel"_s));
    waitUntil([&] { tourner(); return affiches(vente).size() == 10; });
    EXPECT_EQ(affiches(vente).size(), 10);
    EXPECT_EQ(vente->rayons().first(), u"Tout ✓"_s);
    EXPECT_FALSE(vente->rayons().contains(u"Téléphones"_s));
}

// Typing in the search keeps the bar as it was: its height, and the grid where it stood, at a
// narrow and a desktop width; the scanner beside it gives way to the field's clear button while
// the field holds text.
TEST_F(VenteRapideScreenTest, LaBarreDeRechercheNeBougePasPendantLaFrappe)
{
    boutique();
    auto *vente = ouvrirVente(420);
    ASSERT_TRUE(vente);
    auto *barre = vente->findChild<QWidget *>(u"BarreRecherche"_s);
    auto *scanner = vente->findChild<QToolButton *>(u"scanner"_s);
    ASSERT_TRUE(barre && scanner);
    // The grid's top is measured from the top of the screen, so that anything inserted above it
    // would show up even if the bar and the field kept their heights.
    const auto etat = [&] {
        return std::tuple(barre->height(), vente->champRecherche()->height(), vente->vue()->mapTo(vente, QPoint(0, 0)).y());
    };
    for (const int l : {420, 1280}) {
        SCOPED_TRACE(l);
        largeur(l);
        ASSERT_TRUE(waitUntilIdle());
        // Taken once the layout is idle at the new width, so that the comparison after typing
        // shows the effect of the typing and not the end of the resize.
        const auto avant = etat();
        EXPECT_EQ(std::get<1>(avant), 48);
        EXPECT_TRUE(scanner->isVisible());
        QTest::keyClicks(vente->champRecherche(), u"co"_s);
        tourner(4);
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(etat(), avant);
        EXPECT_FALSE(scanner->isVisible());
        EXPECT_TRUE(vente->champRecherche()->boutonEffacer()->isVisible());
        capture(*vente, u"vente_rapide_recherche_"_s + QString::number(l));
        // Emptying the field must bring the scanner back, and it also leaves the bar ready for the
        // next width.
        vente->champRecherche()->clear();
        tourner(4);
        EXPECT_TRUE(scanner->isVisible());
    }
}

// On a narrow window a row of chips (the quick sale's shelves, the checkout's categories) is
// wider than the screen: a mouse's wheel moves it sideways, and so does a drag begun on a chip,
// which then chooses nothing; a tap still chooses.
TEST_F(VenteRapideScreenTest, LesRangeesDePucesDefilentALaMoletteEtAuGlisser)
{
    boutique();
    auto *vente = ouvrirVente(360);
    ASSERT_TRUE(vente);
    // Gives the two rows a common shape, a scroll area, a way to find a chip and a way to read the
    // choice, so that one set of checks serves both.
    struct Rangee {
        QScrollArea *zone = nullptr;
        std::function<QAbstractButton *(const QString &)> puce;
        std::function<QString()> choix; // what the row has chosen, "" for everything
    };
    // Compares the whole text, so a chosen shelf, whose chip reads "Boissons ✓", is no longer
    // found under "Boissons". Chips are looked up when needed rather than kept from one step to
    // the next.
    const auto puceDe = [](QScrollArea *zone, const QString &nom) -> QAbstractButton * {
        for (auto *b : zone->widget()->findChildren<QAbstractButton *>())
            if (b->text() == nom)
                return b;
        return nullptr;
    };
    // The rows are given as functions so that the second one is built when its turn comes: it lies
    // over the window and would otherwise cover the first during its checks.
    const std::vector<std::pair<const char *, std::function<Rangee()>>> cas{
        {"quick sale's shelves",
         [&]() -> Rangee {
             auto *zone = vente->findChild<QScrollArea *>(u"rayons"_s);
             return {zone, [=](const QString &nom) { return puceDe(zone, nom); },
                     [vente] {
                         // The chosen chip carries the mark: "Habits ✓" without its last two
                         // characters gives "Habits", and "Tout ✓" counts as no choice.
                         const QStringList choisis = vente->rayons().filter(u" ✓"_s);
                         return choisis.value(0) == u"Tout ✓"_s ? QString() : choisis.value(0).chopped(2);
                     }};
         }},
        {"checkout's narrow categories",
         [&]() -> Rangee {
             // Over the narrow window, as the checkout shows them.
             auto *puces = new Kovalu::Caisse::PucesCategories(*container, vente->window());
             puces->setGeometry(0, 0, 240, 80);
             puces->afficher({.categories = {{.id = u"boissons"_s, .nom = u"Boissons"_s},
                                             {.id = u"habits"_s, .nom = u"Habits"_s},
                                             {.id = u"tel"_s, .nom = u"Téléphones"_s},
                                             {.id = u"savons"_s, .nom = u"Savons et lessives"_s}},
                              .sansRayon = true});
             puces->show();
             puces->raise();
             auto *zone = puces->findChild<QScrollArea *>();
             return {zone, [=](const QString &nom) { return puceDe(zone, nom); }, [this] {
                         // The provider holds an id while the chips show names. Habits is
                         // translated since it is the one tapped; another id comes back unchanged
                         // and so makes the comparison fail visibly.
                         const auto choix = container->read(Kovalu::Caisse::categorieChoisieProvider);
                         return choix ? (*choix == u"habits"_s ? u"Habits"_s : *choix) : QString();
                     }};
         }},
    };
    for (const auto &[nom, ouvrirRangee] : cas) {
        SCOPED_TRACE(nom);
        const Rangee rangee = ouvrirRangee();
        ASSERT_TRUE(rangee.zone);
        ASSERT_TRUE(waitUntil([&] { return rangee.zone->isVisible(); }));
        ASSERT_TRUE(waitUntilIdle());
        // The drag must end at an offset of 110, and a scroll bar stops at its maximum: a shorter
        // row would fail further down for a reason unrelated to the drag.
        ASSERT_GE(rangee.zone->horizontalScrollBar()->maximum(), 110) << "the row is wider than the window";
        QAbstractButton *boissons = rangee.puce(u"Boissons"_s);
        ASSERT_TRUE(boissons);
        const DefilementObserve vu = glisserRangee(rangee.zone, boissons);
        tourner(3);
        EXPECT_EQ(vu.apresMolette, 60) << "a notch down moves the row left";
        EXPECT_EQ(vu.apresGlisser, 110) << "the row follows the pointer";
        EXPECT_EQ(rangee.choix(), QString()) << "a drag chooses nothing";

        // The tap follows a drag in the same row, so it also shows that the drag doesn't leave the
        // chips ignoring clicks.
        QTest::mouseClick(rangee.puce(u"Habits"_s), Qt::LeftButton);
        tourner(3);
        EXPECT_EQ(rangee.choix(), u"Habits"_s) << "a tap does";
    }
}

TEST_F(VenteRapideScreenTest, UnCatalogueVideDitOuAjouterLesArticles)
{
    for (const Metier metier : {Metier::restaurant, Metier::boutique}) {
        // ouvrirVente() isn't used because it waits for products. The screen opens in the first
        // round, as a restaurant; the second round changes the trade of the screen already open.
        container->read(Activite::activiteChargeeProvider.notifier()).set(ActiviteBoutique(true, metier, {}));
        if (!ecran)
            ouvrir();
        auto *vente = qobject_cast<VenteRapideScreen *>(ecran->vueActive());
        ASSERT_TRUE(vente);
        waitUntil([&] { tourner(); return !vente->titreVide().isEmpty(); });
        if (metier == Metier::restaurant) {
            EXPECT_EQ(vente->titreVide(), u"Votre menu est vide"_s);
            EXPECT_EQ(vente->texteVide(), u"Ajoutez vos plats et boissons dans l’onglet Menu : ils apparaissent ici, prêts à vendre."_s);
        } else {
            // In this round the wait above can be met by the restaurant's title, still on screen,
            // so a few more turns let the new texts replace it.
            tourner(5);
            EXPECT_EQ(vente->titreVide(), u"Aucun article à vendre"_s);
            EXPECT_EQ(vente->texteVide(), u"Ajoutez vos articles dans l’onglet Produits : ils apparaissent ici, prêts à vendre."_s);
        }
    }
}

TEST_F(VenteRapideScreenTest, UnSeulRayonPasDeRangee)
{
    // Two shelves exist, but the products are all in Boissons. Shelves are counted by what they
    // hold, and a single one leaves nothing to choose, so there is no row.
    categorie(u"boissons"_s, u"Boissons"_s);
    categorie(u"plats"_s, u"Plats"_s);
    produit({.id = u"coca"_s, .nom = u"Coca"_s, .prixVenteSuggere = 500, .categorieId = u"boissons"_s, .suiviStock = false});
    produit({.id = u"fanta"_s, .nom = u"Fanta"_s, .prixVenteSuggere = 500, .categorieId = u"boissons"_s, .suiviStock = false});
    auto *vente = ouvrirVente(500, Metier::restaurant);
    EXPECT_TRUE(vente->rayons().isEmpty());
    EXPECT_EQ(vente->colonnes(), 3);
}

TEST_F(VenteRapideScreenTest, BoutonsDesTuilesEtDesLignes)
{
    boutique();
    auto *vente = ouvrirVente();
    for (const bool liste : {false, true}) {
        SCOPED_TRACE(liste ? "liste" : "grille");
        notifier().clear();
        // The grid comes first because it is the initial display; the button is clicked for the
        // list round alone.
        if (vente->liste() != liste) {
            vente->findChild<QToolButton *>(u"affichage"_s)->click();
            waitUntil([&] { tourner(); return vente->liste() == liste; });
        }
        // Adds the first unit by the card in the grid and by the plus button in the list, so both
        // ways of starting a line are covered.
        cliquer(vente, u"coca"_s, liste ? DelegueArticle::Partie::plus : DelegueArticle::Partie::carte);
        EXPECT_EQ(panier(), QStringList{u"coca"_s});
        // With one unit left the minus button would remove the line, and its tooltip says so; from
        // two units on, it says that one is taken off.
        EXPECT_EQ(infoBulle(vente, u"coca"_s, DelegueArticle::Partie::moins), u"Enlever"_s);
        cliquer(vente, u"coca"_s, DelegueArticle::Partie::plus);
        EXPECT_EQ(panier(), QStringList{u"cocax2"_s});
        EXPECT_EQ(infoBulle(vente, u"coca"_s, DelegueArticle::Partie::moins), u"Un de moins"_s);
        EXPECT_EQ(infoBulle(vente, u"coca"_s, DelegueArticle::Partie::plus), u"Un de plus"_s);
        // From two units, the first click leaves one and the second removes the line itself.
        cliquer(vente, u"coca"_s, DelegueArticle::Partie::moins);
        cliquer(vente, u"coca"_s, DelegueArticle::Partie::moins);
        EXPECT_TRUE(lignes().isEmpty());
        // An unavailable product has no plus button in the list, and a tap only tells why.
        if (liste)
            EXPECT_TRUE(vente->delegue()->boutonPlus(QRect(0, 0, 600, 84), {.disponible = false}).isEmpty());
        cliquer(vente, u"gingembre"_s, DelegueArticle::Partie::carte);
        EXPECT_TRUE(lignes().isEmpty());
        EXPECT_EQ(toast(), u"Jus de gingembre n’est plus en stock."_s);
    }
    // The serial-numbered phone goes to the full checkout.
    cliquer(vente, u"tecno"_s, DelegueArticle::Partie::plus);
    EXPECT_TRUE(container->read(Restaurant::caisseCompleteProvider));
    EXPECT_EQ(toast(), u"Choisissez l’IMEI de Tecno Spark 20 dans la caisse complète."_s);
}

TEST_F(VenteRapideScreenTest, LePrixSuitLeTarifHorsDesRestaurants)
{
    boutique();
    struct Cas {
        const char *nom;
        Metier metier;
        Catalogue::Tarif tarif;
        double biere; // 700, or 600 in wholesale
        double coca;  // no wholesale price: always 500
    };
    // The beer has a wholesale price and the Coca-Cola has none. A tariff without a price for the
    // product falls back to the normal one, as 700 for the reseller shows, and a restaurant stays
    // at 700 even with the wholesale tariff set.
    const std::vector<Cas> cas{
        {"normal", Metier::boutique, Catalogue::Tarif::normal, 700, 500},
        {"grossiste", Metier::boutique, Catalogue::Tarif::grossiste, 600, 500},
        {"revendeur sans prix", Metier::boutique, Catalogue::Tarif::revendeur, 700, 500},
        {"restaurant : le prix du menu", Metier::restaurant, Catalogue::Tarif::grossiste, 700, 500},
    };
    auto *vente = ouvrirVente();
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        container->read(Activite::activiteChargeeProvider.notifier()).set(ActiviteBoutique(true, c.metier, {}));
        // The trade and the tariff are both set before the loop runs, so the prices are read for
        // the pair and not for a mix with the previous case.
        container->read(Kovalu::Caisse::tarifProvider.notifier()).set(c.tarif);
        tourner(5);
        // The prices come from the model's rows, which is what the tiles draw. A product missing
        // from the model reads as 0 and fails the check instead of passing unnoticed.
        QHash<QString, double> prix;
        for (int i = 0; i < vente->modele()->size(); ++i)
            prix.insert(vente->modele()->row(i).produit.id, vente->modele()->row(i).prix);
        EXPECT_EQ(prix.value(u"biere"_s), c.biere);
        EXPECT_EQ(prix.value(u"coca"_s), c.coca);
    }
}

TEST_F(VenteRapideScreenTest, LAffichageEnListeEstGardeSurLAppareil)
{
    boutique();
    auto *vente = ouvrirVente();
    auto *bouton = vente->findChild<QToolButton *>(u"affichage"_s);
    EXPECT_FALSE(vente->liste());
    // The tooltip names the display that a click would lead to, not the current one.
    EXPECT_EQ(bouton->toolTip(), u"Afficher en liste"_s);
    bouton->click();
    // The preference is written asynchronously, so the wait is for the stored value and not for
    // the change on screen.
    waitUntil([&] { tourner(); return storage->values.value(u"kovalu_vente_liste"_s) == u"1"_s; });
    EXPECT_TRUE(vente->liste());
    EXPECT_EQ(bouton->toolTip(), u"Afficher en grille"_s);
    EXPECT_EQ(storage->values.value(u"kovalu_vente_liste"_s), u"1"_s);

    // Discards the provider's value, so that it has to be built again from the device's storage as
    // after a restart.
    container->invalidate(Kovalu::Caisse::venteEnListeProvider);
    waitUntil([&] { tourner(); return vente->liste(); });
    EXPECT_TRUE(vente->liste()) << "read back from the store";
}

TEST_F(VenteRapideScreenTest, ViderLePanierPuisAnnuler)
{
    boutique();
    auto *vente = ouvrirVente(500);
    const auto client = clientLocal(u"c1"_s, u"Awa Koné"_s);
    valider(vente, u"bissap"_s);
    valider(vente, u"5449000000996"_s);
    // The second scan of the same product raises the quantity of its line: the basket is bissap,
    // then two Coca-Cola.
    valider(vente, u"5449000000996"_s);
    container->read(Kovalu::Caisse::remiseGlobaleProvider.notifier()).set(10.0);
    container->read(Kovalu::Caisse::clientSelectionneProvider.notifier()).set(client);
    tourner(5);
    EXPECT_TRUE(vente->barrePanier()->isVisible()) << "narrow: the basket bar";
    EXPECT_FALSE(vente->ticket()->isVisible());

    // Emptying covers the discount and the customer as well as the lines, so that nothing of this
    // sale carries over to the next.
    Kovalu::Caisse::viderPanier(vente, *container);
    tourner(5);
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_EQ(container->read(Kovalu::Caisse::remiseGlobaleProvider), 0.0);
    EXPECT_FALSE(container->read(Kovalu::Caisse::clientSelectionneProvider));
    EXPECT_EQ(audio->impactsMoyens, 1);
    EXPECT_EQ(toast(), u"Panier vidé"_s);
    EXPECT_FALSE(vente->barrePanier()->isVisible());

    auto *toastActif = Shared::AppSnackbar::courant();
    ASSERT_TRUE(toastActif);
    QPushButton *annuler = nullptr;
    for (auto *b : toastActif->findChildren<QPushButton *>())
        if (b->text() == u"Annuler"_s)
            annuler = b;
    ASSERT_TRUE(annuler);
    annuler->click();
    tourner(5);
    // Undoing restores the lines in their order with their quantities, and also the discount and
    // the customer.
    EXPECT_EQ(panier(), (QStringList{u"bissap"_s, u"cocax2"_s}));
    EXPECT_EQ(container->read(Kovalu::Caisse::remiseGlobaleProvider), 10.0);
    EXPECT_EQ(container->read(Kovalu::Caisse::clientSelectionneProvider), std::optional(client));

    // An empty basket: nothing at all.
    notifier().clear();
    Shared::AppSnackbar::masquer();
    // The previous toast was hidden first, so an empty text proves that no new one appeared; the
    // haptic count staying at 1 proves the same for the vibration.
    Kovalu::Caisse::viderPanier(vente, *container);
    EXPECT_EQ(toast(), QString());
    EXPECT_EQ(audio->impactsMoyens, 1);

    largeur(1280);
    // A product is added again because the basket has just been emptied: the panel must show, and
    // the bar stay hidden, with something to sell. The first product is an available one, since
    // the sold-out ones go last.
    notifier().addProduit(vente->affiches().front());
    tourner(5);
    EXPECT_FALSE(vente->barrePanier()->isVisible()) << "desktop: the ticket panel instead";
    EXPECT_TRUE(vente->ticket()->isVisible());
}

// A fast scanner gives the code and its Enter in one turn of the loop: a code found adds its
// product without the catalogue ever being filtered for it; a name is filtered before it is read.
TEST_F(VenteRapideScreenTest, UnCodeTrouveNeFiltrePasLeCatalogue)
{
    boutique();
    auto *vente = ouvrirVente();
    const QStringList avant = affiches(vente);
    // Filtering down to one product would remove rows from the model. Comparing the list before
    // and after wouldn't reveal it, because the rows come back once the field is cleared.
    QSignalSpy retraits(vente->modele(), &QAbstractItemModel::rowsRemoved);
    vente->champRecherche()->setFocus();
    // No turn of the loop runs between the text and the Enter, as with a scanner; valider() would
    // run one and let the filter in.
    vente->champRecherche()->setText(u"5449000000996"_s);
    QTest::keyClick(vente->champRecherche(), Qt::Key_Return);
    waitUntil([&] { tourner(); return !lignes().isEmpty(); });
    tourner(5);
    EXPECT_EQ(panier(), QStringList{u"coca"_s});
    EXPECT_EQ(retraits.count(), 0);
    EXPECT_EQ(affiches(vente), avant);
    EXPECT_EQ(vente->champRecherche()->text(), QString());

    // A name depends on the filter: read against the whole catalogue, it wouldn't leave a single
    // product to add. Enter must therefore apply the pending search first.
    vente->champRecherche()->setText(u"bissap"_s);
    QTest::keyClick(vente->champRecherche(), Qt::Key_Return);
    waitUntil([&] { tourner(); return lignes().size() == 2; });
    EXPECT_EQ(panier(), (QStringList{u"coca"_s, u"bissap"_s}));
    tourner(5);
    EXPECT_EQ(affiches(vente), avant);
}

TEST_F(VenteRapideScreenTest, ClavierDuBureauSeulement)
{
    boutique();
    auto *vente = ouvrirVente(500);
    // The focus is put on the screen itself, outside any field, which is the situation where typed
    // keys could be captured.
    vente->setFocus();
    tourner();
    QTest::keyClick(vente, Qt::Key_S);
    EXPECT_EQ(vente->champRecherche()->text(), QString()) << "narrow: never taken";

    largeur(1280);
    vente->setFocus();
    tourner();
    // The capture is tested from this state, so a focus that landed elsewhere stops the test here
    // instead of giving a misleading result below.
    ASSERT_EQ(QApplication::focusWidget(), vente);
    // The first key goes to the screen and the next two to the field. Getting "bis" shows that the
    // captured key is kept, and that moving the focus doesn't select it, which would let the next
    // key overwrite it.
    QTest::keyClick(vente, Qt::Key_B);
    QTest::keyClicks(vente->champRecherche(), u"is"_s);
    EXPECT_EQ(vente->champRecherche()->text(), u"bis"_s);
    EXPECT_TRUE(vente->champRecherche()->hasFocus());

    // A field of another window holds the focus: its keys stay its own.
    QDialog dialogue;
    auto *champ = new QLineEdit(&dialogue);
    dialogue.show();
    champ->setFocus();
    QApplication::setActiveWindow(&dialogue);
    tourner();
    QTest::keyClicks(champ, u"sap"_s);
    EXPECT_EQ(champ->text(), u"sap"_s);
    EXPECT_EQ(vente->champRecherche()->text(), u"bis"_s);
    dialogue.close();
    // Makes the till's window active again after the dialog, before more keys are sent to it.
    QApplication::setActiveWindow(&fenetre);

    // Enter in the field and Enter with nothing focused: the same sale.
    QTest::keyClick(vente->champRecherche(), Qt::Key_Return);
    // "bis" is enough: bissap is the one product it leaves, so Enter adds it.
    waitUntil([&] { tourner(); return !lignes().isEmpty(); });
    EXPECT_EQ(panier(), QStringList{u"bissap"_s});
    // The sale emptied the field, so the name is entered again, and the focus then leaves the
    // field so that Enter reaches the screen. The same line goes to two units.
    vente->champRecherche()->setText(u"bissap"_s);
    vente->setFocus();
    tourner();
    QTest::keyClick(vente, Qt::Key_Return);
    waitUntil([&] { tourner(); return panier() == QStringList{u"bissapx2"_s}; });
    EXPECT_EQ(panier(), QStringList{u"bissapx2"_s});
    EXPECT_EQ(vente->champRecherche()->text(), QString());
}

TEST_F(VenteRapideScreenTest, CapturesGrilleEtListe)
{
    boutique();
    notifier();
    auto *vente = ouvrirVente(500);
    // Two products in the basket, so that the captures show the basket bar at 500 and the ticket
    // panel at 1280 with contents.
    valider(vente, u"5449000000996"_s);
    valider(vente, u"bissap"_s);
    for (const int l : {500, 1280}) {
        largeur(l);
        // The number of columns is worked out from the real width of the view, which is narrower
        // than the window when the ticket panel takes its share. The second argument is false at
        // 500 and true at 1280.
        EXPECT_EQ(vente->colonnes(), Kovalu::Caisse::colonnesGrille(vente->vue()->width(), l >= 900));
        capture(fenetre, u"vente_rapide_grille_%1"_s.arg(l));
        vente->findChild<QToolButton *>(u"affichage"_s)->click();
        waitUntil([&] { tourner(); return vente->liste(); });
        capture(fenetre, u"vente_rapide_liste_%1"_s.arg(l));
        // Back to the grid, so that the next width starts from the display its first capture is
        // named after.
        vente->findChild<QToolButton *>(u"affichage"_s)->click();
        waitUntil([&] { tourner(); return !vente->liste(); });
    }
}

} // namespace
} // namespace Kovalu::Testing
