#include "data/remote/sessions_api.h"

#include "core/errors/server_error.h"
#include "data/models/json_fields.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

namespace Json = Models::Json;

namespace {
const QString kSessions = QStringLiteral("/sessions/");
}

QCoro::Task<Models::SessionModel> SessionsApi::ouvrirSession(Models::SessionOuvrirRequest requete,
                                                             QDateTime dateOuverture, QString sessionId) const
{
    QJsonObject corps = requete.toJson();
    corps.insert("id", sessionId);
    corps.insert("date_ouverture", Json::writeDateTime(dateOuverture));
    const auto envoi = Requete::post(kSessions + QStringLiteral("ouvrir"), corps);
    co_return Wire::record<Models::SessionModel>(co_await Core::guardDio(envoyer(_link, envoi)));
}

QCoro::Task<Models::SessionResumeModel> SessionsApi::fermerSession(QString sessionId, Models::SessionFermerRequest requete,
                                                                   std::optional<QDateTime> dateFermeture) const
{
    QJsonObject corps = requete.toJson();
    if (dateFermeture) {
        corps.insert("date_fermeture", Json::writeDateTime(*dateFermeture));
    }
    const auto envoi = Requete::post(kSessions + Wire::segment(sessionId) + QStringLiteral("/fermer"), corps);
    co_return Wire::record<Models::SessionResumeModel>(co_await Core::guardDio(envoyer(_link, envoi)));
}

QCoro::Task<std::optional<Models::SessionResumeModel>> SessionsApi::sessionActive(QString boutiqueId) const
{
    auto envoi = Requete::get(kSessions + QStringLiteral("active")).avec(QStringLiteral("boutique_id"), boutiqueId);
    const QJsonValue reponse = co_await Core::guardDio(envoyer(_link, std::move(envoi)));
    if (reponse.isUndefined() || reponse.isNull()) {
        co_return std::nullopt;
    }
    co_return Wire::record<Models::SessionResumeModel>(reponse);
}

QCoro::Task<Models::SessionResumeModel> SessionsApi::resumeSession(QString sessionId) const
{
    const auto envoi = Requete::get(kSessions + Wire::segment(sessionId));
    co_return Wire::record<Models::SessionResumeModel>(co_await Core::guardDio(envoyer(_link, envoi)));
}

QCoro::Task<QList<Models::SessionModel>> SessionsApi::listSessions(QString boutiqueId) const
{
    auto envoi = Requete::get(kSessions)
                     .avec(QStringLiteral("boutique_id"), boutiqueId)
                     .avec(QStringLiteral("limit"), QStringLiteral("100"))
                     .avec(QStringLiteral("offset"), QStringLiteral("0"));
    co_return Wire::records<Models::SessionModel>(co_await Core::guardDio(envoyer(_link, std::move(envoi))));
}

} // namespace Kovalu::Remote
