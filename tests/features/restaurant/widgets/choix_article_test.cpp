// The rules of the item choice sheet: a tap on an option within its group's limits, the main
// button's label and state, and the options a line keeps.
#include "features/restaurant/widgets/choix_article.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {
namespace {

// The main button's price has no-break spaces between digits and before the currency, unlike the
// option labels checked at the end, which use plain ones.
const QString nbsp(QChar(0x00A0));

// The id doubles as the name, so expected values can be written with one word.
Remote::OptionMenu option(const QString &id, double prix = 0)
{
    return {.id = id, .nom = id, .prix = prix};
}

// Id and name are the same here too, so the keys of the chosen options match the group whichever
// of the two is used.
Remote::GroupeOptions groupe(const QString &id, int choixMin, int choixMax, QList<Remote::OptionMenu> options = {})
{
    return {.id = id, .nom = id, .choixMin = choixMin, .choixMax = choixMax, .options = std::move(options)};
}

// Keeps the order of the list, so comparing ids also checks where an option was inserted.
QStringList ids(const QList<Remote::OptionMenu> &options)
{
    QStringList n;
    for (const auto &o : options)
        n << o.id;
    return n;
}

TEST(ChoixArticle, UnAppuiSurUneOption)
{
    struct Cas {
        const char *nom;
        int choixMax;
        QStringList avant;
        QString touchee;
        QStringList apres;
    };
    const QList<Cas> cas{
        {"one at most: a second replaces the first", 1, {u"A"_s}, u"B"_s, {u"B"_s}},
        {"one at most: the chosen one clears the group", 1, {u"B"_s}, u"B"_s, {}},
        {"a full group takes no fourth", 3, {u"A"_s, u"B"_s, u"C"_s}, u"D"_s, {u"A"_s, u"B"_s, u"C"_s}},
        {"a chosen one is removed from a full group", 3, {u"A"_s, u"B"_s, u"C"_s}, u"B"_s, {u"A"_s, u"C"_s}},
        {"added at the end, in the order chosen", 3, {u"C"_s}, u"A"_s, {u"C"_s, u"A"_s}},
    };
    // The group is built with no options and a minimum of 0: the outcome must come from its
    // maximum and the options already chosen alone.
    for (const auto &c : cas) {
        QList<Remote::OptionMenu> avant;
        for (const auto &id : c.avant)
            avant << option(id);
        EXPECT_EQ(ids(basculerOption(groupe(u"g"_s, 0, c.choixMax), avant, option(c.touchee))), c.apres) << c.nom;
    }
}

TEST(ChoixArticle, LeBoutonPrincipal)
{
    Local::LocalProduit brochette;
    brochette.id = u"p"_s;
    brochette.prixVenteSuggere = 2500;
    // Cooking needs exactly one choice, and extras allow up to three but need none, so the first
    // group alone can block the button.
    const QList groupes{groupe(u"Cuisson"_s, 1, 1, {option(u"Saignant"_s)}),
                        groupe(u"Extras"_s, 0, 3, {option(u"Frites"_s, 500), option(u"Alloco"_s, 300)})};
    const OptionsParGroupe rien;
    const OptionsParGroupe cuite{{u"Cuisson"_s, {option(u"Saignant"_s)}}};
    // With both extras a unit costs 2 500 + 500 + 300 = 3 300, and two of them make the 6 600
    // expected below.
    const OptionsParGroupe garnie{{u"Cuisson"_s, {option(u"Saignant"_s)}},
                                  {u"Extras"_s, {option(u"Frites"_s, 500), option(u"Alloco"_s, 300)}}};
    struct Cas {
        const char *nom;
        OptionsParGroupe choisies;
        int quantite;
        bool epuise;
        QString libelle;
        bool actif;
    };
    // The sold-out case uses a complete choice on purpose: it shows that being unavailable wins
    // over groups that are met.
    const QList<Cas> cas{
        {"a group below its minimum names it in lower case", rien, 1, false, u"Choisir : cuisson"_s, false},
        {"the price with its options, times the quantity", garnie, 2, false,
         u"Ajouter · 6"_s + nbsp + u"600"_s + nbsp + u"FCFA"_s, true},
        {"met", cuite, 1, false, u"Ajouter · 2"_s + nbsp + u"500"_s + nbsp + u"FCFA"_s, true},
        {"sold out whatever is chosen", garnie, 1, true, u"Pas disponible"_s, false},
    };
    for (const auto &c : cas) {
        const BoutonAjout b = boutonAjout(brochette, groupes, c.choisies, c.quantite, c.epuise);
        EXPECT_EQ(b.libelle, c.libelle) << c.nom;
        EXPECT_EQ(b.actif, c.actif) << c.nom;
    }
    // Without groups there is no minimum to meet, so the plain price shows at once.
    EXPECT_EQ(boutonAjout(brochette, {}, rien, 1, false).libelle, u"Ajouter · 2"_s + nbsp + u"500"_s + nbsp + u"FCFA"_s)
        << "a dish without groups";
}

TEST(ChoixArticle, LesOptionsDeLaLigne)
{
    // The groups need no options of their own here, since the names and prices written come from
    // the chosen ones.
    const QList groupes{groupe(u"Cuisson"_s, 1, 1), groupe(u"Extras"_s, 0, 3)};
    // Chosen extras first, then the cooking: the line keeps the dish's group order.
    const OptionsParGroupe choisies{{u"Extras"_s, {option(u"Riz"_s), option(u"Frites"_s, 1500)}},
                                    {u"Cuisson"_s, {option(u"À point"_s)}}};
    // Groups follow the dish, but within a group the order of choice stays: Riz before Frites, as
    // they were picked.
    EXPECT_EQ(Remote::OptionChoisie::ecrire(optionsDeLaLigne(groupes, choisies)),
              uR"([{"groupe":"Cuisson","nom":"À point","prix":0},{"groupe":"Extras","nom":"Riz","prix":0},)"
              uR"({"groupe":"Extras","nom":"Frites","prix":1500}])"_s);
    // Nothing chosen is written as an empty text and not as an empty JSON list.
    EXPECT_EQ(Remote::OptionChoisie::ecrire(optionsDeLaLigne(groupes, {})), QString());

    // A free option shows its name alone, without "+0".
    EXPECT_EQ(libelleOption(option(u"Riz"_s)), u"Riz"_s);
    EXPECT_EQ(libelleOption(option(u"Frites"_s, 1500)), u"Frites +1 500"_s) << "plain spaces, no currency";
}

} // namespace
} // namespace Kovalu::Restaurant
