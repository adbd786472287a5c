#include "data/remote/server_link.h"

namespace Kovalu::Remote {

QCoro::Task<QJsonValue> envoyer(std::shared_ptr<ServerLink> link, Requete requete)
{
    co_return co_await link->envoyer(std::move(requete));
}

} // namespace Kovalu::Remote
