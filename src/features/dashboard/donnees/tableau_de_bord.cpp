/*
 * Supplies the consolidated figures and the trends, one provider per period. The figures are asked
 * of the API first; each success is saved in a file for that account and period, and that file
 * answers when the network fails or times out. Trends are not saved, and an application error
 * simply leaves them empty. Both watch the signed-in user, and a hook registered with the sessions
 * feature invalidates them for the three periods.
 */
#include "features/dashboard/donnees/tableau_de_bord.h"

#include "core/errors/app_exception.h"
#include "core/horloge.h"
#include "core/utils/jeton.h"
#include "data/remote/dashboard_api.h"
#include "features/auth/auth.h"
#include "features/sessions/sessions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Kovalu::Dashboard {

namespace Cache {

QString compte(const QString &jeton)
{
    const std::optional<QString> sujet = Core::compteIdDuJeton(jeton);
    // Tokens without a usable subject all share this name, and so one file per period.
    if (!sujet || sujet->isEmpty())
        return u"inconnu"_s;
    // Any subject (an e-mail, a path) gives its own name, made only of hexadecimal digits.
    return QString::fromLatin1(QCryptographicHash::hash(sujet->toUtf8(), QCryptographicHash::Sha256).toHex());
}

// For the account "inconnu" and the period "mois" the name is
// dashboard_consolide_inconnu_mois.json. effacerCacheTableauDeBord() finds the files by this
// prefix, so the two must change together.
QString fichier(const QString &compte, const QString &periode)
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return documents.filePath(u"dashboard_consolide_"_s + compte + u"_"_s + periode + u".json"_s);
}

// A file that is absent, unreadable, malformed or without a "data" object gives nullopt, so the
// caller treats them all as having no copy.
std::optional<QJsonObject> lire(const QString &compte, const QString &periode)
{
    QFile source(fichier(compte, periode));
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(source.readAll(), &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue donnees = document.object().value(QLatin1StringView("data"));
    if (!donnees.isObject())
        return std::nullopt;
    QJsonObject objet = donnees.toObject();
    const QJsonValue date = document.object().value(QLatin1StringView("date"));
    // Added to each copy read here, as null when the file has no date; consolide() returns fresh
    // figures without adding it.
    objet.insert(u"_cache_du"_s, date.isUndefined() ? QJsonValue(QJsonValue::Null) : date);
    return objet;
}

// The date goes through a one-element array to get JSON quoting and escaping: ["x"] loses its last
// and first characters and leaves "x", quotes included.
void ecrire(const QString &compte, const QString &periode, const QJsonObject &objet, const QDateTime &maintenant)
{
    // Written by hand so that "date" comes first, as the file is documented; QJsonObject sorts its keys.
    const QByteArray date = QJsonDocument(QJsonArray{maintenant.toLocalTime().toString(Qt::ISODate)})
                                .toJson(QJsonDocument::Compact)
                                .chopped(1)
                                .mid(1);
    // QSaveFile replaces the target only at commit, so an interrupted write leaves the previous
    // copy whole. A failure to open or commit is silent: the figures are still shown, just not
    // saved.
    QSaveFile cible(fichier(compte, periode));
    if (!cible.open(QIODevice::WriteOnly))
        return;
    cible.write("{\"date\":" + date + ",\"data\":" + QJsonDocument(objet).toJson(QJsonDocument::Compact) + "}");
    cible.commit();
}

} // namespace Cache

namespace {

const QStringList kPeriodes{u"jour"_s, u"semaine"_s, u"mois"_s};

// Watching makes the calling provider depend on the sign-in state. Loading and failed states count
// as nobody signed in.
std::optional<Models::SessionUser> utilisateur(State::Ref &ref)
{
    const auto auth = ref.watch(Auth::authStateProvider);
    if (!auth.hasValue())
        return std::nullopt;
    return *auth.valueOrNull();
}

QCoro::Task<std::optional<QJsonObject>> consolide(State::Ref &ref, QString periode)
{
    // ref is used only before the first co_await, so nothing after the suspension depends on it.
    const std::optional<Models::SessionUser> qui = utilisateur(ref);
    auto api = ref.watch(Remote::dashboardApiProvider);
    auto horloge = ref.read(Core::horlogeProvider);
    if (!qui)
        co_return std::nullopt;
    // Fixed before the request, so the answer is saved under the account that asked for it even if
    // another one signs in meanwhile.
    const QString compte = Cache::compte(qui->token);
    // Kept so that both handlers lead to the same reading of the copy, and so that the original
    // error can be rethrown when there is none. Other exceptions leave the function directly: an
    // error that is not a network failure or a timeout is not hidden behind old figures.
    std::exception_ptr echec;
    try {
        auto appel = api->consolide(periode);
        const QJsonObject objet = co_await std::move(appel);
        Cache::ecrire(compte, periode, objet, horloge->now());
        co_return objet;
    } catch (const Core::NetworkException &) {
        echec = std::current_exception();
    } catch (const Core::TimeoutException &) {
        echec = std::current_exception();
    }
    if (std::optional<QJsonObject> copie = Cache::lire(compte, periode))
        co_return copie;
    std::rethrow_exception(echec);
}

QCoro::Task<std::optional<Tendances>> tendances(State::Ref &ref, QString periode)
{
    const std::optional<Models::SessionUser> qui = utilisateur(ref);
    auto api = ref.watch(Remote::dashboardApiProvider);
    if (!qui)
        co_return std::nullopt;
    QJsonObject objet;
    try {
        auto appel = api->tendances(periode);
        objet = co_await std::move(appel);
    } catch (const Core::AppException &) {
        // The same result as with nobody signed in, so a failure here does not show as an error.
        // Exceptions outside AppException still propagate.
        co_return std::nullopt;
    }
    co_return Tendances::fromJson(objet);
}

// The figures follow every sale, cancellation and return of the session.
[[maybe_unused]] const bool kSuitLesVentes = [] {
    // Only registers the callback while the program's static objects are being built. The
    // providers it names are defined further down, so its body must not run at this point.
    Sessions::chiffresCaisse().push_back([](State::ProviderContainer &container) {
        for (const QString &periode : kPeriodes) {
            container.invalidate(dashboardConsolideProvider(periode));
            container.invalidate(tendancesProvider(periode));
        }
    });
    return true;
}();

} // namespace

// Leaves the trends alone, unlike the callback above, which invalidates both.
void invaliderConsolide(State::ProviderContainer &container)
{
    for (const QString &periode : kPeriodes)
        container.invalidate(dashboardConsolideProvider(periode));
}

const State::Family<State::FutureProvider<std::optional<QJsonObject>>, QString> dashboardConsolideProvider{
    [](State::Ref &ref, QString periode) { return consolide(ref, std::move(periode)); },
    {.name = u"dashboardConsolide"_s, .autoDispose = true}};

const State::Family<State::FutureProvider<std::optional<Tendances>>, QString> tendancesProvider{
    [](State::Ref &ref, QString periode) { return tendances(ref, std::move(periode)); },
    {.name = u"tendances"_s, .autoDispose = true}};

// The starting value belongs to kPeriodes, so the figures shown by default are among those
// invalidated after a sale.
const State::StateProvider<QString> dashboardGranulariteProvider{[](State::Ref &) { return u"mois"_s; },
                                                                 {.name = u"dashboardGranularite"_s}};

} // namespace Kovalu::Dashboard
