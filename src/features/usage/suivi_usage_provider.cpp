/*
 * Builds the shared usage tracker from four hooks and two values. The hooks keep a reference to
 * the container and read the session, the shop and the HTTP client again at each call, so a
 * sign-in or a change of shop needs no new tracker. A route change enters through `noterEcran`,
 * reaches `ecran`, and what is posted leaves through `poster`.
 */
#include "features/usage/suivi_usage_provider.h"

#include "core/horloge.h"
#include "core/network/dio_provider.h"
#include "features/auth/auth.h"
#include "framework/http/http_client.h"

#include <QCoreApplication>

namespace Kovalu::Usage {
namespace {

// Client and body are taken by value: the coroutine frame owns them until the post has finished,
// whatever the caller does meanwhile.
QCoro::Task<void> poster(std::shared_ptr<Http::HttpClient> client, QJsonObject corps)
{
    const auto chemin = QStringLiteral("/app/evenements");
    const QJsonValue json(corps);
    co_await client->post(chemin, json);
}

} // namespace

const State::Provider<std::shared_ptr<SuiviUsage>> suiviUsageProvider{
    [](State::Ref &ref) {
        auto &container = ref.container();
        SuiviUsage::Branchements branchements{
            .connecte =
                [&container] {
                    const auto auth = container.read(Auth::authStateProvider);
                    // A session that is still loading counts as signed out, even when it holds a
                    // value.
                    return auth.hasValue() && !auth.isLoading() && auth.valueOrNull()->has_value();
                },
            .boutique = [&container]() -> QCoro::Task<std::optional<QString>> {
                const auto boutique = container.read(Auth::currentBoutiqueIdProvider);
                co_return boutique.hasValue() ? *boutique.valueOrNull() : std::nullopt;
            },
            .poster = [&container](QJsonObject corps) { return poster(container.read(Core::dioProvider), std::move(corps)); },
            .version = QCoreApplication::applicationVersion(),
            .horloge = ref.read(Core::horlogeProvider),
        };
        return std::make_shared<SuiviUsage>(std::move(branchements));
    },
    {.name = QStringLiteral("suiviUsage")}};

void noterEcran(State::ProviderContainer &container, const QString &chemin)
{
    container.read(suiviUsageProvider)->ecran(chemin);
}

} // namespace Kovalu::Usage
