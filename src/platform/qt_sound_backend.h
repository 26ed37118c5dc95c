#pragma once
#include "platform/sound_player.h"

#include <QObject>
#include <memory>

class QSoundEffect;

// Plays WAV files through Qt Multimedia. Loading is asynchronous, so a sound counts as playing
// from the request on, until it ends or fails to load.
class QtSoundBackend : public QObject, public SoundBackend {
    Q_OBJECT
public:
    QtSoundBackend();
    ~QtSoundBackend() override;

    void start(const QString& path, bool loop) override;
    void stop() override;
    bool isPlaying() const override;

private:
    void watch(QSoundEffect* effect);

    std::unique_ptr<QSoundEffect> effect_;
    bool busy_ = false;
};
