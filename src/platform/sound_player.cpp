/*
 * Passes sound requests on to the backend, letting only a once-only request give way to playing
 * sound.
 */
#include "platform/sound_player.h"

void SoundPlayer::PlaySoundOnce(const QString& path)
{
    if (backend_.isPlaying())
        return;
    backend_.start(path, false);
}

void SoundPlayer::PlaySoundLoop(const QString& path)
{
    backend_.stop();
    backend_.start(path, true);
}

void SoundPlayer::StopSound() { backend_.stop(); }
