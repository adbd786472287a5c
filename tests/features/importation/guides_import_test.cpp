// The import guides: the two forms of each, the fields they ask for, the example table that
// scrolls sideways on a narrow window, and the sheet that closes as any sheet does.
#include "features/importation/analyse_tiers.h"
#include "features/importation/guides_import.h"

#include "support/captures.h"
#include "support/reduced_motion.h"
#include "support/test_app.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {
namespace {

// Texts of the labels named `nom`, or of every label when it is omitted: findChildren matches any
// name for a null string, but only unnamed objects for an empty one. One-character texts, such as
// a lone digit, are left out.
QStringList textes(QWidget *contenu, const QString &nom = {})
{
    QStringList t;
    for (QLabel *l : contenu->findChildren<QLabel *>(nom))
        if (!l->text().isEmpty() && l->text().size() > 1)
            t << l->text();
    return t;
}

// Compares the two forms in three passes: the parts expected to differ, the fields against the
// analyses' own lists, then everything left once those parts are removed.
TEST(GuidesImport, TheOdooFormsDifferOnlyInSubtitleFirstStepAndFieldsWhichTheAnalysesRecogniseExactly)
{
    std::unique_ptr<QWidget> produits(contenuGuideOdoo(true));
    std::unique_ptr<QWidget> contacts(contenuGuideOdoo(false));
    EXPECT_EQ(textes(produits.get(), u"TitreGuide"_s), QStringList{u"Exporter depuis Odoo"_s});
    EXPECT_EQ(textes(produits.get(), u"SousTitreGuide"_s), QStringList{u"Vos produits, en 5 étapes"_s});
    EXPECT_EQ(textes(contacts.get(), u"SousTitreGuide"_s), QStringList{u"Vos clients et fournisseurs, en 5 étapes"_s});
    const QStringList etapesP = textes(produits.get(), u"Etape"_s);
    const QStringList etapesC = textes(contacts.get(), u"Etape"_s);
    ASSERT_EQ(etapesP.size(), 5);
    ASSERT_EQ(etapesC.size(), 5);
    EXPECT_EQ(etapesC.first(), u"Ouvrez Contacts, en vue liste."_s);
    EXPECT_EQ(etapesP.mid(1), etapesC.mid(1));

    const QStringList champsP = textes(produits.get(), u"Puce"_s);
    const QStringList champsC = textes(contacts.get(), u"Puce"_s);
    // As many indexes as fields means that no field named in the guide goes unrecognised by the
    // import.
    EXPECT_EQ(reconnaitreColonnes(champsP, champsProduits()).indices.size(), champsP.size());
    EXPECT_EQ(reconnaitreColonnes(champsC, champsTiers()).indices.size(), champsC.size());

    // Every label's text, from which the differing parts are taken out below. removeOne drops one
    // occurrence per call, so a text shown twice would leave a copy behind and show up in the
    // comparison.
    QStringList resteP = textes(produits.get());
    QStringList resteC = textes(contacts.get());
    for (const QStringList &differents : {etapesP.mid(0, 1), champsP, textes(produits.get(), u"SousTitreGuide"_s)})
        for (const QString &t : differents)
            resteP.removeOne(t);
    for (const QStringList &differents : {etapesC.mid(0, 1), champsC, textes(contacts.get(), u"SousTitreGuide"_s)})
        for (const QString &t : differents)
            resteC.removeOne(t);
    // List equality covers order too: the common texts must follow each other the same way in both
    // forms.
    EXPECT_EQ(resteP, resteC);
}

TEST(GuidesImport, TheExampleTableHasFiveColumnsForProductsFourForContacts)
{
    // Pairs the form with its column count: true for products with 5, false for contacts with 4.
    // Three rows are expected in both.
    for (const auto &[produits, colonnes] : {std::pair{true, 5}, std::pair{false, 4}}) {
        std::unique_ptr<QWidget> contenu(contenuGuideExcel(produits));
        auto *exemple = contenu->findChild<QScrollArea *>(u"DefilementExemple"_s);
        ASSERT_TRUE(exemple);
        // A layout set on a widget is one of its children, so findChild reaches the grid without a
        // name.
        auto *grille = exemple->widget()->findChild<QGridLayout *>();
        ASSERT_TRUE(grille);
        EXPECT_EQ(grille->columnCount(), colonnes);
        EXPECT_EQ(grille->rowCount(), 3);
    }
    std::unique_ptr<QWidget> contacts(contenuGuideExcel(false));
    EXPECT_EQ(textes(contacts.get(), u"SousTitreGuide"_s), QStringList{u"Une ligne par personne, les titres en première ligne"_s});
    EXPECT_EQ(textes(contacts.get(), u"Puce"_s), (QStringList{u"Mobile"_s, u"Dette"_s, u"Solde"_s, u"Client"_s, u"Fournisseur"_s}));
}

class GuideOuvert : public ::testing::Test {
protected:
    void TearDown() override { Testing::fermerLesDialogues(); }
    Testing::ReducedMotion _motion;
};

// The same guide is opened at two widths; sideways scrolling is required at 380, while nothing is
// asked of the scroll bar at 1100. The Odoo guide then gets a shorter run for its picture and the
// Escape key.
TEST_F(GuideOuvert, OnANarrowWindowTheExampleScrollsSidewaysAndEscapeClosesTheSheet)
{
    for (const int largeur : {380, 1100}) {
        SCOPED_TRACE(largeur);
        QWidget fenetre;
        fenetre.resize(largeur, 820);
        fenetre.show();
        auto tache = montrerGuideExcel(&fenetre, true);
        ASSERT_TRUE(Testing::waitUntil([] { return Testing::visible(u"DefilementExemple"_s) != nullptr; }));
        auto *exemple = Testing::visible<QScrollArea>(u"DefilementExemple"_s);
        // The scroll range depends on the width laid out, so the area must have one before the bar
        // is read.
        ASSERT_TRUE(Testing::waitUntil([&] { return exemple->width() > 0; }));
        if (largeur < 900) {
            EXPECT_GT(exemple->horizontalScrollBar()->maximum(), 0);
        }
        Testing::capture(*Testing::visible(u"GuideImport"_s)->window(), largeur < 900 ? u"import_guide_excel_etroit"_s : u"import_guide_excel_bureau"_s);
        QTest::keyClick(Testing::visible(u"GuideImport"_s)->window(), Qt::Key_Escape);
        // The task ends when the sheet closes; awaiting it first makes the check for a vanished
        // sheet meaningful.
        Testing::await(std::move(tache));
        EXPECT_EQ(Testing::visible(u"GuideImport"_s), nullptr);
    }
    QWidget fenetre;
    fenetre.resize(380, 820);
    fenetre.show();
    auto tache = montrerGuideOdoo(&fenetre, false);
    ASSERT_TRUE(Testing::waitUntil([] { return Testing::visible(u"GuideImport"_s) != nullptr; }));
    Testing::capture(*Testing::visible(u"GuideImport"_s)->window(), u"import_guide_odoo_etroit"_s);
    QTest::keyClick(Testing::visible(u"GuideImport"_s)->window(), Qt::Key_Escape);
    Testing::await(std::move(tache));
}

} // namespace
} // namespace Kovalu::Importation
