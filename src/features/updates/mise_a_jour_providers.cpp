#include "core/network/dio_provider.h"
#include "features/updates/updates.h"
#include "framework/http/http_client.h"

#include <QCoreApplication>

namespace Kovalu::Updates {
namespace {

// Holds the client for as long as the check runs, whatever happens to the container's copy.
QCoro::Task<std::optional<InfoMiseAJour>> verifierAvec(std::shared_ptr<Http::HttpClient> client, QString version)
{
    co_return co_await verifierMiseAJour(*client, version);
}

} // namespace

QCoro::Task<std::optional<InfoMiseAJour>> verifierMiseAJour(Http::HttpClient &client, QString versionActuelle)
{
    try {
        const auto reponse = co_await client.get(QStringLiteral("/app/version"));
        co_return InfoMiseAJour::depuisReponse(reponse.json(), versionActuelle);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

const State::Provider<std::function<QCoro::Task<std::optional<InfoMiseAJour>>()>> verificationMiseAJourProvider{
    [](State::Ref &ref) -> std::function<QCoro::Task<std::optional<InfoMiseAJour>>()> {
        auto &container = ref.container();
        // The client is read at each check: training mode and the session follow it.
        return [&container] {
            auto client = container.read(Core::dioProvider);
            auto version = QCoreApplication::applicationVersion();
            return verifierAvec(std::move(client), std::move(version));
        };
    },
    {.name = QStringLiteral("verificationMiseAJour")}};

const State::Provider<std::shared_ptr<InstallateurMiseAJour>> installateurMiseAJourProvider{
    [](State::Ref &) { return installateurDeLaPlateforme(); }, {.name = QStringLiteral("installateurMiseAJour")}};

} // namespace Kovalu::Updates
