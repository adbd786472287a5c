// The import's screen elements: the step indicator's states, the initials tint, the column pill's
// width, the file zone's two forms, and the cards that follow their selection.
#include "features/importation/elements_import.h"

#include "shared/icone.h"
#include "support/captures.h"
#include "support/reduced_motion.h"
#include "support/test_app.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {
namespace {

// Marker i is done below the position, active at it and to come above it. Connector i leads to
// marker i and is green once the position reaches i: at position 1, connector 1 is green and
// connector 2 is not.
TEST(EtapesImport, MarkersAndConnectorsFollowThePosition)
{
    using E = EtatEtape;
    struct Cas {
        int position;
        std::array<E, 3> marqueurs;
        std::array<bool, 2> connecteurs;
    };
    // Position 3 lies past the last marker, whose index is 2: the three steps are done and none is
    // active.
    const std::vector<Cas> cas{
        {0, {E::active, E::aVenir, E::aVenir}, {false, false}},
        {1, {E::faite, E::active, E::aVenir}, {true, false}},
        {2, {E::faite, E::faite, E::active}, {true, true}},
        {3, {E::faite, E::faite, E::faite}, {true, true}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.position);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(EtapesImport::etat(i, c.position), c.marqueurs[size_t(i)]) << i;
        EXPECT_EQ(EtapesImport::connecteurVert(1, c.position), c.connecteurs[0]);
        EXPECT_EQ(EtapesImport::connecteurVert(2, c.position), c.connecteurs[1]);
    }
}

// The expected tints repeat every six: the empty name sums to 0 and "B" to 66, both multiples of
// six, and share a tint, while "A" to "F", 65 to 70, cover six different ones.
TEST(VignetteInitiales, TheTintFollowsTheSumOfTheNamesCodeUnits)
{
    const std::vector<std::pair<QString, std::pair<QRgb, QRgb>>> cas{
        {u""_s, {0xFFE3F1E5, 0xFF1B6B2F}},  {u"A"_s, {0xFFECEBE6, 0xFF5B544C}}, {u"B"_s, {0xFFE3F1E5, 0xFF1B6B2F}},
        {u"C"_s, {0xFFFFF3DC, 0xFF9A5B00}}, {u"D"_s, {0xFFF2E7DD, 0xFF7A4A21}}, {u"E"_s, {0xFFE6EEF8, 0xFF1F5FA8}},
        {u"F"_s, {0xFFF5E6EA, 0xFF9C3150}},
    };
    for (const auto &[nom, teinte] : cas) {
        SCOPED_TRACE(nom.toStdString());
        EXPECT_EQ(VignetteInitiales::teinte(nom), teinte);
    }
    // The same letters and space in another order give the same sum, so swapping first name and
    // surname keeps the tint.
    EXPECT_EQ(VignetteInitiales::teinte(u"Awa Koné"_s), VignetteInitiales::teinte(u"Koné Awa"_s));
}

// A dash is 6 long and followed by a gap of 5. At length 30 the third runs from 22 to 28 and the
// next would start at 33, past the end; at 25 the third is cut to 22–25. A zero length gives no
// dash.
TEST(ZoneFichier, DashesStartEveryElevenAndTheLastStopsAtTheEnd)
{
    using T = QList<std::pair<qreal, qreal>>;
    // The parentheses around T{…} keep the macro from splitting its argument at the commas.
    EXPECT_EQ(ZoneFichier::tirets(30), (T{{0, 6}, {11, 17}, {22, 28}}));
    EXPECT_EQ(ZoneFichier::tirets(25), (T{{0, 6}, {11, 17}, {22, 25}}));
    EXPECT_EQ(ZoneFichier::tirets(0), T{});
}

class ElementsImport : public ::testing::Test {
protected:
    void TearDown() override { Testing::fermerLesDialogues(); }
    Testing::ReducedMotion _motion;
};

// One window holds an idle zone and a busy one, and is widened from 400 to 1000 to make the idle
// zone change form. The layout hands both zones to the window, which deletes them.
TEST_F(ElementsImport, TheFileZoneIsDashedWhenNarrowAndBorderedOnTheDesktopAndIdleWhileBusy)
{
    int appels = 0;
    QWidget fenetre;
    auto *colonne = new QVBoxLayout(&fenetre);
    auto *zone = new ZoneFichier(false, [&] { ++appels; });
    auto *occupee = new ZoneFichier(true, [&] { ++appels; });
    colonne->addWidget(zone);
    colonne->addWidget(occupee);
    fenetre.resize(400, 400);
    fenetre.show();
    // The form follows the width the zone receives, so it is polled rather than read straight
    // after show() or resize().
    ASSERT_TRUE(Testing::waitUntil([&] { return zone->pointillee(); }));
    Testing::capture(fenetre, u"import_zone_etroite"_s);
    fenetre.resize(1000, 400);
    ASSERT_TRUE(Testing::waitUntil([&] { return !zone->pointillee(); }));
    Testing::capture(fenetre, u"import_zone_bureau"_s);
    QTest::mouseClick(zone, Qt::LeftButton);
    QTest::mouseClick(occupee, Qt::LeftButton);
    // Both zones increment the same counter: a total of 1 after two clicks means that one of them
    // ignored its click.
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(occupee->findChild<QLabel *>(u"titre"_s)->text(), u"Lecture du fichier…"_s);
    EXPECT_EQ(zone->accessibleName(), u"Choisir le fichier"_s);
}

TEST_F(ElementsImport, ALongHeaderIsCutAtFortyFivePerCentOfTheWindowAndTheLabelStaysWhole)
{
    QWidget fenetre;
    auto *colonne = new QVBoxLayout(&fenetre);
    // Repeated four times, the header is far wider than the pill may be, so the cut has to happen.
    auto *longue = new LigneCorrespondance(u"Prix de vente"_s, QString(u"Prix de vente unitaire TTC en francs CFA "_s).repeated(4), {}, false);
    auto *aChoisir = new LigneCorrespondance(u"Nom"_s, std::nullopt, {}, true);
    auto *absente = new LigneCorrespondance(u"Stock"_s, std::nullopt, {}, false);
    colonne->addWidget(longue);
    colonne->addWidget(aChoisir);
    colonne->addWidget(absente);
    fenetre.resize(400, 300);
    fenetre.show();
    ASSERT_TRUE(Testing::waitUntil([&] { return longue->pilule()->width() > 0; }));
    // 45 % of the 400 pixel window is 180.
    EXPECT_LE(longue->pilule()->width(), 180);
    auto *libelle = longue->findChild<QLabel *>(u"libelle"_s);
    // Compared with the width of the text in the label's own font, so the check holds whatever
    // font the machine has.
    EXPECT_GE(libelle->width(), libelle->fontMetrics().horizontalAdvance(u"Prix de vente"_s));
    // Both lines lack a column and differ by the last argument: true asks for a choice, false
    // merely reports the absence.
    EXPECT_EQ(aChoisir->findChild<QLabel *>(u"etat"_s)->text(), u"À choisir"_s);
    EXPECT_EQ(absente->findChild<QLabel *>(u"etat"_s)->text(), u"Non trouvée"_s);
    Testing::capture(fenetre, u"import_correspondances_etroit"_s);
}

// The click is checked for its action; the selected look is then set through setChoisi, so the two
// are tested apart.
TEST_F(ElementsImport, AChoiceCardShowsItsSelectionAndCallsItsAction)
{
    int appels = 0;
    CarteChoix carte(Shared::Icones::stock, u"Produits"_s, u"Votre catalogue, avec prix et stock"_s, false, [&] { ++appels; });
    carte.resize(300, 140);
    carte.show();
    EXPECT_EQ(carte.bordure(), CouleursImport::bordure);
    EXPECT_EQ(carte.epaisseur(), 1);
    QTest::mouseClick(&carte, Qt::LeftButton);
    EXPECT_EQ(appels, 1);
    carte.setChoisi(true);
    EXPECT_EQ(carte.bordure(), CouleursImport::vert);
    EXPECT_EQ(carte.epaisseur(), 2);
    // The selection is also put into words, for those who cannot see the thicker green border.
    EXPECT_EQ(carte.accessibleDescription(), u"bouton, sélectionné"_s);
}

// Has no expectation: it lays the elements out together and takes one picture at each width. A
// constructor or layout that crashes would still fail here.
TEST_F(ElementsImport, Gallery)
{
    for (const int largeur : {380, 1000}) {
        QWidget fenetre;
        auto *colonne = new QVBoxLayout(&fenetre);
        colonne->addWidget(new EtapesImport(1));
        colonne->addWidget(new TitreSection(u"Correspondance des colonnes"_s));
        colonne->addWidget(new CarteListe({new LigneCorrespondance(u"Nom"_s, u"Désignation"_s, [] {}, true),
                                           new LigneCorrespondance(u"Prix de vente"_s, std::nullopt, [] {}, false)}));
        auto *chiffres = new QHBoxLayout;
        chiffres->addWidget(new ChiffreSynthese(120, u"à importer"_s, CouleursImport::vert));
        chiffres->addWidget(new ChiffreSynthese(3, u"corrigées"_s, CouleursImport::ambre));
        chiffres->addWidget(new ChiffreSynthese(2, u"écartées"_s, CouleursImport::rouge));
        colonne->addLayout(chiffres);
        colonne->addWidget(BandeauImport::avertissement(u"2 rayons n’ont pas pu être créés."_s));
        colonne->addWidget(new CarteListe({new LigneDetail(new VignetteInitiales(u"CO"_s, u"Coca"_s), u"Coca 33 cl"_s, u"500 F · Boissons"_s,
                                                           new EtiquetteLigne(12, CouleursImport::ambre)),
                                           new OptionColonne(u"Désignation"_s, u"Coca 33 cl"_s, true, [] {}),
                                           new LigneRecap(Shared::Icones::stock, u"Produits importés"_s, u"120"_s, CouleursImport::vert),
                                           new LigneMenu(Shared::Icones::importer, u"Vous venez d’Odoo"_s, u"Exportez vos produits en XLSX"_s, [] {})},
                                          64));
        colonne->addWidget(new BarreAction(new QLabel(u"Importer 120 produits"_s)));
        // Takes the height left over, so the elements are stacked at the top instead of being
        // spread over 900 pixels.
        colonne->addStretch();
        fenetre.resize(largeur, 900);
        fenetre.show();
        Testing::capture(fenetre, largeur < 900 ? u"import_elements_etroit"_s : u"import_elements_bureau"_s);
    }
}

} // namespace
} // namespace Kovalu::Importation
