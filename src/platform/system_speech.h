#pragma once
// The program's voice, chosen once, at start: the first engine that comes up ready with a voice, the
// desktop's speech service (through Qt's text-to-speech) before the offline voice, which is the
// program's own (Flite). Qt's plugin for that voice is never used: stopped while it was still making
// the sound of a text, it crashed the program from its own thread.
#include "platform/speech.h"

#include <QStringList>
#include <memory>

class FliteVoice;
class QTextToSpeech;

class SystemSpeech : public Speech {
public:
    // `preferred` lists engine names to try first, in order; the rest of Qt's follow in Qt's order.
    explicit SystemSpeech(const QStringList& preferred = {QStringLiteral("speechd"), QStringLiteral("flite")});
    ~SystemSpeech() override;
    SystemSpeech(const SystemSpeech&) = delete;
    SystemSpeech& operator=(const SystemSpeech&) = delete;

    // The offline voice counts only while there is a sound output to hear it on; a speech service
    // plays the sound itself.
    bool hasVoice() const override;
    void say(const QString& text) override;
    void stop() override;

    // The engine chosen ("flite", "speechd", ...), empty when none came up.
    const QString& engineName() const { return engineName_; }
    // Whether a text is being read: from say() until it has been said.
    bool isSpeaking() const;
    // Whether the voice has begun to speak the last text given (it cannot without a sound device).
    bool voiceBegan() const;
    // Why the engines tried before the chosen one (or all of them, without a voice) did not come
    // up, one line each, and why the offline voice cannot be heard now.
    QStringList failures() const;

private:
    bool tryQtEngine(const QString& name);
    bool tryOfflineVoice();

    std::unique_ptr<QTextToSpeech> engine_;
    std::unique_ptr<FliteVoice> offline_;
    QString engineName_;
    QStringList failures_;
    bool qtEngineAsked_ = false;  // from say() until the Qt engine has said the text or failed
    bool qtEngineBegan_ = false;
};
