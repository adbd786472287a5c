// The cart commands: one table of (starting cart, tier, command) → expected cart, then the
// bundles, the tier choice and the restaurant order held by the checkout.
#include "caisse_fixture.h"

#include "support/fake_uuid_source.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using Kovalu::Catalogue::Tarif;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;

namespace {

// Has a wholesale price but no reseller price, so the reseller tier leaves it at 500.
Local::LocalProduit riz()
{
    auto p = produit("riz", "Riz", 500, 150);
    p.prixGrossiste = 450;
    p.unite = u"kg"_s;
    return p;
}

// The wholesale price is present but 0, which the cart treats like a missing one: at the wholesale
// tier this product stays at 300. Only the reseller tier moves it, to 280.
Local::LocalProduit savon()
{
    auto p = produit("savon", "Savon", 300, 200);
    p.prixGrossiste = 0.0;
    p.prixRevendeur = 280;
    return p;
}

// Managed by serial number: adding it without a number, or with a blank one, leaves the cart
// unchanged, and each distinct number gets its own line.
Local::LocalProduit telephone()
{
    auto p = produit("tel", "Itel A70", 60000, 52000);
    p.gereParSerie = true;
    p.prixGrossiste = 58000;
    p.unite = u"pièce"_s;
    return p;
}

// One sack holds 12 base units and has its own prices. Its wholesale price of 0 makes the
// wholesale tier fall back to 5 500, while the reseller tier gives 5 000.
const Catalogue::NiveauVente kSac{.id = u"sac"_s, .nom = u"Sac"_s, .facteur = 12, .prix = 5500, .prixGrossiste = 0.0,
                              .prixRevendeur = 5000};
// The base level has a factor of 1 and no identifier, so adding with it must merge with a line
// added without any level.
const Catalogue::NiveauVente kBaseRiz{.nom = u"kg"_s, .facteur = 1, .prix = 500, .prixGrossiste = 450};

// The line the cart is expected to build from riz() sold at the kSac level. The purchase price is
// scaled by the factor, 12 × 150 = 1 800, and the level's prices replace those of the product.
PanierItem rizAuSac(int quantite = 1)
{
    return {.produitId = u"riz"_s,
            .nom = u"Riz (Sac)"_s,
            .prixUnitaire = 5500,
            .prixAchat = 1800,
            .quantite = quantite,
            .conditionnementId = u"sac"_s,
            .conditionnementNom = u"Sac"_s,
            .facteur = 12,
            .unite = u"kg"_s,
            .prixNormal = 5500,
            .prixGrossiste = 0.0,
            .prixRevendeur = 5000};
}

// Only the selling price varies; the normal price stays at 60 000, so a line repriced to 58 000
// still knows what to return to.
PanierItem telephoneNumero(const char *numero, double prix = 60000)
{
    return {.produitId = u"tel"_s,
            .nom = u"Itel A70"_s,
            .prixUnitaire = prix,
            .prixAchat = 52000,
            .numeroSerie = QString::fromUtf8(numero),
            .prixNormal = 60000,
            .prixGrossiste = 58000};
}

// Without a product identifier the line has no tier prices, so repricing leaves it alone, and two
// equal free lines are never merged.
PanierItem libre(const char *nom, double prix)
{
    return {.nom = QString::fromUtf8(nom), .prixUnitaire = prix};
}

// Returns an altered copy. The line is taken by value, so shared constants such as lot1 can be
// passed in without being changed.
template <typename F>
PanierItem avec(PanierItem l, F change)
{
    change(l);
    return l;
}

class PanierTest : public ::testing::Test {
protected:
    // Declared before the container because the container's initialiser uses it, and members are
    // built in declaration order. Its predictable identifiers let the tests name the exact bundle
    // identifier expected.
    std::shared_ptr<Testing::FakeUuidSource> uuids = std::make_shared<Testing::FakeUuidSource>();
    State::ProviderContainer container{{Core::uuidSourceProvider.overrideWithValue(uuids)}};
    PanierNotifier &panier() { return container.read(panierProvider.notifier()); }
    // Returns the cart as it stands at the call; read it again after a command to see the change.
    QList<PanierItem> lignes() { return container.read(panierProvider); }
};

} // namespace

