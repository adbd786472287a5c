// The rules of a transfer that need no screen: how a slip's state and lines read, the code a
// scanned text carries, the sending form's levels and bounds, and the stock a sending takes out
// as the server recorded it.
#include "features/arrivages/arrivages.h"
#include "features/arrivages/operations_serveur.h"
#include "features/arrivages/transferts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Remote::LigneTransfert;
using Remote::Transfert;

// Leaving recue out means the line has not been received, which is not the same as 0 received. The
// niveau argument only gives the level's name and no factor is set. The line id comes from the
// quantity, so two lines of equal quantity share an id.
LigneTransfert ligne(int quantite, std::optional<int> recue = std::nullopt, std::optional<QString> niveau = std::nullopt)
{
    return {.produitId = u"savon"_s, .produitNom = u"Savon"_s, .quantite = quantite, .conditionnementNom = niveau,
            .quantiteRecue = recue, .ligneId = u"l"_s + QString::number(quantite)};
}

// The braces value-initialise the struct, so fields not set here don't hold garbage. An omitted
// name falls back to the id, which lets tests that ignore names pass two arguments.
Local::LocalProduit produit(const QString &id, qint64 stock, bool serie = false, const QString &nom = {})
{
    Local::LocalProduit p{};
    p.id = id;
    p.boutiqueId = u"b1"_s;
    p.nom = nom.isEmpty() ? id : nom;
    p.stockActuel = stock;
    p.gereParSerie = serie;
    p.suiviStock = true;
    p.unite = u"Pièce"_s;
    return p;
}

// The factor is the number of pieces in one unit of the level. Tests pick levels by position, 0
// for the piece and 1 for the carton, so the order matters. The piece level has no id.
std::vector<Catalogue::NiveauVente> pieceEtCarton()
{
    return {{.nom = u"Pièce"_s, .facteur = 1}, {.id = u"carton"_s, .nom = u"Carton"_s, .facteur = 12}};
}

TEST(StatutDuBon, EachStateHasItsTextStampAndColour)
{
    struct Cas {
        QString statut;
        QList<LigneTransfert> lignes;
        QString texte;
        QString tampon;
        QRgb couleur;
    };
    // The shortage wording counts short lines, not missing pieces: 1 received of 3 leaves two
    // pieces missing, yet one short line still reads "un article". The second ECART case has two
    // short lines and takes the plural. ARCHIVE, which has no wording of its own, reads as
    // received even without lines.
    const std::vector<Cas> cas{
        {u"EN_ROUTE"_s, {ligne(3)}, u"En route"_s, u"EN ROUTE"_s, 0xB86E00},
        {u"ECART"_s, {ligne(3, 1), ligne(2, 2)}, u"Reçu, il manque un article"_s, u"REÇU · MANQUANT"_s, 0xC62828},
        {u"ECART"_s, {ligne(3, 1), ligne(2, 0)}, u"Reçu, il manque des articles"_s, u"REÇU · MANQUANT"_s, 0xC62828},
        {u"ANNULE"_s, {ligne(3)}, u"Annulé"_s, u"ANNULÉ"_s, 0x776B61},
        {u"RECU"_s, {ligne(3, 3)}, u"Reçu"_s, u"REÇU"_s, 0x1B6B2F},
        {u"ARCHIVE"_s, {}, u"Reçu"_s, u"REÇU"_s, 0x1B6B2F},
    };
    for (const Cas &c : cas) {
        Transfert t;
        t.statut = c.statut;
        t.lignes = c.lignes;
        const Arrivages::StatutBon s = Arrivages::statutDuBon(t);
        EXPECT_EQ(s.texte, c.texte) << c.statut.toStdString();
        EXPECT_EQ(s.tampon, c.tampon) << c.statut.toStdString();
        // QColor built from a QRgb ignores the alpha byte, so these six-digit values compare as
        // opaque colours.
        EXPECT_EQ(s.couleur, QColor(c.couleur)) << c.statut.toStdString();
    }
}

