#include "features/sessions/sessions.h"

#include "core/errors/app_exception.h"
#include "core/horloge.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "framework/state/await_value.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Sessions {

namespace {

// The current shop, waited for while it is being resolved.
QCoro::Task<std::optional<QString>> boutiqueDe(State::ProviderContainer &container,
                                                State::AsyncValue<std::optional<QString>> courante)
{
    if (courante.isLoading() && !courante.hasValue())
        co_return co_await Auth::attendreBoutiqueCourante(container);
    if (!courante.hasValue())
        co_return std::nullopt;
    co_return courante.requireValue();
}

QCoro::Task<std::optional<Local::LocalSession>> sessionOuverte(State::Ref &ref)
{
    auto &container = ref.container();
    const auto courante = ref.watch(Auth::currentBoutiqueIdProvider);
    auto base = ref.watch(Local::appDatabaseProvider);
    const std::optional<QString> boutiqueId = co_await boutiqueDe(container, courante);
    if (!boutiqueId)
        co_return std::nullopt;
    co_return co_await base->getSessionOuverte(*boutiqueId);
}

} // namespace

QCoro::Task<std::optional<Local::LocalSession>> SessionNotifier::build()
{
    co_return co_await sessionOuverte(ref());
}

QCoro::Task<Local::LocalSession> SessionNotifier::ouvrir(double montantInitial)
{
    auto &container = ref().container();
    const Async::StopToken fin = stopToken();
    const auto auth = container.read(Auth::authStateProvider);
    const std::optional<Models::SessionUser> utilisateur = auth.hasValue() ? *auth.valueOrNull() : std::nullopt;
    const std::optional<QString> boutiqueId = co_await Auth::attendreBoutiqueCourante(container);
    if (!utilisateur || !boutiqueId)
        throw Core::UnknownException(u"Connectez-vous à une boutique pour ouvrir la caisse."_s);
    auto base = container.read(Local::appDatabaseProvider);

    const std::optional<Local::LocalSession> deja = co_await base->getSessionOuverte(*boutiqueId);
    if (deja) {
        if (!fin.stopRequested())
            setState(State::AsyncValue<std::optional<Local::LocalSession>>::data(deja));
        co_return *deja;
    }

    const QString id = container.read(Core::uuidSourceProvider)->next();
    auto session = Local::LocalSessionsCompanion::insert(id, *boutiqueId, utilisateur->nom);
    session.dateOuverture = container.read(Core::horlogeProvider)->now();
    session.montantInitial = std::max(0.0, montantInitial);
    session.statut = u"OUVERT"_s;
    session.synced = false;
    co_await base->upsertSession(session);
    const std::optional<Local::LocalSession> ouverte = co_await base->getSessionOuverte(*boutiqueId);
    if (!ouverte)
        throw Core::UnknownException(u"La caisse n'a pas pu être ouverte. Réessayez."_s);
    if (!fin.stopRequested()) {
        setState(State::AsyncValue<std::optional<Local::LocalSession>>::data(ouverte));
        container.invalidate(sessionActiveProvider);
    }
    co_return *ouverte;
}

const State::FutureProvider<std::optional<Local::LocalSession>> sessionActiveProvider{
    [](State::Ref &ref) { return sessionOuverte(ref); }, {.name = u"sessionActive"_s}};

std::vector<std::function<void(State::ProviderContainer &)>> &chiffresCaisse()
{
    static std::vector<std::function<void(State::ProviderContainer &)>> invalidations;
    return invalidations;
}

void rafraichirChiffresCaisse(State::ProviderContainer &container)
{
    for (const auto &invalider : chiffresCaisse())
        invalider(container);
}

} // namespace Kovalu::Sessions

namespace Kovalu::Sessions {

const State::AsyncNotifierProvider<SessionNotifier> sessionNotifierProvider{
    {.name = QStringLiteral("sessionNotifier")}};

} // namespace Kovalu::Sessions
