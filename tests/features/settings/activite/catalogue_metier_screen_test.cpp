// The starter catalogues: the seven lists exactly as a new shop meets them, and the page that
// creates the ticked products over a real database and the contract server, one after another,
// a refused creation left out of the count.
#include "support/caisse_base_fixture.h"
#include "features/settings/activite/catalogue_metier_screen.h"
#include "features/settings/activite/catalogues_metier.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <set>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Settings::CatalogueMetier;
using Settings::CatalogueMetierScreen;
using Settings::cataloguesMetier;

// Pins the content of the starter catalogues, then drives the page that turns ticked rows into
// products. The page tests click the real widgets, found by object name: a tile opens a catalogue,
// boxes and price fields adjust it, and the button sends one creation per ticked product. Results
// are read in three places: the requests the fake server recorded, the products in the local
// database and the toast. A catalogue has to be open before any row helper is used, because the
// rows and their fields are looked up among the visible widgets.
TEST(CataloguesMetier, TheSevenListsHoldTheirProductsAndPricesInOrder)
{
    struct Attendu {
        const char *cle;
        const char *titre;
        // One string per catalogue keeps order, names and prices in a single comparison, so moving
        // a product fails the test just as a changed price does.
        const char *produits; // "name=price|…"
    };
    const std::vector<Attendu> attendus{
        {"alimentation", "Boutique de quartier",
         "Riz parfumé 1 kg=750|Riz parfumé 5 kg=3500|Huile 1 L=1300|Sucre en morceaux 1 kg=900|Sel 500 g=150|"
         "Lait concentré sucré=500|Lait en poudre 400 g=2500|Spaghetti 500 g=400|Cube Maggi (paquet)=500|"
         "Tomate concentrée=150|Sardine en boîte=400|Café sachet=100|Savon de toilette=300|Savon en poudre 500 g=700|"
         "Eau minérale 1,5 L=400|Biscuit=100|Bonbon (sachet)=250|Allumettes=50|Bougie=100|Pile (paire)=300"},
        {"marche", "Marché (vivrier)",
         "Tomate (tas)=500|Oignon (tas)=500|Piment (tas)=200|Aubergine (tas)=300|Gombo (tas)=300|"
         "Banane plantain (régime)=2500|Igname (tas)=2000|Manioc (tas)=1000|Attiéké (boule)=200|Poisson fumé=1000|"
         "Riz local (kg)=600|Arachide (tas)=500"},
        {"boissons", "Boissons / maquis",
         "Bière Flag 65 cl=900|Bière Bock 65 cl=900|Castel 65 cl=1000|Coca-Cola 33 cl=500|Fanta 33 cl=500|"
         "Eau minérale 50 cl=200|Eau minérale 1,5 L=400|Jus de bissap=300|Jus de gnamakoudji=300|Vin rouge (bouteille)=3000"},
        {"telephonie", "Téléphonie",
         "Chargeur rapide=2500|Câble USB-C=1000|Câble micro-USB=1000|Écouteurs=2000|Coque de téléphone=1500|"
         "Verre trempé=1000|Carte mémoire 32 Go=5000|Power bank 10 000 mAh=8000|Clé USB 32 Go=4000|Batterie de téléphone=3500"},
        {"quincaillerie", "Quincaillerie",
         "Ciment (sac 50 kg)=5500|Clou (kg)=1000|Vis (paquet)=500|Peinture 4 L=9000|Pinceau=1000|Ampoule LED=1000|"
         "Fil électrique (m)=300|Robinet=3000|Tuyau PVC (barre)=2500|Cadenas=2000|Marteau=3000"},
        {"mode", "Pagnes et vêtements",
         "Pagne wax (6 yards)=12000|Pagne (3 yards)=6000|Tee-shirt=3000|Chemise=6000|Pantalon=7000|Robe=10000|"
         "Sandales=3000|Chaussures=12000|Sac à main=8000"},
        {"beaute", "Beauté et cosmétiques",
         "Crème de corps=2500|Lait de toilette=2000|Savon de toilette=300|Parfum=5000|Mèches=3000|Perruque=15000|"
         "Vernis à ongles=1000|Rouge à lèvres=1500|Dentifrice=700|Pommade pour cheveux=1500"},
    };
    const auto &catalogues = cataloguesMetier();
    // Stops the test on a mismatch, because the loop below indexes attendus with positions taken
    // from catalogues.
    ASSERT_EQ(catalogues.size(), qsizetype(attendus.size()));
    QList<qsizetype> tailles;
    qsizetype total = 0;
    // Lives across the whole loop, unlike noms, which is emptied for each catalogue: a name may
    // come back in another list but not twice in the same one.
    QHash<QString, double> prixParNom;
    for (qsizetype i = 0; i < catalogues.size(); ++i) {
        const CatalogueMetier &c = catalogues.at(i);
        SCOPED_TRACE(c.cle.toStdString());
        EXPECT_EQ(c.cle, QString::fromUtf8(attendus[i].cle));
        EXPECT_EQ(c.titre, QString::fromUtf8(attendus[i].titre));
        QStringList lus;
        std::set<QString> noms;
        for (const auto &p : c.produits) {
            // Whole digits without decimals, to match the "name=price" form of the expected
            // string.
            lus << p.nom + u'=' + QString::number(qint64(p.prix));
            EXPECT_TRUE(noms.insert(p.nom).second) << "twice in one catalogue: " << p.nom.toStdString();
            // A name two catalogues share keeps one price field: it must mean one price.
            if (prixParNom.contains(p.nom))
                EXPECT_EQ(prixParNom.value(p.nom), p.prix) << p.nom.toStdString();
            // Names that really recur are the 1.5 L water at 400 (first and third lists) and the
            // toilet soap at 300 (first and last); giving either a different price in one list
            // trips the check above.
            prixParNom.insert(p.nom, p.prix);
        }
        EXPECT_EQ(lus.join(u'|'), QString::fromUtf8(attendus[i].produits));
        tailles << c.produits.size();
        total += c.produits.size();
    }
    // Sizes in list order; they add up to the 82 checked next, so adding a product means updating
    // the string, its size and the total.
    EXPECT_EQ(tailles, (QList<qsizetype>{20, 12, 10, 10, 11, 9, 10}));
    EXPECT_EQ(total, 82);
}

