// The quick sale's basket bar and basket sheet over the checkout's basket: the count follows the
// quantities, the sheet follows the basket live and closes when it empties or before emptying it.
#include "vente_rapide_fixture.h"

#include "features/caisse/panier/liste_cartes.h"
#include "features/caisse/panier/pied_ticket.h"
#include "features/caisse/vente_rapide/panier_vente_rapide.h"
#include "shared/dialogue.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace Kovalu::Caisse {
namespace {

using namespace Qt::StringLiterals;

// " sous la feuille" while the basket sheet is still open, not yet closed with a value.
QString encoreOuverte(QWidget *fenetre)
{
    // The climb starts at the sheet itself and stops at the first enclosing dialog. With no sheet
    // in the window, or a dialog that already has its result, the suffix is empty. A callback run
    // too early therefore leaves "payer sous la feuille" in the list instead of "payer", and the
    // comparison fails.
    auto *feuille = fenetre->findChild<FeuillePanier *>();
    for (QWidget *w = feuille; w; w = w->parentWidget())
        if (auto *d = qobject_cast<Shared::Dialogue *>(w))
            return d->resultat() ? QString() : u" sous la feuille"_s;
    return {};
}

class PanierVenteRapide : public Testing::VenteRapideFixture {
protected:
    // The bar is parented to the window, which deletes it. Its three callbacks append a word to
    // actions without touching the basket, so a test reads from the list which button ran and in
    // what order.
    BarrePanier *barre(int largeur = 420)
    {
        fenetre.resize(largeur, 800);
        auto *b = new BarrePanier(*container, {.voirPanier = [this] { actions << u"voir"_s; },
                                               .vider = [this] { actions << u"vider"_s; },
                                               .encaisser = [this] { actions << u"encaisser"_s; }},
                                  &fenetre);
        b->setGeometry(0, 700, largeur, 90);
        b->show();
        tourner();
        return b;
    }
    // The sheet's coroutine is started without waiting for its end, because it finishes once the
    // sheet has closed. The method returns when the sheet is found in the window; if it never
    // appears the result is null, so callers assert the pointer before using it.
    FeuillePanier *ouvrirFeuille()
    {
        // A new flag for each opening: with a shared one, a second sheet in the same test would
        // look closed at once, from the true left by the first.
        fermee = std::make_shared<bool>(false);
        // The lambda captures nothing and takes what it needs as parameters. A coroutine keeps its
        // parameters in its own frame, while captures live in the lambda object, a temporary
        // destroyed at the end of this statement, before the sheet closes. The container is passed
        // by reference and has to outlive the sheet.
        Async::launch([](State::ProviderContainer &c, QWidget *f, std::shared_ptr<bool> fin,
                         QStringList *faits) -> QCoro::Task<void> {
            co_await ouvrirFeuillePanier(c, f, [faits, f] { *faits << u"payer"_s + encoreOuverte(f); },
                                         [faits, f] { *faits << u"vider"_s + encoreOuverte(f); });
            *fin = true;
        }(*container, &fenetre, fermee, &actions));
        FeuillePanier *feuille = nullptr;
        Testing::waitUntil([&] { return (feuille = fenetre.findChild<FeuillePanier *>()) != nullptr; });
        tourner(5);
        return feuille;
    }