TEST(LignesDuBon, QuantitiesReadInTheLineLevelAndArticlesAddUpWhateverTheLevel)
{
    // The level name is lowercased and takes its plural from the quantity. A line without a level
    // shows the bare number.
    EXPECT_EQ(Arrivages::texteLigne(ligne(2, std::nullopt, u"Carton"_s)), u"2 cartons × Savon"_s);
    EXPECT_EQ(Arrivages::texteLigne(ligne(1, std::nullopt, u"Carton"_s)), u"1 carton × Savon"_s);
    EXPECT_EQ(Arrivages::texteLigne(ligne(3)), u"3 × Savon"_s);
    Transfert t;
    t.lignes = {ligne(2, std::nullopt, u"Carton"_s), ligne(3)};
    // Units are added as written, 2 cartons + 3 = 5, without converting cartons to pieces.
    EXPECT_EQ(Arrivages::articlesDuBon(t), 5);
    EXPECT_FALSE(Arrivages::ligneCourte(ligne(3))) << "not received yet";
    EXPECT_TRUE(Arrivages::ligneCourte(ligne(3, 1)));
}

TEST(CodeDuBon, TheQrPrefixIsDroppedAndAnyOtherTextIsTheCode)
{
    // Only the prefix goes; the space inside the code stays.
    EXPECT_EQ(Arrivages::codeDuBon(u"kovalu:bon:K7 X1"_s), u"K7 X1"_s);
    EXPECT_EQ(Arrivages::codeDuBon(u"K7 X1"_s), u"K7 X1"_s);
    EXPECT_EQ(Arrivages::codeDuBon(u"KOVALU:BON:K7"_s), u"KOVALU:BON:K7"_s) << "the prefix as written only";
    EXPECT_EQ(Arrivages::texteQrBon(u"K7"_s), u"kovalu:bon:K7"_s);
}

// The form remembers a quantity and a chosen level per product id, while the stock and the levels
// are handed in on each call. The maximum therefore has to be computed again after a level change,
// before the next call to changer.
TEST(FormulaireTransfert, TheLevelFollowsTheStockAndBoundsTheQuantity)
{
    const auto niveaux = pieceEtCarton();
    Arrivages::FormulaireTransfert f;
    const auto vingtCinq = produit(u"a"_s, 25);
    // With no level chosen yet, the form proposes the carton because 25 / 12 gives 2 whole
    // cartons, with one piece left over.
    ASSERT_EQ(f.niveauDe(vingtCinq, niveaux)->facteur, 12) << "25 pieces fill two cartons";
    EXPECT_EQ(f.max(vingtCinq, niveaux), 2);
    for (int i = 0; i < 4; ++i)
        f.changer(u"a"_s, +1, f.max(vingtCinq, niveaux));
    EXPECT_EQ(f.quantite(u"a"_s), 2) << "plus stops at 2 cartons";
    // The number is kept, not the goods: 2 cartons, or 24 pieces, become 2 pieces. The bound then
    // rises from 2 to the full 25.
    f.changerNiveau(vingtCinq, niveaux[0]);
    EXPECT_EQ(f.quantite(u"a"_s), 2) << "the piece level keeps 2";
    EXPECT_EQ(f.max(vingtCinq, niveaux), 25);
    f.changerNiveau(vingtCinq, niveaux[1]);
    // A large step is cut to the bound rather than refused, so 2 + 30 ends at 2.
    f.changer(u"a"_s, +30, f.max(vingtCinq, niveaux));
    EXPECT_EQ(f.quantite(u"a"_s), 2);

    EXPECT_EQ(f.niveauDe(produit(u"b"_s, 10), niveaux)->facteur, 1) << "10 pieces do not fill a carton";
    EXPECT_EQ(f.niveauDe(produit(u"c"_s, 0), niveaux)->facteur, 1) << "nothing in stock: the first level";
    EXPECT_EQ(f.max(produit(u"c"_s, 0), niveaux), 0);
    EXPECT_FALSE(f.niveauDe(produit(u"d"_s, 7), {})) << "no levels";
    EXPECT_EQ(f.max(produit(u"d"_s, 7), {}), 7) << "without levels, the stock";

    // Switching to a level the stock cannot fill once takes the product out.
    Arrivages::FormulaireTransfert g;
    const auto onze = produit(u"e"_s, 11);
    // 11 pieces do not fill a carton, so the form starts at the piece level with a bound of 11 and
    // accepts 3. In cartons the bound is 11 / 12 = 0, which clears the quantity and leaves the
    // form empty.
    g.changer(u"e"_s, +3, g.max(onze, niveaux));
    g.changerNiveau(onze, niveaux[1]);
    EXPECT_EQ(g.quantite(u"e"_s), 0);
    EXPECT_TRUE(g.vide());
}

