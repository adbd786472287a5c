// The printer page's test ticket is titled with the current shop's name, which only the
// application can read: it fills the hook from the shop record, and nothing while none is known.
#include "features/auth/auth.h"
#include "shared/impression/printer_config_state.h"

#include "support/crochets.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Qt::StringLiterals;

TEST(CrochetsImpression, LeTicketTestPorteLeNomDeLaBoutique)
{
    std::optional<Models::BoutiqueModel> boutique;
    State::ProviderContainer container(Testing::avecCrochets({
        Auth::boutiqueInfoProvider.overrideWith([&boutique](State::Ref &) -> QCoro::Task<std::optional<Models::BoutiqueModel>> {
            auto copie = boutique;
            co_return copie;
        }),
    }));
    auto suivi = container.listen(Shared::Impression::nomBoutiqueTicketTestProvider, [](const auto &, const auto &) {});
    ASSERT_TRUE(Testing::waitUntil([&] { return !container.read(Auth::boutiqueInfoProvider).isLoading(); }));
    EXPECT_EQ(container.read(Shared::Impression::nomBoutiqueTicketTestProvider), std::nullopt);

    boutique = Models::BoutiqueModel{.id = u"b1"_s, .nom = u"Chez Awa"_s};
    container.invalidate(Auth::boutiqueInfoProvider);
    ASSERT_TRUE(Testing::waitUntil([&] { return container.read(Shared::Impression::nomBoutiqueTicketTestProvider).has_value(); }));
    EXPECT_EQ(container.read(Shared::Impression::nomBoutiqueTicketTestProvider), u"Chez Awa"_s);
}
