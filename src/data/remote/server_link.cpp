#include "data/remote/server_link.h"

namespace Kovalu::Remote {

QCoro::Task<QJsonValue> envoyer(std::shared_ptr<ServerLink> link, Requete requete)
{
    // The call is made before the co_await: g++ 12 destroys twice the temporaries of an await
    // expression, the callee's by-value arguments included. Every client keeps to this form.
    auto appel = link->envoyer(std::move(requete));
    co_return co_await std::move(appel);
}

} // namespace Kovalu::Remote
