// The product analysis: where the header is, which column holds which field, how shops write
// numbers and barcodes, and what each row becomes (retained, corrected or set aside).
#include "features/importation/analyse_import.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {
namespace {

// Neither space can be told from an ordinary one in an editor, so both are spelt by code point.
// They separate thousands in the numbers read, and kFine is also the separator expected in a price
// added to a name.
const QString kNbsp = QString(QChar(0x00A0));
const QString kFine = QString(QChar(0x202F));

// Leaving forcees out makes the analysis search for the header row. Passing a value, even an empty
// one, makes the first row the header, so std::nullopt and Forcees{} are not interchangeable here.
AnalyseImport<ProduitImporte> analyser(const Table &table, const QStringList &nomsExistants = {}, const QSet<QString> &codes = {},
                                       const std::optional<Forcees> &forcees = std::nullopt)
{
    return analyserProduits(table, codes, forcees, nomsExistants);
}

// Each row as "n: nom" for a retained row (with "[remarque]" when corrected) or "n: ✗ raison".
QStringList resume(const AnalyseImport<ProduitImporte> &a)
{
    QStringList lignes;
    for (const auto &l : a.lignes) {
        // Exactly one of valeur and raison is set, which is why the other branch reads raison
        // without testing it. The last test of this file checks that rule over 300 rows.
        if (l.valeur)
            lignes << u"%1: %2"_s.arg(l.numero).arg(l.valeur->nom) + (l.remarque ? u" ["_s + *l.remarque + u']' : QString());
        else
            lignes << u"%1: ✗ %2"_s.arg(l.numero).arg(*l.raison);
    }
    return lignes;
}

TEST(NormaliserTitre, FoldsFrenchAccentsAndKeepsOnlyLettersAndDigits)
{
    // Spaces, brackets, hyphens and the typographic apostrophe vanish, so spelling variants of one
    // title compare equal. The ligature Œ becomes the two letters oe.
    EXPECT_EQ(normaliserTitre(u"Prix d’achat (HT)"_s), u"prixdachatht"_s);
    EXPECT_EQ(normaliserTitre(u"Code-barres"_s), u"codebarres"_s);
    EXPECT_EQ(normaliserTitre(u"ŒUVRE Éco Ça"_s), u"oeuvreecoca"_s);
}

TEST(Colonnes, HeaderSearchAndTheExactThenPrefixPasses)
{
    struct Cas {
        const char *nom;
        QStringList entete;
        // A choice ties a field to a column index counted from 0. std::nullopt means the user
        // wants the field left out, so the automatic passes must not fill it again.
        Forcees forcees;
        // Compared as a whole map: a field recognised by mistake fails the case just as a missing
        // one does.
        QHash<QString, int> attendu;
    };
    // A column serves one field at most, and choices are placed before any title is matched. With
    // Nom, Prix, Prix d’achat and prixVente forced to 2, prixAchat loses its column and Prix stays
    // unused, since prixVente already has one. Without that choice the exact title Prix takes
    // prixVente, which leaves column 2 to prixAchat. A choice of column 7 or -1, or of a column
    // already taken, is dropped without an error.
    const std::vector<Cas> cas{
        {"préfixe", {u"Désignation"_s, u"Prix de vente TTC"_s}, {}, {{u"nom"_s, 0}, {u"prixVente"_s, 1}}},
        {"PV seulement exact", {u"Nom"_s, u"PV"_s, u"PVX"_s}, {}, {{u"nom"_s, 0}, {u"prixVente"_s, 1}}},
        {"chemin d'export : avant le /", {u"Nom"_s, u"Catégorie de produits/Nom"_s}, {}, {{u"nom"_s, 0}, {u"categorie"_s, 1}}},
        {"/id et ID jamais", {u"Nom"_s, u"categ_id/id"_s, u"ID"_s, u"x/.id"_s}, {}, {{u"nom"_s, 0}}},
        {"Prix et Prix d'achat", {u"Nom"_s, u"Prix"_s, u"Prix d’achat"_s}, {}, {{u"nom"_s, 0}, {u"prixVente"_s, 1}, {u"prixAchat"_s, 2}}},
        {"choix de l'utilisateur d'abord", {u"Nom"_s, u"Prix"_s, u"Prix d’achat"_s}, {{u"prixVente"_s, 2}},
         {{u"nom"_s, 0}, {u"prixVente"_s, 2}}},
        {"ne pas importer", {u"Nom"_s, u"Prix"_s}, {{u"prixVente"_s, std::nullopt}}, {{u"nom"_s, 0}}},
        {"choix hors limites ou déjà pris ignorés", {u"Nom"_s, u"Prix"_s}, {{u"prixVente"_s, 1}, {u"prixAchat"_s, 1}, {u"stock"_s, 7}, {u"type"_s, -1}},
         {{u"nom"_s, 0}, {u"prixVente"_s, 1}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(reconnaitreColonnes(c.entete, champsProduits(), c.forcees).indices, c.attendu);
    }
    // A chosen column with a blank title still needs something to show: index 1 becomes « Colonne
    // 2 », counted from 1 as users count.
    const Colonnes vide = reconnaitreColonnes({u"Nom"_s, u"  "_s}, champsProduits(), {{u"stock"_s, 1}});
    EXPECT_EQ(vide.titres.value(u"stock"_s), u"Colonne 2"_s);

    // Rows above the titles are skipped, and the result is an index counted from 0: the third row
    // gives 2.
    Table titres{{u"Mon catalogue"_s}, {u"exporté le 2 mai"_s}, {u"Article"_s, u"Prix"_s}, {u"Coca"_s, u"500"_s}};
    EXPECT_EQ(trouverEntete(titres, champsProduits()), 2);
    // The search covers only the top of the table. Ten filler rows push the titles to index 10,
    // which is not reached, and -1 says that no header was found.
    Table tard(10, QStringList{u"x"_s});
    tard.push_back({u"Nom"_s});
    tard.push_back({u"Coca"_s});
    EXPECT_EQ(trouverEntete(tard, champsProduits()), -1);
    // The message is shown to the user, so it is compared in full. ADD_FAILURE is needed because a
    // call that did not throw would otherwise let the test pass.
    try {
        analyser(tard);
        ADD_FAILURE() << "no header";
    } catch (const EnteteIntrouvable &e) {
        EXPECT_EQ(e.message(),
                  u"Pas de colonne « Nom » trouvée. La première ligne du fichier doit donner le titre de chaque colonne (Nom, Prix de vente, Stock…)."_s);
    }
    // The same table no longer throws once choices are given, even empty ones: row 0 is the header
    // without a search. Its title x matches no field, and with no name column the result has no
    // rows.
    EXPECT_EQ(ligneEntete(tard, champsProduits(), Forcees{}), 0);
    EXPECT_TRUE(analyser(tard, {}, {}, Forcees{}).lignes.empty());
}

TEST(LireNombre, NumbersAsShopsWriteThem)
{
    struct Cas {
        QString texte;
        // True for a price, false for a quantity. It settles the ambiguous point: 1.500 is 1500 as
        // an amount but 1.5 as a quantity.
        bool montant;
        // std::nullopt means unreadable, which callers must keep apart from 0. It covers empty
        // text, a currency sign without digits, a suffix such as 5k, and 1e999, which is past the
        // range of a double.
        std::optional<double> attendu;
    };
    // A lone comma before three digits groups thousands in both modes (12,500 is 12500), but
    // before one or two digits it is the decimal sign (1,5 is 1.5). A separator that repeats
    // groups thousands even in a quantity, as in 1.500.000. When comma and point both occur, the
    // last one is the decimal sign, so 1.234,56 and 1,234.56 are the same number. Brackets, as in
    // accounting, make the value negative.
    const std::vector<Cas> cas{
        {u"1,500"_s, true, 1500}, {u"12,500"_s, false, 12500}, {u"1,5"_s, true, 1.5}, {u"1500,50"_s, true, 1500.5},
        {u"1.500"_s, true, 1500}, {u"1.500"_s, false, 1.5}, {u"1.500.000"_s, false, 1500000},
        {u"1.234,56"_s, true, 1234.56}, {u"1,234.56"_s, true, 1234.56},
        {u"1 500 FCFA"_s, true, 1500}, {u"1500F"_s, true, 1500}, {u"1 500 F CFA"_s, true, 1500}, {u"2500 XOF"_s, true, 2500},
        {u"€ 12"_s, true, 12}, {u"(200)"_s, true, -200}, {u"-75"_s, true, -75}, {u"1e3"_s, false, 1000},
        {u"1"_s + kNbsp + u"500"_s, true, 1500}, {u"12"_s + kFine + u"500"_s + kFine + u"F"_s, true, 12500},
        {u"5k"_s, true, std::nullopt}, {u"douze"_s, false, std::nullopt}, {u""_s, false, std::nullopt},
        {u"F"_s, true, std::nullopt}, {u"1e999"_s, false, std::nullopt}, {u"١٢"_s, false, std::nullopt},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        EXPECT_EQ(lireNombre(c.texte, c.montant), c.attendu);
    }
}

TEST(LireCodeBarre, ExponentFormsOfWholeNumbersAreWrittenOutOthersStayAsWritten)
{
    // The result stays text so that leading zeros survive: 0012345 is not 12345. A spreadsheet may
    // turn a long code into an exponent form, so 6.1234567890123E+13 is written out as its 14
    // digits, while 1E+19 is left alone although it is whole. False, 0 and blanks mean no barcode.
    // Outer blanks are trimmed, but one inside the code makes it unreadable.
    const std::vector<std::pair<QString, std::optional<QString>>> cas{
        {u"1.5E+3"_s, u"1500"_s}, {u"150.0"_s, u"150"_s}, {u"0012345"_s, u"0012345"_s}, {u"False"_s, std::nullopt},
        {u"0"_s, std::nullopt}, {u"  "_s, std::nullopt}, {u"ABC-12"_s, u"ABC-12"_s}, {u"12.5"_s, u"12.5"_s},
        {u"6.1234567890123E+13"_s, u"61234567890123"_s}, {u"1E+19"_s, u"1E+19"_s}, {u"12 34"_s, std::nullopt},
        {u" 1234 "_s, u"1234"_s},
    };
    for (const auto &[texte, attendu] : cas) {
        SCOPED_TRACE(texte.toStdString());
        EXPECT_EQ(lireCodeBarre(texte), attendu);
    }
}

TEST(LectureDesCellules, ShelfPathAndVariant)
{
    // Root levels that stand for the whole catalogue are dropped, as are empty levels, so a path
    // made of nothing else comes out empty. The order of the remaining levels is kept, from shelf
    // to sub-shelf.
    EXPECT_EQ(lireCheminCategorie(u"All / Saleable / Boissons / Sodas"_s), (QStringList{u"Boissons"_s, u"Sodas"_s}));
    EXPECT_EQ(lireCheminCategorie(u"Tous"_s), QStringList{});
    EXPECT_EQ(lireCheminCategorie(u"Toutes les catégories/ /Épicerie"_s), QStringList{u"Épicerie"_s});
    // Each level is cut at 100 characters, not refused, unlike a product name that is too long.
    EXPECT_EQ(lireCheminCategorie(QString(150, u'a')).first().size(), 100);
    EXPECT_EQ(lireCheminCategorie(u"Bois\u200Fsons\u0007 / -Promo"_s), (QStringList{u"Boissons"_s, u"-Promo"_s}));
    // Attribute names are dropped and the values joined. When no value is left the result is
    // std::nullopt, not an empty string, so no dangling dash is added to the name.
    EXPECT_EQ(lireVariante(u"Couleur: Rouge, Taille: M"_s), u"Rouge · M"_s);
    EXPECT_EQ(lireVariante(u" , Taille: "_s), std::nullopt);
}

// How much a bad value costs depends on the field. An unreadable selling price sets the row aside,
// and so does a negative selling or purchase price. An unreadable purchase price or stock becomes
// 0 with a remark, and so does a negative stock. A selling price that is empty or 0 keeps the row
// with a remark.
TEST(AnalyserProduits, WhatEachRowBecomes)
{
    struct Cas {
        const char *nom;
        // The titles are row 1, so data starts at 2. A blank row gives no line but still uses up
        // its number, which is why Coca is row 4 in the first case.
        Table table;
        QStringList attendu;
        // Names the shop already has. They match whatever the case and the run of spaces: « COCA
        // cola » is Coca Cola.
        QStringList nomsExistants = {};
        // Barcodes the shop already has. A match sets the whole row aside, whereas a barcode
        // repeated within the file is just removed from the later row. Codes are compared once
        // read, so 1.5E+3 and 1500 collide.
        QSet<QString> codes = {};
    };
    // Rows sharing a name are told apart by the first thing that differs: reference, then price,
    // then shelf, and that value is added to the name of both. When nothing differs the later row
    // is a duplicate; case does not count, so A1 equals a1. Without a reference the same name is a
    // duplicate at once, even at another price. A price added to a name is rounded to the franc:
    // 999.5 shows as 1 000. A row set aside does not claim its name, so a later valid Coca is kept
    // plain.
    const std::vector<Cas> cas{
        {"nom manquant, ligne vide sans trace",
         {{u"Nom"_s, u"Prix"_s}, {u""_s, u"500"_s}, {u""_s, u" "_s}, {u"Coca"_s, u"500"_s}},
         {u"2: ✗ Nom manquant"_s, u"4: Coca"_s}},
        {"doublon sans référence", {{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"500"_s}, {u" coca "_s, u"600"_s}},
         {u"2: Coca"_s, u"3: ✗ En double (même nom qu’à la ligne 2)"_s}},
        {"références différentes",
         {{u"Nom"_s, u"Référence"_s, u"Prix"_s}, {u"Coca"_s, u"A1"_s, u"500"_s}, {u"Coca"_s, u"A2"_s, u"500"_s}},
         {u"2: Coca (A1) [même nom qu’un autre produit : référence ajoutée]"_s,
          u"3: Coca (A2) [même nom qu’un autre produit : référence ajoutée]"_s}},
        {"même référence, prix différents",
         {{u"Nom"_s, u"Référence"_s, u"Prix"_s}, {u"Coca"_s, u"A1"_s, u"500"_s}, {u"Coca"_s, u"A1"_s, u"600"_s}},
         {u"2: Coca (500\u00A0F) [même nom qu’un autre produit : prix ajouté]"_s,
          u"3: Coca (600\u00A0F) [même nom qu’un autre produit : prix ajouté]"_s}},
        {"prix ajouté arrondi au franc, chiffres groupés",
         {{u"Nom"_s, u"Référence"_s, u"Prix"_s}, {u"Coca"_s, u"A1"_s, u"999.5"_s}, {u"Coca"_s, u"A1"_s, u"1234567"_s}},
         {u"2: Coca (1"_s + kFine + u"000\u00A0F) [même nom qu’un autre produit : prix ajouté]"_s,
          u"3: Coca (1"_s + kFine + u"234"_s + kFine + u"567\u00A0F) [même nom qu’un autre produit : prix ajouté]"_s}},
        {"même référence et prix, rayons différents",
         {{u"Nom"_s, u"Référence"_s, u"Prix"_s, u"Rayon"_s}, {u"Eau"_s, u"E"_s, u"200"_s, u"Boissons"_s}, {u"Eau"_s, u"E"_s, u"200"_s, u"Frais"_s}},
         {u"2: Eau (Boissons) [même nom qu’un autre produit : rayon ajouté]"_s, u"3: Eau (Frais) [même nom qu’un autre produit : rayon ajouté]"_s}},
        {"ligne identique répétée",
         {{u"Nom"_s, u"Référence"_s, u"Prix"_s}, {u"Coca"_s, u"A1"_s, u"500"_s}, {u"Coca"_s, u"a1"_s, u"500"_s}},
         {u"2: Coca"_s, u"3: ✗ En double (même nom, référence, prix et rayon qu’à la ligne 2)"_s}},
        {"déjà dans la boutique", {{u"Nom"_s}, {u"COCA  cola"_s}}, {u"2: ✗ Déjà dans vos produits"_s}, {u"Coca Cola"_s}},
        {"code-barres de la boutique", {{u"Nom"_s, u"EAN"_s}, {u"Fanta"_s, u"123"_s}}, {u"2: ✗ Code-barres 123 déjà dans vos produits"_s}, {},
         {u"123"_s}},
        {"code-barres répété retiré", {{u"Nom"_s, u"EAN"_s, u"Prix"_s}, {u"Fanta"_s, u"1.5E+3"_s, u"5"_s}, {u"Sprite"_s, u"1500"_s, u"5"_s}},
         {u"2: Fanta"_s, u"3: Sprite [code-barres déjà à la ligne 2, retiré]"_s}},
        {"code-barres trop long", {{u"Nom"_s, u"EAN"_s, u"Prix"_s}, {u"Fanta"_s, QString(101, u'7'), u"5"_s}},
         {u"2: Fanta [code-barres trop long, retiré]"_s}},
        {"prix", {{u"Nom"_s, u"Prix"_s, u"Prix d’achat"_s}, {u"A"_s, u"cher"_s, u""_s}, {u"B"_s, u"(200)"_s, u""_s}, {u"C"_s, u"100"_s, u"-5"_s},
                  {u"D"_s, u"100"_s, u"bof"_s}, {u"E"_s, u""_s, u""_s}, {u"F"_s, u"0"_s, u""_s}},
         {u"2: ✗ Prix de vente illisible : « cher »"_s, u"3: ✗ Prix négatif"_s, u"4: ✗ Prix négatif"_s,
          u"5: D [prix d'achat « bof » illisible, mis à 0]"_s, u"6: E [sans prix de vente]"_s, u"7: F [sans prix de vente]"_s}},
        {"stock", {{u"Nom"_s, u"Prix"_s, u"Stock"_s}, {u"A"_s, u"5"_s, u"beaucoup"_s}, {u"B"_s, u"5"_s, u"-2.5"_s}},
         {u"2: A [stock « beaucoup » illisible, mis à 0]"_s, u"3: B [stock négatif (-3) mis à 0]"_s}},
        {"nom trop long", {{u"Nom"_s, u"Prix"_s}, {QString(256, u'n'), u"5"_s}}, {u"2: ✗ Nom trop long"_s}},
        {"une ligne écartée ne compte pas pour les doublons",
         {{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"cher"_s}, {u"Coca"_s, u"500"_s}},
         {u"2: ✗ Prix de vente illisible : « cher »"_s, u"3: Coca"_s}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(resume(analyser(c.table, c.nomsExistants, c.codes)), c.attendu);
    }
}

// Values no shop has: numbers past what a price or a stock can be, a name holding control
// characters (in any part of it: the reference or the variant that make it whole), a barcode with
// a blank inside. Each is the row's own unreadable value.
TEST(AnalyserProduits, ImpossibleValuesAreUnreadableValuesOfTheirRow)
{
    // One character long, not empty. A name made of it and an invisible mark must be cleaned
    // before the test for a missing name, or it would pass as a name.
    const QString nul(QChar(0));
    struct Cas {
        const char *nom;
        Table table;
        QStringList attendu;
    };
    // The limit lies between 9 999 999 999 999, accepted as a price, and 10000000000000, refused
    // as a stock. It is checked before the sign: -1e19 is unreadable, while a small negative stock
    // is reported as negative. 1e307 times 100 overflows a double and 1e300 times 100 does not,
    // yet both are refused. In names a line break becomes a space and other control characters go,
    // but a leading = or - stays.
    const std::vector<Cas> cas{
        {"nombres impossibles",
         {{u"Nom"_s, u"Prix"_s, u"Prix d’achat"_s, u"Stock"_s},
          {u"A"_s, u"1e307"_s, u""_s, u""_s},
          {u"B"_s, u"1e300"_s, u""_s, u""_s},
          {u"C"_s, u"500"_s, u"1e300"_s, u""_s},
          {u"D"_s, u"500"_s, u""_s, u"1e19"_s},
          {u"E"_s, u"500"_s, u""_s, u"-1e19"_s},
          {u"F"_s, u"9 999 999 999 999"_s, u""_s, u"10000000000000"_s}},
         {u"2: ✗ Prix de vente illisible : « 1e307 »"_s, u"3: ✗ Prix de vente illisible : « 1e300 »"_s,
          u"4: C [prix d'achat « 1e300 » illisible, mis à 0]"_s, u"5: D [stock « 1e19 » illisible, mis à 0]"_s,
          u"6: E [stock « -1e19 » illisible, mis à 0]"_s, u"7: F [stock « 10000000000000 » illisible, mis à 0]"_s}},
        {"noms",
         {{u"Nom"_s, u"Prix"_s},
          {u"-Promo"_s, u"5"_s},
          {u"=Coca"_s + nul, u"5"_s},
          {u"‮Riz‏ parfumé"_s, u"5"_s},
          {u"Lait\nfrais"_s, u"5"_s},
          {nul + u"‎"_s, u"5"_s}},
         {u"2: -Promo"_s, u"3: =Coca"_s, u"4: Riz parfumé"_s, u"5: Lait frais"_s, u"6: ✗ Nom manquant"_s}},
        {"nom fait unique par sa référence, ou nommé avec sa variante",
         {{u"Nom"_s, u"Référence"_s, u"Variante"_s, u"Prix"_s},
          {u"Savon"_s, u"A"_s + QChar(1), u""_s, u"5"_s},
          {u"Savon"_s, u"B"_s, u""_s, u"5"_s},
          {u"T-shirt"_s, u""_s, u"Taille: M"_s + QChar(7) + QChar(0x202E), u"5"_s}},
         {u"2: Savon (A) [même nom qu’un autre produit : référence ajoutée]"_s,
          u"3: Savon (B) [même nom qu’un autre produit : référence ajoutée]"_s, u"4: T-shirt — M"_s}},
        {"code-barres avec un blanc", {{u"Nom"_s, u"EAN"_s, u"Prix"_s}, {u"A"_s, u"12 34"_s, u"5"_s}},
         {u"2: A [code-barres « 12 34 » illisible, retiré]"_s}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(resume(analyser(c.table)), c.attendu);
    }
    // An unreadable alert threshold becomes no threshold, not 0, and the row is retained.
    const auto retenus = analyser({{u"Nom"_s, u"Prix"_s, u"Seuil"_s}, {u"A"_s, u"5"_s, u"1e19"_s}}).retenues();
    ASSERT_EQ(retenus.size(), 1u);
    EXPECT_EQ(retenus[0].stockAlerte, std::nullopt);
}

TEST(AnalyserProduits, TheRecordOfARetainedRow)
{
    // In « 4 500,456 » the space already groups the thousands, so the comma is the decimal sign
    // and the price rounds to 4500.46. Stock is rounded to a whole number: 12,6 gives 13.
    const Table table{{u"Nom"_s, u"Variante"_s, u"Prix de vente"_s, u"Coût"_s, u"Catégorie"_s, u"Stock"_s, u"Seuil"_s, u"Type"_s, u"Code-barres"_s},
                      {u"T-shirt"_s, u"Couleur: Rouge, Taille: M"_s, u"4 500,456"_s, u"3000"_s, u"All / Saleable / Habits"_s, u"12,6"_s, u"2"_s, u""_s, u"0012"_s},
                      {u"Livraison"_s, u""_s, u"1000"_s, u""_s, u""_s, u"12"_s, u"-1"_s, u"Service"_s, u""_s}};
    const auto retenus = analyser(table).retenues();
    ASSERT_EQ(retenus.size(), 2u);
    // The displayed name joins model and variant, and both are also kept apart in nomModele and
    // variante. Members not named in the initialiser keep their defaults and are compared too.
    EXPECT_EQ(retenus[0], (ProduitImporte{.nom = u"T-shirt — Rouge · M"_s,
                                          .codeBarre = u"0012"_s,
                                          .prixVente = 4500.46,
                                          .prixAchat = 3000,
                                          .rayon = u"Habits"_s,
                                          .chemin = {u"Habits"_s},
                                          .stock = 13,
                                          .stockAlerte = 2,
                                          .suiviStock = true,
                                          .nomModele = u"T-shirt"_s,
                                          .variante = u"Rouge · M"_s}));
    // A service has no tracked stock: the 12 in its row is dropped to 0, and its threshold of -1
    // is not kept.
    EXPECT_EQ(retenus[1], (ProduitImporte{.nom = u"Livraison"_s, .prixVente = 1000, .stock = 0, .suiviStock = false}));
}

// Every non-blank data row appears once, retained or set aside, with its own number.
TEST(AnalyserProduits, EveryNonBlankDataRowIsAccountedForOnce)
{
    Table table{{u"Catalogue 2024"_s}, {u"Nom"_s, u"Référence"_s, u"Prix"_s, u"Stock"_s, u"EAN"_s}};
    const QStringList noms{u"Coca"_s, u"coca"_s, u""_s, u"Fanta"_s, u"Eau"_s};
    const QStringList prix{u"500"_s, u"x"_s, u"-1"_s, u""_s, u"1,5"_s, u"(3)"_s};
    int nonVides = 0;
    for (int i = 0; i < 300; ++i) {
        // The lists have different lengths and each is walked with its own modulo, so names,
        // references, prices, stocks and barcodes meet in many combinations, good and bad.
        QStringList ligne{noms[i % noms.size()], QString::number(i % 3), prix[i % prix.size()], QString::number(i % 7 - 3), QString::number(i % 4)};
        // Rows 0, 11, 22 and so on are blank: 28 of the 300, leaving 272 to account for. They are
        // also shorter than the header, so the analysis must not assume five cells.
        if (i % 11 == 0)
            ligne = QStringList{u""_s, u" "_s};
        nonVides += !ligneVide(ligne);
        table.push_back(ligne);
    }
    const auto analyse = analyser(table, {u"Eau"_s}, {u"2"_s});
    ASSERT_EQ(int(analyse.lignes.size()), nonVides);
    QSet<int> numeros;
    for (const auto &l : analyse.lignes) {
        // The two flags must differ, which rules out both a row with neither outcome and a row
        // with both.
        EXPECT_NE(l.valeur.has_value(), l.raison.has_value());
        // Row numbers count from 1 and include the rows above the data, hence the -1 to get back
        // to the table.
        EXPECT_FALSE(ligneVide(table[size_t(l.numero - 1)]));
        numeros.insert(l.numero);
    }
    // A set drops repeats, so an equal size proves that no row number was given twice.
    EXPECT_EQ(int(numeros.size()), nonVides);
}

} // namespace
} // namespace Kovalu::Importation