    QStringList actions;
    std::shared_ptr<bool> fermee;
};

TEST_F(PanierVenteRapide, BarCountsTheQuantitiesAndRunsItsActions)
{
    Testing::ReducedMotion motion; // the figures at their value once shown
    struct Cas {
        const char *nom;
        QList<PanierItem> lignes;
        double remise;
        qint64 articles;
        QString texte;
        double total;
    };
    // The count adds up quantities, not lines: 2 + 1 gives 3 articles for two lines. The last
    // total is 2 × 1500 + 500 = 3500, less 10 percent, so 3150.
    const std::vector<Cas> cas{
        {"one line of 3", {Testing::ligneDe("garba", "Garba", 1500, 3)}, 0, 3, u"3 articles · Voir"_s, 4500},
        {"one article", {Testing::ligneDe("eau", "Eau", 300)}, 0, 1, u"1 article · Voir"_s, 300},
        {"two lines, a global discount", {Testing::ligneDe("garba", "Garba", 1500, 2), Testing::ligneDe("eau", "Eau", 500)},
         10, 3, u"3 articles · Voir"_s, 3150},
    };
    BarrePanier *b = barre();
    for (const Cas &c : cas) {
        panier(c.lignes);
        // The discount is written for every row, 0 included, because the rows share one container
        // and a value set by one would still apply to the next.
        container->read(remiseGlobaleProvider.notifier()).set(c.remise);
        tourner();
        EXPECT_EQ(b->articles(), c.articles) << c.nom;
        EXPECT_EQ(b->texteArticles(), c.texte) << c.nom;
        EXPECT_EQ(b->total(), c.total) << c.nom;
    }
    EXPECT_EQ(b->boutonVider()->toolTip(), u"Vider le panier"_s);
    QTest::mouseClick(b->zoneVoir(), Qt::LeftButton);
    b->boutonVider()->click();
    b->boutonEncaisser()->click();
    EXPECT_EQ(actions, (QStringList{u"voir"_s, u"vider"_s, u"encaisser"_s}));
    Testing::capture(fenetre, u"barre_panier_vente_rapide"_s);
}

TEST_F(PanierVenteRapide, SheetFollowsTheBasketAndClosesWhenItEmpties)
{
    Testing::ReducedMotion motion; // the sheet is in place once shown
    fenetre.resize(420, 800);
    panier({Testing::ligneDe("garba", "Garba", 1500, 3), Testing::ligneDe("eau", "Eau", 300)});
    FeuillePanier *feuille = ouvrirFeuille();
    ASSERT_TRUE(feuille);
    EXPECT_EQ(feuille->titre()->text(), u"Panier · 4 articles"_s);
    EXPECT_EQ(feuille->liste()->nombre(), 2);
    // 3 × 1500 + 300 = 4800, for two cards holding 3 + 1 = 4 articles.
    EXPECT_EQ(feuille->pied()->totalAffiche(), 4800);
    Testing::capture(*feuille->window(), u"feuille_panier_vente_rapide"_s);

    // Changed in the basket (the cards' own buttons go through the same notifier): the sheet follows.
    notifier().updateQuantite(0, 1);
    tourner(5);
    // Garba went from 3 to 1, which leaves 1 + 1 = 2 articles and 1500 + 300 = 1800.
    EXPECT_EQ(feuille->titre()->text(), u"Panier · 2 articles"_s);
    EXPECT_EQ(feuille->pied()->totalAffiche(), 1800);

    // The last line removed: the sheet closes.
    CarteArticle *carte = nullptr;
    // Index 1 is Eau, so Garba stays alone at index 0 and is then removed through its card's own
    // button.
    notifier().remove(1);
    tourner(5);
    Testing::waitUntil([&] { return (carte = feuille->liste()->carte(0)) != nullptr; });
    ASSERT_TRUE(carte);
    carte->boutonEnlever()->click();
    EXPECT_TRUE(Testing::waitUntil([this] { return *fermee; }));
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_TRUE(actions.isEmpty()) << "neither paid nor emptied by the screen";
}

TEST_F(PanierVenteRapide, SheetClosesBeforeEmptyingOrPaying)
{
    fenetre.resize(420, 800);
    panier({Testing::ligneDe("garba", "Garba", 1500, 2)});
    FeuillePanier *feuille = ouvrirFeuille();
    ASSERT_TRUE(feuille);
    EXPECT_TRUE(feuille->boutonVider()->text().endsWith(u"Vider le panier"_s));
    feuille->boutonVider()->click();
    EXPECT_TRUE(Testing::waitUntil([this] { return *fermee; }));
    // The whole list is compared, so a callback run while the dialog had no result yet would fail
    // here through its suffix.
    EXPECT_EQ(actions, QStringList{u"vider"_s}) << "the screen empties once the sheet is closed";
    // The callback just records its word, so the line is still in the basket and the sheet can be
    // opened again below without refilling it.
    EXPECT_EQ(lignes().size(), 1) << "the screen's own emptying does it, with its undo";

    // Without this, the "vider" of the first half would still be in the list compared after
    // paying.
    actions.clear();
    feuille = ouvrirFeuille();
    ASSERT_TRUE(feuille);
    feuille->pied()->boutonEncaisser()->click();
    EXPECT_TRUE(Testing::waitUntil([this] { return *fermee; }));
    EXPECT_EQ(actions, QStringList{u"payer"_s});
}

} // namespace
} // namespace Kovalu::Caisse
