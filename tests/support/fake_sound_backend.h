#pragma once
// A sound backend that plays nothing and records what it was asked; a test ends a sound with finish().
#include "platform/sound_player.h"

#include <vector>

class FakeSoundBackend : public SoundBackend {
public:
    struct Start {
        QString path;
        bool loop;
    };
    std::vector<Start> starts;
    int stops = 0;
    QString current;  // the file playing now, empty when silent

    void start(const QString& path, bool loop) override;
    void stop() override;
    bool isPlaying() const override { return !current.isEmpty(); }
    // The once-only sound that plays has come to its end.
    void finish() { current.clear(); }
};
