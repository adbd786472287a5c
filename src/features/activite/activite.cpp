/*
 * Keeps the loaded profile in one settable provider, derives from it the profile that readers
 * watch, and links both to the notifier through a listener that copies each value across. The
 * listener lives in its own provider, whose constant result matters less than the subscription it
 * holds.
 */
#include "features/activite/activite.h"

namespace Kovalu::Activite {

const State::StateProvider<std::optional<Models::Activite::ActiviteBoutique>> activiteChargeeProvider{
    [](State::Ref &) { return std::optional<Models::Activite::ActiviteBoutique>(); }, {.name = QStringLiteral("activiteChargee")}};

const State::Provider<Models::Activite::ActiviteBoutique> activiteActiveProvider{
    [](State::Ref &ref) {
        return ref.watch(activiteChargeeProvider).value_or(Models::Activite::ActiviteBoutique::inconnue());
    },
    {.name = QStringLiteral("activiteActive")}};

const State::Provider<bool> activiteSuitLaBoutiqueProvider{
    [](State::Ref &ref) {
        auto &container = ref.container();
        // Fired at once as well as on changes, so a value the notifier already holds is copied
        // without waiting for the next one.
        ref.listen(
            activiteProvider,
            [&container](const State::AsyncValue<Models::Activite::ActiviteBoutique> &activite) {
                container.read(activiteChargeeProvider.notifier()).set(activite.valueOrNull());
            },
            {.fireImmediately = true});
        return true;
    },
    {.name = QStringLiteral("activiteSuitLaBoutique")}};

namespace {

// Completes immediately, so a caller awaiting the page simply carries on.
QCoro::Task<void> rienAOuvrir(QWidget *, State::ProviderContainer &)
{
    co_return;
}

} // namespace

const State::Provider<OuvreurCatalogueMetier> catalogueMetierProvider{
    [](State::Ref &) -> OuvreurCatalogueMetier { return rienAOuvrir; }, {.name = QStringLiteral("catalogueMetier")}};

} // namespace Kovalu::Activite
