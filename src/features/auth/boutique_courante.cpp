#include "features/auth/auth.h"

#include "core/connexions.h"
#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/storage/secure_storage_provider.h"
#include "core/utils/jeton.h"
#include "data/remote/boutiques_api.h"
#include "features/auth/auth.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"

#include <QDebug>

#include <algorithm>

namespace Kovalu::Auth {

namespace {

using Platform::TypeConnexion;

// Bumped by a switch and by a background replacement; only the current shop watches it.
const State::StateProvider<int> changementBoutiqueProvider{[](State::Ref &) { return 0; },
                                                          {.name = QStringLiteral("changementBoutique")}};

bool listee(const QList<Models::BoutiqueModel> &boutiques, const QString &id)
{
    return std::any_of(boutiques.begin(), boutiques.end(), [&](const auto &b) { return b.id == id; });
}

// The signed-in user, waiting while the stored session is read back; nothing for an unreadable one.
QCoro::Task<std::optional<Models::SessionUser>> utilisateurDe(State::ProviderContainer &container,
                                                              State::AsyncValue<std::optional<Models::SessionUser>> auth)
{
    if (!auth.isLoading() || auth.hasValue())
        co_return auth.hasValue() ? *auth.valueOrNull() : std::nullopt;
    try {
        co_return co_await State::awaitValue(container, authStateProvider);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

struct Verification {
    std::shared_ptr<Core::SecureStorageService> store;
    std::shared_ptr<Remote::BoutiquesApi> api;
    std::shared_ptr<Platform::Connectivity> connectivite;
    std::optional<QString> compte;
    QString memorisee;
    std::optional<QString> repli;
    Async::StopToken resolution; // fires once the resolution that started the check is superseded
};

// Checks a remembered shop against the server list, detached from the resolution that started
// it: offline it does nothing; a shop no longer listed is replaced (by the fall-back when listed,
// else the first shop) and the current shop recomputed. Every failure is ignored. A check that
// answers after a switch, a sign-out or another sign-in writes nothing: the store must not get back
// a shop the user left, or another account's.
QCoro::Task<void> verifierBoutiqueMemorisee(State::ProviderContainer &container, Verification v)
{
    try {
        if (v.connectivite->connexions().contains(TypeConnexion::aucune))
            co_return;
        auto appel = v.api->listBoutiques();
        const auto boutiques = co_await std::move(appel);
        if (boutiques.isEmpty() || v.resolution.stopRequested())
            co_return;
        if (!listee(boutiques, v.memorisee)) {
            const QString remplacement = v.repli && listee(boutiques, *v.repli) ? *v.repli : boutiques.first().id;
            co_await v.store->saveBoutiqueActive(remplacement, v.compte);
            // Still current, so its container is alive: a disposal fires the token too.
            if (!v.resolution.stopRequested())
                container.read(changementBoutiqueProvider.notifier()).update([](int n) { return n + 1; });
            co_return;
        }
        if (v.compte)
            co_await v.store->saveBoutiqueActive(v.memorisee, v.compte);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The current shop stays as it was.
    }
}

// Runs the resolution again at the first change of connections that is not "none".
void reessayerAuRetourDuReseau(State::Ref &ref, const std::shared_ptr<Platform::Connectivity> &connectivite)
{
    auto connexion = std::make_shared<QMetaObject::Connection>();
    *connexion = QObject::connect(connectivite.get(), &Platform::Connectivity::connexionsChanged, connectivite.get(),
                                  [&ref, connexion](const QList<TypeConnexion> &liste) {
                                      if (liste.contains(TypeConnexion::aucune))
                                          return;
                                      QObject::disconnect(*connexion);
                                      ref.invalidateSelf();
                                  });
    ref.onDispose([connexion] { QObject::disconnect(*connexion); });
}

QCoro::Task<std::optional<QString>> resoudre(State::Ref &ref)
{
    auto &container = ref.container();
    const auto auth = ref.watch(authStateProvider);
    ref.watch(changementBoutiqueProvider);
    const auto stop = ref.stopToken();
    auto store = ref.read(Core::secureStorageProvider);
    auto api = ref.read(Remote::boutiquesApiProvider);
    auto connectivite = ref.read(Core::connectivityProvider);

    const auto utilisateur = co_await utilisateurDe(container, auth);
    if (!utilisateur || stop.stopRequested())
        co_return std::nullopt;
    const auto compte = Core::compteIdDuJeton(utilisateur->token);
    const auto verifier = [&](QString memorisee, std::optional<QString> repli) {
        Verification v{store, api, connectivite, compte, std::move(memorisee), std::move(repli), stop};
        Async::launch(verifierBoutiqueMemorisee(container, std::move(v)));
    };

    if (!utilisateur->isOwner()) {
        std::optional<QString> memorisee;
        if (compte) {
            try {
                memorisee = co_await store->getDerniereBoutique(*compte);
            } catch (const Async::Cancelled &) {
                throw;
            } catch (...) {
                // A failed read counts as nothing remembered.
            }
        }
        if (stop.stopRequested())
            co_return std::nullopt;
        if (memorisee && memorisee != utilisateur->boutiqueId) {
            verifier(*memorisee, utilisateur->boutiqueId);
            co_return memorisee;
        }
        co_return utilisateur->boutiqueId;
    }

    std::optional<QString> trouvee;
    try {
        trouvee = co_await store->getBoutiqueId();
        if (!trouvee && compte)
            trouvee = co_await store->getDerniereBoutique(*compte);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        trouvee.reset();
    }
    if (stop.stopRequested())
        co_return std::nullopt;
    if (!trouvee)
        trouvee = utilisateur->boutiqueId;
    if (trouvee) {
        verifier(*trouvee, std::nullopt);
        co_return trouvee;
    }

    QList<Models::BoutiqueModel> boutiques;
    try {
        auto appel = api->listBoutiques();
        boutiques = co_await std::move(appel);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        if (!stop.stopRequested())
            reessayerAuRetourDuReseau(ref, connectivite);
        co_return std::nullopt;
    }
    // Superseded (a sign-out, another account): nothing is written for the account that left.
    if (boutiques.isEmpty() || stop.stopRequested())
        co_return std::nullopt;
    const QString premiere = boutiques.first().id;
    try {
        co_await store->saveBoutiqueActive(premiere, compte);
    } catch (const std::exception &erreur) {
        // This session still works in it; the next start asks the server again.
        qWarning().noquote() << "Boutique active non enregistrée :" << erreur.what();
    }
    co_return premiere;
}

} // namespace

const State::FutureProvider<std::optional<QString>> currentBoutiqueIdProvider{resoudre,
                                                                              {.name = QStringLiteral("currentBoutiqueId")}};

const State::FutureProvider<QList<Models::BoutiqueModel>> mesBoutiquesProvider{
    [](State::Ref &ref) -> QCoro::Task<QList<Models::BoutiqueModel>> {
        auto &container = ref.container();
        const auto auth = ref.watch(authStateProvider);
        auto api = ref.read(Remote::boutiquesApiProvider);
        const auto utilisateur = co_await utilisateurDe(container, auth);
        if (!utilisateur)
            co_return {};
        auto appel = Core::guardDio(api->listBoutiques());
        co_return co_await std::move(appel);
    },
    {.name = QStringLiteral("mesBoutiques")}};

const State::FutureProvider<std::optional<Models::BoutiqueModel>> boutiqueInfoProvider{
    [](State::Ref &ref) -> QCoro::Task<std::optional<Models::BoutiqueModel>> {
        auto &container = ref.container();
        const auto courante = ref.watch(currentBoutiqueIdProvider);
        auto api = ref.read(Remote::boutiquesApiProvider);
        std::optional<QString> boutiqueId;
        if (courante.isLoading() && !courante.hasValue())
            boutiqueId = co_await attendreBoutiqueCourante(container);
        else
            boutiqueId = courante.requireValue();
        if (!boutiqueId)
            co_return std::nullopt;
        auto appel = Core::guardDio(api->listBoutiques());
        const auto boutiques = co_await std::move(appel);
        for (const auto &boutique : boutiques) {
            if (boutique.id == *boutiqueId)
                co_return boutique;
        }
        co_return std::nullopt;
    },
    {.name = QStringLiteral("boutiqueInfo")}};

QCoro::Task<void> choisirBoutiqueActive(State::ProviderContainer &container, QString boutiqueId)
{
    const auto auth = container.read(authStateProvider);
    if (auth.isLoading() || !auth.hasValue() || !*auth.valueOrNull())
        co_return;
    const auto compte = Core::compteIdDuJeton((*auth.valueOrNull())->token);
    auto store = container.read(Core::secureStorageProvider);
    std::weak_ptr<State::detail::ElementBase> compteur = container.elementOf(changementBoutiqueProvider);
    co_await store->saveBoutiqueActive(boutiqueId, compte);
    if (compteur.lock())
        container.read(changementBoutiqueProvider.notifier()).update([](int n) { return n + 1; });
}

QCoro::Task<std::optional<QString>> attendreBoutiqueCourante(State::ProviderContainer &container)
{
    auto attente = State::awaitValue(container, currentBoutiqueIdProvider);
    std::optional<QString> boutique = co_await std::move(attente);
    // An empty id scopes nothing: it is no shop.
    if (boutique && boutique->isEmpty())
        boutique.reset();
    co_return boutique;
}

QCoro::Task<QString> boutiqueRequise(State::ProviderContainer &container)
{
    auto attente = attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        throw Core::UnknownException(QStringLiteral("Aucune boutique sélectionnée"));
    co_return *boutique;
}

} // namespace Kovalu::Auth
