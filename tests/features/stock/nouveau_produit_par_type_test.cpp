// Starting a product: the kind sheet only when the shop sells more than plain products, then the
// editor of the kind chosen, with the name the search left.
#include "support/caisse_base_fixture.h"
#include "features/activite/activite.h"
#include "features/stock/screens/nouveau_modele_screen.h"
#include "features/stock/stock.h"
#include "features/stock/type_produit.h"
#include "shared/champs.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kovalu::Models::Activite::ActiviteBoutique;
using Kovalu::Models::Activite::Fonction;
using Kovalu::Models::Activite::Metier;

namespace Kovalu::Testing {
namespace {

using Stock::TypeProduit;

class NouveauProduitParType : public CaisseBaseFixture {
protected:
    NouveauProduitParType()
    {
        // A virtual call made while the base class is being constructed would not reach this
        // class's overrides(), so the container is built here, once that override is in force.
        container = std::make_unique<State::ProviderContainer>(overrides());
        // The flow reads the session through the container, so each test starts only after the
        // authentication state has finished loading.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
        fenetre.resize(420, 800);
        fenetre.show();
    }
    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        // A recorder stands in for the product form: it keeps the options it was opened with and
        // completes with true at once. The tests can then check what the form would receive
        // without driving an editor.
        liste.push_back(Stock::produitFormProvider.overrideWithValue(
            [this](QWidget *, State::ProviderContainer &, Stock::OptionsFormulaireProduit options) -> QCoro::Task<bool> {
                formulaires.push_back(std::move(options));
                co_return true;
            }));
        return liste;
    }
    void activite(Metier metier, QList<Fonction> fonctions)
    {
        container->read(Activite::activiteChargeeProvider.notifier()).set(ActiviteBoutique(true, metier, fonctions));
    }
    // Looks for a visible sheet among the top-level windows until the delay runs out, then returns
    // null. A dialogue that already has a result is skipped, since it has been answered even if it
    // is still on screen.
    static Shared::Dialogue *feuilleOuverte(std::chrono::milliseconds attente = 5s)
    {
        Shared::Dialogue *trouve = nullptr;
        waitUntil(
            [&] {
                for (QWidget *w : QApplication::topLevelWidgets()) {
                    if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible() && !d->resultat())
                        trouve = d;
                }
                return trouve != nullptr;
            },
            attente);
        return trouve;
    }

    QWidget fenetre;
    std::vector<Stock::OptionsFormulaireProduit> formulaires;
};

TEST_F(NouveauProduitParType, APlainShopGoesStraightToTheFormWithTheTypedName)
{
    activite(Metier::boutique, {});
    EXPECT_TRUE(await(Stock::nouveauProduitParType(&fenetre, *container, u"Savon Dolly"_s)));
    // The flow has already finished here, so a short wait is enough; the default five seconds
    // would be spent in full each time no sheet appears.
    EXPECT_EQ(feuilleOuverte(100ms), nullptr) << "no kind sheet";
    ASSERT_EQ(formulaires.size(), 1u);
    // The typed name must reach the form unchanged, with the simple kind and no barcode.
    EXPECT_EQ(formulaires[0].nomInitial, u"Savon Dolly"_s);
    EXPECT_EQ(formulaires[0].type, TypeProduit::simple);
    EXPECT_FALSE(formulaires[0].codeBarre.has_value());
}

TEST_F(NouveauProduitParType, DismissingTheKindSheetOpensNothing)
{
    activite(Metier::boutique, {Fonction::taillesCouleurs});
    // The task is started but not awaited yet: it stays suspended until the sheet is answered, so
    // awaiting it here would hang before reject() could be called.
    auto tache = Stock::nouveauProduitParType(&fenetre, *container, QString());
    Shared::Dialogue *feuille = feuilleOuverte();
    ASSERT_NE(feuille, nullptr);
    // Sizes and colours is the only function switched on, yet it adds two choices to the plain
    // product, because shoes come with it.
    EXPECT_EQ(feuille->findChildren<QWidget *>(u"choixType"_s).size(), 3) << "plain, sizes and colours, shoes";
    // Rejecting the sheet is what lets the task finish; it must then give false and leave the
    // recorder empty.
    feuille->reject();
    EXPECT_FALSE(await(std::move(tache)));
    EXPECT_TRUE(formulaires.empty());
}

TEST_F(NouveauProduitParType, ARouteGivesTheNewModelScreenItsNameAndFirstAxis)
{
    Router::RouteState route;
    // The route carries the entry as its extra value, which the screen reads in its constructor to
    // fill the name field.
    route.extra = Stock::EntreeNouveauModele{.nom = u"Basket"_s, .premierAxe = Stock::premierAxe(TypeProduit::chaussures)};
    Stock::NouveauModeleScreen ecran(*container, route);
    EXPECT_EQ(ecran.champNom()->champ()->text(), u"Basket"_s);
    // A route with no extra value must still open the screen, with an empty name.
    Stock::NouveauModeleScreen vide(*container, Router::RouteState{});
    EXPECT_TRUE(vide.champNom()->champ()->text().isEmpty());
}

} // namespace
} // namespace Kovalu::Testing
