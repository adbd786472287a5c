/*
 * Turns each cash-session call into one request under "/sessions/" and reads the answer into a
 * model. The methods share one path: a Requete goes through ServerLink, Core::guardDio wraps that
 * task, and the decoded JSON then goes to Json::record or Json::records. This reading happens
 * outside the guard, so a failure to read the model is not turned into an AppException here.
 */
#include "data/remote/sessions_api.h"

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {
// The trailing slash matters: the list is asked at this very path, and the other calls append to
// it directly.
const QString kSessions = QStringLiteral("/sessions/");
}

QCoro::Task<Models::SessionModel> SessionsApi::ouvrirSession(Models::SessionOuvrirRequest requete,
                                                             QDateTime dateOuverture, QString sessionId) const
{
    QJsonObject corps = requete.toJson();
    // Inserted after toJson so that these two values win: QJsonObject::insert replaces a key that
    // is already there. The id is chosen by the caller, not by the server's answer.
    corps.insert("id", sessionId);
    corps.insert("date_ouverture", Json::writeDateTime(dateOuverture));
    const auto envoi = Requete::post(kSessions + QStringLiteral("ouvrir"), corps);
    auto appel = Core::guardDio(_link.envoyer(envoi));
    co_return Json::record<Models::SessionModel>(co_await std::move(appel));
}

QCoro::Task<Models::SessionResumeModel> SessionsApi::fermerSession(QString sessionId, Models::SessionFermerRequest requete,
                                                                   std::optional<QDateTime> dateFermeture) const
{
    QJsonObject corps = requete.toJson();
    // Without a closing date no key is added here, and the body stays as toJson wrote it.
    if (dateFermeture) {
        corps.insert("date_fermeture", Json::writeDateTime(*dateFermeture));
    }
    const auto envoi = Requete::post(kSessions + Wire::segment(sessionId) + QStringLiteral("/fermer"), corps);
    auto appel = Core::guardDio(_link.envoyer(envoi));
    co_return Json::record<Models::SessionResumeModel>(co_await std::move(appel));
}

QCoro::Task<std::optional<Models::SessionResumeModel>> SessionsApi::sessionActive(QString boutiqueId) const
{
    Requete envoi = Requete::get(kSessions + QStringLiteral("active"));
    envoi.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = Core::guardDio(_link.envoyer(std::move(envoi)));
    const QJsonValue reponse = co_await std::move(appel);
    // Undefined is an answer without a body, null a body holding just null; both mean no open
    // session and must be caught before Json::record reads a model.
    if (reponse.isUndefined() || reponse.isNull()) {
        co_return std::nullopt;
    }
    co_return Json::record<Models::SessionResumeModel>(reponse);
}

QCoro::Task<Models::SessionResumeModel> SessionsApi::resumeSession(QString sessionId) const
{
    const auto envoi = Requete::get(kSessions + Wire::segment(sessionId));
    auto appel = Core::guardDio(_link.envoyer(envoi));
    co_return Json::record<Models::SessionResumeModel>(co_await std::move(appel));
}

QCoro::Task<QList<Models::SessionModel>> SessionsApi::listSessions(QString boutiqueId) const
{
    Requete envoi = Requete::get(kSessions);
    envoi.avec(QStringLiteral("boutique_id"), boutiqueId);
    // One page with no follow-up request: of 130 sessions, at most 100 come back.
    envoi.avec(QStringLiteral("limit"), QStringLiteral("100"));
    envoi.avec(QStringLiteral("offset"), QStringLiteral("0"));
    auto appel = Core::guardDio(_link.envoyer(std::move(envoi)));
    co_return Json::records<Models::SessionModel>(co_await std::move(appel));
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<SessionsApi>> sessionsApiProvider{
    [](State::Ref &ref) { return std::make_shared<SessionsApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("sessionsApi")}};

} // namespace Kovalu::Remote
