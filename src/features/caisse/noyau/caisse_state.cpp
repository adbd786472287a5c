/*
 * Keeps one list of invalidations for the sale in progress and runs it on a reset.
 * reinitialiserCaisse walks the list, and caisseSuitLaBoutiqueProvider triggers it when the shop
 * changes.
 */
#include "features/caisse/noyau/caisse_state.h"

#include "features/auth/auth.h"
#include "features/caisse/noyau/avoir_echange.h"
#include "features/caisse/noyau/etat_vente.h"
#include "features/caisse/noyau/panier_notifier.h"
#include "features/caisse/noyau/tarif.h"
#include "features/caisse/noyau/vente_en_cours.h"

namespace Kovalu::Caisse {

namespace {

// Hides the provider's type, so providers holding different values fit in one list.
template <typename P>
std::function<void(State::ProviderContainer &)> invalider(const P &provider)
{
    return [provider](State::ProviderContainer &container) { container.invalidate(provider); };
}

} // namespace

std::vector<std::function<void(State::ProviderContainer &)>> &etatVenteEnCours()
{
    // Built on the first call and kept for the life of the process. The returned reference is to
    // this same list, so an added entry takes part in later resets.
    static std::vector<std::function<void(State::ProviderContainer &)>> invalidations = {
        invalider(panierProvider),
        invalider(tarifProvider),
        invalider(remiseGlobaleProvider),
        invalider(clientSelectionneProvider),
        invalider(devisEnCaisseProvider),
        invalider(commandeEnCaisseProvider),
        invalider(avoirEchangeProvider),
        invalider(codeRemisProvider),
    };
    return invalidations;
}

void reinitialiserCaisse(State::ProviderContainer &container)
{
    for (const auto &invalider : etatVenteEnCours())
        invalider(container);
}

const State::Provider<bool> caisseSuitLaBoutiqueProvider{
    [](State::Ref &ref) {
        auto &container = ref.container();
        ref.listen(Auth::currentBoutiqueIdProvider,
                   [&container](const std::optional<State::AsyncValue<std::optional<QString>>> &avant,
                                const State::AsyncValue<std::optional<QString>> &apres) {
                       // Without a previous value, or with either side lacking a result, there are
                       // no two shops to compare.
                       if (!avant || !avant->hasValue() || !apres.hasValue())
                           return;
                       const auto &ancienne = *avant->valueOrNull();
                       const auto &nouvelle = *apres.valueOrNull();
                       // Going from shop A to shop B resets; a repeated A does not.
                       if (ancienne && nouvelle && *ancienne != *nouvelle)
                           reinitialiserCaisse(container);
                   });
        return true;
    },
    {.name = QStringLiteral("caisseSuitLaBoutique")}};

} // namespace Kovalu::Caisse