// Puts the page in a phone-sized window over the base fixture's container, database and server.
// The window is the page's parent and would delete it as well; ecran is a QPointer, so it turns
// null when the page goes and deleting it again does no harm.
class CatalogueMetierScreenTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    std::unique_ptr<QWidget> fenetre = std::make_unique<QWidget>();
    QPointer<CatalogueMetierScreen> ecran;

    CatalogueMetierScreenTest()
    {
        fenetre->resize(420, 780);
        fenetre->show();
        ecran = new CatalogueMetierScreen(*container, fenetre.get());
        ecran->resize(420, 780);
        ecran->show();
    }
    ~CatalogueMetierScreenTest() override
    {
        // The toast is taken down first, then the page, then its parent window; the container the
        // page was built on belongs to the base class and outlives all three.
        Shared::AppSnackbar::masquer();
        delete ecran;
        fenetre.reset();
    }

    // Rows share one object name, so the "produit" property tells them apart. Hidden rows are
    // passed over, and null comes back when no visible row has that name.
    QFrame *ligne(const QString &nom) const
    {
        for (auto *f : ecran->findChildren<QFrame *>(u"ligneProduit"_s))
            if (f->property("produit").toString() == nom && f->isVisible())
                return f;
        return nullptr;
    }
    // Clicks when the state differs, so asking for the current state changes nothing. The last
    // check proves that the click reached the box. A failed ASSERT leaves this helper but not the
    // test that called it.
    void cocher(const QString &nom, bool oui)
    {
        auto *l = ligne(nom);
        ASSERT_TRUE(l) << nom.toStdString();
        auto *c = l->findChild<QCheckBox *>(u"coche"_s);
        if (c->isChecked() != oui)
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
        ASSERT_EQ(c->isChecked(), oui);
    }
    // Null when the row is not showing; the tests dereference the result directly, so the right
    // catalogue must be open.
    QLineEdit *prix(const QString &nom) const
    {
        auto *l = ligne(nom);
        return l ? l->findChild<QLineEdit *>(u"prix"_s) : nullptr;
    }
    void toutDecocher()
    {
        // Goes through the open catalogue's own products, so catalogue() must not be null here.
        for (const auto &p : ecran->catalogue()->produits)
            cocher(p.nom, false);
    }
    Shared::AppButton *bouton() const { return ecran->findChild<Shared::AppButton *>(u"ajouter"_s); }
    void choisirParLaTuile(const QString &cle)
    {
        auto *tuile = ecran->findChild<QPushButton *>(u"catalogue_"_s + cle);
        ASSERT_TRUE(tuile);
        QTest::mouseClick(tuile, Qt::LeftButton);
        ASSERT_TRUE(ecran->catalogue());
    }
    QString toast() const
    {
        // No toast, or one without its label, reads as an empty string, which then fails a
        // comparison with a message instead of crashing.
        QWidget *t = Shared::AppSnackbar::courant();
        auto *label = t ? t->findChild<QLabel *>(u"messageToast"_s) : nullptr;
        return label ? label->text() : QString();
    }
    // Reads the local database rather than the server's record, so it shows what was really
    // stored. Keyed by name: two products with the same name would appear as one.
    std::map<QString, double> produitsCrees()
    {
        std::map<QString, double> m;
        for (const auto &p : await(db()->getProduitsByBoutique(u"b1"_s)))
            m[p.nom] = p.prixVenteSuggere;
        return m;
    }
    // Names in the order the creations were sent, refused ones included. The list covers every
    // such request the server has recorded, so a caller wanting one run must skip the earlier
    // ones.
    QStringList nomsEnvoyes() const
    {
        QStringList noms;
        for (const auto &r : serveur.requetes(u"POST"_s, u"/produits/"_s))
            noms << r.json().toObject().value(u"nom").toString();
        return noms;
    }
};

