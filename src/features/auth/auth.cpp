#include "features/auth/auth.h"

#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "data/local/nettoyages.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"

#include <QDebug>

namespace Kovalu::Auth {

QCoro::Task<std::optional<Models::SessionUser>> AuthNotifier::build()
{
    auto store = ref().read(Core::secureStorageProvider);
    try {
        const auto token = co_await store->getToken();
        const auto role = co_await store->getRole();
        const auto nom = co_await store->getNom();
        if (!token || token->isEmpty() || !role || !nom)
            co_return std::nullopt;
        // Awaited one by one into locals: g++ 12 destroys temporaries twice when co_await sits in
        // a braced initialiser.
        auto boutiqueId = co_await store->getBoutiqueId();
        auto email = co_await store->getEmail();
        auto poste = co_await store->getPoste();
        Models::SessionUser user;
        user.token = *token;
        user.role = *role;
        user.nom = *nom;
        user.boutiqueId = std::move(boutiqueId);
        user.email = std::move(email);
        user.poste = std::move(poste);
        co_return user;
    } catch (const std::exception &error) {
        // An unreadable store cannot give a session: the user signs in again.
        qWarning().noquote() << "Session illisible :" << error.what();
        co_return std::nullopt;
    }
}

QCoro::Task<void> AuthNotifier::oublierDonneesEnvoyees(State::ProviderContainer &container)
{
    // The next user of the device sees nothing of this one's sent work; unsent work is never
    // deleted, so the rows stay as long as anything of any shop waits for upload.
    try {
        auto db = container.read(Local::appDatabaseProvider);
        if (co_await db->nombreElementsEnAttente() == 0)
            co_await db->executer([](Local::Requetes &r) { Local::Nettoyages::viderDonneesSynchronisees(r); });
    } catch (...) {
        qWarning().noquote() << "Données envoyées gardées :" << Async::describe(std::current_exception());
    }
}

QCoro::Task<void> AuthNotifier::onSessionExpired()
{
    const auto current = state().valueOrNull();
    if (!current || !current->has_value())
        co_return;
    const auto role = (*current)->role;
    auto lifetime = this->lifetime();
    auto &container = ref().container();
    auto store = container.read(Core::secureStorageProvider);

    try {
        const auto avantFin = container.read(avantFinDeSessionProvider);
        co_await avantFin(container);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Fin de formation impossible :" << error.what();
    }
    std::optional<QString> methode;
    try {
        methode = co_await store->getLastLoginMethod();
    } catch (const std::exception &) {
    }
    if (!methode)
        methode = role == QLatin1String(Models::SessionUser::kRoleManager) ? QStringLiteral("pin") : QStringLiteral("email");
    if (lifetime.expired())
        co_return;
    container.read(sessionExpiredProvider.notifier()).set(methode);
    co_await store->clearSession();
    co_await oublierDonneesEnvoyees(container);
    if (lifetime.expired())
        co_return;
    setState(State::AsyncValue<std::optional<Models::SessionUser>>::data(std::nullopt));
}

const State::FutureProvider<std::optional<QString>> currentBoutiqueIdProvider{
    [](State::Ref &ref) -> QCoro::Task<std::optional<QString>> {
        auto &container = ref.container();
        auto auth = ref.watch(authStateProvider);
        std::optional<Models::SessionUser> utilisateur;
        if (auth.isLoading() && !auth.hasValue()) {
            // Settling rebuilds this provider too; the value of this run is then superseded.
            try {
                utilisateur = co_await State::awaitValue(container, authStateProvider);
            } catch (...) {
            }
        } else if (auth.hasValue()) {
            utilisateur = *auth.valueOrNull();
        }
        co_return utilisateur ? utilisateur->boutiqueId : std::nullopt;
    },
    {.name = QStringLiteral("currentBoutiqueId")}};

} // namespace Kovalu::Auth