// Runs each command on a fresh starting cart and compares the whole resulting list, so an unwanted
// change to a neighbouring line or to the order also fails.
TEST_F(PanierTest, CommandsBuildTheExpectedCart)
{
    struct Cas {
        // One row of the table: a label for failure traces, the starting cart and tier, the
        // command, then the expected cart and return value.
        const char *nom;
        QList<PanierItem> depart;
        Tarif tarif;
        std::function<bool(PanierNotifier &)> commande;
        QList<PanierItem> attendu;
        bool retour = true;
    };
    // Gives commands without a useful result the bool signature of the table by returning true
    // after them. retirerUn has a real result, so its rows use a plain lambda. The action is
    // captured by copy because the returned lambda outlives this call.
    const auto fait = [](auto action) {
        return [action](PanierNotifier &p) {
            action(p);
            return true;
        };
    };
    // The two halves of bundle L1. Rows that try to change the quantity, price or discount of
    // either one expect both back untouched: a bundle line is frozen until its bundle is
    // dissolved.
    const PanierItem lot1 = dansLot(ligne(riz()), "L1", 900);
    const PanierItem lot2 = dansLot(ligne(savon(), 2), "L1", 900);
    // The rows fix the limits of each command. A discount is clamped to 0–100, so 150 becomes 100
    // and -5 becomes 0, while a price is stored as given, even -40. A quantity of 0 or less
    // removes an ordinary line. A serial line ignores quantities but accepts a price and a
    // discount. A position outside the cart does nothing. retirerUn takes from the last matching
    // line, skips bundle and serial lines, and returns false when it finds none.
    const std::vector<Cas> cas = {
        // Adding
        {"ajout au panier vide", {}, Tarif::normal, fait([](auto &p) { p.addProduit(riz()); }), {ligne(riz())}},
        {"même produit à l'unité : fusion", {ligne(riz())}, Tarif::normal, fait([](auto &p) { p.addProduit(riz()); }),
         {ligne(riz(), 2)}},
        {"niveau de base donné : fusion", {ligne(riz())}, Tarif::normal,
         fait([](auto &p) { p.addProduit(riz(), {.niveau = kBaseRiz}); }), {ligne(riz(), 2)}},
        {"au sac puis à l'unité : deux lignes", {rizAuSac()}, Tarif::normal, fait([](auto &p) { p.addProduit(riz()); }),
         {rizAuSac(), ligne(riz())}},
        {"au sac deux fois : fusion", {ligne(riz()), rizAuSac()}, Tarif::normal,
         fait([](auto &p) { p.addProduit(riz(), {.niveau = kSac}); }), {ligne(riz()), rizAuSac(2)}},
        {"ligne identique dans un lot : nouvelle ligne", {lot1}, Tarif::normal, fait([](auto &p) { p.addProduit(riz()); }),
         {lot1, ligne(riz())}},
        {"prix gardé malgré le tarif", {ligne(riz())}, Tarif::grossiste, fait([](auto &p) { p.addProduit(riz()); }),
         {ligne(riz(), 2)}},
        {"grossiste", {}, Tarif::grossiste, fait([](auto &p) { p.addProduit(riz()); }),
         {avec(ligne(riz()), [](auto &l) { l.prixUnitaire = 450; })}},
        {"grossiste à 0 : prix normal", {}, Tarif::grossiste, fait([](auto &p) { p.addProduit(savon()); }), {ligne(savon())}},
        {"grossiste absent : prix normal", {}, Tarif::grossiste,
         fait([](auto &p) { p.addProduit(produit("eau", "Eau", 250)); }), {ligne(produit("eau", "Eau", 250))}},
        {"revendeur au sac", {}, Tarif::revendeur, fait([](auto &p) { p.addProduit(riz(), {.niveau = kSac}); }),
         {avec(rizAuSac(), [](auto &l) { l.prixUnitaire = 5000; })}},
        {"grossiste du sac à 0", {}, Tarif::grossiste, fait([](auto &p) { p.addProduit(riz(), {.niveau = kSac}); }),
         {rizAuSac()}},
        // Serial numbers
        {"série : numéro rogné", {}, Tarif::normal, fait([](auto &p) { p.addProduit(telephone(), {.numeroSerie = u"  IMEI1 "_s}); }),
         {telephoneNumero("IMEI1")}},
        {"série : même numéro", {telephoneNumero("IMEI1")}, Tarif::normal,
         fait([](auto &p) { p.addProduit(telephone(), {.numeroSerie = u"IMEI1  "_s}); }), {telephoneNumero("IMEI1")}},
        {"série : deux numéros", {telephoneNumero("IMEI1")}, Tarif::normal,
         fait([](auto &p) { p.addProduit(telephone(), {.numeroSerie = u"IMEI2"_s}); }),
         {telephoneNumero("IMEI1"), telephoneNumero("IMEI2")}},
        {"série sans numéro", {}, Tarif::normal, fait([](auto &p) { p.addProduit(telephone()); }), {}},
        {"série numéro blanc", {}, Tarif::normal, fait([](auto &p) { p.addProduit(telephone(), {.numeroSerie = u"   "_s}); }),
         {}},
        {"série : le niveau ne compte pas, le tarif si", {}, Tarif::grossiste,
         fait([](auto &p) { p.addProduit(telephone(), {.niveau = kSac, .numeroSerie = u"IMEI3"_s}); }),
         {telephoneNumero("IMEI3", 58000)}},
        // Editing
        {"quantité", {ligne(riz())}, Tarif::normal, fait([](auto &p) { p.updateQuantite(0, 5); }), {ligne(riz(), 5)}},
        {"quantité 0 : retirée", {ligne(savon()), ligne(riz())}, Tarif::normal, fait([](auto &p) { p.updateQuantite(0, 0); }),
         {ligne(riz())}},
        {"quantité négative : retirée", {ligne(riz())}, Tarif::normal, fait([](auto &p) { p.updateQuantite(0, -2); }), {}},
        {"quantité d'une ligne série", {telephoneNumero("IMEI1")}, Tarif::normal,
         fait([](auto &p) { p.updateQuantite(0, 3); }), {telephoneNumero("IMEI1")}},
        {"quantité 0 d'une ligne série", {telephoneNumero("IMEI1")}, Tarif::normal,
         fait([](auto &p) { p.updateQuantite(0, 0); }), {telephoneNumero("IMEI1")}},
        {"quantité d'une ligne de lot", {lot1, lot2}, Tarif::normal, fait([](auto &p) { p.updateQuantite(1, 0); }),
         {lot1, lot2}},
        {"prix", {ligne(riz())}, Tarif::normal, fait([](auto &p) { p.updatePrix(0, 0); }),
         {avec(ligne(riz()), [](auto &l) { l.prixUnitaire = 0; })}},
        {"prix négatif", {ligne(riz())}, Tarif::normal, fait([](auto &p) { p.updatePrix(0, -40); }),
         {avec(ligne(riz()), [](auto &l) { l.prixUnitaire = -40; })}},
        {"prix d'une ligne série", {telephoneNumero("IMEI1")}, Tarif::normal, fait([](auto &p) { p.updatePrix(0, 55000); }),
         {telephoneNumero("IMEI1", 55000)}},
        {"prix d'une ligne de lot", {lot1, lot2}, Tarif::normal, fait([](auto &p) { p.updatePrix(0, 1); }), {lot1, lot2}},
        {"remise 150 %", {ligne(riz())}, Tarif::normal, fait([](auto &p) { p.updateRemise(0, 150); }),
         {avec(ligne(riz()), [](auto &l) { l.remise = 100; })}},
        {"remise -5 %", {avec(ligne(riz()), [](auto &l) { l.remise = 20; })}, Tarif::normal,
         fait([](auto &p) { p.updateRemise(0, -5); }), {ligne(riz())}},
        {"remise d'une ligne série", {telephoneNumero("IMEI1")}, Tarif::normal, fait([](auto &p) { p.updateRemise(0, 12.5); }),
         {avec(telephoneNumero("IMEI1"), [](auto &l) { l.remise = 12.5; })}},
        {"remise d'une ligne de lot", {lot1, lot2}, Tarif::normal, fait([](auto &p) { p.updateRemise(1, 10); }), {lot1, lot2}},
        {"position hors liste", {ligne(riz())}, Tarif::normal, fait([](auto &p) { p.updateQuantite(3, 2); }), {ligne(riz())}},
        // Removing
        {"retrait garde l'ordre", {ligne(riz()), ligne(savon()), telephoneNumero("I")}, Tarif::normal,
         fait([](auto &p) { p.remove(1); }), {ligne(riz()), telephoneNumero("I")}},
        {"retrait d'une ligne de lot : lot dissous", {ligne(savon()), lot1, dansLot(ligne(riz(), 3), "L1", 900)}, Tarif::normal,
         fait([](auto &p) { p.remove(2); }), {ligne(savon()), ligne(riz()), ligne(riz(), 3)}},
        {"dissolution d'un seul lot", {lot1, dansLot(ligne(savon()), "L2", 100), lot2}, Tarif::normal,
         fait([](auto &p) { p.dissoudreLot(u"L1"_s); }), {ligne(riz()), dansLot(ligne(savon()), "L2", 100), ligne(savon(), 2)}},
        {"un de moins : dernière ligne", {rizAuSac(), ligne(riz(), 2)}, Tarif::normal,
         [](auto &p) { return p.retirerUn(u"riz"_s); }, {rizAuSac(), ligne(riz())}},
        {"un de moins : quantité 1 retirée", {ligne(riz(), 2), rizAuSac()}, Tarif::normal,
         [](auto &p) { return p.retirerUn(u"riz"_s); }, {ligne(riz(), 2)}},
        {"un de moins : lot et série seulement", {lot1, telephoneNumero("I")}, Tarif::normal,
         [](auto &p) { return p.retirerUn(u"riz"_s) || p.retirerUn(u"tel"_s); }, {lot1, telephoneNumero("I")}, false},
        {"un de moins : produit absent", {ligne(riz())}, Tarif::normal, [](auto &p) { return p.retirerUn(u"eau"_s); },
         {ligne(riz())}, false},
        // Free lines
        {"ligne libre au nom blanc", {}, Tarif::normal, fait([](auto &p) { p.addLibre(u"   "_s, 1500); }),
         {libre("Autre article", 1500)}},
        {"deux lignes libres", {libre("Course", 500)}, Tarif::normal, fait([](auto &p) { p.addLibre(u" Course "_s, 500); }),
         {libre("Course", 500), libre("Course", 500)}},
        // Repricing
        {"vers grossiste", {ligne(riz()), ligne(savon()), rizAuSac()}, Tarif::normal,
         fait([](auto &p) { p.appliquerTarif(Tarif::grossiste); }),
         {avec(ligne(riz()), [](auto &l) { l.prixUnitaire = 450; }), ligne(savon()), rizAuSac()}},
        {"vers revendeur", {ligne(riz()), ligne(savon()), rizAuSac()}, Tarif::normal,
         fait([](auto &p) { p.appliquerTarif(Tarif::revendeur); }),
         {ligne(riz()), avec(ligne(savon()), [](auto &l) { l.prixUnitaire = 280; }),
          avec(rizAuSac(), [](auto &l) { l.prixUnitaire = 5000; })}},
        {"retour au normal, prix modifié à la main compris", {avec(ligne(riz()), [](auto &l) { l.prixUnitaire = 420; })},
         Tarif::grossiste, fait([](auto &p) { p.appliquerTarif(Tarif::normal); }), {ligne(riz())}},
        {"lot, libre et devis intouchés", {avec(lot1, [](auto &l) { l.prixUnitaire = 1; }), libre("Course", 500), simple("devis", 700)},
         Tarif::normal, fait([](auto &p) { p.appliquerTarif(Tarif::grossiste); }),
         {avec(lot1, [](auto &l) { l.prixUnitaire = 1; }), libre("Course", 500), simple("devis", 700)}},
        {"tarif et remise gardés : la remise reste", {avec(ligne(riz(), 3), [](auto &l) { l.remise = 10; })}, Tarif::normal,
         fait([](auto &p) { p.appliquerTarif(Tarif::grossiste); }),
         {avec(ligne(riz(), 3), [](auto &l) {
             l.remise = 10;
             // Repricing replaces only the unit price, 500 to 450; the quantity of 3 and the 10 %
             // discount carry over.
             l.prixUnitaire = 450;
         })}},
        // Whole cart
        {"vider", {ligne(riz()), lot1}, Tarif::normal, fait([](auto &p) { p.clear(); }), {}},
        {"remplacer", {ligne(riz())}, Tarif::normal, fait([](auto &p) { p.remplacer({simple("devis", 700, 2)}); }),
         {simple("devis", 700, 2)}},
    };

    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The cart is set before the tier and before the listener is attached, so neither step is
        // counted below. Setting the tier provider directly does not reprice the cart, which lets
        // a row start at normal prices under another tier.
        panier().remplacer(c.depart);
        container.read(tarifProvider.notifier()).set(c.tarif);
        int notifications = 0;
        // The subscription is held in a variable to last through the command and end with this
        // iteration; otherwise counts from one row could reach the next.
        auto abonnement = container.listen(panierProvider, [&](const QList<PanierItem> &) { ++notifications; });
        EXPECT_EQ(c.commande(panier()), c.retour);
        EXPECT_EQ(lignes(), c.attendu);
        // Each command replaces the cart at most once: no watcher sees a half-done change.
        EXPECT_EQ(notifications, c.depart == c.attendu ? 0 : 1);
    }
}

