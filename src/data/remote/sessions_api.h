#pragma once

// Cash sessions under "/sessions/": opening, closing, the open session of a shop, one session's
// summary and the list. Guarded: failures arrive as Core::AppException kinds. Used online by the
// session screens and by the synchronisation engine for sessions opened or closed offline.
//   const auto active = co_await sessions.sessionActive(boutiqueId); // none: no open session
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include "data/models/session_model.h"
#include "core/network/dio_provider.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

class SessionsApi {
public:
    explicit SessionsApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<Models::SessionModel> ouvrirSession(Models::SessionOuvrirRequest requete, QDateTime dateOuverture,
                                                    QString sessionId) const;
    QCoro::Task<Models::SessionResumeModel> fermerSession(QString sessionId, Models::SessionFermerRequest requete,
                                                          std::optional<QDateTime> dateFermeture = std::nullopt) const;
    // None when the server answers without a body.
    QCoro::Task<std::optional<Models::SessionResumeModel>> sessionActive(QString boutiqueId) const;
    QCoro::Task<Models::SessionResumeModel> resumeSession(QString sessionId) const;
    // The 100 most recent, from offset 0.
    QCoro::Task<QList<Models::SessionModel>> listSessions(QString boutiqueId) const;

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<SessionsApi>> sessionsApiProvider;

} // namespace Kovalu::Remote
