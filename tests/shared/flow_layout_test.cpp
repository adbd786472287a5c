// The layout that wraps its items onto lines: where each item lands at a given width, the room
// between items and between lines, hidden items, and the height it asks of a parent layout.
#include "shared/layout.h"

#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Kovalu::Shared;

namespace {

// Five items of different sizes, 16 between items and 4 between lines.
class Flux : public ::testing::Test {
protected:
    Flux()
    {
        _flux = new FlowLayout(16, 4, &_hote);
        for (const QSize &taille : {QSize(40, 20), QSize(60, 20), QSize(30, 30), QSize(50, 10), QSize(80, 20)}) {
            auto *element = new QWidget(&_hote);
            element->setFixedSize(taille);
            _flux->addWidget(element);
            _elements << element;
        }
        _hote.show();
    }

    // Lays the items out at `largeur` and gives where each landed (hidden ones included as empty).
    QList<QRect> a(int largeur)
    {
        _flux->setGeometry(QRect(0, 0, largeur, _flux->heightForWidth(largeur)));
        QList<QRect> places;
        for (QWidget *e : _elements)
            places << (e->isHidden() ? QRect() : e->geometry());
        return places;
    }

    QWidget _hote;
    FlowLayout *_flux;
    QList<QWidget *> _elements;
};

TEST_F(Flux, PasseALaLigneQuandLElementSuivantNeTientPlus)
{
    struct Cas {
        int largeur;
        QList<QRect> places;
        int hauteur;
    };
    const Cas cas[] = {
        // One line: 40 + 16 + 60 + 16 + 30 + 16 + 50 + 16 + 80.
        {1000, {{0, 0, 40, 20}, {56, 0, 60, 20}, {132, 0, 30, 30}, {178, 0, 50, 10}, {244, 0, 80, 20}}, 30},
        {324, {{0, 0, 40, 20}, {56, 0, 60, 20}, {132, 0, 30, 30}, {178, 0, 50, 10}, {244, 0, 80, 20}}, 30},
        // One pixel short: the last item goes to a second line, 4 below the tallest of the first.
        {323, {{0, 0, 40, 20}, {56, 0, 60, 20}, {132, 0, 30, 30}, {178, 0, 50, 10}, {0, 34, 80, 20}}, 54},
        // Exactly two items on the first line; the 16 between items is not counted at a line's end.
        {116, {{0, 0, 40, 20}, {56, 0, 60, 20}, {0, 24, 30, 30}, {46, 24, 50, 10}, {0, 58, 80, 20}}, 78},
        {115, {{0, 0, 40, 20}, {0, 24, 60, 20}, {76, 24, 30, 30}, {0, 58, 50, 10}, {0, 72, 80, 20}}, 92},
        // Narrower than any item: one per line (these cannot shrink).
        {35, {{0, 0, 40, 20}, {0, 24, 60, 20}, {0, 48, 30, 30}, {0, 82, 50, 10}, {0, 96, 80, 20}}, 116},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.largeur);
        EXPECT_EQ(a(c.largeur), c.places);
        EXPECT_EQ(_flux->heightForWidth(c.largeur), c.hauteur);
    }
}

TEST_F(Flux, LesElementsCachesNePrennentPasDePlace)
{
    _elements[1]->hide();
    EXPECT_EQ(a(116), (QList<QRect>{{0, 0, 40, 20}, {}, {56, 0, 30, 30}, {0, 34, 50, 10}, {0, 48, 80, 20}}));
    EXPECT_EQ(_flux->heightForWidth(116), 68);
    EXPECT_EQ(_flux->sizeHint(), QSize(40 + 16 + 30 + 16 + 50 + 16 + 80, 30));
    for (QWidget *e : _elements)
        e->hide();
    EXPECT_EQ(_flux->heightForWidth(116), 0);
    EXPECT_EQ(_flux->sizeHint(), QSize(0, 0));
}

TEST_F(Flux, LesMargesEntourentLesLignes)
{
    _flux->setContentsMargins(8, 6, 8, 2);
    EXPECT_EQ(a(132).first(), QRect(8, 6, 40, 20));
    EXPECT_EQ(a(132)[2], QRect(8, 30, 30, 30));
    EXPECT_EQ(_flux->heightForWidth(132), 6 + 78 + 2);
    EXPECT_EQ(_flux->minimumSize(), QSize(80 + 16, 30 + 8));
}

// Prefers 120 wide but takes any width down to 20.
class Souple final : public QWidget {
public:
    Souple() { setMinimumSize(20, 18); }
    QSize sizeHint() const override { return {120, 18}; }
};

TEST(FluxEtroit, UnElementPlusLargeQueLaLigneEstCoupeALaLargeur)
{
    QWidget hote;
    auto *flux = new FlowLayout(16, 4, &hote);
    auto *petit = new QWidget;
    petit->setFixedSize(30, 18);
    auto *souple = new Souple;
    flux->addWidget(petit);
    flux->addWidget(souple);
    hote.show();
    flux->setGeometry(QRect(0, 0, 100, flux->heightForWidth(100)));
    EXPECT_EQ(petit->geometry(), QRect(0, 0, 30, 18));
    EXPECT_EQ(souple->geometry(), QRect(0, 22, 100, 18));
    EXPECT_EQ(flux->heightForWidth(100), 40);
}

TEST(FluxVide, NeDemandeAucunePlace)
{
    QWidget hote;
    auto *flux = new FlowLayout(16, 4, &hote);
    EXPECT_EQ(flux->count(), 0);
    EXPECT_EQ(flux->sizeHint(), QSize(0, 0));
    EXPECT_EQ(flux->minimumSize(), QSize(0, 0));
    EXPECT_EQ(flux->heightForWidth(200), 0);
    EXPECT_EQ(flux->takeAt(0), nullptr);
}

TEST(FluxDansUneColonne, LaColonneLuiDonneLaHauteurDeSesLignes)
{
    QWidget fenetre;
    auto *colonne = new QVBoxLayout(&fenetre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *legende = new QWidget;
    auto *flux = new FlowLayout(16, 4, legende);
    for (int i = 0; i < 3; ++i) {
        auto *entree = new QWidget;
        entree->setFixedSize(100, 18);
        flux->addWidget(entree);
    }
    colonne->addWidget(legende);
    auto *dessous = new QWidget;
    dessous->setFixedHeight(10);
    colonne->addWidget(dessous);
    colonne->addStretch();
    fenetre.show();
    for (const auto &[largeur, hauteur] : {std::pair{400, 18}, std::pair{220, 18 + 4 + 18}, std::pair{100, 3 * 18 + 2 * 4}}) {
        SCOPED_TRACE(largeur);
        fenetre.resize(largeur, 300);
        colonne->activate();
        EXPECT_EQ(legende->height(), hauteur);
        EXPECT_EQ(dessous->y(), hauteur) << "what comes below follows the lines";
    }
}

} // namespace
