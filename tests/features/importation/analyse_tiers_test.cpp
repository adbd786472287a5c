// The analysis of customers and suppliers: type, telephone, debt and duplicates.
#include "features/importation/analyse_tiers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {
namespace {

// Writes a retained row as "n: nom type téléphone dette", with - for no telephone and the remark
// in brackets, so one string comparison checks the four fields together.
QStringList resume(const AnalyseImport<TierImporte> &a)
{
    QStringList lignes;
    for (const auto &l : a.lignes) {
        if (!l.valeur) {
            lignes << u"%1: ✗ %2"_s.arg(l.numero).arg(*l.raison);
            continue;
        }
        const TierImporte &t = *l.valeur;
        // The three texts are filled in by a single arg call, so a % sign inside a name is not
        // taken for a place marker by the next text.
        lignes << u"%1: %2 %3 %4 %5"_s.arg(l.numero).arg(t.nom, t.type, t.telephone.value_or(u"-"_s)).arg(t.dette)
                + (l.remarque ? u" ["_s + *l.remarque + u']' : QString());
    }
    return lignes;
}

TEST(AnalyserTiers, WhatEachRowBecomes)
{
    struct Cas {
        const char *nom;
        Table table;
        QStringList attendu;
        // Contacts the shop already has, as folded name, a bar, then type. The type is part of the
        // key: with awa|CLIENT known, Awa the client is set aside but Awa the supplier is kept.
        QSet<QString> cles = {};
        // Telephones the shop already has, as bare digits. A match sets the row aside whatever its
        // name or type.
        QSet<QString> telephones = {};
    };
    // The mobile column wins when filled, and the telephone column is the fallback. A type text
    // naming both roles gives FOURNISSEUR, but two ticked flags give CLIENT. The type then picks
    // the debt: from 100 to receive and 900 to pay, a client owes 100 and a supplier is owed 900.
    // A negative debt is an advance and becomes 0 with a remark. The same name twice without a
    // number is a duplicate, while different numbers make two people. A repeated number is removed
    // from the later row, and +225 is stripped before comparing.
    const std::vector<Cas> cas{
        {"mobile avant téléphone",
         {{u"Nom"_s, u"Mobile"_s, u"Téléphone"_s}, {u"Awa"_s, u"07 01 02 03 04"_s, u"2721000000"_s}, {u"Koffi"_s, u""_s, u"27 21 00 00 00"_s}},
         {u"2: Awa CLIENT 0701020304 0"_s, u"3: Koffi CLIENT 2721000000 0"_s}},
        {"Téléphone mobile va au mobile", {{u"Nom"_s, u"Téléphone"_s, u"Téléphone mobile"_s}, {u"Awa"_s, u"2721000000"_s, u"0701020304"_s}},
         {u"2: Awa CLIENT 0701020304 0"_s}},
        {"colonne Client comme nom", {{u"Client"_s, u"Dette"_s}, {u"Awa"_s, u"1 500 F"_s}}, {u"2: Awa CLIENT - 1500"_s}},
        {"types", {{u"Nom"_s, u"Type"_s}, {u"A"_s, u"Fournisseur"_s}, {u"B"_s, u"Vendor"_s}, {u"C"_s, u"Customer"_s}, {u"D"_s, u"Client et fournisseur"_s}, {u"E"_s, u""_s}},
         {u"2: A FOURNISSEUR - 0"_s, u"3: B FOURNISSEUR - 0"_s, u"4: C CLIENT - 0"_s, u"5: D FOURNISSEUR - 0"_s, u"6: E CLIENT - 0"_s}},
        {"drapeaux", {{u"Nom"_s, u"Est un client"_s, u"Est un fournisseur"_s}, {u"A"_s, u"True"_s, u""_s}, {u"B"_s, u"X"_s, u""_s}, {u"C"_s, u"1"_s, u"1"_s},
                      {u"D"_s, u"False"_s, u"oui"_s}, {u"E"_s, u"0"_s, u"0"_s}},
         {u"2: A CLIENT - 0"_s, u"3: B CLIENT - 0"_s, u"4: C CLIENT - 0"_s, u"5: D FOURNISSEUR - 0"_s, u"6: E CLIENT - 0"_s}},
        {"dettes à recevoir et à payer",
         {{u"Nom"_s, u"Type"_s, u"Total à recevoir"_s, u"Total à payer"_s}, {u"A"_s, u"Client"_s, u"100"_s, u"900"_s}, {u"B"_s, u"Fournisseur"_s, u"100"_s, u"900"_s}},
         {u"2: A CLIENT - 100"_s, u"3: B FOURNISSEUR - 900"_s}},
        {"avance et dette illisible", {{u"Nom"_s, u"Dette"_s}, {u"A"_s, u"-5000"_s}, {u"B"_s, u"beaucoup"_s}, {u"C"_s, u"12,345"_s}},
         {u"2: A CLIENT - 0 [avance de 5000 F non reprise]"_s, u"3: B CLIENT - 0 [dette « beaucoup » illisible, mise à 0]"_s, u"4: C CLIENT - 12345"_s}},
        {"numéro trop court retiré", {{u"Nom"_s, u"Téléphone"_s}, {u"A"_s, u"0701"_s}}, {u"2: A CLIENT - 0 [numéro « 0701 » invalide, retiré]"_s}},
        {"même nom sans numéro : doublon ; avec numéros différents : deux",
         {{u"Nom"_s, u"Téléphone"_s}, {u"Awa"_s, u""_s}, {u"awa"_s, u""_s}, {u"Ali"_s, u"0701020304"_s}, {u"Ali"_s, u"0501020304"_s}},
         {u"2: Awa CLIENT - 0"_s, u"3: ✗ En double (même nom qu’à la ligne 2)"_s, u"4: Ali CLIENT 0701020304 0"_s, u"5: Ali CLIENT 0501020304 0"_s}},
        {"numéro répété retiré", {{u"Nom"_s, u"Téléphone"_s}, {u"Awa"_s, u"0701020304"_s}, {u"Ali"_s, u"+225 0701020304"_s}},
         {u"2: Awa CLIENT 0701020304 0"_s, u"3: Ali CLIENT - 0 [numéro déjà à la ligne 2, retiré]"_s}},
        {"numéro de la boutique, même sous un autre nom", {{u"Nom"_s, u"Téléphone"_s}, {u"Quelqu’un"_s, u"07 01 02 03 04"_s}},
         {u"2: ✗ Numéro 0701020304 déjà dans vos clients ou fournisseurs"_s}, {}, {u"0701020304"_s}},
        {"contact de la boutique", {{u"Nom"_s, u"Type"_s}, {u"Awa "_s, u"client"_s}, {u"Awa"_s, u"fournisseur"_s}},
         {u"2: ✗ Déjà dans vos contacts"_s, u"3: Awa FOURNISSEUR - 0"_s}, {u"awa|CLIENT"_s}},
        {"nom manquant et trop long", {{u"Nom"_s, u"Dette"_s}, {u""_s, u"5"_s}, {QString(256, u'x'), u""_s}},
         {u"2: ✗ Nom manquant"_s, u"3: ✗ Nom trop long"_s}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // No choices are passed, so the header is searched for. CLIENT is the type given to rows
        // whose type is empty or absent.
        EXPECT_EQ(resume(analyserTiers(c.table, std::nullopt, c.cles, c.telephones, u"CLIENT"_s)), c.attendu);
    }
}

// Digits kept from letters, a date (year first, or with its time) or an exponent form are no
// telephone, and a number column exported with decimals gives its whole part, not one digit more;
// the signs a number is written with are read past, and digits of other scripts as digits. Debts
// past what a shop can owe are unreadable; control characters leave the name.
TEST(AnalyserTiers, ImpossibleValuesAreUnreadableValuesOfTheirRow)
{
    // Keeping just the digits would turn 12/03/2024 10:45 into 120320241045 and 701020304.0 into
    // 7010203040, both long enough to pass for numbers. Separators alone cannot decide either:
    // 12/31/2024 is a date, yet 07/01/02/03/05 is a telephone. Each accepted number here is
    // distinct, because a repeated one would be removed and the row would no longer show how it
    // was read. G and H come after R, so letters do not follow row numbers.
    const Table table{
        {u"Nom"_s, u"Téléphone"_s, u"Dette"_s},
        {u"A"_s, u"abc12345678xyz"_s, u""_s},
        {u"B"_s, u"12/03/2024 10:45"_s, u""_s},
        {u"C"_s, u"7.01020304E9"_s, u""_s},
        {u"D"_s, u"12.03.2024"_s, u""_s},
        {u"E"_s, u"(+225) 07 01 02 03 04"_s, u""_s},
        {u"F"_s, u"05 01 02 03 04"_s, u""_s},
        {u"I"_s, u"2024-03-12"_s, u""_s},
        {u"J"_s, u"12-03-2024 10.45"_s, u""_s},
        {u"K"_s, u"701020304.0"_s, u""_s},
        {u"L"_s, u"07/01/02/03/05"_s, u""_s},
        {u"M"_s, u"07 – 01 – 02 – 03 – 06"_s, u""_s},
        {u"N"_s, u"07_01_02_03_07"_s, u""_s},
        {u"O"_s, u"07'01’02'03'08"_s, u""_s},
        {u"P"_s, u"+225+0701020309"_s, u""_s},
        {u"Q"_s, u"０７ ０１ ０２ ０３ １０"_s, u""_s},
        {u"R"_s, u"12/31/2024"_s, u""_s},
        {u"G"_s, u""_s, u"1e307"_s},
        {u"H"_s, u""_s, u"-1e19"_s},
        {u"‮-Awa"_s + QChar(0), u""_s, u"1e300"_s},
    };
    // A bad telephone or debt never sets the row aside here: the value is dropped or put to 0, and
    // the remark quotes the cell as written so the user can find it. For a debt the size limit
    // comes before the sign, so -1e19 is unreadable and not an advance. The last name loses its
    // control characters but keeps its leading hyphen.
    EXPECT_EQ(resume(analyserTiers(table, std::nullopt, {}, {}, u"CLIENT"_s)),
              (QStringList{u"2: A CLIENT - 0 [numéro « abc12345678xyz » invalide, retiré]"_s,
                           u"3: B CLIENT - 0 [numéro « 12/03/2024 10:45 » invalide, retiré]"_s,
                           u"4: C CLIENT - 0 [numéro « 7.01020304E9 » invalide, retiré]"_s,
                           u"5: D CLIENT - 0 [numéro « 12.03.2024 » invalide, retiré]"_s,
                           u"6: E CLIENT 0701020304 0"_s,
                           u"7: F CLIENT 0501020304 0"_s,
                           u"8: I CLIENT - 0 [numéro « 2024-03-12 » invalide, retiré]"_s,
                           u"9: J CLIENT - 0 [numéro « 12-03-2024 10.45 » invalide, retiré]"_s,
                           u"10: K CLIENT 701020304 0"_s,
                           u"11: L CLIENT 0701020305 0"_s,
                           u"12: M CLIENT 0701020306 0"_s,
                           u"13: N CLIENT 0701020307 0"_s,
                           u"14: O CLIENT 0701020308 0"_s,
                           u"15: P CLIENT 0701020309 0"_s,
                           u"16: Q CLIENT 0701020310 0"_s,
                           u"17: R CLIENT - 0 [numéro « 12/31/2024 » invalide, retiré]"_s,
                           u"18: G CLIENT - 0 [dette « 1e307 » illisible, mise à 0]"_s,
                           u"19: H CLIENT - 0 [dette « -1e19 » illisible, mise à 0]"_s,
                           u"20: -Awa CLIENT - 0 [dette « 1e300 » illisible, mise à 0]"_s}));
}

TEST(AnalyserTiers, TheChosenDefaultTypeAndTheMissingHeader)
{
    // With no type column, the caller's default decides. A header made of the name column alone is
    // enough.
    EXPECT_EQ(resume(analyserTiers({{u"Nom"_s}, {u"Sodeci"_s}}, std::nullopt, {}, {}, u"FOURNISSEUR"_s)), QStringList{u"2: Sodeci FOURNISSEUR - 0"_s});
    try {
        // Neither cell is a known title, and without choices that is an error, not an empty
        // result. It must come as EnteteIntrouvable, since another exception type would escape the
        // catch and fail the test.
        analyserTiers({{u"a"_s}, {u"b"_s}}, std::nullopt, {}, {}, u"CLIENT"_s);
        ADD_FAILURE() << "no header";
    } catch (const EnteteIntrouvable &e) {
        // The example titles in the message are those of contacts (Téléphone, Dette), unlike the
        // product message, so the wording depends on what is being imported.
        EXPECT_EQ(e.message(),
                  u"Pas de colonne « Nom » trouvée. La première ligne du fichier doit donner le titre de chaque colonne (Nom, Téléphone, Dette…)."_s);
    }
}

} // namespace
} // namespace Kovalu::Importation
