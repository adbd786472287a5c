/*
 * Checks the shared rules for payment modes and product categories, mostly by calling plain
 * functions on small hand-made inputs and comparing the results. The payment tests follow a sale
 * from its split into credit, cash and mobile money to the labels, colours and bar that show such
 * a split, and one lays out a real widget to measure its legend. A category holds its parent's id
 * and no link to its children, so the category tests pass the flat list along and the tree is
 * worked out from it. Loops, missing parents, duplicate ids and unknown codes are part of the
 * input, and the expected values fix what they give.
 */
#include "shared/categories.h"
#include "shared/modes_paiement.h"
#include "shared/theme/couleurs_rayons.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Kovalu::Shared;
using namespace Qt::StringLiterals;

// The credit part is what the deposit leaves unpaid, with the deposit held between 0 and the
// total. On a sale of 5000, a deposit of 9000 counts as 5000 and leaves no credit, while one of
// -500 counts as 0 and leaves all 5000 on credit.
TEST(ModesPaiement, SplitOfASale)
{
    struct Cas {
        QString mode;
        // A credit sale whose deposit has no mode counts that deposit as mobile money, whereas a
        // sale whose own mode is blank or unknown counts as cash.
        std::optional<QString> modeAcompte;
        std::optional<double> especes;
        double acompte;
        double total;
        VentilationVente attendu;
    };
    // In a mixed payment the cash is held between 0 and the amount paid, and mobile money takes
    // the rest, so missing cash means all mobile. For a credit sale the amount paid is the
    // deposit: 500 in cash out of 2000 gives 1500 mobile and 3000 credit. Outside mixed payments
    // the cash figure changes nothing, as the MOBILE_MONEY row with 3000 shows.
    const QList<Cas> cas{
        {"ESPECES", std::nullopt, std::nullopt, 0, 5000, {.credit = 0, .especes = 5000, .mobile = 0}},
        {"", std::nullopt, std::nullopt, 0, 5000, {.credit = 0, .especes = 5000, .mobile = 0}},
        {"CHEQUE", std::nullopt, std::nullopt, 0, 5000, {.credit = 0, .especes = 5000, .mobile = 0}},
        {"MOBILE_MONEY", std::nullopt, 3000.0, 0, 5000, {.credit = 0, .especes = 0, .mobile = 5000}},
        {"MIXTE", std::nullopt, std::nullopt, 0, 5000, {.credit = 0, .especes = 0, .mobile = 5000}},
        {"MIXTE", std::nullopt, 2000.0, 0, 5000, {.credit = 0, .especes = 2000, .mobile = 3000}},
        {"MIXTE", std::nullopt, 7000.0, 0, 5000, {.credit = 0, .especes = 5000, .mobile = 0}},
        {"MIXTE", std::nullopt, -10.0, 0, 5000, {.credit = 0, .especes = 0, .mobile = 5000}},
        {"CREDIT", "MOBILE_MONEY", std::nullopt, 2000, 5000, {.credit = 3000, .especes = 0, .mobile = 2000}},
        {"CREDIT", "ESPECES", std::nullopt, 2000, 5000, {.credit = 3000, .especes = 2000, .mobile = 0}},
        {"CREDIT", std::nullopt, std::nullopt, 2000, 5000, {.credit = 3000, .especes = 0, .mobile = 2000}},
        {"CREDIT", "ESPECES", std::nullopt, 0, 5000, {.credit = 5000, .especes = 0, .mobile = 0}},
        {"CREDIT", "ESPECES", std::nullopt, -500, 5000, {.credit = 5000, .especes = 0, .mobile = 0}},
        {"CREDIT", "ESPECES", std::nullopt, 9000, 5000, {.credit = 0, .especes = 5000, .mobile = 0}},
        {"CREDIT", "MIXTE", 3000.0, 2000, 5000, {.credit = 3000, .especes = 2000, .mobile = 0}},
        {"CREDIT", "MIXTE", 500.0, 2000, 5000, {.credit = 3000, .especes = 500, .mobile = 1500}},
        {"ESPECES", std::nullopt, std::nullopt, 0, 0, {.credit = 0, .especes = 0, .mobile = 0}},
    };
    for (const auto &c : cas) {
        const auto v = ventilerVente(c.mode, c.modeAcompte, c.especes, c.acompte, c.total);
        EXPECT_EQ(v, c.attendu) << c.mode.toStdString() << " " << c.acompte << " " << c.especes.value_or(-1);
        // Whatever was clamped, the three parts must still add up to the total, so no money is
        // lost or counted twice.
        EXPECT_DOUBLE_EQ(v.credit + v.especes + v.mobile, c.total);
    }
}

