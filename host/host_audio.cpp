/*
 * Plays sounds from the application's resources, keeping one effect for each name, and remembers
 * whether the system can play sound at all.
 */
#include "host_audio.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

namespace Kovalu::Host {

DesktopAudioPlayer::DesktopAudioPlayer() = default;

DesktopAudioPlayer::~DesktopAudioPlayer()
{
    // The effects are made without a parent, so nothing else deletes them.
    qDeleteAll(_sons);
}

void DesktopAudioPlayer::alerte()
{
    QApplication::beep();
}

bool DesktopAudioPlayer::sonDisponible()
{
    // The first answer stands until the process ends, even if an audio output appears later.
    static const bool disponible = sonPossibleSurCeSysteme();
    return disponible;
}

bool DesktopAudioPlayer::jouer(const QString &son)
{
    // A reference into the hash: an unknown name inserts a null pointer, and the assignment below
    // fills that same entry.
    QSoundEffect *&effet = _sons[son];
    if (!effet) {
        effet = new QSoundEffect;
        effet->setSource(QUrl(QStringLiteral("qrc:/assets/") + son));
    }
    if (effet->status() == QSoundEffect::Error)
        return false;
    // Stopped first so that a sound still playing starts again from its beginning.
    effet->stop();
    effet->play();
    // Loading may still be under way, so true means that no error is known yet.
    return effet->status() != QSoundEffect::Error;
}

} // namespace Kovalu::Host
