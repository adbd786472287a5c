// Pasted text: an assistant's Markdown table, delimited lines, and free lists of products and
// contacts, with ECMAScript's meaning of \d, \b and \s.
#include "features/importation/texte_colle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {
namespace {

// First row of the tables built from free lists, where the text has no header of its own. Rows are
// filled to these four columns, with empty cells for what a line does not give.
const QStringList kEnteteProduits{u"Nom"_s, u"Prix de vente"_s, u"Stock"_s, u"Rayon"_s};
const QStringList kEnteteContacts{u"Nom"_s, u"Téléphone"_s, u"Type"_s, u"Dette"_s};

TEST(TexteColle, AnAssistantsAnswerGivesItsTableAlone)
{
    // One answer gathers the oddities of a Markdown table: a code fence, an alignment row, a link,
    // bold and code marks, a header repeated in other cases, an escaped bar inside a cell and a
    // line break tag.
    const QString reponse = u"Voici votre tableau :\n\n```markdown\n| Nom | Prix de vente | Stock |\n|:---|---:|:--:|\n"
                            "| [Coca](https://exemple.ci) | **500** | - |\n| Nom | prix de vente | STOCK |\n| Riz a\\|b | 3 500 | N/A |\n"
                            "| Lait<br/>frais | `300` | 4 |\n```\n\nDites-moi si vous voulez autre chose."_s;
    // Sentences, fence, alignment row and repeated header are gone. A link keeps its label, the
    // dash and N/A become empty cells, the escaped bar stays in the name, and the break becomes a
    // blank. The figure 3 500 keeps its blank: cells are cleaned, not converted to numbers.
    EXPECT_EQ(lireTexteColle(reponse, true),
              (Table{{u"Nom"_s, u"Prix de vente"_s, u"Stock"_s},
                     {u"Coca"_s, u"500"_s, u""_s},
                     {u"Riz a|b"_s, u"3 500"_s, u""_s},
                     {u"Lait frais"_s, u"300"_s, u"4"_s}}));
}

TEST(TexteColle, WhichReaderAPasteGoesTo)
{
    struct Cas {
        const char *nom;
        QString texte;
        bool produits;
        Table attendu;
    };
    // The header tells which reader was used: a table or delimited text keeps its own, a free list
    // gets kEnteteProduits. With 4 tabbed lines out of 5, the line without a tab stays as a row of
    // one cell. A comma on each line is not enough to make columns, and a paste of blanks and a
    // fence gives a table without even a header.
    const std::vector<Cas> cas{
        {"une seule ligne à barres n'est pas un tableau", u"Coca | 500 F"_s, true, {kEnteteProduits, {u"Coca"_s, u"500"_s, u""_s, u""_s}}},
        {"4 lignes sur 5 à tabulations : délimité", u"Nom\tPrix\nCoca\t500\nFanta\t450\nEau\t200\nnote à part"_s, true,
         {{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"500"_s}, {u"Fanta"_s, u"450"_s}, {u"Eau"_s, u"200"_s}, {u"note à part"_s}}},
        {"points-virgules", u"Nom;Prix\r\nCoca;500\r\n"_s, true, {{u"Nom"_s, u"Prix"_s}, {u"Coca"_s, u"500"_s}}},
        {"une virgule par ligne : liste libre", u"Coca, 500\nFanta, 450"_s, true,
         {kEnteteProduits, {u"Coca"_s, u"500"_s, u""_s, u""_s}, {u"Fanta"_s, u"450"_s, u""_s, u""_s}}},
        {"rien", u"\n  \n```\n"_s, true, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lireTexteColle(c.texte, c.produits), c.attendu);
    }
}

TEST(ListeProduits, EachLineGivesNamePriceStockAndShelf)
{
    struct Cas {
        QStringList lignes;
        QList<QStringList> attendu;
    };
    // A heading gives its shelf to the lines after it, unless a line names its own, as Dentifrice
    // does with Soins. In Pack 6 500 the blank groups thousands, so the price is 6 500 and the
    // name only Pack. A price keeps its separators while a stock loses them: 1.200 becomes 1200.
    // Arabic-Indic digits are not \d, so that line is all name, and é is not a word character, so
    // the F of Fé still ends a price.
    const std::vector<Cas> cas{
        {{u"Boissons :"_s, u"- Coca 33 cl 500 F x24"_s}, {{u"Coca 33 cl"_s, u"500"_s, u"24"_s, u"Boissons"_s}}},
        {{u"[Épicerie] Riz 5 kg 3500"_s}, {{u"Riz 5 kg"_s, u"3500"_s, u""_s, u"Épicerie"_s}}},
        {{u"Pack 6 500"_s}, {{u"Pack"_s, u"6 500"_s, u""_s, u""_s}}},
        {{u"Coca 33 cl : 500 F, stock 48"_s}, {{u"Coca 33 cl"_s, u"500"_s, u"48"_s, u""_s}}},
        {{u"## **Hygiène**"_s, u"1. Savon 250 FCFA, qté: 1.200"_s, u"* Dentifrice rayon = Soins ; 12 pièces 900 francs"_s},
         {{u"Savon"_s, u"250"_s, u"1200"_s, u"Hygiène"_s}, {u"Dentifrice"_s, u"900"_s, u"12"_s, u"Soins"_s}}},
        {{u"Riz 5\u00A0000\u202FF"_s}, {{u"Riz"_s, u"5\u00A0000"_s, u""_s, u""_s}}},
        {{u"Coca ٥٠٠ F"_s}, {{u"Coca ٥٠٠ F"_s, u""_s, u""_s, u""_s}}},
        {{u"Thé 300 Fé"_s}, {{u"Thé"_s, u"300"_s, u""_s, u""_s}}},
        {{u" - "_s, u"500 F"_s}, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.lignes.join(u" / "_s).toStdString());
        // The header is always there, even when no line gives a product: a lone dash or a price
        // without a name adds no row.
        Table attendu{kEnteteProduits};
        attendu.insert(attendu.end(), c.attendu.cbegin(), c.attendu.cend());
        EXPECT_EQ(listeProduits(c.lignes), attendu);
    }
}

TEST(ListeContacts, EachLineGivesNameTelephoneTypeAndDebt)
{
    struct Cas {
        QString ligne;
        QStringList attendu;
    };
    // A telephone and a debt keep the separators they were written with. The six digits of Awa 07
    // 01 02 are too few for a telephone and stay in the name. The type word is removed wherever it
    // stands, leaving Grossiste du Koné; in Maréclient it is found too, because é is not a word
    // character and a \b falls just before it.
    const std::vector<Cas> cas{
        {u"Maman Exemple 00 00 00 00 00 doit 12 500 F"_s, {u"Maman Exemple"_s, u"00 00 00 00 00"_s, u""_s, u"12 500"_s}},
        {u"Awa 07 01 02"_s, {u"Awa 07 01 02"_s, u""_s, u""_s, u""_s}},
        {u"- Sodeci (Fournisseur) tél : +225 27-20-00-00-00 dette 150.000 F"_s,
         {u"Sodeci"_s, u"+225 27-20-00-00-00"_s, u"Fournisseur"_s, u"150.000"_s}},
        {u"Grossiste du fournisseur Koné 0701020304"_s, {u"Grossiste du Koné"_s, u"0701020304"_s, u"Fournisseur"_s, u""_s}},
        {u"Client: Ali 0501020304"_s, {u"Ali"_s, u"0501020304"_s, u"Client"_s, u""_s}},
        {u"Maréclient 0501020304"_s, {u"Maré"_s, u"0501020304"_s, u"Client"_s, u""_s}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.ligne.toStdString());
        // Each line is read in a call of its own, so no case depends on the one before.
        EXPECT_EQ(listeContacts({c.ligne}), (Table{kEnteteContacts, c.attendu}));
    }
}

// A digit before a long run of blanks once made the amount pattern try every split of the run,
// and blanks before a heading every split of theirs: each line here is read at once.
TEST(TexteColle, LongRunsOfBlanksAreReadAtOnce)
{
    // Long enough that a pattern trying every split of the run would take visibly long; the cases
    // are about time as much as about results.
    const QString blancs(100'000, u' ');
    struct Cas {
        const char *nom;
        QString texte;
        bool produits;
        Table attendu;
    };
    // In the last case the expected price is 497 times two characters plus one, 995, which makes
    // 1000 with the five of "Coca " before it. The heading case is also 1000 long, 990 blanks and
    // ten characters, and must still give its shelf. Awa 12 has no word announcing a debt, so the
    // figure stays in the name.
    const std::vector<Cas> cas{
        {"un chiffre puis les blancs", u"1"_s + blancs, true, {kEnteteProduits, {u"1"_s, u""_s, u""_s, u""_s}}},
        {"un prix puis les blancs", u"Coca 500"_s + blancs + u"F"_s, true, {kEnteteProduits, {u"Coca"_s, u"500"_s, u""_s, u""_s}}},
        {"des blancs avant un titre", QString(990, u' ') + u"Boissons :\nCoca 500"_s, true,
         {kEnteteProduits, {u"Coca"_s, u"500"_s, u""_s, u"Boissons"_s}}},
        {"une dette puis les blancs", u"Awa 12"_s + blancs + u"F"_s, false, {kEnteteContacts, {u"Awa 12"_s, u""_s, u""_s, u""_s}}},
        {"des chiffres séparés de blancs", u"Coca "_s + u"1 "_s.repeated(50'000), true,
         {kEnteteProduits, {u"Coca"_s, u"1 "_s.repeated(497) + u'1', u""_s, u""_s}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lireTexteColle(c.texte, c.produits), c.attendu);
    }
}

TEST(Consignes, TheInstructionsAndHintsAreExact)
{
    // Accents are written as UTF-8 bytes so that the comparison does not depend on how this source
    // is encoded. The literal is cut before "cris" because c is a hexadecimal digit and would
    // otherwise be taken into the \xA9 escape.
    const QByteArray produits =
        "Tu es un assistant qui pr\xC3\xA9pare l'import de produits dans Kovalu, une application de caisse.\n\n"
        "Transforme la liste de produits que je te donne ci-dessous en UN SEUL tableau Markdown, avec exactement ces colonnes, dans cet ordre :\n\n"
        "| Nom | Prix de vente | Prix d'achat | Stock | Rayon | Code-barres | Variante |\n\n"
        "R\xC3\xA8gles :\n"
        "1. Une ligne par produit. Garde le nom tel que je l'\xC3\xA9" "cris (corrige seulement les fautes \xC3\xA9videntes), avec le format ou le poids s'il est donn\xC3\xA9 (ex. \xC2\xAB Riz parfum\xC3\xA9 5 kg \xC2\xBB).\n"
        "2. Prix et stock : chiffres seuls, sans espace, sans \xC2\xAB F \xC2\xBB, \xC2\xAB FCFA \xC2\xBB ni point des milliers (ex. 4500). Prix en francs CFA.\n"
        "3. Si une information manque, laisse la case vide. N'invente jamais un prix, un stock ou un code-barres.\n"
        "4. Rayon : reprends celui que je donne ; sinon, choisis un rayon simple et courant (Boissons, \xC3\x89picerie, Hygi\xC3\xA8ne, Entretien, Boulangerie, T\xC3\xA9l\xC3\xA9phones\xE2\x80\xA6).\n"
        "5. Si un m\xC3\xAAme produit existe en plusieurs tailles ou couleurs, fais une ligne par variante : m\xC3\xAAme Nom, et la taille ou la couleur dans la colonne Variante (ex. \xC2\xAB L \xC2\xB7 Rouge \xC2\xBB).\n"
        "6. Ne mets pas deux fois le m\xC3\xAAme produit.\n"
        "7. R\xC3\xA9ponds uniquement avec le tableau, sans phrase avant ni apr\xC3\xA8s.\n\n"
        "Voici ma liste :\n";
    // Asks for the same four columns, in the same order, as kEnteteContacts, so a table and a free
    // list of contacts lead to the same headings.
    const QByteArray contacts =
        "Tu es un assistant qui pr\xC3\xA9pare l'import de clients et de fournisseurs dans Kovalu, une application de caisse.\n\n"
        "Transforme la liste que je te donne ci-dessous en UN SEUL tableau Markdown, avec exactement ces colonnes, dans cet ordre :\n\n"
        "| Nom | T\xC3\xA9l\xC3\xA9phone | Type | Dette |\n\n"
        "R\xC3\xA8gles :\n"
        "1. Une ligne par personne ou entreprise. Garde le nom tel que je l'\xC3\xA9" "cris.\n"
        "2. T\xC3\xA9l\xC3\xA9phone : le num\xC3\xA9ro tel quel (ex. 00 00 00 00 00) ; vide s'il n'est pas donn\xC3\xA9.\n"
        "3. Type : \xC2\xAB Client \xC2\xBB ou \xC2\xAB Fournisseur \xC2\xBB. Si ce n'est pas dit, mets \xC2\xAB Client \xC2\xBB.\n"
        "4. Dette : ce que le client me doit encore, ou ce que je dois encore au fournisseur, en chiffres seuls sans espace ni \xC2\xAB F \xC2\xBB (ex. 12500). Vide si rien n'est d\xC3\xBB. N'invente jamais un montant.\n"
        "5. Ne mets pas deux fois la m\xC3\xAAme personne.\n"
        "6. R\xC3\xA9ponds uniquement avec le tableau, sans phrase avant ni apr\xC3\xA8s.\n\n"
        "Voici ma liste :\n";
    // Compared byte for byte: changing a word, a blank or a line break in a prompt means changing
    // it here as well.
    EXPECT_EQ(consigne(true).toUtf8(), produits);
    EXPECT_EQ(consigne(false).toUtf8(), contacts);
    // Each hint shows a table and then a loose line. Both loose lines are also cases of the list
    // tests above, so what the user is shown is known to be readable.
    EXPECT_EQ(indicationCollage(true).toUtf8(),
              QByteArray("| Nom | Prix de vente | Stock | Rayon |\n| Coca-Cola 33 cl | 500 | 48 | Boissons |\n\nou en vrac :\nCoca 33 cl : 500 F, stock 48"));
    EXPECT_EQ(indicationCollage(false).toUtf8(),
              QByteArray("| Nom | T\xC3\xA9l\xC3\xA9phone | Type | Dette |\n| Maman Exemple | 00 00 00 00 00 | Client | 12500 |\n\nou en vrac :\n"
                         "Maman Exemple 00 00 00 00 00 doit 12 500 F"));
    // The columns asked of the assistant are recognised exactly by the analyses.
    const Table tableau = lireTexteColle(consigne(true).section(u'\n', 4, 4) + u"\n| Coca | 500 | | | | | |"_s, true);
    // Section 4, counted from zero, is the prompt's header line. A single line with bars is not
    // taken as a table, so a product row is added to it; the seven columns must then come back as
    // seven cells.
    EXPECT_EQ(tableau.front().size(), 7);
}

} // namespace
} // namespace Kovalu::Importation