TEST(ModesPaiement, LabelsColoursOperatorsAndBarWeights)
{
    EXPECT_EQ(libelleModePaiement("MOBILE_MONEY"), "Par téléphone");
    EXPECT_EQ(libelleModePaiement("MIXTE"), "Espèces + téléphone");
    EXPECT_EQ(libelleModePaiement("CREDIT"), "À crédit");
    EXPECT_EQ(libelleModePaiement("?"), "Espèces");
    EXPECT_EQ(couleurModePaiement("CREDIT"), QColor::fromRgba(0xFFB86E00));
    EXPECT_EQ(couleurModePaiement(""), QColor::fromRgba(0xFF1B6B2F));

    QStringList codes;
    for (const auto &o : operateursMobileMoney())
        codes << o.code;
    EXPECT_EQ(codes, (QStringList{"WAVE", "ORANGE", "MTN", "MOOV"}));
    EXPECT_EQ(nomOperateur("MTN"), "MTN MoMo");
    EXPECT_FALSE(nomOperateur("FREE"));
    LogoOperateur inconnu("FREE");
    EXPECT_FALSE(inconnu.aUneImage());

    EXPECT_TRUE(RepartitionPaiements(0, 0, 0).segments().isEmpty());
    // A zero amount gets no segment, and weights are in thousandths of the total. Here 1 out of
    // 1000000 would round to 0 and is raised to 1 so that it stays visible, while 999999 rounds to
    // 1000; the weights may therefore add up to slightly more than 1000.
    const auto segments = RepartitionPaiements(1, 0, 999999).segments();
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[0].second, 1);
    EXPECT_EQ(segments[1].second, 1000);
}

TEST(ModesPaiement, LaLegendeDeLaRepartitionPasseALaLigne)
{
    QWidget page;
    auto *colonne = new QVBoxLayout(&page);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto *repartition = new RepartitionPaiements(1250000, 475000, 30000);
    colonne->addWidget(repartition);
    // The stretch takes the spare height of the page, so the split keeps the height its content
    // asks for and the heights compared below mean something.
    colonne->addStretch();
    page.show();
    // Finds a legend entry through its label, whose text ends with a space, and returns the widget
    // that holds it, or null when no label matches.
    auto entree = [&](const QString &libelle) -> QWidget * {
        for (auto *l : repartition->findChildren<QLabel *>())
            if (l->text() == libelle + u' ')
                return l->parentWidget();
        return nullptr;
    };
    QWidget *especes = entree(QStringLiteral("Espèces"));
    QWidget *telephone = entree(QStringLiteral("Par téléphone"));
    QWidget *credit = entree(QStringLiteral("À crédit"));
    ASSERT_TRUE(especes && telephone && credit);
    // Were the labels laid directly in the split, all three lookups would return the split itself
    // and the position checks would compare it with itself.
    ASSERT_NE(especes, repartition) << "each entry stands on its own";

    page.resize(800, 200);
    // Resizing only posts a layout request; activating the layout applies it now, so the positions
    // can be read without running the event loop.
    colonne->activate();
    EXPECT_EQ(especes->y(), credit->y()) << "one line on wide room";
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 before the gap of 16;
    // bottom() is treated the same way below.
    EXPECT_EQ(telephone->x(), especes->geometry().right() + 1 + 16);

    // Too narrow for the three: the last goes to a second line, 4 below the first, and the
    // split grows to hold it.
    const int largeur = especes->width() + 16 + telephone->width() + 16 + credit->width() - 1;
    // Taken while the page is still 800 wide, as the one-line height that the wrapped layout is
    // compared with.
    const int hauteurUneLigne = repartition->height();
    page.resize(largeur, 200);
    colonne->activate();
    EXPECT_EQ(telephone->y(), especes->y());
    EXPECT_EQ(credit->x(), 0);
    EXPECT_EQ(credit->y(), especes->geometry().bottom() + 1 + 4);
    EXPECT_EQ(repartition->height(), hauteurUneLigne + 4 + credit->height());
    // The right edge of each entry is translated into the split's own coordinates, so the check
    // holds whatever widgets lie between them.
    for (QWidget *e : {especes, telephone, credit})
        EXPECT_LE(e->mapTo(repartition, QPoint(e->width(), 0)).x(), repartition->width()) << "nothing cut off";
}

