/*
 * Plays one sound file at a time through QSoundEffect. start() drops the running sound and builds
 * a new effect, watch() ties its signals to busy_, and isPlaying() reports that flag, which is
 * already true while the file is still loading.
 */
#include "platform/qt_sound_backend.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSoundBackend::QtSoundBackend() = default;
QtSoundBackend::~QtSoundBackend() = default;

void QtSoundBackend::start(const QString& path, bool loop)
{
    stop();
    if (!QFileInfo(path).isFile())
        return;  // a missing sound is silence
    // A fresh effect per request: a stopped effect that is still loading would otherwise start late.
    effect_ = std::make_unique<QSoundEffect>();
    watch(effect_.get());
    effect_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect_->setSource(QUrl::fromLocalFile(path));
    effect_->play();
    busy_ = true;
}

void QtSoundBackend::watch(QSoundEffect* effect)
{
    // The pointer comparison keeps a late signal of a replaced effect from clearing the flag of
    // its successor. Not playing while still loading is not the end of the sound.
    connect(effect, &QSoundEffect::playingChanged, this, [this, effect] {
        if (effect == effect_.get() && !effect->isPlaying() && effect->status() != QSoundEffect::Loading)
            busy_ = false;
    });
    connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
        if (effect == effect_.get() && effect->status() == QSoundEffect::Error)
            busy_ = false;
    });
}

void QtSoundBackend::stop()
{
    if (effect_)
        effect_->stop();
    effect_.reset();
    busy_ = false;
}

bool QtSoundBackend::isPlaying() const { return busy_; }