TEST_F(PanierTest, BundlesGroupTheChosenLinesUnderOneNewIdentifier)
{
    // The third line has a 5 % discount of its own, to show later that bundling does not erase it.
    const QList<PanierItem> depart = {ligne(riz()), ligne(savon()), avec(ligne(riz(), 2), [](auto &l) { l.remise = 5; })};
    // A bundle needs at least two different lines. {1, 1} has two entries but names one line, so
    // it is refused like {1} and the empty list.
    for (const QList<int> &positions : {QList<int>{1}, QList<int>{1, 1}, QList<int>{}}) {
        panier().remplacer(depart);
        panier().creerLot(positions, u"Promo"_s, 900);
        EXPECT_EQ(lignes(), depart) << positions.size();
    }

    panier().creerLot({0, 2, 2}, u"Promo"_s, 1200);
    const auto apres = lignes();
    ASSERT_EQ(apres.size(), 3);
    // This is the first identifier of the source, so the three refused attempts above did not use
    // one up.
    EXPECT_EQ(apres[0].lotId, Testing::FakeUuidSource::numbered(1));
    EXPECT_EQ(apres[2].lotId, Testing::FakeUuidSource::numbered(1));
    // The line between the two chosen ones stays out of the bundle, and the bundled lines keep
    // their places around it.
    EXPECT_EQ(apres[1], depart[1]);
    for (int i : {0, 2}) {
        // Starts from the original line and sets just the three bundle fields, so comparing whole
        // lines proves that nothing else moved.
        PanierItem attendu = depart[i];
        attendu.lotId = apres[0].lotId;
        attendu.lotNom = u"Promo"_s;
        attendu.lotPrixTotal = 1200;
        EXPECT_EQ(apres[i], attendu) << "the line discount and every other field stay";
    }

    // A second bundle over a line of the first moves it, under another identifier.
    panier().creerLot({1, 2}, u"Autre"_s, 500);
    const auto ensuite = lignes();
    EXPECT_EQ(ensuite[0].lotId, Testing::FakeUuidSource::numbered(1));
    EXPECT_EQ(ensuite[1].lotId, Testing::FakeUuidSource::numbered(2));
    EXPECT_EQ(ensuite[2].lotId, Testing::FakeUuidSource::numbered(2));

    // `remove` on a bundle line keeps every line, none in a bundle any more.
    panier().remove(2);
    EXPECT_EQ(lignes().size(), 3);
    // Dissolving clears the identifier on both lines of the second bundle, not just on the line
    // passed to remove.
    EXPECT_FALSE(lignes()[1].lotId || lignes()[2].lotId);
}

