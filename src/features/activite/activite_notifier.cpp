/*
 * Keeps a shop's activity profile in step between the screen, the device and the server. A build
 * shows the unsent choice if there is one, else the cached profile, and launches the replay or the
 * refresh that brings in the server's view. A choice goes to the state, the cache, the pending
 * entry and then the server, in that order. The pending entry goes once the server accepts or
 * refuses it, or when the shop's profile turns out to have changed elsewhere. Since other work can
 * run at each suspension, the background tasks check again that their build still stands before
 * they publish.
 */
#include "features/activite/activite.h"

#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/remote/boutiques_api.h"
#include "features/auth/auth.h"
#include "framework/async/task.h"
#include "framework/http/http_error.h"
#include "framework/state/await_value.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <chrono>

namespace Kovalu::Activite {

using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;
using Stockage = std::shared_ptr<Core::SecureStorageService>;

namespace {

const QString kRefusParDefaut = QStringLiteral("Ce changement de métier a été refusé.");
const QString kSansBoutique = QStringLiteral("Aucune boutique choisie : l’activité n’a pas été enregistrée.");

// The store is only a cache: a failed read counts as nothing stored, a failed write is dropped.
QCoro::Task<std::optional<QString>> lireActivite(Stockage stockage, QString boutiqueId, bool enAttente)
{
    try {
        auto lecture = stockage->getActivite(boutiqueId, enAttente);
        const std::optional<QString> texte = co_await std::move(lecture);
        co_return texte;
    } catch (const Async::Cancelled &) {
        // Passed on so that a cancelled read is not mistaken for an empty store by the handler
        // below.
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Each shop has two entries, told apart by `enAttente`: the cached profile, and the unsent change
// with the profile it was made from.
QCoro::Task<void> ecrireActivite(Stockage stockage, QString boutiqueId, QJsonObject json, bool enAttente)
{
    try {
        const QString texte = QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
        auto ecriture = stockage->saveActivite(boutiqueId, texte, enAttente);
        co_await std::move(ecriture);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
}

QCoro::Task<void> effacerEnAttente(Stockage stockage, QString boutiqueId)
{
    try {
        auto effacement = stockage->effacerActiviteEnAttente(boutiqueId);
        co_await std::move(effacement);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
}

// Absent text, text that is not JSON and JSON whose root is not an object all give nothing, so
// callers have a single failure case to handle.
std::optional<QJsonObject> objetDe(const std::optional<QString> &texte)
{
    if (!texte)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(texte->toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

// A profile's JSON form as the device wrote it. A trade that is null reads as no trade; any
// other shape than the one written is no profile at all.
std::optional<ActiviteBoutique> profilDe(const QJsonObject &json)
{
    const QJsonValue metier = json.value(QStringLiteral("metier"));
    if (!metier.isString() && !metier.isNull() && !metier.isUndefined())
        return std::nullopt;
    const QJsonValue fonctions = json.value(QStringLiteral("fonctions"));
    if (!fonctions.isArray() && !fonctions.isNull() && !fonctions.isUndefined())
        return std::nullopt;
    // A null or missing list becomes an empty array here, so the loop does nothing and the profile
    // passes. One key that is not a text rejects the whole profile: ["a", 3] is not read as ["a"].
    for (const QJsonValue &cle : fonctions.toArray()) {
        if (!cle.isString())
            return std::nullopt;
    }
    return ActiviteBoutique::fromJson(json);
}

std::optional<ActiviteBoutique> lire(const std::optional<QString> &texte)
{
    const auto json = objetDe(texte);
    return json ? profilDe(*json) : std::nullopt;
}

// A pending change always names a trade: one without is not replayed.
std::optional<ActiviteBoutique> lireEnAttente(const std::optional<QString> &texte)
{
    auto activite = lire(texte);
    if (activite && !activite->metier())
        return std::nullopt;
    return activite;
}

// The profile the pending change was made from, nested under "base" beside the change's own keys.
// The null that choisir writes when it knew no earlier profile gives nothing here, and rejouer
// then sends the change without comparing.
std::optional<ActiviteBoutique> baseDe(const std::optional<QString> &texte)
{
    const auto json = objetDe(texte);
    if (!json || !json->value(QStringLiteral("base")).isObject())
        return std::nullopt;
    return profilDe(json->value(QStringLiteral("base")).toObject());
}

// Puts the server's record in the same type as the device's profiles, so rafraichir and rejouer
// can compare them directly.
ActiviteBoutique profilDuServeur(const Models::BoutiqueModel &boutique)
{
    return ActiviteBoutique::depuis(boutique.fonctions, boutique.metier, boutique.typeCommerce);
}

// The server's own words when its refusal carries them.
QString messageRefus(const Http::Error &erreur)
{
    // Two shapes are understood, {"detail": {"message": "..."}} and {"detail": "..."}. A body that
    // is not an object reads as an empty one and ends at the default text.
    const QJsonValue corps = erreur.json();
    const QJsonValue detail = corps.toObject().value(QStringLiteral("detail"));
    if (detail.isObject() && detail.toObject().value(QStringLiteral("message")).isString())
        return detail.toObject().value(QStringLiteral("message")).toString();
    if (detail.isString())
        return detail.toString();
    return kRefusParDefaut;
}

// A status the server gives to a request it will take later (session to renew, slow or busy
// server) is not a refusal of the change.
bool estUnRefus(int statut)
{
    // 403 or 422 is a refusal, which drops the pending change; 401, 408, 429 and 503 are not, and
    // leave it on the device for another try.
    return statut >= 400 && statut <= 499 && statut != 401 && statut != 408 && statut != 429;
}

// The current shop, or none when there is none or it cannot be known: the profile is then the
// unknown one, and a choice has nowhere to go.
QCoro::Task<std::optional<QString>> boutiqueOuAucune(State::ProviderContainer &container)
{
    try {
        auto attente = Auth::attendreBoutiqueCourante(container);
        co_return co_await std::move(attente);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

// The current shop's record as the server gave it, or none when it could not be read.
QCoro::Task<std::optional<Models::BoutiqueModel>> ficheBoutique(State::ProviderContainer &container)
{
    try {
        auto attente = State::awaitValue(container, Auth::boutiqueInfoProvider);
        co_return co_await std::move(attente);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

// Returns what the device knows without waiting for the server. The task launched on the way
// corrects it later through the state.
QCoro::Task<ActiviteBoutique> ActiviteNotifier::build()
{
    (void)ref().watch(Auth::currentBoutiqueIdProvider);
    auto &container = ref().container();
    // This member is the token's sole owner, so replacing it expires the weak pointers held by the
    // previous build's tasks.
    _build = std::make_shared<const int>(0);
    const std::weak_ptr<const int> build = _build;
    const auto stop = stopToken();
    auto attente = boutiqueOuAucune(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique || stop.stopRequested())
        co_return ActiviteBoutique::inconnue();
    const Stockage stockage = container.read(Core::secureStorageProvider);
    auto lectureAttente = lireActivite(stockage, *boutique, true);
    const std::optional<QString> texteAttente = co_await std::move(lectureAttente);
    if (stop.stopRequested())
        co_return ActiviteBoutique::inconnue();
    // The pending change takes precedence over the cache, and no plain refresh is launched beside
    // it: that would put the server's older profile over a choice not sent yet.
    if (const auto enAttente = lireEnAttente(texteAttente)) {
        Async::launch(rejouer(*boutique, *enAttente, baseDe(texteAttente), build), stop);
        const ActiviteBoutique montree = *enAttente;
        co_return montree;
    }
    // Launched before the cache is read so that the request need not wait for the store;
    // rafraichir itself waits for this build's value before publishing.
    Async::launch(rafraichir(*boutique, build), stop);
    auto lectureCache = lireActivite(stockage, *boutique, false);
    const std::optional<QString> texteCache = co_await std::move(lectureCache);
    // A cache that is empty or unreadable shows the unknown profile until the refresh brings the
    // server's one.
    const ActiviteBoutique montree = lire(texteCache).value_or(ActiviteBoutique::inconnue());
    co_return montree;
}

// Caches the server's profile, then shows it, unless the shop or the owner's choice has changed in
// the meantime.
QCoro::Task<void> ActiviteNotifier::rafraichir(QString boutiqueId, std::weak_ptr<const int> build)
{
    const auto stop = stopToken();
    // Taken before the first suspension. If it is 2 here and 3 when the record arrives, the owner
    // has chosen since, and the record may predate that choice, so it is neither cached nor shown.
    const int choix = _choix;
    auto &container = ref().container();
    // Never inside the build that started it.
    co_await Async::delay(std::chrono::milliseconds(0));
    if (stop.stopRequested() || build.expired())
        co_return;
    auto lecture = ficheBoutique(container);
    const std::optional<Models::BoutiqueModel> boutique = co_await std::move(lecture);
    // The id is compared because the record is that of whichever shop is current when it is read,
    // which may no longer be the one this task was started for. Without the check, one shop's
    // profile could be cached under another's id.
    if (stop.stopRequested() || build.expired() || !boutique || boutique->id != boutiqueId || _choix != choix)
        co_return;
    const ActiviteBoutique serveur = profilDuServeur(*boutique);
    auto ecriture = ecrireActivite(container.read(Core::secureStorageProvider), boutiqueId, serveur.toJson(), false);
    co_await std::move(ecriture);
    if (stop.stopRequested() || build.expired())
        co_return;
    try {
        // The build may still be reading the cache. Waiting for its value keeps the cached profile
        // from arriving after the server's and replacing it.
        auto valeur = State::awaitValue(container, activiteProvider);
        co_await std::move(valeur);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return;
    }
    // Checked a second time because choisir can run during the write and the wait above.
    if (stop.stopRequested() || build.expired() || _choix != choix)
        co_return;
    // An equal profile is not set again, which spares the listeners a needless update.
    const auto &courant = state().valueOrNull();
    if (!courant || *courant != serveur)
        setState(State::AsyncValue<ActiviteBoutique>::data(serveur));
}

// Decides what becomes of a change made from profile A to profile B. If the server still has A, B
// is sent. If it already has B, B is sent again, and acceptance clears the pending entry. If it
// has some other profile C, B is dropped and C is shown.
QCoro::Task<void> ActiviteNotifier::rejouer(QString boutiqueId, ActiviteBoutique enAttente,
                                            std::optional<ActiviteBoutique> base, std::weak_ptr<const int> build)
{
    const auto stop = stopToken();
    auto &container = ref().container();
    co_await Async::delay(std::chrono::milliseconds(0));
    if (stop.stopRequested() || build.expired())
        co_return;
    // With nothing to compare the server's profile to, the change is sent as it is.
    if (!base) {
        auto envoi = envoyer(boutiqueId, enAttente, build);
        co_await std::move(envoi);
        co_return;
    }
    auto lecture = ficheBoutique(container);
    const std::optional<Models::BoutiqueModel> boutique = co_await std::move(lecture);
    // When the record cannot be read, the pending entry stays in place and a later build tries
    // again.
    if (stop.stopRequested() || build.expired() || !boutique || boutique->id != boutiqueId)
        co_return;
    const ActiviteBoutique serveur = profilDuServeur(*boutique);
    if (serveur != *base && serveur != enAttente) {
        // Changed elsewhere since this change was made: the server's profile wins.
        auto effacement = effacerEnAttente(container.read(Core::secureStorageProvider), boutiqueId);
        co_await std::move(effacement);
        if (stop.stopRequested())
            co_return;
        // The screen still shows the dropped change at this point; the refresh replaces it with
        // the server's profile and updates the cache.
        auto rafraichissement = rafraichir(boutiqueId, build);
        co_await std::move(rafraichissement);
        co_return;
    }
    auto envoi = envoyer(boutiqueId, enAttente, build);
    co_await std::move(envoi);
}

// Has three outcomes: accepted, refused with a message, or undecided. Only a refusal gives a text;
// the undecided case gives nothing, like acceptance, but leaves the pending entry.
QCoro::Task<std::optional<QString>> ActiviteNotifier::envoyer(QString boutiqueId, ActiviteBoutique activite,
                                                              std::weak_ptr<const int> build)
{
    const auto stop = stopToken();
    auto &container = ref().container();
    auto api = container.read(Remote::boutiquesApiProvider);
    QStringList cles;
    for (Fonction fonction : activite.fonctions())
        cles << fonction.cle();
    const QString code = activite.metier() ? activite.metier()->code() : QString();
    bool accepte = false;
    std::optional<QString> refus;
    try {
        auto appel = api->changerActivite(boutiqueId, cles, code);
        co_await std::move(appel);
        accepte = true;
    } catch (const Http::Error &erreur) {
        // Any other status leaves `refus` empty, which together with `accepte` still false means
        // undecided.
        if (estUnRefus(erreur.status()))
            refus = messageRefus(erreur);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        refus.reset();
    }
    // Returning before the erasure is what keeps an undecided change for the next replay.
    if (stop.stopRequested() || (!accepte && !refus))
        co_return std::nullopt;
    // Erased after a refusal too, otherwise the refused change would be sent again at each start.
    auto effacement = effacerEnAttente(container.read(Core::secureStorageProvider), boutiqueId);
    co_await std::move(effacement);
    if (stop.stopRequested())
        co_return std::nullopt;
    if (accepte) {
        // The shop's record now carries the new trade, for the shops list and for the next refresh.
        container.invalidate(Auth::mesBoutiquesProvider);
        container.invalidate(Auth::boutiqueInfoProvider);
        co_return std::nullopt;
    }
    // The state and the cache still hold the refused choice. The refresh takes its own count of
    // choices as it starts, so this choice does not block it, while a newer one does.
    auto rafraichissement = rafraichir(boutiqueId, build);
    co_await std::move(rafraichissement);
    const std::optional<QString> message = refus;
    co_return message;
}

// Shows and stores the choice before contacting the server, so the screen does not wait for the
// network.
QCoro::Task<std::optional<QString>> ActiviteNotifier::choisir(Metier metier, QList<Fonction> fonctions)
{
    const auto stop = stopToken();
    auto &container = ref().container();
    auto attente = boutiqueOuAucune(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (stop.stopRequested())
        co_return std::nullopt;
    if (!boutique)
        co_return QString(kSansBoutique);
    const Stockage stockage = container.read(Core::secureStorageProvider);
    auto lectureAttente = lireActivite(stockage, *boutique, true);
    const std::optional<QString> texteAttente = co_await std::move(lectureAttente);
    if (stop.stopRequested())
        co_return std::nullopt;
    // The profile the first unsent change was made from, kept through later changes.
    std::optional<ActiviteBoutique> base;
    // Say A is cached and B is chosen offline: B waits with base A, and the cache now holds B. If
    // C is chosen next, its base must stay A. Taking B from the cache would make a server still on
    // A look changed elsewhere, and the replay would drop C.
    if (lireEnAttente(texteAttente)) {
        base = baseDe(texteAttente);
    } else {
        auto lectureCache = lireActivite(stockage, *boutique, false);
        const std::optional<QString> texteCache = co_await std::move(lectureCache);
        if (stop.stopRequested())
            co_return std::nullopt;
        // No unsent change: the cache holds the profile being replaced. If it is unreadable the
        // base stays empty and is stored as null.
        base = lire(texteCache);
    }
    const ActiviteBoutique nouvelle(true, metier, std::move(fonctions));
    // Raised before the writes below suspend, so a refresh that resumes during them sees that its
    // profile is out of date.
    ++_choix;
    setState(State::AsyncValue<ActiviteBoutique>::data(nouvelle));
    // If the server refuses, the refresh that follows uses this to stop when another build has
    // replaced the current one.
    const std::weak_ptr<const int> build = _build;
    auto ecritureCache = ecrireActivite(stockage, *boutique, nouvelle.toJson(), false);
    co_await std::move(ecritureCache);
    QJsonObject enAttente = nouvelle.toJson();
    enAttente.insert(QStringLiteral("base"), base ? QJsonValue(base->toJson()) : QJsonValue(QJsonValue::Null));
    // Written before the request goes out: if the application closes while it is under way, the
    // next build finds the change and replays it.
    auto ecritureAttente = ecrireActivite(stockage, *boutique, enAttente, true);
    co_await std::move(ecritureAttente);
    if (stop.stopRequested())
        co_return std::nullopt;
    auto envoi = envoyer(*boutique, nouvelle, build);
    const std::optional<QString> refus = co_await std::move(envoi);
    co_return refus;
}

const State::AsyncNotifierProvider<ActiviteNotifier> activiteProvider{{.name = QStringLiteral("activite")}};

// Depends on the current shop's id, so a change of shop asks the server again.
const State::FutureProvider<QList<Fonction>> fonctionsUtiliseesProvider{
    [](State::Ref &ref) -> QCoro::Task<QList<Fonction>> {
        (void)ref.watch(Auth::currentBoutiqueIdProvider);
        auto &container = ref.container();
        auto api = ref.read(Remote::boutiquesApiProvider);
        QStringList cles;
        try {
            auto attente = Auth::attendreBoutiqueCourante(container);
            const std::optional<QString> boutique = co_await std::move(attente);
            if (!boutique)
                co_return QList<Fonction>();
            auto appel = api->fonctionsUtilisees(*boutique);
            cles = co_await std::move(appel);
        } catch (const Async::Cancelled &) {
            throw;
        } catch (...) {
            co_return QList<Fonction>();
        }
        QList<Fonction> fonctions;
        for (const QString &cle : cles) {
            // Keys that match no known feature are skipped, and a repeated one keeps its first
            // place: "a", "b", "a" gives a, b.
            if (const auto fonction = Fonction::depuisCle(cle); fonction && !fonctions.contains(*fonction))
                fonctions.append(*fonction);
        }
        co_return fonctions;
    },
    {.name = QStringLiteral("fonctionsUtilisees"), .autoDispose = true}};

} // namespace Kovalu::Activite