TEST_F(CatalogueMetierScreenTest, ACatalogueOpensAllTickedAtItsPricesAndTheButtonCountsTheTicks)
{
    EXPECT_EQ(ecran->findChild<QLabel *>(u"titrePage"_s)->text(), u"Que vendez-vous ?"_s);
    // Nothing can be added until a catalogue is chosen, so the bar with the button starts hidden.
    EXPECT_FALSE(ecran->findChild<QWidget *>(u"barreAjout"_s)->isVisible());
    const auto sousTitre = ecran->findChild<QPushButton *>(u"catalogue_quincaillerie"_s)->findChild<QLabel *>(u"sousTitre"_s);
    EXPECT_EQ(sousTitre->text(), u"11 produits proposés"_s);
    capture(*ecran, u"catalogue_metier_choix_etroit"_s);

    choisirParLaTuile(u"alimentation"_s);
    EXPECT_EQ(ecran->findChild<QLabel *>(u"titrePage"_s)->text(), u"Boutique de quartier"_s);
    EXPECT_EQ(ecran->findChildren<QFrame *>(u"ligneProduit"_s).size(), 20);
    EXPECT_EQ(bouton()->text(), u"Ajouter ces 20 produits"_s);
    EXPECT_TRUE(bouton()->isEnabled());
    EXPECT_EQ(prix(u"Huile 1 L"_s)->text(), u"1300"_s);
    capture(*ecran, u"catalogue_metier_liste_etroit"_s);

    toutDecocher();
    // The button's wording does not change with the number: zero and one both keep the plural.
    // Zero must disable it, and a single tick must enable it again.
    EXPECT_EQ(bouton()->text(), u"Ajouter ces 0 produits"_s);
    EXPECT_FALSE(bouton()->isEnabled());
    cocher(u"Sel 500 g"_s, true);
    EXPECT_EQ(bouton()->text(), u"Ajouter ces 1 produits"_s);
    EXPECT_TRUE(bouton()->isEnabled());

    // Window and page are each given their size, as in the constructor, before the wide capture.
    fenetre->resize(1280, 800);
    ecran->resize(1280, 800);
    capture(*ecran, u"catalogue_metier_liste_bureau"_s);
}

TEST_F(CatalogueMetierScreenTest, ChoosingACatalogueAgainResetsItsTicksAndPricesAndASharedNameSharesItsPrice)
{
    choisirParLaTuile(u"alimentation"_s);
    cocher(u"Biscuit"_s, false);
    // This product is in both lists used here, which makes it the one that could carry a typed
    // price from one catalogue to the other.
    prix(u"Eau minérale 1,5 L"_s)->setText(u"999"_s);
    ecran->changerDeMetier();
    EXPECT_EQ(ecran->findChild<QLabel *>(u"titrePage"_s)->text(), u"Que vendez-vous ?"_s);

    choisirParLaTuile(u"boissons"_s);
    // The 999 typed under the first catalogue is gone: choosing a catalogue puts its own prices
    // back.
    EXPECT_EQ(prix(u"Eau minérale 1,5 L"_s)->text(), u"400"_s);
    EXPECT_EQ(ecran->nbCoches(), 10);

    prix(u"Eau minérale 1,5 L"_s)->setText(u"450"_s);
    ecran->changerDeMetier();
    choisirParLaTuile(u"alimentation"_s);
    // All 20 are ticked again, although one was unticked before leaving this catalogue.
    EXPECT_EQ(ecran->nbCoches(), 20);
    EXPECT_EQ(prix(u"Eau minérale 1,5 L"_s)->text(), u"400"_s);
    EXPECT_TRUE(ligne(u"Biscuit"_s)->findChild<QCheckBox *>(u"coche"_s)->isChecked());
}

