// The sale in progress as a whole: its reset, in order, and the reset that follows the shop.
#include "caisse_fixture.h"

#include "features/auth/auth.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using Kovalu::Catalogue::Tarif;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;

namespace {

// Checks that the eight providers of a sale in progress go back to their starting values one by
// one, in a fixed order, then all together, and that a move between two known shops resets them
// too. The container holds the state: remplir moves each provider off its start, the code under
// test runs, and auDepart reads the eight back as booleans. The current shop id is overridden to
// follow this provider, empty at first, so that a test can change shop by hand.
const State::StateProvider<std::optional<QString>> boutiqueTest{[](State::Ref &) { return std::optional<QString>(); }};

class VenteEnCoursTest : public ::testing::Test {
protected:
    std::shared_ptr<Testing::FakeSecureStorage> store = std::make_shared<Testing::FakeSecureStorage>();
    State::ProviderContainer container{{
        Core::secureStorageBackendProvider.overrideWithValue(store),
        Auth::currentBoutiqueIdProvider.overrideWith(
            [](State::Ref &ref) -> QCoro::Task<std::optional<QString>> { co_return ref.watch(boutiqueTest); }),
    }};

    void changerDeBoutique(std::optional<QString> boutique) { container.read(boutiqueTest.notifier()).set(boutique); }

    // Every provider of the sale away from its starting value.
    void remplir()
    {
        // The cart needs a line in it, since emptying the cart also drops the restaurant order set
        // further down.
        container.read(panierProvider.notifier()).remplacer({simple("riz", 500, 2)});
        container.read(tarifProvider.notifier()).set(Tarif::grossiste);
        container.read(remiseGlobaleProvider.notifier()).set(10);
        Local::LocalTier client;
        client.id = u"t1"_s;
        client.nom = u"Adjoua"_s;
        container.read(clientSelectionneProvider.notifier()).set(client);
        container.read(devisEnCaisseProvider.notifier()).set(Kovalu::Caisse::DevisEnCaisse{u"d1"_s, u"DV-000012"_s});
        container.read(commandeEnCaisseProvider.notifier()).set(Restaurant::CommandeEnCaisse{u"c1"_s, u"Table 1"_s});
        container.read(avoirEchangeProvider.notifier()).set(AvoirEchange{2000, u"12"_s});
        container.read(codeRemisProvider.notifier()).set(u"356938035643809"_s);
    }

    // Which providers hold their starting value, in the order of the sale in progress.
    std::vector<bool> auDepart()
    {
        // Each position must match the index of the same provider in etatVenteEnCours, because the
        // first test expects invalidations[i] to turn entry i true.
        return {container.read(panierProvider).isEmpty(),
                container.read(tarifProvider) == Tarif::normal,
                container.read(remiseGlobaleProvider) == 0.0,
                !container.read(clientSelectionneProvider).has_value(),
                !container.read(devisEnCaisseProvider).has_value(),
                !container.read(commandeEnCaisseProvider).has_value(),
                !container.read(avoirEchangeProvider).has_value(),
                !container.read(codeRemisProvider).has_value()};
    }
};

} // namespace

TEST_F(VenteEnCoursTest, TheEightProvidersResetInTheirOrder)
{
    const auto &invalidations = etatVenteEnCours();
    ASSERT_EQ(invalidations.size(), 8u);
    for (std::size_t i = 0; i < invalidations.size(); ++i) {
        SCOPED_TRACE(i);
        remplir();
        // Without this check, a provider that remplir had left at its start would pass for one
        // that was reset.
        ASSERT_EQ(auDepart(), std::vector<bool>(8, false));
        invalidations[i](container);
        std::vector<bool> attendu(8, false);
        attendu[i] = true;
        if (i == 0)
            attendu[5] = true; // an empty cart lets the restaurant order go
        EXPECT_EQ(auDepart(), attendu);
    }

    remplir();
    reinitialiserCaisse(container);
    EXPECT_EQ(auDepart(), std::vector<bool>(8, true));
}

TEST_F(VenteEnCoursTest, MovingFromOneShopToAnotherResetsLearningOrLosingTheShopDoesNot)
{
    auto suivi = container.listen(caisseSuitLaBoutiqueProvider, [](bool) {});
    struct Etape {
        const char *nom;
        std::optional<QString> boutique;
        bool reinitialise;
    };
    // The steps share one container, so each starts from the shop left by the step before. C comes
    // after a lost shop and resets nothing, while C to A joins two known shops and clears the
    // sale.
    const std::vector<Etape> etapes = {
        {"la boutique est connue", u"A"_s, false},
        {"A vers B", u"B"_s, true},
        {"B à nouveau", u"B"_s, false},
        {"boutique perdue", std::nullopt, false},
        {"puis retrouvée", u"C"_s, false},
        {"C vers A", u"A"_s, true},
    };
    for (const Etape &e : etapes) {
        SCOPED_TRACE(e.nom);
        remplir();
        changerDeBoutique(e.boutique);
        // All eight entries must agree, so a reset of only part of the sale fails as well.
        EXPECT_EQ(auDepart(), std::vector<bool>(8, e.reinitialise));
    }
}