// The listener counts cart replacements, which separates a tier choice that does nothing from one
// that rewrites the same prices.
TEST_F(PanierTest, ChoosingATierRepricesOnceAndTheSameTierChangesNothing)
{
    panier().remplacer({ligne(riz()), ligne(savon())});
    int notifications = 0;
    // Attached after the cart is filled, so the count starts at 0.
    auto abonnement = container.listen(panierProvider, [&](const QList<PanierItem> &) { ++notifications; });

    // Normal is already the current tier, so the cart must not be replaced.
    choisirTarif(container, Tarif::normal);
    EXPECT_EQ(notifications, 0);

    choisirTarif(container, Tarif::grossiste);
    EXPECT_EQ(container.read(tarifProvider), Tarif::grossiste);
    EXPECT_EQ(lignes()[0].prixUnitaire, 450);
    // Two lines are gone through but the cart is replaced once. Rice goes to 450; soap has a
    // wholesale price of 0 and keeps its normal price.
    EXPECT_EQ(notifications, 1);

    panier().updatePrix(0, 400); // edited by hand
    // Choosing the tier already in force must not reprice, or the 400 entered by hand would go
    // back to 450. The count of 2 is the first repricing plus the manual edit.
    choisirTarif(container, Tarif::grossiste);
    EXPECT_EQ(lignes()[0].prixUnitaire, 400);
    EXPECT_EQ(notifications, 2);

    panier().addProduit(riz(), {.niveau = kSac});
    // The sack does not merge with the rice sold by the kilo, so it lands at position 2, after the
    // two starting lines.
    EXPECT_EQ(lignes()[2].prixUnitaire, 5500) << "a wholesale price of 0 falls back to the normal price";
}

