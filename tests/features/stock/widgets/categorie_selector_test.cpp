// The category field and its search sheet: what the field shows, the tree and the searched paths,
// accents and capitals, excluded categories, a choice and a dismissal.
#include "features/stock/widgets/categorie_selector.h"
#include "shared/champs.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Stock;
using namespace Qt::StringLiterals;

namespace {

// Two parents with their children, linked by the parent id in the third value. Épicerie and Café
// carry accents so that plain queries such as "cafe" can test the folding.
const QList<Shared::Categorie> kRayons{
    {u"bo"_s, u"Boissons"_s, std::nullopt, std::nullopt},
    {u"ju"_s, u"Jus"_s, u"bo"_s, std::nullopt},
    {u"ea"_s, u"Eaux"_s, u"bo"_s, std::nullopt},
    {u"ep"_s, u"Épicerie"_s, std::nullopt, std::nullopt},
    {u"ca"_s, u"Café"_s, u"ep"_s, std::nullopt},
};

// Keeps the label and depth of each line so that a whole list can be compared at once; the chosen
// mark is left out and checked apart.
std::vector<std::pair<QString, int>> libelles(const std::vector<LigneCategorie> &lignes)
{
    std::vector<std::pair<QString, int>> r;
    for (const auto &l : lignes)
        r.emplace_back(l.libelle, l.profondeur);
    return r;
}

TEST(CategorieSelector, TreeAndSearchedPaths)
{
    const OptionsSelecteurCategorie options{.categories = kRayons, .selection = u"ju"_s};
    const auto arbre = lignesCategories(options, QString());
    // An empty query gives the tree: the line for no category comes first, then each parent at
    // depth 0 with its children at depth 1 beneath it.
    EXPECT_EQ(libelles(arbre), (std::vector<std::pair<QString, int>>{
                                   {u"Sans rayon"_s, 0}, {u"Boissons"_s, 0}, {u"Jus"_s, 1}, {u"Eaux"_s, 1}, {u"Épicerie"_s, 0}, {u"Café"_s, 1}}));
    EXPECT_FALSE(arbre[0].choisie);
    // Index 2 is Jus, the selected id, since the line for no category takes index 0.
    EXPECT_TRUE(arbre[2].choisie);

    struct Cas {
        QString requete;
        QStringList attendus;
    };
    const QString sep = Shared::kSeparateurChemin;
    // A search matches the whole path, not just the last name: "boiss" also brings Jus and Eaux
    // because their paths start with Boissons, while "cafe" leaves Épicerie out. The padded "
    // Rayon " shows that outer spaces and capitals are ignored and that the line for no category
    // is searched as well.
    const std::vector<Cas> cas{
        {u"boiss"_s, {u"Boissons"_s, u"Boissons"_s + sep + u"Jus"_s, u"Boissons"_s + sep + u"Eaux"_s}},
        {u"EPICE"_s, {u"Épicerie"_s, u"Épicerie"_s + sep + u"Café"_s}},
        {u"cafe"_s, {u"Épicerie"_s + sep + u"Café"_s}},
        {u"  Rayon "_s, {u"Sans rayon"_s}},
        {u"xyz"_s, {}},
    };
    for (const Cas &c : cas) {
        QStringList obtenus;
        for (const auto &l : lignesCategories(options, c.requete)) {
            obtenus.append(l.libelle);
            // Results are flat, as the path in the label already tells the parent.
            EXPECT_EQ(l.profondeur, 0);
        }
        EXPECT_EQ(obtenus, c.attendus) << c.requete.toStdString();
    }
    // Accents in the query find plain names too.
    OptionsSelecteurCategorie simples{.categories = {{u"x"_s, u"Epicerie fine"_s, std::nullopt, std::nullopt}}};
    // A size of 1 also proves that the line for no category is filtered out when it doesn't match.
    EXPECT_EQ(lignesCategories(simples, u"épi"_s).size(), 1u);
}

TEST(CategorieSelector, DeletedSelectionAndExcludedCategories)
{
    // This id is in no category, as after a deletion. The field falls back to the text for no
    // category, but no line in the list is marked as chosen, not even that one.
    OptionsSelecteurCategorie options{.categories = kRayons, .selection = u"supprime"_s};
    CategorieSelectorField champ(options);
    EXPECT_EQ(champ.texte(), u"Sans rayon"_s);
    for (const auto &l : lignesCategories(options, QString()))
        EXPECT_FALSE(l.choisie) << l.libelle.toStdString();

    champ.setSelection(u"ca"_s);
    EXPECT_EQ(champ.texte(), u"Épicerie"_s + Shared::kSeparateurChemin + u"Café"_s);

    // The children ju and ea are excluded by their own ids here, so this case doesn't show that
    // excluding bo alone would hide them.
    const OptionsSelecteurCategorie parent{.categories = kRayons, .libelle = u"Dans le rayon"_s,
                                           .sansCategorie = u"Aucun : rayon principal"_s, .titre = u"Ranger dans"_s,
                                           .exclus = {u"bo"_s, u"ju"_s, u"ea"_s}};
    EXPECT_EQ(libelles(lignesCategories(parent, QString())),
              (std::vector<std::pair<QString, int>>{{u"Aucun : rayon principal"_s, 0}, {u"Épicerie"_s, 0}, {u"Café"_s, 1}}));
    // With every category excluded, the line for no category is still offered.
    const OptionsSelecteurCategorie tousExclus{.categories = kRayons, .exclus = {u"bo"_s, u"ju"_s, u"ea"_s, u"ep"_s, u"ca"_s}};
    EXPECT_EQ(lignesCategories(tousExclus, QString()).size(), 1u);
}

TEST(CategorieSelector, ChoiceReachesTheCallerAndDismissalKeepsIt)
{
    std::vector<std::optional<QString>> recus;
    CategorieSelectorField champ({.categories = kRayons, .selection = u"ju"_s,
                                  .onChange = [&](std::optional<QString> id) { recus.push_back(id); }});
    // The outer optional tells a dismissal (nullopt) from an answer; an answer holding an empty id
    // means no category.
    std::optional<QVariant> reponse;
    // Stands in for the sheet and reads reponse by reference, so each opening returns what was set
    // just before it. No event loop runs in this test, so the answer must have arrived when
    // ouvrirSelecteur returns.
    champ.setOuvreur([&](QWidget *, OptionsSelecteurCategorie) -> QCoro::Task<std::optional<QVariant>> { co_return reponse; });
    champ.ouvrirSelecteur();
    EXPECT_TRUE(recus.empty()) << "a dismissed sheet changes nothing";
    reponse = QVariant(u"ca"_s);
    champ.ouvrirSelecteur();
    reponse = QVariant(QString());
    champ.ouvrirSelecteur();
    // Two entries for three openings: the dismissal adds none, and the empty id reaches the caller
    // as nullopt rather than as an empty string.
    EXPECT_EQ(recus, (std::vector<std::optional<QString>>{u"ca"_s, std::nullopt}));
}

TEST(CategorieSelector, SheetFiltersOnEachKeystrokeAndClosesWithTheTappedLine)
{
    Shared::Dialogue dialogue(nullptr, Shared::OptionsDialogue{});
    CategorieSearchSheet *feuille = nullptr;
    dialogue.construire([&](Shared::Dialogue &d) {
        feuille = new CategorieSearchSheet({.categories = kRayons}, d);
        return feuille;
    });
    ASSERT_NE(feuille, nullptr);
    EXPECT_NE(feuille->findChild<QPushButton *>(u"categorie-ju"_s), nullptr);
    feuille->recherche()->setText(u"zzz"_s);
    // Lets work posted by the new text run before the lines are looked up.
    QCoreApplication::processEvents();
    auto *vide = feuille->findChild<QLabel *>(u"aucunRayon"_s);
    ASSERT_NE(vide, nullptr);
    EXPECT_EQ(vide->text(), u"Aucun rayon trouvé"_s);
    feuille->recherche()->setText(u"jus"_s);
    QCoreApplication::processEvents();
    // Looked up again after filtering, because a button found earlier may belong to lines that
    // have been replaced.
    auto *jus = feuille->findChild<QPushButton *>(u"categorie-ju"_s);
    ASSERT_NE(jus, nullptr);
    EXPECT_EQ(jus->findChild<QLabel *>(u"libelle"_s)->text(), u"Boissons"_s + Shared::kSeparateurChemin + u"Jus"_s);
    jus->click();
    // Stops the test here if the click left no result, as the next line dereferences it. The
    // result is the category's id, not the path shown.
    ASSERT_TRUE(dialogue.resultat());
    EXPECT_EQ(dialogue.resultat()->toString(), u"ju"_s);
}

} // namespace
