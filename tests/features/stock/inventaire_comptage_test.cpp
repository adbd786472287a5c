// The counting screen's rules: filters and their empty notes, what a scan opens, and the
// quantity sheets' bounded arithmetic.
#include "features/stock/inventaire_comptage.h"
#include "features/stock/stock.h"
#include "shared/impression/codes_barres.h"
#include "shared/scanner/decodeur_codes.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

using namespace Catalogue;
namespace {

Local::LocalProduit article(const QString &id, const QString &nom, std::optional<QString> rayon = std::nullopt,
                            std::optional<QString> code = std::nullopt)
{
    Local::LocalProduit p;
    p.id = id;
    p.nom = nom;
    p.categorieId = rayon;
    p.codeBarre = code;
    p.unite = u"pièce"_s;
    return p;
}
Local::ComptageInventaire compte(const QString &id, qint64 quantite)
{
    return {.boutiqueId = u"b1"_s, .produitId = id, .inventaireIdLocal = u"i"_s, .quantiteComptee = quantite};
}
// filtrer returns positions in produits(), not products. They are turned into names here so that
// both the content and the order of a result can be compared.
QStringList noms(const ListeComptage &liste, const FiltresComptage &filtres, const QSet<QString> &comptes)
{
    QStringList n;
    for (int i : liste.filtrer(filtres, comptes))
        n << liste.produits()[size_t(i)].nom;
    return n;
}

TEST(ListeComptageTest, FiltersByStateShelfAndSearch)
{
    // The second argument lists the shelves the shop still has. "disparu" is not among them, so
    // Savon counts as having no shelf.
    const ListeComptage liste({article(u"a"_s, u"Crème"_s, u"r1"_s, u"123"_s), article(u"b"_s, u"Riz"_s),
                               article(u"c"_s, u"Savon"_s, u"disparu"_s), article(u"d"_s, u"Sucre"_s, u"r1"_s)},
                              {u"r1"_s});
    const QSet<QString> comptes{u"b"_s};
    struct Cas {
        FiltresComptage filtres;
        QStringList attendus;
    };
    // The default filter keeps what is not yet counted, hence Riz is missing from the first row.
    // The search ignores case, accents and surrounding spaces. A barcode must match in full: "123"
    // finds Crème, "12" finds nothing.
    const std::vector<Cas> cas{
        {{}, {u"Crème"_s, u"Savon"_s, u"Sucre"_s}},
        {{.filtre = FiltreComptage::comptes}, {u"Riz"_s}},
        {{.filtre = FiltreComptage::tous, .recherche = u" CREME "_s}, {u"Crème"_s}},
        {{.filtre = FiltreComptage::tous, .recherche = u"123"_s}, {u"Crème"_s}},
        {{.filtre = FiltreComptage::tous, .recherche = u"12"_s}, {}},
        // Without a category or with one the shop no longer has.
        {{.filtre = FiltreComptage::tous, .rayon = u""_s}, {u"Riz"_s, u"Savon"_s}},
        {{.filtre = FiltreComptage::tous, .rayon = u"r1"_s}, {u"Crème"_s, u"Sucre"_s}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(noms(liste, c.filtres, comptes), c.attendus) << c.filtres.recherche.toStdString();
}

TEST(ListeComptageTest, EmptyNoteDependsOnFilterAndSearch)
{
    const ListeComptage vide({}, {});
    EXPECT_TRUE(vide.filtrer({}, {}).empty());
    EXPECT_EQ(noteListeVide({}), u"Tout est compté ! Passez à « Voir le résultat »."_s);
    EXPECT_EQ(noteListeVide({.filtre = FiltreComptage::comptes}), u"Aucun produit trouvé."_s);
    EXPECT_EQ(noteListeVide({.filtre = FiltreComptage::tous}), u"Aucun produit trouvé."_s);
    // With a search typed, an empty list does not prove that everything is counted, so the
    // congratulation is held back.
    EXPECT_EQ(noteListeVide({.recherche = u"x"_s}), u"Aucun produit trouvé."_s);
}

TEST(ProduitDuCodeTest, AScanAddsOneUnitOrOnePackToTheRunningCount)
{
    const std::vector<Local::LocalProduit> comptables{article(u"riz"_s, u"Riz"_s, {}, u"111"_s), article(u"eau"_s, u"Eau"_s, {}, u"222"_s)};
    ConditionnementsParProduit emballages;
    emballages[u"eau"_s].push_back({.id = u"c24"_s, .boutiqueId = u"b1"_s, .produitId = u"eau"_s, .nom = u"carton"_s, .facteur = 24,
                                    .codeBarre = u"CARTON24"_s});
    const std::vector<Local::ComptageInventaire> comptages{compte(u"riz"_s, 12), compte(u"eau"_s, 30)};

    // The result is the new total to propose, not the increment: 12 already counted + 1 = 13.
    // Without an earlier count, as on the next line, it starts from 0 and gives 1.
    EXPECT_EQ(produitDuCode(u"111"_s, comptables, emballages, comptages)->quantite, 13);
    EXPECT_EQ(produitDuCode(u"222"_s, comptables, emballages, {})->quantite, 1);
    // The stored code is "CARTON24", so this also checks that case is ignored.
    const auto carton = produitDuCode(u"carton24"_s, comptables, emballages, comptages);
    ASSERT_TRUE(carton);
    EXPECT_EQ(carton->produit.id, u"eau"_s);
    // A pack's code leads to its product and adds the whole pack: 30 + 24 = 54.
    EXPECT_EQ(carton->quantite, 54);
    // A serial product is never among the countable ones, so its code finds nothing.
    EXPECT_FALSE(produitDuCode(u"IMEI"_s, comptables, emballages, comptages));
    EXPECT_FALSE(produitDuCode(u""_s, comptables, emballages, comptages));

    // The levels run from the largest pack to the single unit, and the quantities below follow
    // that order.
    const auto niveaux = niveauxDeVente(carton->produit, emballages.value(u"eau"_s));
    ASSERT_EQ(niveaux.size(), 2u);
    // 54 = 2 × 24 + 6. The next line but one goes the other way: 2 × 24 + 5 = 53.
    EXPECT_EQ(repartirParNiveaux(54, niveaux), (std::vector<qint64>{2, 6}));
    EXPECT_EQ(repartirParNiveaux(0, niveaux), (std::vector<qint64>{0, 0}));
    EXPECT_EQ(totalDesNiveaux({u"2"_s, u"5"_s}, niveaux), 53);
    EXPECT_EQ(totalDesNiveaux({u""_s, u"x"_s}, niveaux), 0);
    // 999999999999999999 × 24 would exceed a 64-bit integer, so the entry has to be bounded before
    // or while it is multiplied.
    EXPECT_LE(totalDesNiveaux({u"999999999999999999"_s, u"999999"_s}, niveaux), std::numeric_limits<int>::max())
        << "an overlong entry cannot overflow the total";
}

// An EAN-13 beginning with 0 also reads as a 12-digit UPC-A; the count must still find it.
TEST(ProduitDuCodeTest, ACameraReadEan13BeginningWithZeroFindsItsProduct)
{
    const QString code = u"0928505214671"_s;
    ASSERT_TRUE(Shared::Impression::estEan13Valide(code));
    constexpr int kModule = 3;
    constexpr int kMarge = 40;
    // An EAN-13 is 95 modules wide. The integer division gives 2 × 40 / 3 = 26 more modules, so
    // the image is 121 × 3 = 363 pixels wide. The bars take 285, which leaves 40 white pixels on
    // the left and 38 on the right as quiet zones for the reader.
    QImage image((95 + 2 * kMarge / kModule) * kModule, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Light elements need no drawing because the image is already white.
    for (const auto &barre : Shared::Impression::elementsCode(code))
        if (barre.sombre)
            p.fillRect(QRectF(kMarge + barre.gauche * kModule, 30, barre.largeur * kModule, 140), Qt::black);
    // Painting must be finished before the image is handed to the reader.
    p.end();
    const QStringList lus = Shared::Scanner::lireCodes(image);
    ASSERT_EQ(lus.size(), 1);

    const std::vector<Local::LocalProduit> comptables{article(u"the"_s, u"Thé"_s, {}, code)};
    // The lookup takes what the reader returned, not the original string, so it must work even if
    // the leading zero was dropped.
    const auto trouve = produitDuCode(lus.front(), comptables, {}, {});
    ASSERT_TRUE(trouve) << lus.front().toStdString();
    EXPECT_EQ(trouve->produit.id, u"the"_s);
}

TEST(QuantiteAjusteeTest, StaysWithinTheFieldsRange)
{
    EXPECT_EQ(quantiteAjustee(u""_s, -1), 0);
    EXPECT_EQ(quantiteAjustee(u""_s, 1), 1);
    // The upper bound is 999999, and adding 1 to it leaves it unchanged.
    EXPECT_EQ(quantiteAjustee(u"999999"_s, 1), 999999);
    EXPECT_EQ(quantiteAjustee(u"abc"_s, 1), 1);
    // The text has too many digits for a 64-bit integer, so it is read as 0 and 0 + 1 = 1, not
    // clamped to the upper bound.
    EXPECT_EQ(quantiteAjustee(u"99999999999999999999999"_s, 1), 1) << "unreadable counts as 0";
}

} // namespace
} // namespace Kovalu::Stock