namespace {
Categorie cat(const QString &id, const QString &nom, std::optional<QString> parent = std::nullopt,
              std::optional<QString> couleur = std::nullopt)
{
    return {id, nom, std::move(parent), std::move(couleur)};
}

QStringList ids(const QList<Categorie> &liste)
{
    QStringList r;
    for (const auto &c : liste)
        r << c.id;
    return r;
}
} // namespace

// Real roots come first by name, each followed by its children by name; a category that is its own
// parent or whose parent is missing counts as a root. "  épicerie" sorts between Boissons and
// Orphelin, so leading spaces, case and accent do not push it away. A, B and sousA hang from a
// loop that no root reaches, so they come last instead of vanishing.
TEST(Rayons, TreeOrderSurvivesBrokenParents)
{
    const QList<Categorie> categories{
        cat("b", "Boissons"),
        cat("jus", "Jus", "b"),
        cat("eau", "Eaux", "b"),
        cat("soi", "Soi-même", "soi"),       // its own parent
        cat("orph", "Orphelin", "absent"),   // missing parent
        cat("A", "Alpha", "B"),              // A and B name each other
        cat("B", "Beta", "A"),
        cat("sousA", "Sous A", "A"),
        cat("epi", "  épicerie"),
    };
    EXPECT_EQ(ids(trierCategories(categories)),
              (QStringList{"b", "eau", "jus", "epi", "orph", "soi", "A", "B", "sousA"}));
    EXPECT_EQ(cheminCategorie("soi", categories), "Soi-même");
    EXPECT_EQ(profondeurCategorie(categories[3], categories), 0);
    EXPECT_EQ(cheminCategorie("orph", categories), "Orphelin");
    EXPECT_EQ(cheminCategorie("jus", categories), "Boissons \u203A Jus");
    // Climbing stops at the first category already met: from A it reaches B, whose parent is A
    // again, so B heads the path. Starting from B gives the reverse.
    EXPECT_EQ(cheminCategorie("A", categories), "Beta \u203A Alpha");
    EXPECT_EQ(cheminCategorie("B", categories), "Alpha \u203A Beta");
    // The walk down meets the loop too, and each id is kept once. An id that is not in the list
    // still gives itself.
    EXPECT_EQ(idsAvecSousRayons("A", categories), (QSet<QString>{"A", "B", "sousA"}));
    EXPECT_EQ(idsAvecSousRayons("inconnu", categories), (QSet<QString>{"inconnu"}));
    EXPECT_EQ(cheminCategorie(std::nullopt, categories), "Sans rayon");
    EXPECT_EQ(cheminCategorie("inconnu", categories), "Sans rayon");
    // -1 tells a category that is not in the list from a root, whose depth is 0.
    EXPECT_EQ(profondeurCategorie(cat("x", "X"), categories), -1);
    EXPECT_EQ(profondeurCategorie(categories[1], categories), 1);
    EXPECT_FALSE(parentDe("b", categories));
    EXPECT_EQ(parentDe("jus", categories), "b");
    EXPECT_EQ(idsLignee("jus", categories), (QStringList{"b", "jus"}));
    EXPECT_TRUE(idsLignee("inconnu", categories).isEmpty());
    EXPECT_EQ(ids(sousRayons(std::nullopt, categories)), (QStringList{"b", "epi", "orph", "soi"}));
    EXPECT_EQ(ids(sousRayons(QString("b"), categories)), (QStringList{"eau", "jus"}));
    EXPECT_EQ(cheminsCategories(categories).value("sousA"), "Beta \u203A Alpha \u203A Sous A");
}

TEST(Rayons, CategoriesNoRootReachesFollowInInputOrder)
{
    // A loop's child listed between the two members keeps its place in the input.
    const QList<Categorie> categories{
        cat("r", "Racine"), cat("A", "Alpha", "B"), cat("sousB", "Sous B", "B"), cat("B", "Beta", "A"),
    };
    // Walking down from A would give A, B, sousB; the input order is kept instead.
    EXPECT_EQ(ids(trierCategories(categories)), (QStringList{"r", "A", "sousB", "B"}));
}

