/*
 * Provides the audio player; the default is a silent object rather than an empty pointer, so
 * callers need no test.
 */
#include "core/retours_sensoriels.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::AudioPlayer>> audioPlayerProvider{
    [](State::Ref &) -> std::shared_ptr<Platform::AudioPlayer> { return std::make_shared<Platform::SilentAudioPlayer>(); },
    {.name = QStringLiteral("audioPlayer")}};

} // namespace Kovalu::Core
