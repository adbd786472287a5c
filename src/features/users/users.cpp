/*
 * Loads the team list and the signed-in user's own profile as asynchronous providers, and holds
 * the helpers that draw a code, write the invitation and order a member's shops. Both providers
 * first wait for the session, then ask the users API. The list also waits for the current shop.
 * Without a user or a shop the answer is an empty result, not an error.
 */
#include "features/users/users_screen.h"

#include "core/errors/server_error.h"
#include "features/auth/auth.h"
#include "framework/state/await_value.h"

#include <QRandomGenerator>

namespace Kovalu::Users {

namespace {

// The signed-in user, waiting while the stored session is read back; none when it cannot be read.
QCoro::Task<std::optional<Models::SessionUser>> utilisateurDe(State::ProviderContainer &container,
                                                              State::AsyncValue<std::optional<Models::SessionUser>> auth)
{
    // A value already held is used even during a reload. An error with no earlier value counts as
    // nobody signed in.
    if (!auth.isLoading() || auth.hasValue())
        co_return auth.hasValue() ? *auth.valueOrNull() : std::nullopt;
    try {
        co_return co_await State::awaitValue(container, Auth::authStateProvider);
    } catch (const Async::Cancelled &) {
        // Cancellation has to pass through: the catch-all below would turn it into "nobody signed
        // in".
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

const State::FutureProvider<QList<Remote::UserProfile>> utilisateursProvider{
    [](State::Ref &ref) -> QCoro::Task<QList<Remote::UserProfile>> {
        auto &container = ref.container();
        // All that comes from `ref` is taken before the first co_await; afterwards the body works
        // with `container` and its own copies.
        const auto auth = ref.watch(Auth::authStateProvider);
        const auto courante = ref.watch(Auth::currentBoutiqueIdProvider);
        auto api = ref.read(Remote::usersApiProvider);
        const auto utilisateur = co_await utilisateurDe(container, auth);
        if (!utilisateur)
            co_return {};
        std::optional<QString> boutiqueId;
        if (courante.isLoading() && !courante.hasValue())
            boutiqueId = co_await Auth::attendreBoutiqueCourante(container);
        else
            boutiqueId = courante.requireValue();
        if (!boutiqueId)
            co_return {};
        // An owner's request names the current shop; for anyone else no filter is sent and the
        // server chooses.
        const std::optional<QString> filtre = utilisateur->isOwner() ? boutiqueId : std::nullopt;
        auto appel = Core::guardDio(api->listUtilisateurs(filtre));
        co_return co_await std::move(appel);
    },
    {.name = QStringLiteral("utilisateurs")}};

const State::FutureProvider<std::optional<Remote::UserProfile>> myProfileProvider{
    [](State::Ref &ref) -> QCoro::Task<std::optional<Remote::UserProfile>> {
        auto &container = ref.container();
        const auto auth = ref.watch(Auth::authStateProvider);
        auto api = ref.read(Remote::usersApiProvider);
        const auto utilisateur = co_await utilisateurDe(container, auth);
        if (!utilisateur)
            co_return std::nullopt;
        // Unlike in the team list, a failed request ends here as "no profile" and does not reach
        // the watcher as an error.
        try {
            auto appel = Core::guardDio(api->getMyProfile());
            const Remote::UserProfile profil = co_await std::move(appel);
            co_return profil;
        } catch (const Async::Cancelled &) {
            throw;
        } catch (...) {
            co_return std::nullopt;
        }
    },
    {.name = QStringLiteral("myProfile")}};

QString codeAuHasard()
{
    // The upper bound is excluded, so the draw goes from 0 to 9999; padding then turns 7 into
    // "0007".
    const quint32 tirage = QRandomGenerator::system()->bounded(10000u);
    return QStringLiteral("%1").arg(tirage, 4, 10, QLatin1Char('0'));
}

QString messageAccesVendeur(const QString &nom, const QString &telephone)
{
    // The three texts go in with one `arg` call, so a "%2" inside a name is not replaced in its
    // turn.
    return QStringLiteral("Bonjour %1, tu fais maintenant partie de l’équipe sur Kovalu. Installe l’application (%2), "
                          "choisis « Je travaille dans une boutique », puis tape ton numéro (%3). Ton code secret, "
                          "je te le donne de vive voix.")
        .arg(nom, QString::fromLatin1(kPageTelechargement), telephone.trimmed());
}

std::optional<RepartitionBoutiques> repartirBoutiques(const QStringList &avant, const std::optional<QString> &courante,
                                                      const QStringList &cochees)
{
    if (cochees.isEmpty())
        return std::nullopt;
    QStringList candidates;
    if (!avant.isEmpty())
        candidates << avant.first();
    if (courante)
        candidates << *courante;
    candidates << cochees;
    // The search cannot fail, since the ticked shops are themselves candidates and there is at
    // least one. With avant {B, A}, courante C and cochees {A, C}, B is not ticked, so C leads and
    // the list is {C, A}.
    const auto principale = std::find_if(candidates.begin(), candidates.end(), [&](const QString &b) { return cochees.contains(b); });
    RepartitionBoutiques repartition{.principale = *principale, .liste = {*principale}};
    for (const QString &b : cochees) {
        if (b != repartition.principale)
            repartition.liste << b;
    }
    return repartition;
}

} // namespace Kovalu::Users
