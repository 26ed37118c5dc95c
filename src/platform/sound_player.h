#pragma once
// The program's one sound channel. The rule: one sound at a time; a once-only request never
// interrupts (it is dropped while anything plays, a loop included); a loop request and a stop end
// whatever plays. Requests return at once; the backend plays asynchronously. Callers check
// SoundEnabled before asking; the player itself does not.
#include <QString>

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Starts the file, once or repeating without end, replacing anything that plays. A file that
    // is missing or cannot be played is silent.
    virtual void start(const QString& path, bool loop) = 0;
    virtual void stop() = 0;
    // True from start() until a once-only sound has ended, the file failed, or stop().
    virtual bool isPlaying() const = 0;
};

class SoundPlayer {
public:
    explicit SoundPlayer(SoundBackend& backend) : backend_(backend) {}

    void PlaySoundOnce(const QString& path);
    void PlaySoundLoop(const QString& path);
    void StopSound();

private:
    SoundBackend& backend_;
};