TEST(FormulaireTransfert, TotalCountsLevelUnitsInTheOrderFirstGiven)
{
    Arrivages::FormulaireTransfert f;
    f.changer(u"savon"_s, +3, 10);
    f.changer(u"riz"_s, +2, 10);
    // Reaching zero removes the entry, so the next call adds savon again behind riz. The total is
    // 3 + 2 = 5, whatever each product's level holds.
    f.changer(u"savon"_s, -3, 10);
    f.changer(u"savon"_s, +3, 10);
    EXPECT_EQ(f.total(), 5);
    const QList<std::pair<QString, int>> attendu{{u"riz"_s, 2}, {u"savon"_s, 3}};
    EXPECT_EQ(f.quantites(), attendu) << "a product taken out and put back goes last";
}

TEST(FormulaireTransfert, OnlyProductsThatCanLeaveAreOfferedByName)
{
    // The serial-tracked phone is left out despite its stock of 3, and Vide because it has none.
    // The other two are given as savon then Riz, so the expected order shows the sort by name.
    const std::vector<Local::LocalProduit> produits{produit(u"t"_s, 3, true, u"Téléphone"_s), produit(u"v"_s, 0, false, u"Vide"_s),
                                                    produit(u"s"_s, 4, false, u"savon"_s), produit(u"r"_s, 1, false, u"Riz"_s)};
    const auto tous = Arrivages::FormulaireTransfert::produitsProposes(Local::ListeProduits(produits), QString());
    // ASSERT stops the test here on a wrong size, before the indexing below could read past the
    // end.
    ASSERT_EQ(tous.size(), 2u);
    EXPECT_EQ(tous[0].nom, u"Riz"_s);
    EXPECT_EQ(tous[1].nom, u"savon"_s);
    // The search text is trimmed and matched without regard to case.
    const auto cherches = Arrivages::FormulaireTransfert::produitsProposes(Local::ListeProduits(produits), u"  SAV "_s);
    ASSERT_EQ(cherches.size(), 1u);
    EXPECT_EQ(cherches[0].id, u"s"_s);
}

