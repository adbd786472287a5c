/*
 * Provides the application lifecycle, building the Qt one when no override has been put in the
 * container.
 */
#include "core/premier_plan.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::AppLifecycle>> appLifecycleProvider{
    [](State::Ref &) -> std::shared_ptr<Platform::AppLifecycle> { return std::make_shared<Platform::QtAppLifecycle>(); },
    {.name = QStringLiteral("appLifecycle")}};

} // namespace Kovalu::Core