TEST(Rayons, DuplicateIdsAppearOnceAndTheLaterRowIsFound)
{
    const QList<Categorie> categories{cat("x", "Ancien"), cat("y", "Y", "x"), cat("x", "Nouveau")};
    EXPECT_EQ(ids(trierCategories(categories)).count("x"), 1);
    // The parent id "x" matches two rows, and the later one, "Nouveau", names the path.
    EXPECT_EQ(cheminCategorie("y", categories), "Nouveau \u203A Y");
}

TEST(Rayons, ProposedColourAvoidsSiblingsAndParent)
{
    const QList<Categorie> vide;
    EXPECT_EQ(proposerCouleur(std::nullopt, vide), QColor::fromRgba(0xFF1B6B2F));
    const QList<Categorie> categories{
        cat("p", "Parent", std::nullopt, "#8A6400"), // Ocre
        cat("1", "Un", "p", "#1B6B2F"),              // Vert
        cat("2", "Deux", "p", "#1F5FA8"),            // Bleu
        cat("3", "Trois", "p", "#B3261E"),           // Rouge
        cat("4", "Quatre", "p", "#123456"),          // not a palette colour
    };
    // Green, blue and red are taken by siblings and ochre by the parent, so violet is proposed.
    // "#123456" uses up no palette colour.
    EXPECT_EQ(proposerCouleur(QString("p"), categories), QColor::fromRgba(0xFF6A3D9A)); // Violet
    // A colour text that cannot be parsed falls back to the colour derived from the id.
    EXPECT_EQ(couleurDuRayon(cat("k", "K", std::nullopt, "faux")), Kovalu::Theme::couleurDeSecours("k"));
}

TEST(Rayons, GroupingProducts)
{
    const QList<Categorie> categories{cat("b", "Boissons"), cat("jus", "Jus", "b"), cat("a", "Alimentation")};
    // riz, bissap, inconnu, sel, huile
    const QList<std::optional<QString>> produits{QString("a"), QString("jus"), QString("zzz"), std::nullopt, QString("a")};
    // Groups hold positions in the product list, not ids, so the result is tied to that list's
    // order. Products 2 (unknown category) and 3 (none) share the last group, and Boissons, with
    // no product of its own, gets no group.
    const auto groupes = grouperProduitsParCategorie(produits, categories);
    ASSERT_EQ(groupes.size(), 3);
    EXPECT_EQ(groupes[0].nom(), "Alimentation");
    EXPECT_EQ(groupes[0].produits, (QList<int>{0, 4}));
    EXPECT_EQ(groupes[1].nom(), "Boissons \u203A Jus");
    EXPECT_EQ(groupes[1].produits, QList<int>{1});
    EXPECT_EQ(groupes[2].nom(), "Sans rayon");
    EXPECT_FALSE(groupes[2].categorie);
    EXPECT_EQ(groupes[2].produits, (QList<int>{2, 3}));

    EXPECT_TRUE(grouperProduitsParCategorie({}, categories).isEmpty());
    EXPECT_TRUE(estProduitSansCategorie(QString("zzz"), categories));
    EXPECT_TRUE(estProduitSansCategorie(std::nullopt, categories));
    EXPECT_FALSE(estProduitSansCategorie(QString("b"), categories));
}

TEST(ModesPaiement, ABlankModeIsCashAndOnlyTheHistoryCountsAnUnknownCodeAsCash)
{
    // A combined code is split at each plus sign and its parts are labelled separately, ignoring
    // case and outer spaces. An unknown part kept as it stands also keeps its spaces: " bon" after
    // the joining " + " gives the two spaces of the last row.
    const std::vector<std::tuple<QString, QString, QString>> cas = {
        // mode, history, receipts
        {u""_s, u"Espèces"_s, u"Espèces"_s},
        {u"  "_s, u"Espèces"_s, u"Espèces"_s},
        {u"?"_s, u"Espèces"_s, u"?"_s},
        {u"MIXTE+CREDIT"_s, u"Espèces + téléphone + À crédit"_s, u"Espèces + téléphone + À crédit"_s},
        {u"mobile_money + bon"_s, u"Par téléphone + Espèces"_s, u"Par téléphone +  bon"_s},
    };
    for (const auto &[mode, historique, recus] : cas) {
        EXPECT_EQ(libelleModePaiement(mode), historique) << mode.toStdString();
        EXPECT_EQ(libelleModePaiement(mode, ModeInconnu::TelQuel), recus) << mode.toStdString();
    }
}