TEST(StockEnvoye, TheEchoFollowsTheRecordedLinesNotTheRequest)
{
    const QList<Arrivages::ArticleEnvoye> envoyes{
        {.produitId = u"savon"_s, .nom = u"Savon"_s, .quantite = 2, .conditionnementId = u"carton"_s, .facteur = 12},
        {.produitId = u"riz"_s, .nom = u"Riz"_s, .quantite = 3}};
    struct Cas {
        const char *nom;
        QList<LigneTransfert> lignes;
        Arrivages::ChangementsStock echo;
        bool different;
    };
    // The id doubles as the product name, so texts built from these lines show a lowercase
    // "savon". An empty factor stands for an answer that does not state one.
    const auto enregistree = [](const char *id, int quantite, std::optional<int> facteur, std::optional<QString> niveau = {}) {
        return LigneTransfert{.produitId = QString::fromLatin1(id), .produitNom = QString::fromLatin1(id), .quantite = quantite,
                              .conditionnementNom = niveau, .facteur = facteur};
    };
    // The echo is quantity times factor, summed per product and negated: 2 × 12 gives -24. A
    // missing factor is taken from the article sent, and sel, which was not sent, counts as 4
    // single pieces. The comparison is also made in pieces, so 24 × 1, or 1 × 12 + 12 × 1, equals
    // the 2 cartons sent.
    const std::vector<Cas> cas{
        {"as sent", {enregistree("savon", 2, 12, u"Carton"_s), enregistree("riz", 3, 1)}, {{u"savon"_s, -24}, {u"riz"_s, -3}}, false},
        {"no factor in the answer: the level sent", {enregistree("savon", 2, {}, u"Carton"_s), enregistree("riz", 3, {})},
         {{u"savon"_s, -24}, {u"riz"_s, -3}}, false},
        {"the same goods in another level", {enregistree("savon", 24, 1), enregistree("riz", 3, 1)}, {{u"savon"_s, -24}, {u"riz"_s, -3}}, false},
        {"an earlier sending", {enregistree("savon", 1, 12, u"Carton"_s)}, {{u"savon"_s, -12}}, true},
        {"a product that was not sent", {enregistree("savon", 2, 12), enregistree("riz", 3, 1), enregistree("sel", 4, {})},
         {{u"savon"_s, -24}, {u"riz"_s, -3}, {u"sel"_s, -4}}, true},
        {"two lines of one product", {enregistree("savon", 1, 12), enregistree("savon", 12, 1), enregistree("riz", 3, 1)},
         {{u"savon"_s, -24}, {u"riz"_s, -3}}, false},
    };
    for (const Cas &c : cas) {
        Transfert reponse;
        reponse.lignes = c.lignes;
        EXPECT_EQ(Arrivages::stockEnvoye(reponse, envoyes), c.echo) << c.nom;
        const QStringList different = Arrivages::envoiDifferent(reponse, envoyes);
        EXPECT_EQ(!different.isEmpty(), c.different) << c.nom;
    }

    Transfert anterieur;
    anterieur.lignes = {enregistree("savon", 1, 12, u"Carton"_s)};
    // The result lists what was recorded, in the line's own level and name. The riz that is absent
    // from the answer gets no entry.
    EXPECT_EQ(Arrivages::envoiDifferent(anterieur, envoyes), QStringList{u"1 carton × savon"_s});
    Transfert sansProduit;
    sansProduit.lignes = {LigneTransfert{.produitNom = u"Savon"_s, .quantite = 2, .facteur = 12},
                          LigneTransfert{.produitNom = u"Riz"_s, .quantite = 3}};
    EXPECT_TRUE(Arrivages::envoiDifferent(sansProduit, envoyes).isEmpty()) << "recognised by name";
}

TEST(StockEnvoye, AnAnswerWithoutProductIdentifiersStillLowersTheStockThatLeft)
{
    const QList<Arrivages::ArticleEnvoye> envoyes{
        {.produitId = u"savon"_s, .nom = u"Savon"_s, .quantite = 2, .conditionnementId = u"carton"_s, .facteur = 12},
        {.produitId = u"riz"_s, .nom = u"Riz"_s, .quantite = 3}};
    struct Cas {
        const char *nom;
        QList<LigneTransfert> lignes;
        Arrivages::ChangementsStock echo;
    };
    // Without ids, lines are matched to the sent articles by name. In the last case the recorded
    // carton wins for savon, 1 × 12 = 12 instead of 24, while riz, which no line names, is lowered
    // by the 3 sent. "Sel fin" has no id to apply a change to, so it adds nothing to the echo.
    const std::vector<Cas> cas{
        {"lines named as sent", {{.produitNom = u"Savon"_s, .quantite = 2, .facteur = 12}, {.produitNom = u"Riz"_s, .quantite = 3}},
         {{u"savon"_s, -24}, {u"riz"_s, -3}}},
        {"named lines without factors: the levels sent", {{.produitNom = u"Savon"_s, .quantite = 2}, {.produitNom = u"Riz"_s, .quantite = 3}},
         {{u"savon"_s, -24}, {u"riz"_s, -3}}},
        {"no lines at all: the sending as sent", {}, {{u"savon"_s, -24}, {u"riz"_s, -3}}},
        {"a line that names nothing sent: the rest as sent",
         {{.produitNom = u"Savon"_s, .quantite = 1, .facteur = 12}, {.produitNom = u"Sel fin"_s, .quantite = 4}},
         {{u"savon"_s, -12}, {u"riz"_s, -3}}},
    };
    for (const Cas &c : cas) {
        Transfert reponse;
        reponse.lignes = c.lignes;
        EXPECT_EQ(Arrivages::stockEnvoye(reponse, envoyes), c.echo) << c.nom;
    }
}

} // namespace
} // namespace Kovalu::Testing
