/*
 * Gives the checkout's navigation hook its default, an empty function that callers must test
 * before calling.
 */
#include "features/caisse/caisse.h"

namespace Kovalu::Caisse {

const State::Provider<std::function<void(const QString &)>> navigationCaisseProvider{
    [](State::Ref &) { return std::function<void(const QString &)>(); }, {.name = QStringLiteral("navigationCaisse")}};

} // namespace Kovalu::Caisse
