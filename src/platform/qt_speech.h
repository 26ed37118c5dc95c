#pragma once
// Speech through Qt's text-to-speech engines. The engine is chosen once, at start: the first one that
// comes up ready with a voice, the desktop's speech service before the offline voice.
#include "platform/speech.h"

#include <QStringList>
#include <memory>
#include <optional>

class QTextToSpeech;

class QtSpeech : public Speech {
public:
    // `preferred` lists engine names to try first, in order; the rest follow in Qt's order.
    explicit QtSpeech(const QStringList& preferred = {QStringLiteral("speechd"), QStringLiteral("flite")});
    ~QtSpeech() override;
    QtSpeech(const QtSpeech&) = delete;
    QtSpeech& operator=(const QtSpeech&) = delete;

    bool hasVoice() const override { return engine_ != nullptr; }
    void say(const QString& text) override;
    void stop() override;

    // The engine in use ("flite", "speechd", ...), empty without a voice.
    const QString& engineName() const { return engineName_; }
    // Whether a text is being read: from say() until the engine has finished with it.
    bool isSpeaking() const;
    // Whether the engine has begun to speak the last text given (it cannot without a sound device).
    bool voiceBegan() const;
    // Why the engines tried before the chosen one (or all of them, without a voice) did not come
    // up, one line each.
    const QStringList& failures() const { return failures_; }

private:
    // Carries out the stop and the text asked for, once the engine may be stopped.
    void settle();
    void stateChanged(int state);
    bool mayStopNow() const;

    std::unique_ptr<QTextToSpeech> engine_;
    QString engineName_;
    QStringList failures_;
    // The offline voice (flite) must not be stopped while it is still making the sound of a text:
    // its own thread then destroys its audio output under the stop and the program crashes. It
    // reports Speaking exactly while it makes the sound (a few hundred milliseconds), so a stop or
    // a new text waits for that to end; what is heard is stopped then.
    bool waitsToStop_ = false;
    bool making_ = false;       // from say() until the engine has been Speaking and left it
    bool sawSpeaking_ = false;
    bool stopWanted_ = false;
    std::optional<QString> next_;
};
