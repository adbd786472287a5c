#include "core/uuid.h"

#include <QUuid>

namespace Kovalu::Core {

QString RandomUuidSource::next()
{
    // Version 4, drawn from the operating system's secure random source.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

const State::Provider<std::shared_ptr<UuidSource>> uuidSourceProvider{
    [](State::Ref &) -> std::shared_ptr<UuidSource> { return std::make_shared<RandomUuidSource>(); },
    {.name = QStringLiteral("uuidSource")}};

} // namespace Kovalu::Core