TEST_F(CatalogueMetierScreenTest, TheTickedProductsAreCreatedInOrderAndTheMessageCountsOnlyThoseCreated)
{
    struct Cas {
        const char *nom;
        // Must be written in the catalogue's order, because the same list is compared with the
        // order of the requests at the end of the loop.
        QStringList coches;
        QList<int> refusees; // ranks of the creations the server refuses
        std::map<QString, double> crees;
        const char *message;
    };
    const QString suite = u". Ajoutez les quantités depuis Produits quand vous voulez."_s;
    const std::vector<Cas> cas{
        {"one", {u"Sel 500 g"_s}, {}, {{u"Sel 500 g"_s, 150}}, "1 produit ajouté"},
        {"three, the second refused, the third still made",
         {u"Huile 1 L"_s, u"Sel 500 g"_s, u"Biscuit"_s}, {2}, {{u"Huile 1 L"_s, 1500}, {u"Biscuit"_s, 100}}, "2 produits ajoutés"},
        {"three", {u"Huile 1 L"_s, u"Sel 500 g"_s, u"Biscuit"_s}, {}, {{u"Huile 1 L"_s, 1500}, {u"Sel 500 g"_s, 150}, {u"Biscuit"_s, 100}},
         "3 produits ajoutés"},
        {"all refused", {u"Sel 500 g"_s, u"Biscuit"_s}, {1, 2}, {}, "0 produit ajouté"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The database is shared by all the cases, so products of the previous one are removed
        // before comparing what this one creates.
        await(db()->executer([](Local::Requetes &r) { r.connexion().execute(u"DELETE FROM local_produits"_s, {}); }));
        delete ecran;
        ecran = new CatalogueMetierScreen(*container, fenetre.get());
        ecran->show();
        // The server keeps its record between cases; this mark lets the order check look at the
        // new requests alone.
        const qsizetype avant = serveur.requetes(u"POST"_s, u"/produits/"_s).size();
        // Ranks start at 1 and count from this call: in the second case rank 2 hits that case's
        // second creation, although the first case has already sent one.
        for (const int rang : c.refusees)
            serveur.http().failRequest(u"POST"_s, ContractServer::api(u"/produits/"_s), rang,
                                       FakeServer::json(422, QJsonObject{{"detail", "Produit refusé."}}));
        choisirParLaTuile(u"alimentation"_s);
        toutDecocher();
        for (const QString &nom : c.coches)
            cocher(nom, true);
        // A typed price wins; a cleared one falls back to the catalogue's.
        prix(u"Huile 1 L"_s)->setText(u"1500"_s);
        // Edited whether or not the row is ticked; in cases where "Huile 1 L" is unticked, its
        // price of 1500 must have no effect.
        prix(u"Sel 500 g"_s)->clear();
        QTest::mouseClick(bouton(), Qt::LeftButton);
        // Checked right after the click, before the event loop gets a chance to answer the
        // requests; later the run could already be over.
        EXPECT_TRUE(ecran->ajoutEnCours());
        ecran->reject();
        EXPECT_TRUE(ecran->isVisible()) << "the page waits for its creations";
        // The page closes by itself when the last creation has been answered, refused or not.
        ASSERT_TRUE(waitUntil([&] { return !ecran->isVisible(); }, 10s));
        // Accepted even when every creation was refused; the toast tells the user how many were
        // made.
        EXPECT_EQ(ecran->result(), QDialog::Accepted);
        EXPECT_EQ(toast(), QString::fromUtf8(c.message) + suite);
        EXPECT_EQ(produitsCrees(), c.crees);
        // One after the other, in the list's order, each tried once.
        EXPECT_EQ(nomsEnvoyes().mid(avant), c.coches);
        // Otherwise the next case could read this message as its own.
        Shared::AppSnackbar::masquer();
    }
}

} // namespace
} // namespace Kovalu::Testing
