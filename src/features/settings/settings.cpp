#include "features/settings/settings.h"

#include "features/settings/activite/activite_notifier.h"
#include "features/settings/activite/catalogue_metier_screen.h"
#include "features/settings/activite/couleurs_documents_screen.h"
#include "features/settings/activite/ecrans_activite.h"
#include "features/settings/activite/premier_jour.h"
#include "features/settings/reglages/settings_screen.h"

namespace Kovalu::Settings {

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
        ref.listen(
            activiteProvider,
            [&container](const State::AsyncValue<Models::Activite::ActiviteBoutique> &activite) {
                container.read(activiteChargeeProvider.notifier()).set(activite.valueOrNull());
            },
            {.fireImmediately = true});
        return true;
    },
    {.name = QStringLiteral("activiteSuitLaBoutique")}};

QWidget *ecranQuestionMetier(State::ProviderContainer &container)
{
    return new QuestionMetierScreen(container);
}

QWidget *ecranMonActivite(State::ProviderContainer &container)
{
    return new MonActiviteScreen(container);
}

QWidget *ecranCouleursDocuments(State::ProviderContainer &container, QWidget *parent)
{
    return new CouleursDocumentsScreen(container, parent);
}

QWidget *cartePremierJour(State::ProviderContainer &container, QWidget *parent)
{
    return new CartePremierJour(container, parent);
}

const State::Provider<OuvreurCatalogueMetier> catalogueMetierProvider{
    [](State::Ref &) -> OuvreurCatalogueMetier { return CatalogueMetierScreen::ouvrir; }, {.name = QStringLiteral("catalogueMetier")}};

const State::Provider<CreationProduit> creationProduitProvider{[](State::Ref &) { return CreationProduit{}; },
                                                               {.name = QStringLiteral("creationProduit")}};

QWidget *ecranReglages(State::ProviderContainer &container, const Router::RouteState &)
{
    return new SettingsScreen(container);
}

namespace {

const State::FutureProvider<std::optional<Remote::UserProfile>> profilReglagesProvider{
    [](State::Ref &ref) -> QCoro::Task<std::optional<Remote::UserProfile>> {
        auto api = ref.watch(Remote::usersApiProvider);
        try {
            auto lecture = api->getMyProfile();
            co_return co_await std::move(lecture);
        } catch (const Async::Cancelled &) {
            throw;
        } catch (...) {
            co_return std::nullopt;
        }
    },
    {.name = QStringLiteral("profilReglages")}};

} // namespace

const State::Provider<EcransReglages> ecransReglagesProvider{[](State::Ref &) { return EcransReglages{}; },
                                                              {.name = QStringLiteral("ecransReglages")}};

const State::FutureProvider<std::optional<Remote::UserProfile>> &monProfilProvider(State::ProviderContainer &container)
{
    const auto *application = container.read(ecransReglagesProvider).monProfil;
    return application ? *application : profilReglagesProvider;
}

} // namespace Kovalu::Settings