TEST_F(PanierTest, LinesHaveValueSemanticsAndAReadableForm)
{
    const PanierItem a = rizAuSac();
    PanierItem b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // A missing tier price is not the same as a known one, so clearing this optional field must
    // make the lines unequal.
    b.prixRevendeur.reset();
    EXPECT_NE(a, b);
    QSet<PanierItem> ensemble{a, b, a};
    // The second copy of the line is dropped as a duplicate, which needs equality and hash to
    // agree.
    EXPECT_EQ(ensemble.size(), 2);
    PanierItem zero = libre("x", 0.0);
    PanierItem moinsZero = libre("x", -0.0);
    // 0.0 and -0.0 compare equal, so they must also hash alike; otherwise a set could hold the
    // same line twice.
    EXPECT_EQ(qHash(zero), qHash(moinsZero));

    // Unset optional fields print as null while a price of 0 prints as 0, so the text keeps the
    // difference between no wholesale price and a zero one.
    EXPECT_EQ(a.toString(),
              u"PanierItem(produitId: riz, nom: Riz (Sac), prixUnitaire: 5500, prixAchat: 1800, quantite: 1, remise: 0, "
              "lotId: null, lotNom: null, lotPrixTotal: null, numeroSerie: null, conditionnementId: sac, "
              "conditionnementNom: Sac, facteur: 12, unite: kg, prixNormal: 5500, prixGrossiste: 0, prixRevendeur: 5000)"_s);
    EXPECT_TRUE(telephoneNumero("I").estSerialise());
    // An empty serial number counts as none: the line is treated as an ordinary one.
    EXPECT_FALSE(avecSerie(ligne(riz()), "").estSerialise());
    // The margin is taken after the line discount: 500 less 10 % is 450, minus the purchase price
    // of 150 leaves 300.
    EXPECT_DOUBLE_EQ(avec(ligne(riz()), [](auto &l) { l.remise = 10; }).margeUnitaire(), 300);

    // Built from the product name alone; the exception puts it in the message and also returns it
    // separately, so a caller need not extract it from the text.
    const ImeiManquantException refus(u"Itel A70"_s);
    EXPECT_EQ(refus.message(), u"Choisissez le numéro IMEI de « Itel A70 » avant d'encaisser : retirez l'article puis "
                               "ajoutez-le depuis le catalogue ou par scan."_s);
    EXPECT_EQ(refus.produitNom(), u"Itel A70"_s);
}

