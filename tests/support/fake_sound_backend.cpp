/*
 * Logs each start and stop and keeps the path that counts as playing.
 */
#include "support/fake_sound_backend.h"

void FakeSoundBackend::start(const QString& path, bool loop)
{
    starts.push_back({path, loop});
    current = path;
}

void FakeSoundBackend::stop()
{
    ++stops;
    current.clear();
}
